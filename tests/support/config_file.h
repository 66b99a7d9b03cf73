#pragma once
// ORVK20.CFG in the test platform's start directory, as SETUP saves it, so
// that a run goes straight to the main menu with these settings.
#include <fstream>
#include <string>

#include "platform/test_platform.h"
#include "setup/config.h"

namespace orvk20::testing {

inline void write_config(const platform::TestPlatform& platform, const setup::Config& config = {}) {
  const auto record = setup::encode_config(config);
  std::ofstream(platform.directory() + "/ORVK20.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

}  // namespace orvk20::testing
