/*
 * Runs the computer and colour setup screens on a test platform with queued keys, and checks the
 * screen, the running configuration and the bytes of ORVK20.CFG. Keys are queued first;
 * run_computer() or run_colors() then plays them until they run out, and the checks follow. Port
 * and colour changes reach the shared config at once, while the file waits for F8. Since config
 * lives as long as the test, a second run opens with the first one's settings.
 */
#include "setup/setup_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/test_platform.h"
#include "setup/path_check.h"
#include "support/keys.h"
#include "ui/key_labels.h"

namespace orvk20::setup {
namespace {

class SetupScreenTest : public ::testing::Test {
 protected:
  SetupScreenTest() : ui(platform, config.colors) { ui.labels.f9lines(); }

  // Screen text; rows and columns of the screen, not of the work window.
  std::string text(int row, int from, int to) const { return platform::screen_chars(platform.video(), row, from, to); }
  // Takes the column first, unlike text(), and turns the screen's counting from 1 into the cell's
  // counting from 0.
  std::uint8_t attr(int column, int row) const { return platform.video().cell(column - 1, row - 1).attr; }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }
  void type(std::string_view s) {
    for (char c : s) platform.keyboard().type(static_cast<std::uint8_t>(c));
  }
  void up() { platform.keyboard().type_extended(72); }
  void down() { platform.keyboard().type_extended(80); }
  void tab() { platform.keyboard().type(9); }
  void backtab() { platform.keyboard().type_extended(15); }
  void home() { platform.keyboard().type_extended(71); }
  // The thrown ScriptExhausted is the expected end: it shows that the screen still waited for a
  // key, and a screen that returned would fail the test.
  void run_computer() { EXPECT_THROW(driveadj(context, 2), platform::ScriptExhausted); }
  void run_colors(bool mono = false) { EXPECT_THROW(coloradj(context, mono, 2), platform::ScriptExhausted); }
  std::vector<std::uint8_t> config_file() const {
    std::ifstream in(platform.directory() + "/ORVK20.CFG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are built in the order they are declared, and this order matters: ui needs platform
  // and config, and context needs all three.
  platform::TestPlatform platform;
  Config config;
  ui::Ui ui;
  int comm_status = 0;
  int comm_tests = 0;
  // comm_status is read when the screen calls this, so a test may set the result after the fixture
  // is built; the counter shows how often it ran.
  SetupContext context{ui, platform.files(), config, [this] {
                         ++comm_tests;
                         return comm_status;
                       }};
};

// A path is first brought to the form that is tested, then looked up. Trailing blanks and a
// trailing backslash go, except in a root, and a bare drive gets its backslash. Case does not
// matter, a forward slash is invalid even where the folder exists, and an empty path is accepted.
TEST_F(SetupScreenTest, PathCheck) {
  std::filesystem::create_directory(platform.directory() + "/archive");
  struct Case {
    const char* typed;
    const char* tested;
    PathVerdict verdict;
  };
  const Case cases[] = {
      {"", "", PathVerdict::kAccepted},
      {"\\", "\\", PathVerdict::kAccepted},
      {"C:", "C:\\", PathVerdict::kAccepted},
      {"C:\\", "C:\\", PathVerdict::kAccepted},
      {"C:\\ARCHIVE\\   ", "C:\\ARCHIVE", PathVerdict::kAccepted},
      {"c:\\archive", "c:\\archive", PathVerdict::kAccepted},
      {"ARCHIVE", "ARCHIVE", PathVerdict::kAccepted},
      {"C:\\MISSING", "C:\\MISSING", PathVerdict::kMissing},
      {"C:/ARCHIVE", "C:/ARCHIVE", PathVerdict::kInvalid},
      {"/tmp", "/tmp", PathVerdict::kInvalid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_to_test(c.typed), c.tested) << c.typed;
    EXPECT_EQ(check_path(platform.files(), c.typed), c.verdict) << c.typed;
  }
}

TEST_F(SetupScreenTest, ComputerScreenAsOpened) {
  config.archive_path = "C:\\ARCHIVE";
  run_computer();
  EXPECT_EQ(text(8, 32, 49), "CONFIGURE COMPUTER");
  EXPECT_EQ(text(9, 32, 49), std::string(18, '\xC4'));
  EXPECT_EQ(text(11, 5, 22), "DEFAULT PATH NAMES");
  EXPECT_EQ(text(12, 6, 12), "Archive");
  EXPECT_EQ(text(12, 14, 24), "C:\\ARCHIVE ");
  EXPECT_EQ(text(13, 6, 11), "Backup");
  EXPECT_EQ(text(16, 5, 16), "SERIAL PORTS");
  EXPECT_EQ(text(17, 6, 36), "LKU.......................COM 1");
  EXPECT_EQ(text(14, 2, 79), std::string(78, ' ')) << "row 8 has no label";
  EXPECT_EQ(text(24, 19, 22), "COMM");
}

TEST_F(SetupScreenTest, AnInvalidPathKeepsTheCursorAndSaysOnlyThat) {
  type("a/b");
  tab();
  type("C");
  run_computer();
  EXPECT_EQ(text(4, 42, 61), "Invalid Path.       ");
  EXPECT_EQ(platform.beeps(), 1);
  // The second entry overwrote the A of A/B, so the cursor had not moved to Backup.
  EXPECT_EQ(text(12, 14, 17), "C/B ") << "the cursor stayed on the Archive entry";
}

TEST_F(SetupScreenTest, AMissingPathIsRefused) {
  type("C:\\NOWHERE");
  tab();
  run_computer();
  EXPECT_EQ(text(4, 42, 61), "Path Does Not Exist.");
  EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(SetupScreenTest, PathsAreSavedAsTypedInCapitals) {
  std::filesystem::create_directory(platform.directory() + "/archive");
  type("c:\\archive\\");
  tab();
  fkey(8);
  run_computer();
  std::vector<std::uint8_t> file = config_file();
  ASSERT_EQ(file.size(), 212u);
  EXPECT_EQ(file[76], 64) << "paths are stored padded to 64 characters";
  // The path is checked without its trailing backslash but saved with it, so 53 blanks follow its
  // 11 characters.
  EXPECT_EQ(std::string(file.begin() + 77, file.begin() + 77 + 64), "C:\\ARCHIVE\\" + std::string(53, ' '));
  EXPECT_EQ(std::string(file.begin() + 143, file.begin() + 143 + 64), std::string(64, ' '));
  EXPECT_EQ(file[208], 1);
  EXPECT_EQ(file[210], 2);
}

TEST_F(SetupScreenTest, AFailedSaveSaysSoAndWhy) {
  // A folder in the file's place: the start folder cannot take the file.
  std::filesystem::create_directory(platform.directory() + "/ORVK20.CFG");
  fkey(8);
  run_computer();
  EXPECT_EQ(text(4, 42, 70), "Configuration File NOT Saved.");
  EXPECT_EQ(text(5, 42, 66), "ORVK20.CFG: Access denied");
  EXPECT_EQ(platform.beeps(), 1);
  fkey(8);
  run_colors();
  EXPECT_EQ(text(4, 42, 70), "Configuration File NOT Saved.") << "the colour screen saves the same way";
}

TEST_F(SetupScreenTest, AShorterPathTypedOverALongerOneIsThePathSaved) {
  // The folder exists, so a leftover tail that made C:\ARCHIVE of the entry would pass the path
  // check; only the saved bytes can tell the two apart.
  std::filesystem::create_directory(platform.directory() + "/ARCHIVE");
  config.archive_path = "C:\\ARCHIVE";
  type("C:\\");
  tab();
  fkey(8);
  run_computer();
  const std::vector<std::uint8_t> file = config_file();
  ASSERT_EQ(file.size(), 212u);
  EXPECT_EQ(std::string(file.begin() + 77, file.begin() + 77 + 64), "C:\\" + std::string(61, ' '));
}

TEST_F(SetupScreenTest, OnlyThePortEntrySwitches) {
  up();
  run_computer();
  EXPECT_EQ(platform.beeps(), 1) << "Up on the Archive entry";
}

// Two tabs from Archive reach the port: Backup first, then over the row without a label.
TEST_F(SetupScreenTest, ThePortSwitchesAtOnceAndTheUnlabelledRowIsSkipped) {
  tab();
  tab();
  up();
  run_computer();
  EXPECT_EQ(text(17, 32, 36), "COM 2");
  EXPECT_EQ(config.com_port, 2) << "the running program uses the port at once";
  EXPECT_TRUE(config_file().empty()) << "only F8 writes the file";
}

// The port is set to 2 first so that Down has to bring it back to 1, which shows that Shift-Tab
// reached it; the X shows that Tab came round to Archive.
TEST_F(SetupScreenTest, TabAndShiftTabWrapAround) {
  config.com_port = 2;
  backtab();  // from Archive to the port
  down();
  tab();  // from the port to Archive
  type("X");
  run_computer();
  EXPECT_EQ(config.com_port, 1);
  EXPECT_EQ(text(12, 14, 14), "X");
}

TEST_F(SetupScreenTest, HomeGoesBackToTheArchiveEntry) {
  tab();
  tab();
  home();
  type("X");
  run_computer();
  EXPECT_EQ(text(12, 14, 14), "X");
}

TEST_F(SetupScreenTest, CommTestReportsSuccess) {
  fkey(3);
  run_computer();
  EXPECT_EQ(comm_tests, 1);
  EXPECT_EQ(text(4, 42, 65), "Radio Communications OK.");
}

TEST_F(SetupScreenTest, AFailedCommTestIsNotReportedAsSuccess) {
  comm_status = 5;
  fkey(3);
  run_computer();
  EXPECT_EQ(comm_tests, 1);
  // The wording of the failure is left open; what counts is that status 5 is not taken for
  // success.
  EXPECT_NE(text(4, 42, 65), "Radio Communications OK.");
}

TEST_F(SetupScreenTest, ResetDefaultBlanksThePathsWithoutWriting) {
  config.archive_path = "C:\\";
  config.com_port = 2;
  fkey(9);
  run_computer();
  EXPECT_EQ(text(12, 14, 16), "   ");
  EXPECT_EQ(text(17, 32, 36), "COM 1");
  EXPECT_EQ(config.com_port, 1);
  EXPECT_TRUE(config_file().empty());
}

TEST_F(SetupScreenTest, HelpAndScreenPrintOfBothScreens) {
  std::vector<std::pair<int, int>> helps;
  std::vector<int> prints;
  ui.hooks.help = [&](ui::KeyCode, int topic, int key_set) { helps.emplace_back(topic, key_set); };
  ui.hooks.print_screen = [&](bool radio_lines, int key_set) {
    EXPECT_FALSE(radio_lines);
    prints.push_back(key_set);
  };
  type("C:\\NOWHERE");
  fkey(1);  // on a rejected path: help, not a beep
  // Ten blanks overwrite the rejected path, since Tab would refuse to leave the entry with it; an
  // empty path is accepted.
  type("          ");
  tab();
  tab();
  platform.keyboard().type_extended(84);  // Shift-F1 on the port, past the unlabelled row
  fkey(5);
  run_computer();
  EXPECT_EQ(platform.beeps(), 0);
  tab();
  platform.keyboard().type_extended(84);
  fkey(5);
  run_colors();
  // The topic numbers follow the rows, so the port is 9304 even though the third row has no label.
  const std::vector<std::pair<int, int>> expected_helps = {{9301, 4}, {9304, 4}, {9702, 5}};
  EXPECT_EQ(helps, expected_helps);
  EXPECT_EQ(prints, (std::vector<int>{4, 5}));
}

TEST_F(SetupScreenTest, KeysThatTheScreenDoesNotOfferAreRefused) {
  fkey(6);
  run_computer();
  EXPECT_EQ(text(4, 42, 59), "Not A Valid Entry.");
  EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(SetupScreenTest, LeavingEndsTheLevel) {
  fkey(10);
  EXPECT_EQ(driveadj(context, 2), ui::Leave::one_level);
  fkey(10);
  EXPECT_EQ(coloradj(context, false, 2), ui::Leave::one_level);
}

// Screen rows of the colour fields: the work window starts on screen row 7.
constexpr int kMonitorRow = 11;
constexpr int kTextRow = 12;
constexpr int kBackgroundRow = 16;

TEST_F(SetupScreenTest, ColorScreenAsOpened) {
  run_colors();
  EXPECT_EQ(text(8, 33, 48), "CONFIGURE SCREEN");
  EXPECT_EQ(text(kMonitorRow, 5, 36), "MONITOR TYPE               Color");
  EXPECT_EQ(text(kTextRow, 6, 36), "Text                     Yellow");
  EXPECT_EQ(text(13, 6, 36), "Status Line               White");
  EXPECT_EQ(text(14, 6, 36), "Message Line              White");
  EXPECT_EQ(text(15, 6, 36), "Highlight                 White");
  EXPECT_EQ(text(kBackgroundRow, 6, 36), "Background                 Blue");
  EXPECT_EQ(text(17, 6, 36), "Screen Outline           Lt Red");
  EXPECT_EQ(text(5, 42, 53), "Status Lines");
  EXPECT_EQ(text(2, 42, 72), "Use UP / DOWN Arrows To Enable.");

  run_colors(true);
  EXPECT_EQ(text(kMonitorRow, 32, 36), " Mono");
  EXPECT_EQ(text(kTextRow, 6, 36), std::string(31, ' ')) << "a monochrome monitor shows no colour fields";
}

// Colours are stored by number: Yellow is 14, White is 15 and wraps to Black, 0. No key follows
// the last change, so the whole screen must already be redrawn by then, sample texts included.
TEST_F(SetupScreenTest, EveryColourChangeShowsAtOnce) {
  tab();
  up();  // text: Yellow -> White
  up();  // White wraps to Black
  tab();
  down();  // status: White -> Yellow
  tab();
  tab();
  tab();
  up();  // background: Blue -> Green
  run_colors();
  EXPECT_EQ(text(kTextRow, 27, 36), "     Black");
  EXPECT_EQ(config.colors.text_color, 0);
  EXPECT_EQ(config.colors.status_color, 14);
  EXPECT_EQ(config.colors.background_color, 2);
  // The high digit of an attribute is the background, the low one the text: 0x20 is black on
  // green, the two colours just chosen.
  EXPECT_EQ(attr(6, kTextRow), 0x20) << "the labels";
  EXPECT_EQ(attr(42, 5), 0x2E) << "the status sample";
  EXPECT_EQ(attr(3, 2), 0x2B) << "the title block";
  EXPECT_EQ(text(5, 2, 8), ":SCREEN") << "the level path stays in the title block";
  EXPECT_EQ(attr(2, 5), 0x2E) << "the level path";
  EXPECT_EQ(attr(42, 2), 0x2F) << "the message sample";
  EXPECT_EQ(attr(1, 1), 0x2C) << "the outline";
  EXPECT_EQ(attr(1, 23), 0x70) << "the key bar keeps black on light grey";
  EXPECT_EQ(platform.video().border(), 2);
  EXPECT_TRUE(config_file().empty());
}

// A background has only the eight colours 0 to 7, so Up from light grey, 7, gives Black, where a
// text colour would go on to 8.
TEST_F(SetupScreenTest, TheBackgroundStopsAtLightGrey) {
  config.colors.background_color = 7;
  for (int i = 0; i < 5; ++i) tab();
  up();
  run_colors();
  EXPECT_EQ(config.colors.background_color, 0);
  EXPECT_EQ(text(kBackgroundRow, 27, 36), "     Black");
}

// Home and the wrap have different targets: Shift-Tab from the top reaches the last field, while
// Home goes to the first colour and not to MONITOR TYPE.
TEST_F(SetupScreenTest, ShiftTabWrapsAndHomeGoesToTheFirstColour) {
  backtab();  // from MONITOR TYPE round to Screen Outline
  up();       // Lt Red -> Lt Magenta
  home();     // to Text, past MONITOR TYPE
  up();       // Yellow -> White
  run_colors();
  EXPECT_EQ(config.colors.outline_color, 13);
  EXPECT_EQ(config.colors.text_color, 15);
}

TEST_F(SetupScreenTest, MonoHidesTheColourFields) {
  up();
  run_colors();
  EXPECT_EQ(text(kMonitorRow, 32, 36), " Mono");
  EXPECT_EQ(config.colors, ui::kMonochromeDefaults);
  EXPECT_EQ(text(kTextRow, 6, 36), std::string(31, ' '));
}

// Starts in Mono with the monochrome set; Down must replace all of it with the colour defaults as
// well as bring the fields back.
TEST_F(SetupScreenTest, BackToColorLoadsTheColourSet) {
  config.colors = ui::kMonochromeDefaults;
  down();
  run_colors(true);
  EXPECT_EQ(config.colors, ui::kColorDefaults);
  EXPECT_EQ(text(kMonitorRow, 32, 36), "Color");
  EXPECT_EQ(text(kTextRow, 27, 36), "    Yellow");
}

TEST_F(SetupScreenTest, ResetDefaultEndsInMonoAndSaveWritesIt) {
  fkey(9);
  fkey(8);
  run_colors();
  EXPECT_EQ(text(kMonitorRow, 32, 36), " Mono");
  EXPECT_EQ(config.colors, ui::kMonochromeDefaults);
  std::vector<std::uint8_t> file = config_file();
  ASSERT_EQ(file.size(), 212u);
  // Byte 4 is the text colour and byte 9 the background, five further on, though the screen lists
  // Background fourth after Text; offsets cannot be read from the screen order.
  EXPECT_EQ(file[4], 7) << "text colour Lt Gray";
  EXPECT_EQ(file[9], 0) << "background Black";
}

}  // namespace
}  // namespace orvk20::setup
