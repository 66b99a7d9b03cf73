/*
 * Checks how drive letters are mapped to host directories, either from a start directory alone or
 * by parsing a setting such as C=/srv/orvk20;D=/home/tech. Letters match in either case and a
 * trailing slash is dropped. The start directory also chooses the current drive: the deepest
 * mapped directory that contains it, then C, then the first letter.
 */
#include "platform/drive_map.h"

#include <gtest/gtest.h>

namespace orvk20::platform {
namespace {

TEST(DriveMap, WithoutMapCIsTheStartDirectory) {
  DriveMap map("/home/tech/");
  // An unmapped letter gives null, so this must hold before the pointer is used below.
  ASSERT_NE(map.drive('c'), nullptr);
  EXPECT_EQ(map.drive('C')->directory, "/home/tech");
  EXPECT_FALSE(map.drive('C')->removable);
  EXPECT_EQ(map.current_drive(), 'C');
  EXPECT_EQ(map.drive('A'), nullptr);
}

TEST(DriveMap, ParsesFixedAndRemovableDrives) {
  auto map = DriveMap::parse("C=/srv/orvk20;a=/media/floppy/:removable;", "/start");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->drive('C')->directory, "/srv/orvk20");
  EXPECT_FALSE(map->drive('C')->removable);
  EXPECT_EQ(map->drive('A')->directory, "/media/floppy");
  EXPECT_TRUE(map->drive('A')->removable);
  EXPECT_EQ(map->current_drive(), 'C');
  EXPECT_EQ(map->start_directory(), "/start");
}

TEST(DriveMap, CurrentDriveIsTheFirstWhenCIsNotMapped) {
  auto map = DriveMap::parse("D=/d;B=/b", "/start");
  ASSERT_TRUE(map);
  // First means lowest letter, not first in the setting: B wins although D is listed before it.
  EXPECT_EQ(map->current_drive(), 'B');
  EXPECT_EQ(map->drive('C'), nullptr);
}

TEST(DriveMap, CurrentDriveIsTheOneTheProgramWasStartedOn) {
  struct Case {
    const char* setting;
    const char* start;
    char current;
  } cases[] = {
      {"C=/srv/orvk20;D=/home/tech", "/home/tech/work", 'D'},
      {"C=/srv/orvk20;D=/home/tech", "/home/tech", 'D'},
      {"C=/srv/orvk20;D=/home/tech", "/home/technician", 'C'},  // a prefix of the name is no folder of it
      {"C=/srv/orvk20;D=/home/tech", "/tmp", 'C'},              // on no drive: C
      {"D=/home;E=/home/tech", "/home/tech/x", 'E'},            // nested: the deepest
      {"D=/;E=/home/tech", "/var", 'D'},
      {"A=/media/floppy:removable;B=/b", "/tmp", 'A'},  // no C: the first letter
  };
  for (const Case& k : cases) {
    auto map = DriveMap::parse(k.setting, k.start);
    ASSERT_TRUE(map) << k.setting;
    EXPECT_EQ(map->current_drive(), k.current) << k.setting << " started in " << k.start;
  }
}

TEST(DriveMap, RejectsMalformedMaps) {
  // One bad entry rejects the whole setting, including a repeated letter or an empty option after
  // the colon. A closing semicolon is fine after an entry but not alone.
  for (const char* setting : {"", ";", "C", "C=", "C=relative/dir", "CC=/x", "1=/x", "C:/x", "C=/x;C=/y",
                              "C=/x:removeable", "C=/x:", "C=/a:b/c", "C=/x;junk"}) {
    EXPECT_FALSE(DriveMap::parse(setting, "/start")) << setting;
  }
}

}  // namespace
}  // namespace orvk20::platform
