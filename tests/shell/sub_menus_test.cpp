/*
 * Runs the CHANGE/VIEW and SETUP menus on scripted keys and reads the resulting screen, beeps and
 * return value. A test that inspects a menu or screen lets the script run dry, which stops the
 * program while it waits for a key and leaves the picture standing. A test of how menus are left
 * queues Esc or F10 and checks how many levels are left. The radio's options are set directly in
 * the session between openings.
 */
#include "shell/sub_menus.h"

#include <gtest/gtest.h>

#include "platform/test_platform.h"
#include "support/keys.h"

namespace orvk20::shell {
namespace {

class ChangeViewTest : public ::testing::Test {
 protected:
  ChangeViewTest() : app(platform) {
    app.session = std::make_unique<codeplug::CodeplugSession>();
    app.session->codeplug_state = codeplug::CP_LOADED;
    app.ui.labels.p_lines();
  }
  std::string text(int r, int from, int to) const { return platform::screen_chars(platform.video(), r, from, to); }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }
  // Runs the menu with the keys and looks at the screen it waits on.
  void open_with(std::initializer_list<int> keys) {
    for (int n : keys) fkey(n);
    // The exception means that the queued keys are used up, so a test can call this again and
    // start with an empty keyboard.
    EXPECT_THROW(editmenu(app, 3), platform::ScriptExhausted);
  }

  platform::TestPlatform platform;
  // Takes platform in the constructor, so it must be declared after it.
  App app;
};

TEST_F(ChangeViewTest, TalkbackRadioOffersOnlyTheRadioWideScreen) {
  app.session->data.busy_tone_radio = true;
  // F5 would open the channel screen on another radio; here it must be refused like an undefined
  // key.
  open_with({5});
  EXPECT_EQ(text(12, 9, 38), "F2  - RADIO-WIDE Configuration");
  EXPECT_EQ(text(12, 39, 45), "       ");
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");
  EXPECT_EQ(text(24, 9, 13), "RADIO");
  EXPECT_EQ(text(24, 33, 39), "       ") << "no CHANNEL label";
}

TEST_F(ChangeViewTest, OptionsDecideTheLinesAndLabels) {
  open_with({6});
  EXPECT_EQ(text(12, 9, 68), "F2  - RADIO-WIDE Configuration: Time Out Timer, Dual-Page II");
  EXPECT_EQ(text(15, 9, 14), "F5  - ");
  EXPECT_EQ(text(15, 15, 21), "CHANNEL");
  // Without the option the key number stays and the text after the dash is blank.
  EXPECT_EQ(text(16, 9, 15), "F6  -  ");
  EXPECT_EQ(text(4, 42, 45), "Key ");
  EXPECT_EQ(text(24, 33, 39), "CHANNEL");
  EXPECT_EQ(text(25, 33, 38), "CONFIG");

  app.session->data.opt_advanced_paging = true;
  app.session->data.opt_ptt_encoding = true;
  open_with({});
  // With advanced paging on, Dual-Page II moves from the F2 line to the F6 line.
  EXPECT_EQ(text(12, 9, 54), "F2  - RADIO-WIDE Configuration: Time Out Timer");
  EXPECT_EQ(text(16, 9, 35), "F6  - ADVANCED Dual-Page II");
  EXPECT_EQ(text(17, 9, 52), "F7  - PTT Encoding: DTMF ANI, 5 Tone Encoder");
  EXPECT_EQ(text(24, 43, 45), "ADV");
  EXPECT_EQ(text(25, 42, 46), "DP II");
  EXPECT_EQ(text(24, 51, 53), "PTT");
  EXPECT_EQ(text(25, 50, 55), "ENCODE");
}

TEST_F(ChangeViewTest, F6AndF7OpenTheirScreensWhereTheRadioHasTheOption) {
  open_with({6, 7});
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.") << "neither option: F7 refused";
  // The message would look the same after one refusal; two beeps show that F6 was refused as well
  // as F7.
  EXPECT_EQ(platform.beeps(), 2);

  app.session->data.opt_advanced_paging = true;
  open_with({6});
  EXPECT_EQ(text(8, 29, 49), "ADVANCED DUAL-PAGE II");
  EXPECT_EQ(text(24, 1, 4), "HELP") << "the screen's own key set";

  app.session->data.opt_ptt_encoding = true;
  open_with({6, 10, 7});
  EXPECT_EQ(text(8, 30, 41), "PTT ENCODING") << "F10 went back to the menu, F7 opened the PTT screen";

  // PTT encoding stays on, so the refusal of F6 depends on its own option alone.
  app.session->data.opt_advanced_paging = false;
  open_with({6});
  EXPECT_EQ(text(16, 9, 14), "F6  - ");
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");
}

TEST_F(ChangeViewTest, F2AndF5OpenTheRadioWideAndChannelScreens) {
  open_with({2});
  EXPECT_EQ(text(8, 29, 52), "RADIO-WIDE CONFIGURATION");
  open_with({5});
  EXPECT_EQ(text(8, 30, 50), "CHANNEL CONFIGURATION");

  fkey(2);
  platform.keyboard().type(27);  // Esc leaves the screen and the menu
  EXPECT_EQ(editmenu(app, 3), ui::Leave::every_level);
  EXPECT_EQ(app.session->codeplug_state, codeplug::CP_LOADED) << "nothing was changed";
}

TEST_F(ChangeViewTest, LeavingPutsBackKeySetFiveAndEscapeReachesTheMainMenu) {
  // Taken before the menu runs, to compare with the labels it leaves behind.
  const std::string before = app.ui.labels.line1(5);
  platform.keyboard().type(27);
  EXPECT_EQ(editmenu(app, 3), ui::Leave::every_level) << "Esc goes on to the level above";
  EXPECT_EQ(app.ui.labels.line1(5), before);
  EXPECT_EQ(text(24, 19, 21), "GET");
  fkey(10);
  EXPECT_EQ(editmenu(app, 3), ui::Leave::one_level) << "F10 leaves one level only";
}

using SetupMenuTest = ChangeViewTest;

// The alias reuses the fixture under a suite name of its own.
TEST_F(SetupMenuTest, EscapeOnASetupScreenLeavesTheSetupMenuTooAndF10OnlyTheScreen) {
  for (const int screen_key : {3, 7}) {
    SCOPED_TRACE(screen_key);
    fkey(screen_key);
    platform.keyboard().type(27);
    EXPECT_EQ(other(app, 3), ui::Leave::every_level);
    // No exception reports unused keys here, so the empty queue is checked: the menu must not have
    // returned before taking Esc.
    EXPECT_EQ(platform.keyboard().pending(), 0u);

    fkey(screen_key);
    fkey(10);
    fkey(10);
    EXPECT_EQ(other(app, 3), ui::Leave::one_level) << "F10 came back to the menu, the second F10 left it";
    // If the first F10 had left both levels, the second one would still be pending.
    EXPECT_EQ(platform.keyboard().pending(), 0u);
  }
}

}  // namespace
}  // namespace orvk20::shell
