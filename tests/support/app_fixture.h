#pragma once
// The whole program on the test platform, driven by scripted keys.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/test_platform.h"
#include "shell/program.h"

namespace orvk20::testing {

class AppFixture : public ::testing::Test {
 protected:
  std::string row(int r) const { return platform::screen_row(platform.video(), r); }
  std::string text(int r, int from, int to) const { return platform::screen_chars(platform.video(), r, from, to); }
  std::uint8_t attr(int column, int r) const { return platform.video().cell(column - 1, r - 1).attr; }
  void fkey(int n) { platform.keyboard().type_extended(static_cast<std::uint8_t>(58 + n)); }
  void keys(std::initializer_list<int> function_keys) {
    for (int n : function_keys) fkey(n);
  }
  void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(platform.directory() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs the program until the script ends; returns the screen it stopped on.
  std::string run_until_script_ends() {
    try {
      exit_status = shell::orvk20(platform);
    } catch (const platform::ScriptExhausted& stop) {
      return stop.screen;
    }
    ADD_FAILURE() << "the program ended before the script did";
    return {};
  }

  platform::TestPlatform platform;
  int exit_status = -1;
};

}  // namespace orvk20::testing
