/*
 * Pins down the DOS path rules of the archive with pairs of input and expected text: what a typed
 * directory becomes, how a file name is joined to it, and how a radio's serial number makes its
 * data file name. The last test measures the name held in a record against that derived name.
 */
#include "archive/store/archive_paths.h"

#include <gtest/gtest.h>

namespace orvk20::archive {
namespace {

TEST(ArchivePaths, DirectoryAsTyped) {
  struct Case {
    const char* typed;
    const char* directory;  // nullptr: refused
  };
  // Trailing blanks and a closing backslash are dropped, except that a drive keeps its root: "C:"
  // becomes "C:\". A forward slash is refused, in the middle or at the end, and letter case is
  // kept.
  const Case cases[] = {
      {"", ""},
      {"        ", ""},
      {"C:", "C:\\"},
      {"a:      ", "a:\\"},
      {"C:\\", "C:\\"},
      {"C:\\ARCHIVE\\", "C:\\ARCHIVE"},
      {"C:\\ARCHIVE   ", "C:\\ARCHIVE"},
      {"ARCHIVE\\", "ARCHIVE"},
      {"\\", "\\"},
      {"\\\\", "\\"},
      {"C:/ARCHIVE", nullptr},
      {"ARCHIVE/", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = archive_directory(c.typed);
    if (c.directory) {
      ASSERT_TRUE(got) << c.typed;
      EXPECT_EQ(*got, c.directory) << c.typed;
    } else {
      EXPECT_FALSE(got) << c.typed;
    }
  }
  EXPECT_TRUE(directory_taken_as_existing(""));
  EXPECT_TRUE(directory_taken_as_existing("\\"));
  EXPECT_FALSE(directory_taken_as_existing("C:\\"));
}

TEST(ArchivePaths, FilesInDirectories) {
  // A separator is added only when the directory does not already end in one; an empty directory
  // leaves the bare file name.
  EXPECT_EQ(file_in("", "ORVK20M.DBF"), "ORVK20M.DBF");
  EXPECT_EQ(file_in("\\", "ORVK20M.DBF"), "\\ORVK20M.DBF");
  EXPECT_EQ(file_in("C:\\", "ORVK20M.DBF"), "C:\\ORVK20M.DBF");
  EXPECT_EQ(file_in("C:\\ARCHIVE", "D2731234.567"), "C:\\ARCHIVE\\D2731234.567");
  EXPECT_EQ(path_drive("a:\\ARCH", 'C'), 'A');
  EXPECT_EQ(path_drive("\\ARCH", 'C'), 'C');
  EXPECT_EQ(path_drive("", 'D'), 'D');
}

TEST(ArchivePaths, DataFileNames) {
  // The letter, seven characters of the serial number, a point and the last three; a short serial
  // number is first padded with blanks to ten.
  EXPECT_EQ(data_file_name("ABCDEFGHIJ", 'D'), "DABCDEFG.HIJ");
  EXPECT_EQ(data_file_name("27312", 'D'), "D27312  .   ");
  EXPECT_EQ(with_first_letter("DABCDEFG.HIJ", 'B'), "BABCDEFG.HIJ");
  // The letter replaced is the one after the last backslash or colon, so directory and drive stay.
  EXPECT_EQ(with_first_letter("C:\\ARCH\\DABCDEFG.HIJ", '$'), "C:\\ARCH\\$ABCDEFG.HIJ");
  EXPECT_EQ(with_first_letter("A:DABCDEFG.HIJ", 'B'), "A:BABCDEFG.HIJ");
}

// A record's file name is used only when it is the one its serial number makes.
TEST(ArchivePaths, RecordDataFileNames) {
  struct Case {
    const char* serial;
    const char* stored;
    bool usable;
  };
  // The last row holds exactly the name its serial number makes, so comparison alone would accept
  // it; the characters of the serial number have to be checked too.
  const Case cases[] = {
      {"2731234567", "D2731234.567", true},
      {"ABCDEFGHIJ", "DABCDEFG.HIJ", true},
      {"2731234567", "ORVK20M.DBF ", false},  // the table
      {"2731234567", "ORVK20M.DBF", false},
      {"2731234567", "ORVK20.CFG", false},    // the configuration
      {"2731234567", "D2731234.568", false},  // another radio's file
      {"2731234567", "B2731234.567", false},  // its own previous version
      {"2731234567", "d2731234.567", false},
      {"2731234567", "D2731234.567 ", false},
      {"2731234567", "DATA", false},
      {"2731234567", "..\\PASSWD", false},
      {"2731234567", "", false},
      {"27312", "D27312  .   ", false},           // blanks make no file name
      {"27312\\..\\X", "D27312\\...\\X", false},  // made from a serial that is no file name
  };
  for (const Case& c : cases) {
    const auto got = record_data_file_name(c.serial, c.stored);
    EXPECT_EQ(got.has_value(), c.usable) << c.serial << " " << c.stored;
    if (got) EXPECT_EQ(*got, c.stored);
  }
}

}  // namespace
}  // namespace orvk20::archive
