/*
 * Checks the layer that turns text, tabs, headers and page ends into bytes for a printer port,
 * using a port that records what it gets. The layer keeps the next column, the line on the page
 * and a status, and the tests compare these with the recorded bytes. Output collects in the port's
 * current text until end_job hands it on as a job. Once the status shows an abort or an error,
 * later calls send no more text.
 */
#include "print/pages/printer_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/recording_printer.h"

namespace orvk20::print {
namespace {
using testing::printed_lines;
using testing::RecordingPrinter;

// port stands before printer because the layer is built on it.
struct LayerTest : ::testing::Test {
  RecordingPrinter port;
  PrinterLayer printer{port};
};

struct MarginCase {
  const char* name;
  std::function<void(PrinterLayer&)> run;
  std::string bytes;
  int column;
};

// print_column is the column of the next character, counted from 1. After "  AB" it is 5, so a tab
// to 10 adds five blanks and X lands in column 10, leaving 11. The zero character needs
// std::string(1, '\0'), as a plain literal would end before it.
TEST_F(LayerTest, MarginsAndTabsPlaceTextAtItsColumn) {
  const MarginCase cases[] = {
      {"text at column 1 gets the two-space margin", [](PrinterLayer& p) { p.print_text("AB"); }, "  AB", 5},
      {"repeat at column 1 too", [](PrinterLayer& p) { p.print_repeat(3, '-'); }, "  ---", 6},
      {"no margin once past it",
       [](PrinterLayer& p) {
         p.print_text("AB");
         p.print_text("C");
       },
       "  ABC", 6},
      // The channel number of the report's table: column 4 from a fresh line.
      {"tab from column 1 counts from the margin",
       [](PrinterLayer& p) {
         p.print_tab(4);
         p.print_text("1");
       },
       "   1", 5},
      {"tab from inside the line",
       [](PrinterLayer& p) {
         p.print_text("AB");
         p.print_tab(10);
         p.print_text("X");
       },
       "  AB     X", 11},
      {"tab to the current column prints nothing",
       [](PrinterLayer& p) {
         p.print_text("AB");
         p.print_tab(5);
       },
       "  AB", 5},
      {"tab to a column on the left prints nothing",
       [](PrinterLayer& p) {
         p.print_text("ABCDEF");
         p.print_tab(4);
       },
       "  ABCDEF", 9},
      {"a zero character is printed as a space", [](PrinterLayer& p) { p.print_text(std::string(1, '\0')); }, "   ", 4},
      {"new lines are CR LF and start again at column 1",
       [](PrinterLayer& p) {
         p.print_text("A");
         p.print_newline(2);
         p.print_text("B");
       },
       "  A\r\n\r\n  B", 4},
      {"a rule is a line of 77 dashes between two line feeds", [](PrinterLayer& p) { p.print_rule(); },
       "\r\n  " + std::string(77, '-') + "\r\n", 1},
  };
  for (const MarginCase& c : cases) {
    // The fixture's own port is left aside: a fresh port and layer for each case start at column 1
    // with nothing recorded.
    RecordingPrinter fresh;
    PrinterLayer p(fresh);
    c.run(p);
    EXPECT_EQ(fresh.current, c.bytes) << c.name;
    EXPECT_EQ(p.print_column, c.column) << c.name;
  }
}

TEST_F(LayerTest, PageEndFillsTheSixtyLinesThenFooterAndFormFeed) {
  for (int i = 0; i < 12; ++i) {
    printer.print_text("line");
    printer.print_newline(1);
  }
  // Twelve lines are printed, so 48 blank ones follow before the footer at index 60. The form feed
  // has no CR LF behind it and comes out as a last piece of its own. Line and column are then back
  // at the top of a page.
  printer.print_page_end(1, 1);
  const auto lines = printed_lines(port.current);
  // 60 lines, the footer line, then the form feed on a line of its own.
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[11], "  line");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[59], "");
  EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 1");
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(printer.print_line, 0);
  EXPECT_EQ(printer.print_column, 1);
}

TEST_F(LayerTest, HeaderWithAndWithoutTheModelBlock) {
  HeaderFacts facts{"R02.00.00", "V34WEF7110_Z", false, "2731234567", ""};
  const platform::DateTime now{2024, 3, 5, 9, 7, 0, 0};
  const std::string rule = "  " + std::string(77, '-');
  printer.print_header(facts, now, false, "MAIN MENU:PRINT", "SCREEN PRINT UTILITY");
  // The empty last string is what remains after the final CR LF, so eight strings stand for seven
  // printed lines, the value of print_line.
  EXPECT_EQ(
      printed_lines(port.current),
      (std::vector<std::string>{"", "  KAVENTRA Tunewright" + std::string(49, ' ') + "05 Mar 24",
                                "  Orvane K20+ Portable" + std::string(52, ' ') + "09:07", "  Version  R02.00.00", rule,
                                "  MAIN MENU:PRINT" + std::string(42, ' ') + "SCREEN PRINT UTILITY", rule, ""}));
  EXPECT_EQ(printer.print_line, 7);

  port.current.clear();
  printer.print_header(facts, now, true, "", "CONFIGURATION SUMMARY");
  const auto lines = printed_lines(port.current);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[5], "  Model:    V34WEF7110_Z" + std::string(31, ' ') + "Talk Back Pager");
  EXPECT_EQ(lines[6], "  Serial:   2731234567" + std::string(33, ' ') + "UHF");
  EXPECT_EQ(lines[7], "  Software: " + std::string(43, ' ') + "2 W");
  EXPECT_EQ(lines[8], rule);
  EXPECT_EQ(lines[9], std::string(55, ' ') + "CONFIGURATION SUMMARY");
  // The model block adds four lines to the seven. The count is 11 and not 18, so a header starts
  // counting anew, whatever was printed before.
  EXPECT_EQ(printer.print_line, 11);
}

TEST_F(LayerTest, AbortSendsOneFormFeedAndNothingMore) {
  int asked = 0;
  // The first question comes at the line feed after the text, the second at the first line of
  // padding, and both let a CR LF through. The third answers yes, and a form feed takes the place
  // of the rest of the page.
  printer.set_abort_check([&asked] { return ++asked == 3; });
  printer.print_text("ABCDEF");
  printer.print_newline(1);
  printer.print_page_end(1, 1);
  // Asked once a line: before the line feeds of the text and of the footer's padding.
  EXPECT_EQ(port.current, "  ABCDEF\r\n\r\n\f");
  EXPECT_EQ(printer.print_status, kPrintAborted);
  EXPECT_EQ(asked, 3);
}

// The abort happens at the line feed, before end_job, so the port is told to abandon the job and
// records none.
TEST_F(LayerTest, AStoppedJobIsDroppedNotHandedOn) {
  printer.set_abort_check([] { return true; });
  printer.print_text("A");
  printer.print_newline(1);
  printer.end_job();
  EXPECT_EQ(port.abandoned, 1);
  EXPECT_TRUE(port.jobs.empty());
  EXPECT_EQ(printer.print_status, kPrintAborted);
}

// Here the abort comes only after the text has gone to the port, so the job is still recorded,
// without a form feed, while the status says aborted.
TEST_F(LayerTest, F10WhileThePrinterWaitsAbortsTheJob) {
  port.waits_at_end = true;
  int asked = 0;
  printer.set_abort_check([&asked] { return ++asked == 2; });
  printer.print_text("A");
  printer.print_newline(1);  // asked once here
  printer.end_job();         // and again while the port waits
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(printer.print_status, kPrintAborted);
  EXPECT_EQ(port.jobs, std::vector<std::string>{"  A\r\n"});
}

TEST_F(LayerTest, APrinterErrorStopsAllFurtherOutput) {
  // Three bytes get through, the two blanks of the margin and the A. Of the two bits reported only
  // 0x08 ends up in print_status, and the page end then sends nothing.
  port.fail_after(3, 0x08 | 0x10);
  printer.print_text("ABCDEF");
  printer.print_page_end(1, 1);
  EXPECT_EQ(port.current, "  A");
  EXPECT_EQ(printer.print_status, 0x08);
}

// The failure is reported after the job has been handed over, so the job counts as sent and only
// the status tells of it.
TEST_F(LayerTest, AFailureAtTheEndOfTheJobBecomesItsStatus) {
  port.fail_at_end(0x08);
  printer.print_text("A");
  printer.end_job();
  EXPECT_EQ(printer.print_status, 0x08);
  ASSERT_EQ(port.jobs.size(), 1u);
  EXPECT_EQ(port.jobs[0], "  A");
  printer.end_job();
  EXPECT_EQ(port.jobs.size(), 1u) << "nothing sent since, no second job";
}

}  // namespace
}  // namespace orvk20::print
