#include "codeplug/checksum.h"

#include <gtest/gtest.h>

#include "test_images.h"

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

TEST(Checksum, CoversOnlyItsRanges) {
  const codeplug_image base = testing::random_image(7);
  const std::uint8_t sum = p_cksum(base);
  for (std::size_t at = 0; at < kImageSize; ++at) {
    codeplug_image changed = base;
    ++changed[at];
    const bool covered = at < 0x0D2 || (at >= 0x100 && at < 0x1FF);
    EXPECT_EQ(p_cksum(changed), static_cast<std::uint8_t>(covered ? sum + 1 : sum)) << at;
  }
}

}  // namespace
}  // namespace orvk20::codeplug
