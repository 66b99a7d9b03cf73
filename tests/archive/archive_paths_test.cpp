/*
 * Checks how typed directories and stored file names are accepted, normalised or refused, and how
 * names are built from serial numbers. The cases sit in tables where nullptr stands for a refusal,
 * and an accepted result is tested before it is dereferenced. Backslashes are doubled by C++
 * escaping, so "C:\\" is three characters.
 */
#include "archive/archive_paths.h"

#include <gtest/gtest.h>

namespace orvk20::archive {
namespace {

TEST(ArchivePaths, DirectoryAsTyped) {
  struct Case {
    const char* typed;
    const char* directory;  // nullptr: refused
  };
  // Trailing blanks and backslashes go, but a root keeps one backslash and a bare drive gains one.
  // A forward slash refuses the text.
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
  // A backslash is added only if the directory is neither empty nor already ends in one.
  EXPECT_EQ(file_in("", "ORVK20M.DBF"), "ORVK20M.DBF");
  EXPECT_EQ(file_in("\\", "ORVK20M.DBF"), "\\ORVK20M.DBF");
  EXPECT_EQ(file_in("C:\\", "ORVK20M.DBF"), "C:\\ORVK20M.DBF");
  EXPECT_EQ(file_in("C:\\ARCHIVE", "D2731234.567"), "C:\\ARCHIVE\\D2731234.567");
  // The drive letter comes back in upper case; a path without one takes the given default.
  EXPECT_EQ(path_drive("a:\\ARCH", 'C'), 'A');
  EXPECT_EQ(path_drive("\\ARCH", 'C'), 'C');
  EXPECT_EQ(path_drive("", 'D'), 'D');
}

TEST(ArchivePaths, DataFileNames) {
  // The letter, seven serial characters, a dot and the last three. A short serial is padded to ten
  // with blanks, so 27312 leaves two before the dot and three after it.
  EXPECT_EQ(data_file_name("ABCDEFGHIJ", 'D'), "DABCDEFG.HIJ");
  EXPECT_EQ(data_file_name("27312", 'D'), "D27312  .   ");
  EXPECT_EQ(with_first_letter("DABCDEFG.HIJ", 'B'), "BABCDEFG.HIJ");
  EXPECT_EQ(with_first_letter("C:\\ARCH\\DABCDEFG.HIJ", '$'), "C:\\ARCH\\$ABCDEFG.HIJ");
  EXPECT_EQ(with_first_letter("A:DABCDEFG.HIJ", 'B'), "A:BABCDEFG.HIJ");

  struct Case {
    const char* stored;
    const char* usable;  // nullptr: refused
  };
  // Blanks at the end are dropped, but those inside refuse the name. The stem has one to eight
  // characters and an extension, if there is a dot, one to three.
  const Case cases[] = {
      {"DABCDEFG.HIJ", "DABCDEFG.HIJ"},
      {"D2731234.567", "D2731234.567"},
      {"DATA        ", "DATA"},
      {"DATA.A", "DATA.A"},
      {"BABCDEFG.HIJ", nullptr},  // its own previous version
      {"b2731234.567", nullptr},
      {"..\\PASSWD", nullptr},
      {"..", nullptr},
      {"C:D2731234.5", nullptr},
      {"SUB\\D273.567", nullptr},
      {"SUB/D273.567", nullptr},
      {"D273 123.567", nullptr},
      {"D27312  .   ", nullptr},
      {"DABCDEFGH.IJ", nullptr},
      {"D.ABCD", nullptr},
      {"D.", nullptr},
      {".DTA", nullptr},
      {"D.A.B", nullptr},
      {"", nullptr},
      {"            ", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = usable_data_file_name(c.stored);
    if (c.usable) {
      ASSERT_TRUE(got) << c.stored;
      EXPECT_EQ(*got, c.usable);
    } else {
      EXPECT_FALSE(got) << c.stored;
    }
  }
}

}  // namespace
}  // namespace orvk20::archive
