#include "codeplug/checksum.h"

#include <gtest/gtest.h>

namespace orvk20::codeplug {
namespace {

TEST(Checksum, FilledImages) {
  codeplug_image zero{};
  EXPECT_EQ(p_cksum(zero), 0x00);
  codeplug_image ones;
  ones.fill(0xFF);
  EXPECT_EQ(p_cksum(ones), 0x2F);
  set_image_checksum(ones);
  EXPECT_EQ(ones[0x1FF], 0x2F);
}

// One byte of 0x5A in an image of zeros: the checksum is that byte where it is covered, else 0.
TEST(Checksum, CoversOnlyItsRanges) {
  for (std::size_t at = 0; at < kImageSize - 1; ++at) {
    codeplug_image image{};
    image[at] = 0x5A;
    const bool covered = at <= 0x0D1 || at >= 0x100;
    EXPECT_EQ(p_cksum(image), covered ? 0x5A : 0x00) << at;
  }
  codeplug_image last{};
  last[0x1FF] = 0x5A;  // the checksum byte itself
  EXPECT_EQ(p_cksum(last), 0x00);
}

TEST(Checksum, WorkedExample) {
  codeplug_image image{};
  image[0x000] = 0x10;
  image[0x0D1] = 0x20;
  image[0x0D2] = 0x40;  // not covered
  image[0x0FF] = 0x40;  // not covered
  image[0x100] = 0x80;
  image[0x1FE] = 0x90;
  // A = 0x10 + 0x20 = 0x30; B = 0x80 + 0x90 = 0x110, that is 0x10; A + B = 0x40.
  EXPECT_EQ(p_cksum(image), 0x40);
}

}  // namespace
}  // namespace orvk20::codeplug
