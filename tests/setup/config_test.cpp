/*
 * Checks the setup record byte by byte against a fixed layout, loads it back, and then tries short
 * and long files, oversized path lengths and the default modes. The disk tests save or load
 * through the test platform's file service and reach the same file directly with streams, so an
 * error shared by saver and loader still shows. The length and default tests work in memory.
 */
#include "setup/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/test_platform.h"

namespace orvk20::setup {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  std::string path() const { return platform.directory() + "/ORVK20.CFG"; }
  std::vector<std::uint8_t> file() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 public:
  // Public and static so that the Defaults test, which has no fixture, can use it as well. The
  // eight colours all differ, so a swapped or shifted byte shows.
  static Config sample() {
    Config c;
    c.colors = {1, 2, 3, 4, 5, 6, 7, 0};
    c.archive_path = "C:\\ARCHIVE";
    c.backup_path = "A:\\";
    c.com_port = 2;
    return c;
  }
  platform::TestPlatform platform;
};

TEST_F(ConfigTest, SavedFileHasTheExactLayoutAndLoadsBack) {
  ASSERT_TRUE(save_config(platform.files(), sample()));
  std::vector<std::uint8_t> bytes = file();
  ASSERT_EQ(bytes.size(), kConfigSize);
  // Two zero bytes and eight colours come first, then three path fields of 66 bytes, each opening
  // with its length: 10 + 66 = 76 and 76 + 66 = 142. The words at 208 and 210 have their low byte
  // first.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 10),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(bytes[10], 64) << "an untouched third path is 64 blanks";
  EXPECT_EQ(bytes[76], 10);
  EXPECT_EQ(std::string(bytes.begin() + 77, bytes.begin() + 87), "C:\\ARCHIVE");
  EXPECT_EQ(bytes[142], 3);
  EXPECT_EQ(bytes[208], 2);
  EXPECT_EQ(bytes[209], 0);
  EXPECT_EQ(bytes[210], 1);
  EXPECT_EQ(bytes[211], 0);

  Config loaded;
  ASSERT_TRUE(load_config(platform.files(), loaded));
  EXPECT_EQ(loaded.colors, sample().colors);
  EXPECT_EQ(loaded.archive_path, "C:\\ARCHIVE");
  EXPECT_EQ(loaded.backup_path, "A:\\");
  EXPECT_EQ(loaded.com_port, 2);

  ASSERT_TRUE(save_config(platform.files(), loaded));
  EXPECT_EQ(file(), bytes) << "saving again rewrites the same bytes";
}

TEST_F(ConfigTest, ShortFilesCountAsMissingAndLongOnesLoadTheirStart) {
  Config untouched;
  EXPECT_FALSE(load_config(platform.files(), untouched)) << "no file";
  auto record = encode_config(sample());
  // One byte less than a full record is enough to refuse the file, and the caller's Config must
  // then keep its defaults.
  write(std::vector<std::uint8_t>(record.begin(), record.end() - 1));
  EXPECT_FALSE(load_config(platform.files(), untouched));
  EXPECT_EQ(untouched.colors, ui::kColorDefaults);

  std::vector<std::uint8_t> longer(record.begin(), record.end());
  longer.resize(300, 0xEE);
  write(longer);
  Config loaded;
  ASSERT_TRUE(load_config(platform.files(), loaded));
  EXPECT_EQ(loaded.com_port, 2);
}

TEST_F(ConfigTest, AnOversizedPathLengthIsClampedToTheField) {
  auto record = encode_config(sample());
  // The text starts at 77, so a length of 200 taken as it stands would reach byte 277, past the
  // end of the record. The port still decodes as 2 because fields are found by fixed offset, not
  // by the lengths before them.
  record[76] = 200;
  record[142] = 255;
  Config loaded;
  ASSERT_TRUE(decode_config(record, loaded));
  EXPECT_EQ(loaded.archive_path.size(), kPathMax);
  EXPECT_EQ(loaded.backup_path.size(), kPathMax);
  EXPECT_EQ(loaded.com_port, 2);
}

TEST(Defaults, EachModeTouchesOnlyItsSettings) {
  Config c = ConfigTest::sample();
  defaults(c, kDefaultsPathsAndPort, false);
  EXPECT_EQ(c.colors, ConfigTest::sample().colors);
  EXPECT_EQ(c.archive_path, std::string(64, ' '));
  EXPECT_EQ(c.com_port, 1);

  c = ConfigTest::sample();
  defaults(c, kDefaultsMonochrome, false);
  EXPECT_EQ(c.colors, ui::kMonochromeDefaults);
  EXPECT_EQ(c.com_port, 2);
  // The last argument is the opposite of the colour set asked for here, which shows that this mode
  // ignores it, while the next call follows it.
  defaults(c, kDefaultsColor, true);
  EXPECT_EQ(c.colors, ui::kColorDefaults);
  defaults(c, kDefaultsColors, true);
  EXPECT_EQ(c.colors, ui::kMonochromeDefaults);
  defaults(c, kDefaultsAll, false);
  EXPECT_EQ(c.colors, ui::kColorDefaults);
  EXPECT_EQ(c.backup_path, std::string(64, ' '));
  Config before = c;
  // No mode has the number 9. With true as the last argument a mode that followed it would switch
  // to monochrome, so unchanged colours show that nothing was done.
  defaults(c, 9, true);
  EXPECT_EQ(c.colors, before.colors);
}

}  // namespace
}  // namespace orvk20::setup
