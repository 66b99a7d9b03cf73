/*
 * Checks the step from the configuration print command to the finished job: the four customer
 * lines are asked for, the summary is printed, and the outcome appears on the screen. Keys are
 * queued before the call, and afterwards the tests read the printer's jobs or the text at fixed
 * screen positions. The layout of the summary beyond its customer lines is not looked at here.
 */
#include "print/config_print.h"

#include <gtest/gtest.h>

#include "print/print_fixture.h"
#include "ui/furniture.h"

namespace orvk20::print {
namespace {

// Starts with a loaded codeplug that has a serial and a model number, so a test has only to queue
// the keys.
class ConfigPrintTest : public testing::PrintFixture {
 protected:
  ConfigPrintTest() {
    session.codeplug_state = codeplug::CP_LOADED;
    session.header = {"2731234567", "V33RZA7120_Z", {}};
  }
  codeplug::CodeplugSession session;
};

TEST_F(ConfigPrintTest, CustomerLinesHeadTheSummary) {
  platform.keyboard().type_text("ACME RADIO\r");
  platform.keyboard().type('\r');
  platform.keyboard().type_text("  Unit 12\r");
  platform.keyboard().type('\r');
  print_configuration(print, session, 26);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  EXPECT_EQ(lines[9], std::string(55, ' ') + "CONFIGURATION SUMMARY");
  EXPECT_EQ(lines[11], "  ACME RADIO");
  EXPECT_EQ(lines[12], "    Unit 12");
  EXPECT_EQ(lines[13], "  " + std::string(77, '-'));
  EXPECT_EQ(text(4, 42, 56), "Print Complete.");
}

// A command that fails says why, as lp does without its server: under the
// outcome, where the menu's prompt does not cover it.
TEST_F(ConfigPrintTest, WhatTheFailingPrinterSaidIsShownUnderTheOutcome) {
  struct Case {
    std::string said;
    std::string shown;
  } cases[] = {
      {"lp: scheduler is not running", "lp: scheduler is not running"},
      {"lp: Error - The printer or class does not exist.", "lp: Error - The printer or class does "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.said);
    platform.printer().set_condition(platform::TestPrinter::Condition::failing, 100);
    platform.printer().set_failure_text(k.said);
    // One Enter for each customer line, all left empty.
    for (int i = 0; i < 4; ++i) platform.keyboard().type('\r');
    print_configuration(print, session, 26);
    EXPECT_EQ(text(4, 42, 55), "Print Aborted.");
    // Columns 42 to 79 are 38 places. The longer message is cut there, right after "does ", and
    // the shorter is padded with blanks.
    EXPECT_EQ(text(5, 42, 79), k.shown + std::string(38 - k.shown.size(), ' '));
    ui::message(ui, 27);
    EXPECT_EQ(text(5, 42, 79), k.shown + std::string(38 - k.shown.size(), ' ')) << "a prompt leaves it";
    // Also leaves the printer ready for the job after the loop.
    platform.printer().set_condition(platform::TestPrinter::Condition::ready);
  }
  // A job that ends well shows no word of the one before.
  for (int i = 0; i < 4; ++i) platform.keyboard().type('\r');
  print_configuration(print, session, 26);
  EXPECT_EQ(text(4, 42, 56), "Print Complete.");
  EXPECT_EQ(text(5, 42, 79), std::string(38, ' '));
}

TEST_F(ConfigPrintTest, LeavingACustomerLineWithF10OrEscPrintsNothing) {
  // 27 is sent as Esc; 0 stands for F10, which goes through fkey().
  for (int abort_key : {27, 0}) {
    // The first line is complete before the key comes, so text already entered must not lead to a
    // print either.
    platform.keyboard().type_text("ACME\r");
    if (abort_key == 27) {
      platform.keyboard().type(27);
    } else {
      fkey(10);
    }
    ui::status(ui, 0);
    print_configuration(print, session, 26);
    EXPECT_TRUE(platform.printer().jobs().empty());
    EXPECT_EQ(text(4, 42, 79), std::string(38, ' ')) << "no status message";
  }
}

TEST_F(ConfigPrintTest, AsksForFourLinesAtTheirRows) {
  try {
    // No key is queued, so the first read throws ScriptExhausted. That stops the form while it is
    // still on the screen, where its prompt can be read. Returning without asking for a key ends
    // at FAIL().
    print_configuration(print, session, 26);
  } catch (const platform::ScriptExhausted&) {
    // Work rows 4 to 7 are screen rows 10 to 13; column 4 is screen column 5.
    EXPECT_EQ(text(10, 5, 23), "Customer Field 1 : ");
    return;
  }
  FAIL();
}

}  // namespace
}  // namespace orvk20::print
