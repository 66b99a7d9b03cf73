#pragma once
// The whole program on the test platform, driven by scripted keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/test_platform.h"
#include "shell/program.h"
#include "support/keys.h"

namespace orvk20::testing {

class AppFixture : public ::testing::Test {
 protected:
  std::string row(int r) const { return platform::screen_row(platform.video(), r); }
  std::string text(int r, int from, int to) const { return platform::screen_chars(platform.video(), r, from, to); }
  std::uint8_t attr(int column, int r) const { return platform.video().cell(column - 1, r - 1).attr; }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }
  void keys(std::initializer_list<int> function_keys) { orvk20::testing::fkeys(platform.keyboard(), function_keys); }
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
