/*
 * Checks the pop-ups for critical errors and run-time errors, and the ready-made screen for fatal
 * faults. Keys are queued before the handler is called. If they run out, the platform throws
 * ScriptExhausted while the box is still up, and the test then reads its text. With enough keys
 * the handler either returns retry or fail to its caller, or ends the program by throwing
 * ProgramTerminated.
 */
#include "shell/handlers.h"

#include "support/keys.h"
#include "support/ui_fixture.h"

namespace orvk20::shell {
namespace {

class HandlersTest : public ::testing::Test {
 protected:
  HandlersTest() : app(platform) {}
  std::string text(int r, int from, int to) const { return platform::screen_chars(platform.video(), r, from, to); }
  // Row r of the pop-up's inside, trimmed.
  std::string inside(int r) const {
    std::string line = text(10 + r, 16, 65);
    // On a blank row the search finds nothing and returns npos, so this erases the whole line; the
    // next erase then starts at npos + 1, which is 0, and is harmless on the empty string.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }

  // Must stay declared before app, which is constructed from it.
  platform::TestPlatform platform;
  App app;
};

TEST_F(HandlersTest, WriteProtectOffersRetryAndFailAndRestoresTheScreen) {
  const std::string before = platform::screen_text(platform.video());
  // Not one of the offered answers, so it costs the single beep counted below and the box keeps
  // waiting for F2.
  platform.keyboard().type('x');
  fkey(2);
  EXPECT_EQ(orvcrit(app, {19, 2, 3, 2}), platform::CriticalAnswer::retry);
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(platform::screen_text(platform.video()), before);

  fkey(10);
  EXPECT_EQ(orvcrit(app, {21, 2, 3, 2}), platform::CriticalAnswer::fail);
}

TEST_F(HandlersTest, CriticalPopupTexts) {
  struct Case {
    // The values are code, class, recommended action and locus, in that order: {31, 11, 4, 2}
    // appears as code 31, class 11, action 4, locus 2.
    platform::CriticalError error;
    std::vector<std::string> rows;  // inside rows 1..9
  } cases[] = {
      {{21, 2, 3, 2},
       {"A System Error Has Been Encountered", "<----------------------------------->", "", "Error Code -  21", "",
        "Disk Drive Not Ready !!", "Insert Disk Into Appropriate Disk Drive.", "When Ready",
        "Press F2-Retry or F10-Abort Operation"}},
      {{31, 11, 4, 2},
       {"General System Failure !!", "Record The Error Code, Class, & Locus And",
        "Contact Orvane Products Services 1-800-555-0142", "Error Code -  31", "", "Error Class -   11",
        "Recommended Action -    4", "Locus -    2", "Press F10 to Return to DOS"}},
  };
  for (const Case& c : cases) {
    // No key is queued, so the box is drawn and the wait for an answer throws, leaving it on the
    // screen to be read.
    EXPECT_THROW(orvcrit(app, c.error), platform::ScriptExhausted);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(inside(r), c.rows[r - 1]) << c.error.code << " row " << r;
  }
}

// A printer out of paper and a drive without its disk reach the one pop-up:
// F2 tries again, F10 gives the failure to the caller.
TEST_F(HandlersTest, ThePrinterAndTheDrivesAskTheSameHandler) {
  // Connects the platform's device errors to the pop-up; without it the printer and the drives
  // would not ask.
  install_critical_handler(app);
  platform.printer().set_condition(platform::TestPrinter::Condition::out_of_paper);
  try {
    platform.printer().print('x');
    FAIL();
  } catch (const platform::ScriptExhausted& waiting) {
    EXPECT_NE(waiting.screen.find("Printer Out Of Paper !!"), std::string::npos) << waiting.screen;
    EXPECT_NE(waiting.screen.find("Error Code -  28"), std::string::npos) << waiting.screen;
  }
  // F2 retries, the printer is still out of paper, and the box comes up again for F10. That no key
  // is left over shows that it asked twice.
  fkey(2);
  fkey(10);
  EXPECT_EQ(platform.printer().print('x'), platform::printer_status::kPaperOut);
  EXPECT_EQ(platform.keyboard().pending(), 0u);

  const std::string floppy = platform.directory() + "/floppy";
  // Drive A: is removable and points at a directory this test does not create, which stands for a
  // drive without a disk.
  platform.use_drives(
      *platform::DriveMap::parse("C=" + platform.directory() + ";A=" + floppy + ":removable", platform.directory()));
  fkey(10);
  EXPECT_EQ(platform.files().read("A:\\RADIO.DTA", 10).error, platform::dos_error::kNotReady);
  EXPECT_EQ(platform.keyboard().pending(), 0u);
}

TEST_F(HandlersTest, AnErrorWithoutAdviceOnlyEndsTheProgram) {
  // This box does not offer F2, so the key only beeps; F10 then ends the program.
  fkey(2);
  fkey(10);
  try {
    orvcrit(app, {22, 1, 1, 1});
    FAIL();
  } catch (const platform::ProgramTerminated& end) {
    EXPECT_EQ(end.exit_status, kCriticalQuitExitStatus);
  }
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(platform.terminal_restores(), 1);
}

TEST_F(HandlersTest, RunTimeErrorWaitsForOneKeyAndEndsWithAClearScreen) {
  fkey(1);
  try {
    orvrnerr(app, "Range Check Error", 201);
    FAIL();
  } catch (const platform::ProgramTerminated& end) {
    EXPECT_EQ(end.exit_status, kRuntimeErrorExitStatus);
  }
  // The one key was consumed. F1 counts as any key here and does not open help.
  EXPECT_EQ(platform.keyboard().pending(), 0u);
  EXPECT_EQ(text(15, 1, 80), std::string(80, ' '));
  EXPECT_EQ(platform.terminal_restores(), 1);

  // The first call cleared the screen on its way out, so the box is drawn again with an empty
  // script to read its text.
  EXPECT_THROW(orvrnerr(app, "Range Check Error", 201), platform::ScriptExhausted);
  EXPECT_EQ(inside(1), "A Run Time Error Has Occurred");
  EXPECT_EQ(inside(2), "Range Check Error");
  EXPECT_EQ(inside(3), "Error Code -  201");
  EXPECT_EQ(inside(5), "at 1-800-555-0142");
  EXPECT_EQ(inside(9), "Press Any Key to Return to DOS");
}

// A fatal fault shows the box orvrnerr draws, from bytes made at start-up.
TEST_F(HandlersTest, FatalScreenIsTheRunTimeErrorBoxWithTheCodePutIn) {
  const std::string before = platform::screen_text(platform.video());
  install_critical_handler(app);
  EXPECT_EQ(platform::screen_text(platform.video()), before) << "preparing draws nothing that stays";
  ASSERT_TRUE(platform.fatal_screen());

  // Codes that a few lines of this test can play back: ESC column row moves.
  platform::TerminalCodes codes;
  codes.move = [](int column, int row) {
    return std::string{'\x1b', static_cast<char>(column), static_cast<char>(row)};
  };
  // Styles produce no bytes, so the stream holds just moves and characters and the loop below can
  // stay simple.
  codes.style = [](const platform::TerminalStyle&) { return std::string(); };
  codes.glyph = [](std::uint8_t ch) { return std::string(1, static_cast<char>(ch)); };
  platform::FatalScreenBytes bytes(*platform.fatal_screen(), codes);
  std::vector<std::string> shown(platform::kScreenRows, std::string(platform::kScreenColumns, ' '));
  int column = 0, row = 0;
  const std::string_view filled = bytes.fill(216, "General Protection Fault");
  for (std::size_t i = 0; i < filled.size(); ++i) {
    // Each ++i steps over one operand of the move, so the column and row bytes are not drawn as
    // characters. Both count from 0 and index shown directly.
    if (filled[i] == '\x1b') {
      column = filled[++i];
      row = filled[++i];
    } else {
      shown[row][column++] = filled[i];
    }
  }
  EXPECT_EQ(bytes.exit_status(), kRuntimeErrorExitStatus);

  // Draws the same fault through the normal path, to compare the two boxes cell by cell.
  EXPECT_THROW(orvrnerr(app, "General Protection Fault", 216), platform::ScriptExhausted);
  EXPECT_EQ(inside(2), "General Protection Fault");
  EXPECT_EQ(inside(3), "Error Code -  216");
  // Screen rows and columns count from 1 and shown from 0: row 9 is shown[8], and columns 14 to 66
  // are the 53 characters from offset 13.
  for (int r = 9; r <= 20; ++r) EXPECT_EQ(shown[r - 1].substr(13, 53), text(r, 14, 66)) << "row " << r;
}

}  // namespace
}  // namespace orvk20::shell
