#pragma once
// A user interface on the test platform, with helpers to read the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/test_platform.h"
#include "support/keys.h"
#include "ui/colors.h"
#include "ui/ui.h"

namespace orvk20::testing {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(platform, colors) {}

  // Text of screen row (1-based) between 1-based columns, inclusive.
  std::string text(int row, int from = 1, int to = 80) const {
    return platform::screen_chars(platform.video(), row, from, to);
  }
  std::uint8_t attr(int column, int row) const { return platform.video().cell(column - 1, row - 1).attr; }
  std::string screen() const { return platform::screen_text(platform.video()); }
  void key(std::uint8_t scan_code) { platform.keyboard().type_extended(scan_code); }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }

  platform::TestPlatform platform;
  ui::ColorRoles colors = ui::kColorDefaults;
  ui::Ui ui;
};

}  // namespace orvk20::testing
