#pragma once
// The PC-side settings (screen colours, directory paths, serial port) and
// their 212-byte file ORVK20.CFG.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"
#include "platform/outcome.h"
#include "ui/colors.h"

namespace orvk20::setup {

inline constexpr std::size_t kConfigSize = 212;
inline constexpr std::size_t kPathMax = 64;
inline constexpr const char* kConfigFile = "ORVK20.CFG";

struct Config {
  ui::ColorRoles colors = ui::kColorDefaults;
  std::string archive_path = std::string(kPathMax, ' ');
  std::string backup_path = std::string(kPathMax, ' ');
  std::string third_path = std::string(kPathMax, ' ');
  std::uint16_t com_port = 1;  // the file also holds 3 - com_port, which nothing reads
};

using ConfigRecord = std::array<std::uint8_t, kConfigSize>;

ConfigRecord encode_config(const Config& config);
// Only the first 212 bytes count; fewer than that is no configuration.
bool decode_config(std::span<const std::uint8_t> bytes, Config& config);

// True on success; a short or missing file leaves the settings unchanged.
bool load_config(platform::Files& files, Config& config);
// Fails with the DOS error code of the write and "ORVK20.CFG: " and its text.
platform::Outcome save_config(platform::Files& files, const Config& config);

inline constexpr int kDefaultsAll = 0;
inline constexpr int kDefaultsColors = 1;
inline constexpr int kDefaultsPathsAndPort = 2;
inline constexpr int kDefaultsMonochrome = 3;
inline constexpr int kDefaultsColor = 4;
// Loads the defaults of a mode; the monitor decides the colour set of modes 0 and 1.
void defaults(Config& config, int mode, bool monochrome);

}  // namespace orvk20::setup
