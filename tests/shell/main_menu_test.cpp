/*
 * Drives the program from its title page into the menus with scripted keys. Each
 * run_until_script_ends() starts the program anew, so a script that goes past the title page
 * begins with a key to leave it. The platform lives for the whole test: a configuration written to
 * it is found by later runs, and its beep and terminal counters add up over them. Without a
 * configuration the title page leads to setup, and with one it leads to the main menu.
 */
#include "setup/config.h"
#include "support/app_fixture.h"
#include "support/config_file.h"
#include "ui/colors.h"
#include "ui/screen.h"

namespace orvk20::shell {
namespace {

class MainMenuTest : public testing::AppFixture {
 protected:
  // A saved configuration, so that the run goes straight to the main menu.
  void configured(const ui::ColorRoles& colors = ui::kColorDefaults) {
    setup::Config config;
    config.colors = colors;
    testing::write_config(platform, config);
  }
};

TEST_F(MainMenuTest, TitlePageThenSetupOnTheFirstRunThenTheMainMenu) {
  // With no key queued, the program stops at the title page.
  std::string title = run_until_script_ends();
  EXPECT_EQ(row(9), std::string(33, ' ') + "KAVENTRA INC." + std::string(34, ' '));
  EXPECT_EQ(text(17, 36, 45), "TUNEWRIGHT");
  EXPECT_EQ(text(18, 37, 43), "for the");
  EXPECT_EQ(text(19, 31, 50), "Orvane K20+ Portable");
  EXPECT_EQ(text(21, 1, 64), std::string(15, ' ') + "VERSION R02.00.00" + std::string(23, ' ') + "15-JUL-93");
  EXPECT_EQ(text(23, 28, 52), "Press Any Key To Continue");
  EXPECT_NE(text(25, 1, 80), std::string(80, ' '));
  // attr() takes the column first and then the row, the reverse of text(); this is the first
  // letter of the prompt.
  EXPECT_EQ(attr(28, 23), ui::attribute_of(ui::kColorDefaults.text_color, 1));

  platform.keyboard().type('x');
  run_until_script_ends();
  EXPECT_NE(row(8).find("TUNEWRIGHT CONFIGURATION MENU"), std::string::npos);
  EXPECT_EQ(text(5, 2, 6), "SETUP");
  EXPECT_EQ(text(24, 20, 21), "PC");

  // A new run, so the title page needs its key again; F10 then leaves setup for the main menu.
  platform.keyboard().type('x');
  fkey(10);
  run_until_script_ends();
  EXPECT_EQ(text(8, 37, 45), "MAIN MENU");
  EXPECT_EQ(text(13, 9, 66), "F3  - GET/SAVE/Program Codeplug Data From/To Disk/Codeplug");
  EXPECT_EQ(text(20, 9, 58), "F10 - EXIT Radio Programmer Program, Return to DOS");
  EXPECT_EQ(text(25, 75, 80), "TO DOS");
  EXPECT_EQ(text(1, 1, 1), "\xC9");
  EXPECT_EQ(text(2, 2, 20), "KAVENTRA Tunewright");
}

TEST_F(MainMenuTest, LeavingSetupSetsUpTheConfiguredPortAgain) {
  setup::Config config;
  config.com_port = 2;
  testing::write_config(platform, config);
  platform.keyboard().type('x');
  // F9 opens setup and F10 leaves it.
  keys({9, 10});
  run_until_script_ends();
  const auto& settings = platform.serial_ports().line(2).settings();
  // back() on an empty list is undefined, so the test must stop here if the port was not set up.
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(settings.back(), (platform::LineFormat{9600, 8, platform::Parity::none, 1}));
  EXPECT_TRUE(platform.serial_ports().line(1).settings().empty());
}

TEST_F(MainMenuTest, UndefinedKeysBeepAndTheGuardKeepsChangeViewClosed) {
  configured();
  platform.keyboard().type('x');
  // Kept as the reference for the screen that must come back once the guard box is closed.
  const std::string fresh = run_until_script_ends();
  platform.keyboard().type('x');
  // Four function keys and the extended code 72, five keys the main menu does not define, give one
  // beep each.
  keys({2, 6, 7, 8});
  platform.keyboard().type_extended(72);
  run_until_script_ends();
  EXPECT_EQ(platform.beeps(), 5);
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");

  platform.keyboard().type('x');
  fkey(4);
  run_until_script_ends();
  EXPECT_EQ(text(13, 30, 52), "A CodePlug Must Be READ");
  EXPECT_EQ(text(14, 31, 51), "Via GET/SAVE Function");
  EXPECT_EQ(text(15, 32, 50), "Before CHANGE/VIEW.");

  platform.keyboard().type('x');
  // F4 brings up the guard box and F2 closes it.
  keys({4, 2});
  EXPECT_EQ(run_until_script_ends(), fresh) << "the screen beneath comes back";
}

TEST_F(MainMenuTest, ExitAsksFirstAndEscapeActsLikeF10) {
  configured();
  platform.keyboard().type('x');
  platform.keyboard().type(27);
  run_until_script_ends();
  EXPECT_EQ(text(13, 28, 54), "Press F10 to Exit to DOS or");
  EXPECT_EQ(text(14, 31, 51), "Press F2 to Continue.");
  EXPECT_EQ(text(17, 20, 20), "\xC0");

  platform.keyboard().type('x');
  // F10 asks, F2 declines, and the menu is back.
  keys({10, 2});
  run_until_script_ends();
  EXPECT_EQ(text(8, 37, 45), "MAIN MENU");

  platform.keyboard().type('x');
  keys({10, 10});
  // Called directly, because here the program ends normally and run_until_script_ends() would
  // report that as a failure.
  EXPECT_EQ(shell::orvk20(platform), 0);
  // The count covers all the runs of this test: those cut short by the script restored nothing,
  // and the real exit did so once.
  EXPECT_EQ(platform.terminal_restores(), 1);
  EXPECT_TRUE(platform.video().cursor_shown());
}

TEST_F(MainMenuTest, ColoursComeFromTheConfigurationOrTheMonitor) {
  ui::ColorRoles mine = ui::kColorDefaults;
  mine.text_color = 10;
  mine.background_color = 2;
  configured(mine);
  platform.keyboard().type('x');
  run_until_script_ends();
  EXPECT_EQ(attr(37, 8), ui::attribute_of(10, 2));

  platform::TestPlatform mono;
  mono.video().set_monochrome(true);
  // A separate platform without a configuration or keys, so the colours on the title page come
  // from the monochrome monitor.
  EXPECT_THROW(shell::orvk20(mono), platform::ScriptExhausted);
  // cell() counts from 0, so this is column 41 of row 9, inside the first title line.
  EXPECT_EQ(mono.video().cell(40, 8).attr, ui::attribute_of(7, 0));
}

TEST_F(MainMenuTest, SubMenusGuardAndReturnWithTheMainKeyBar) {
  configured();
  platform.keyboard().type('x');
  keys({5, 2});
  run_until_script_ends();
  EXPECT_EQ(text(15, 33, 48), "Before Printing.");

  platform.keyboard().type('x');
  // The first F2 brings up the guard box, the second closes it, and F3 is then refused by the
  // print menu itself.
  keys({5, 2, 2, 3});
  run_until_script_ends();
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");
  EXPECT_EQ(text(5, 2, 6), "PRINT");
  EXPECT_EQ(text(24, 9, 13), "RADIO");

  platform.keyboard().type('x');
  // After F10 the submenu's name must be gone and the main menu's key labels back.
  keys({5, 10});
  run_until_script_ends();
  EXPECT_EQ(text(5, 2, 10), "         ");
  EXPECT_EQ(text(24, 19, 21), "GET");
  EXPECT_EQ(text(4, 42, 50), "         ");
}

}  // namespace
}  // namespace orvk20::shell
