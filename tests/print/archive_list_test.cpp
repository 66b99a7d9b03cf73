/*
 * Checks the printed archive list: how records are split into pages, what the lines hold, how the
 * folder is spelled out, and which keys print or leave. The tests fill a table with make_table(),
 * print it to the test printer and compare the lines of the job. Most call the printing directly
 * with the open table; the screen tests close it first and go through the screen with keys queued
 * beforehand.
 */
#include "print/archive_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "print/print_fixture.h"

namespace orvk20::print {
namespace {

class ArchiveListTest : public testing::PrintFixture {
 protected:
  // A table of `count` radios, open in db.
  void make_table(int count) {
    ASSERT_EQ(archive::archive_db_create(platform.files(), "ORVK20M.DBF"), archive::TableCreation::made);
    ASSERT_TRUE(archive::archive_db_open(db, platform.files(), "ORVK20M.DBF"));
    for (int i = 1; i <= count; ++i) {
      // Ten digits and the closing zero: "273" and the number padded to seven, so record 41 is
      // 2730000041.
      char serial[11];
      std::snprintf(serial, sizeof serial, "273%07d", i);
      // Record 2 carries a bell and an escape code in its customer name, to show what the printer
      // gets of them.
      archive::archive_entry entry{serial, "V33RZA7120_Z", "", "12-24-2026", i == 2 ? "BELL\x07\x1b[2J" : "CUSTOMER"};
      ASSERT_TRUE(archive::archive_db_add(db, entry, 'D'));
    }
  }
  std::string entry_line(const std::string& serial, const std::string& customer) {
    // Pads with blanks to where the next column starts: model at 21, customer at 41, date at 61,
    // counted from 0.
    std::string line = "  " + serial;
    line.resize(21, ' ');
    line += "V33RZA7120_Z";
    line.resize(41, ' ');
    line += customer;
    line.resize(61, ' ');
    return line + "12-24-2026";
  }

  archive::ArchiveDb db;
};

TEST_F(ArchiveListTest, FortyRecordsToAPage) {
  make_table(41);
  print_archive_list(print, db, 41, "C:\\ARCHIVE", 26);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  // A page is 61 lines, and its form feed opens the first line of the next. Line n of page 2 is
  // thus at 61 + n: the path at 68, the first record at 72, the footer at 121. Twice 61 and the
  // last form feed make 123.
  ASSERT_EQ(lines.size(), 123u);
  EXPECT_EQ(lines[5], std::string(59, ' ') + "ARCHIVE FILE LIST");
  EXPECT_EQ(lines[7], "  Archive Path: C:\\ARCHIVE");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "  SERIAL #" + std::string(11, ' ') + "MODEL #" + std::string(13, ' ') + "CUSTOMER" +
                          std::string(12, ' ') + "DATE");
  EXPECT_EQ(lines[10], "  --------" + std::string(11, ' ') + "-------" + std::string(13, ' ') + "--------" +
                           std::string(12, ' ') + "----");
  EXPECT_EQ(lines[11], entry_line("2730000001", "CUSTOMER"));
  // A control code stored in the table reaches the printer as a blank.
  EXPECT_EQ(lines[12], entry_line("2730000002", "BELL  [2J"));
  // Forty records fill 11 to 50, and the 41st moves to page 2.
  EXPECT_EQ(lines[50], entry_line("2730000040", "CUSTOMER"));
  EXPECT_EQ(lines[51], "");
  EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 2");
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(lines[68], "  Archive Path: C:\\ARCHIVE");
  EXPECT_EQ(lines[72], entry_line("2730000041", "CUSTOMER"));
  EXPECT_EQ(lines[73], "");
  EXPECT_EQ(lines[121], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 2 of 2");
  EXPECT_EQ(text(4, 42, 56), "Print Complete.");
}

TEST_F(ArchiveListTest, AnEmptyTablePrintsOnePageWithTheHeadings) {
  make_table(0);
  print_archive_list(print, db, 0, "C:\\ARCHIVE", 26);
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[9].substr(0, 10), "  SERIAL #");
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[60], "  KAVENTRA, Inc." + std::string(50, ' ') + "Page 1 of 1");
}

TEST_F(ArchiveListTest, ThePathLineNamesTheFolderInFull) {
  make_table(1);
  // A bare name hangs off C:\, trailing blanks and a closing backslash go, and a drive alone
  // becomes its root with a capital letter. Folder names keep their case, as D:\Radios shows.
  struct Case {
    std::string typed;
    std::string printed;
  } cases[] = {
      {"", "C:\\"},
      {std::string(64, ' '), "C:\\"},
      {"\\", "C:\\"},
      {"ARCHIVE", "C:\\ARCHIVE"},
      {"\\RADIOS\\2026\\   ", "C:\\RADIOS\\2026"},
      {"a:", "A:\\"},
      {"D:\\Radios", "D:\\Radios"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].typed);
    print_archive_list(print, db, 1, cases[i].typed, 26);
    // Jobs pile up on the printer over the loop, so round i finds its own job at index i.
    ASSERT_EQ(platform.printer().jobs().size(), i + 1);
    EXPECT_EQ(job_lines(i)[7], "  Archive Path: " + cases[i].printed);
  }
}

// Goes through the screen instead of calling the printing directly, with a session and two paths
// for the context it needs.
class ArchiveListScreenTest : public ArchiveListTest {
 protected:
  void run_list() {
    // The screen is given paths and not the open table, so the table is closed here and the screen
    // opens it for itself.
    archive::archive_db_close(db);
    archive::ArchiveContext archive{ui, session, archive_path, backup_path, nullptr, nullptr};
    archive_list(print, archive, 26);
  }
  codeplug::CodeplugSession session;
  std::string archive_path;
  std::string backup_path;
};

TEST_F(ArchiveListScreenTest, F8PrintsTheListOfTheArchiveOpened) {
  make_table(3);
  // The keys are queued before the screen runs. 'x' has to be refused with a beep, and since
  // nothing follows F8, the screen must end by itself after printing.
  platform.keyboard().type('x');
  fkey(8);
  run_list();
  EXPECT_EQ(platform.beeps(), 1) << "an ordinary key is not a valid entry";
  ASSERT_EQ(platform.printer().jobs().size(), 1u);
  const auto lines = job_lines(0);
  // Records start at 11, so the third is at 13 and the line after it is blank.
  EXPECT_EQ(lines[13], entry_line("2730000003", "CUSTOMER"));
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[7], "  Archive Path: C:\\") << "the start folder, which the empty path names";
  EXPECT_EQ(ui.labels.line1(2), "") << "label set 2 is given back";
  EXPECT_EQ(text(4, 42, 56), "Print Complete.") << "still there once the screen is left";
}

TEST_F(ArchiveListScreenTest, F10LeavesWithoutPrinting) {
  make_table(3);
  fkey(10);
  run_list();
  EXPECT_TRUE(platform.printer().jobs().empty());
  EXPECT_EQ(text(4, 42, 56), std::string(15, ' '));
}

}  // namespace
}  // namespace orvk20::print
