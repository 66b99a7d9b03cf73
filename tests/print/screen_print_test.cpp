/*
 * Prints the screen's work area through the printer layer to a test printer, then compares the
 * recorded job line by line and checks the message left on the screen. A test writes into the work
 * area, calls prntscrn with flags for the first and last screen on the sheet, and reads back the
 * jobs that have ended. Waits are measured on the platform's clock. The last test swaps in a
 * keyboard with keys already typed, to break into a running job.
 */
#include "print/screen_print.h"

#include <gtest/gtest.h>

#include <cstring>

#include "print/print_fixture.h"

namespace orvk20::print {
namespace {

class ScreenPrintTest : public testing::PrintFixture {};

TEST(Printable, TranslatesLineDrawingGraphicsAndControlCodes) {
  // The codes are held as int so that those above 127 stay positive and a failing row shows its
  // number. Zero comes back as zero, while the other control codes listed become blanks.
  const std::pair<int, char> cases[] = {
      {177, 'X'}, {180, 'I'}, {195, 'I'}, {196, '-'}, {197, '+'}, {179, '.'}, {218, '.'},
      {130, '.'}, {255, '.'}, {'A', 'A'}, {' ', ' '}, {'~', '~'}, {0, 0},     {1, ' '},
      {7, ' '},   {10, ' '},  {12, ' '},  {13, ' '},  {27, ' '},  {31, ' '},  {127, ' '},
  };
  for (const auto& [code, printed] : cases) EXPECT_EQ(printable(static_cast<std::uint8_t>(code)), printed) << code;
}

TEST_F(ScreenPrintTest, OnePageOfTheWorkAreaUnderTheHeader) {
  screen.goto_xy(1, 1);
  screen.write_text(std::string{static_cast<char>(195), static_cast<char>(196), static_cast<char>(196),
                                static_cast<char>(180), ' ', static_cast<char>(197), static_cast<char>(179), 'A',
                                '\x0c', 'B'});
  screen.goto_xy(5, 15);
  screen.write_text("LAST");
  ui.menu_path = "MAIN MENU:SETUP";
  // Both flags true make this call a whole sheet: header, work area, footer and form feed. Row 1
  // of the work area lands at index 7, so row 15 lands at 21; column 5 gives four blanks after the
  // two of the margin.
  prntscrn(print, false, true, true, 1, 1, 4);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[5], "  MAIN MENU:SETUP" + std::string(42, ' ') + "SCREEN PRINT UTILITY");
  // Trailing blanks are dropped, the margin of an empty row too.
  EXPECT_EQ(lines[7], "  I--I +.A B");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[21], "      LAST");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[60].substr(0, 16), "  KAVENTRA, Inc.");
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(text(4, 42, 56), "Print Complete.");
  EXPECT_EQ(text(7, 2, 2), std::string(1, static_cast<char>(195))) << "the work area is left as it was";
}

TEST_F(ScreenPrintTest, NoFooterWhenNotLastOnTheSheetAndNoHeaderWhenNotFirst) {
  prntscrn(print, false, true, false, 1, 2, 4);
  EXPECT_TRUE(platform.printer().jobs().empty()) << "a sheet in progress stays one job";
  // Seven lines of header and 15 rows make 22, which is where the next screen goes on. The count
  // is back at 0 once the sheet is ended.
  EXPECT_EQ(printer.print_line, 22);
  prntscrn(print, false, false, true, 1, 2, 4);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[21], "") << "the first screen's last row";
  EXPECT_EQ(lines[22], "") << "the second screen follows the first";
  EXPECT_EQ(printer.print_line, 0);
  EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 2");
}

struct NotReadyCase {
  platform::TestPrinter::Condition condition;
  const char* message;
};

TEST_F(ScreenPrintTest, APrinterNotReadyIsAskedAgainAfterFiveSecondsThenGivenUp) {
  const NotReadyCase cases[] = {
      {platform::TestPrinter::Condition::not_ready, "Print Aborted."},
      {platform::TestPrinter::Condition::failing, "Print Aborted."},
      {platform::TestPrinter::Condition::out_of_paper, "Printer Out of Paper. Print Aborted."},
  };
  for (const NotReadyCase& c : cases) {
    platform.printer().set_condition(c.condition);
    const auto before = platform.clock().monotonic();
    prntscrn(print, false, true, true, 1, 1, 4);
    // Equality, not a lower bound: a single five-second wait is all the time the call may take.
    EXPECT_EQ(platform.clock().monotonic() - before, std::chrono::milliseconds(5000)) << c.message;
    EXPECT_EQ(text(4, 42, 41 + std::strlen(c.message)), c.message);
    EXPECT_TRUE(platform.printer().jobs().empty());
    EXPECT_FALSE(platform.printer().job_open());
  }
}

TEST_F(ScreenPrintTest, AFailureDuringTheJobStopsItAndSaysSo) {
  platform.printer().set_condition(platform::TestPrinter::Condition::failing, 100);
  prntscrn(print, false, true, true, 1, 1, 4);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  // The 100 bytes taken before the failure are kept as a job that was ended, not left open.
  EXPECT_EQ(platform.printer().jobs()[0].size(), 100u);
  EXPECT_EQ(text(4, 42, 55), "Print Aborted.");
}

// Keys typed while the program does not wait, as a technician types F10 during a print.
class TypeAheadKeyboard : public platform::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  void type_ahead(std::vector<std::uint8_t> bytes) { ahead_.insert(ahead_.end(), bytes.begin(), bytes.end()); }
  std::uint8_t read_char() override { return ahead_.empty() ? ScriptedKeyboard::read_char() : take(); }
  std::optional<std::uint8_t> poll_char() override {
    return ahead_.empty() ? ScriptedKeyboard::poll_char() : std::optional<std::uint8_t>(take());
  }

 private:
  // Needs a byte in the queue, as front() of an empty deque is undefined; both callers test for
  // that first.
  std::uint8_t take() {
    const std::uint8_t ch = ahead_.front();
    ahead_.pop_front();
    return ch;
  }
  std::deque<std::uint8_t> ahead_;
};

class TypeAheadPlatform : public platform::TestPlatform {
 public:
  TypeAheadKeyboard& keyboard() override { return keyboard_; }
  // video() comes from the base class, which is built before this member.
  TypeAheadKeyboard keyboard_{video()};
};

TEST(ScreenPrintAbort, F10SendsOneFormFeedAndStopsTheJob) {
  TypeAheadPlatform platform;
  ui::Ui ui(platform, ui::kColorDefaults);
  PrinterLayer printer(platform.printer());
  PrintContext print{ui, printer, {}};
  ui.screen.window(9);
  // F10 is two bytes, a zero and then the scan code. The x ahead of it shows that another key does
  // not stop the job.
  platform.keyboard_.type_ahead({'x', 0, platform::scan::kF10});
  prntscrn(print, false, true, true, 1, 1, 4);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  // F10 is looked for once a line: the first line went out before it was
  // seen (the "x" was read at the first); then the form feed alone.
  const std::string sent = "\r\n  KAVENTRA Tunewright" + std::string(49, ' ') + "01 Jan 24\f";
  EXPECT_EQ(platform.printer().jobs()[0], std::vector<std::uint8_t>(sent.begin(), sent.end()));
  EXPECT_EQ(platform::screen_chars(platform.video(), 4, 42, 55), "Print Aborted.");
}

}  // namespace
}  // namespace orvk20::print
