// The PRINT menu and the archive selection screen reach the printouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "archive/store/archive_table.h"
#include "platform/test_platform.h"
#include "print/recording_printer.h"
#include "shell/get_save_menu.h"
#include "shell/print_hooks.h"
#include "shell/sub_menus.h"
#include "support/keys.h"

namespace orvk20::shell {
namespace {

// Drives the menus through a whole App on the test platform and judges them by the jobs the test
// printer has collected.
class PrintMenuTest : public ::testing::Test {
 protected:
  PrintMenuTest() {
    app.session = std::make_unique<codeplug::CodeplugSession>();
    app.ui.labels.p_lines();
    app.ui.screen.window(9);
    install_print_hooks(app);
  }
  // Fills the table with serial numbers 2730000001 onwards; up to nine entries keep them at ten
  // digits. A failed ASSERT leaves only this helper, not the test that called it. The table is
  // closed again before a menu reads it.
  void make_table(int count) {
    ASSERT_EQ(archive::archive_db_create(platform.files(), "ORVK20M.DBF"), archive::TableCreation::made);
    archive::ArchiveDb db;
    ASSERT_TRUE(archive::archive_db_open(db, platform.files(), "ORVK20M.DBF"));
    for (int i = 1; i <= count; ++i) {
      archive::archive_entry entry{"273000000" + std::to_string(i), "V33RZA7120_Z", "", "12-24-2026", "CUSTOMER"};
      ASSERT_TRUE(archive::archive_db_add(db, entry, 'D'));
    }
    archive::archive_db_close(db);
  }
  void fkey(int n) { orvk20::testing::fkey(platform.keyboard(), n); }
  std::vector<std::string> job_lines(std::size_t job) {
    const auto& bytes = platform.printer().jobs().at(job);
    return testing::printed_lines(std::string(bytes.begin(), bytes.end()));
  }

  // Must stand before app, which is built on it and has to be destroyed first.
  platform::TestPlatform platform;
  App app{platform};
};

TEST_F(PrintMenuTest, F2PrintsTheSummaryOfTheCodeplugInMemory) {
  app.session->codeplug_state = codeplug::CP_LOADED;
  // The whole script is queued first, because prntmenu comes back only when the menu is left, here
  // by the closing F10.
  fkey(2);
  for (int i = 0; i < 4; ++i) platform.keyboard().type('\r');
  fkey(10);
  prntmenu(app, 3);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  EXPECT_EQ(job_lines(0)[9], std::string(55, ' ') + "CONFIGURATION SUMMARY");
}

TEST_F(PrintMenuTest, ThePrintoutsHeaderNamesTheSessionsRadio) {
  app.session->codeplug_state = codeplug::CP_LOADED;
  app.session->header.model_number = "V34WEF7110_Z";
  app.session->header.serial_number = "2731234567";
  fkey(2);
  for (int i = 0; i < 4; ++i) platform.keyboard().type('\r');
  fkey(10);
  prntmenu(app, 3);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  const auto model =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("  Model:"); });
  // Ends the test if the line is missing, since the checks below dereference the iterator and read
  // the line after it.
  ASSERT_NE(model, lines.end());
  // 24 characters and 31 blanks put the second column at index 55; the serial line reaches it with
  // 22 and 33.
  EXPECT_EQ(*model, "  Model:    V34WEF7110_Z" + std::string(31, ' ') + "Talk Back Pager");
  EXPECT_EQ(model[1], "  Serial:   2731234567" + std::string(33, ' ') + "UHF");
}

TEST_F(PrintMenuTest, F6PrintsTheArchiveFileListWithoutACodeplug) {
  make_table(2);
  fkey(6);
  fkey(8);
  fkey(10);
  prntmenu(app, 3);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  EXPECT_EQ(lines[5], std::string(59, ' ') + "ARCHIVE FILE LIST");
  // Entry number i stands at index 10 + i: the second at 12 here, and the third at 13 in the next
  // test.
  EXPECT_EQ(lines[12].substr(0, 12), "  2730000002");
}

TEST_F(PrintMenuTest, F5OnTheArchiveSelectionScreenPrintsItsList) {
  make_table(3);
  radio::TransferContext ctx{app.platform, app.ui, *app.session, app.radio.bus, 1};
  fkey(3);
  fkey(5);
  // No key is queued for leaving, so the screen asks for another one after printing and the
  // exception ends the call.
  EXPECT_THROW(get_save_menu(ctx, app.config, archive_list_printer(app), 3), platform::ScriptExhausted);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  EXPECT_EQ(job_lines(0)[13].substr(0, 12), "  2730000003");
}

TEST_F(PrintMenuTest, EscapeOnTheArchiveListLeavesThePrintMenuTooAndF10OnlyTheList) {
  make_table(2);
  fkey(6);
  platform.keyboard().type(27);
  // Had Esc closed only the list, the menu would have asked for another key and thrown. With F10
  // it takes two, one for the list and one for the menu.
  EXPECT_EQ(prntmenu(app, 3), ui::Leave::every_level);
  EXPECT_EQ(platform.keyboard().pending(), 0u);
  fkey(6);
  fkey(10);
  fkey(10);
  EXPECT_EQ(prntmenu(app, 3), ui::Leave::one_level);
  EXPECT_EQ(platform.keyboard().pending(), 0u);
  EXPECT_TRUE(platform.printer().jobs().empty());
}

}  // namespace
}  // namespace orvk20::shell
