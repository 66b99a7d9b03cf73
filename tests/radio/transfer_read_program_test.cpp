/*
 * Reads a whole simulated radio through the menu and compares the session, the screen and the
 * history file with the memory it started from. Progress is gone from the screen by the end of the
 * run, so two hooks copy it on the way, one at the radio's requests and one at pauses.
 */
#include <algorithm>

#include "codeplug/pack.h"
#include "transfer_fixture.h"

namespace orvk20::radio::testing {
namespace {

using codeplug::codeplug_image;

// The medium shade of code page 437, which fills the progress bar.
constexpr char kShade = static_cast<char>(0xB1);

class ReadProgram : public TransferFixture {};

TEST_F(ReadProgram, ReadCopiesTheRadioAndShowsItsProgressAndModel) {
  const auto memory = sample("vhf-options.dta");
  radio(memory);
  std::vector<std::string> counters;
  std::string bar_at_reset, at_decoding;
  watched->on_request = [&] {
    counters.push_back(text(14, 48, 55));
    // Overwritten at every request, so what remains is the bar as it stood at the last one, the
    // reset.
    bar_at_reset = text(20, 10, 70);
  };
  // Only the first pause is kept; later ones would show other screens.
  observed.on_pause = [&] { if (at_decoding.empty()) at_decoding = platform::screen_text(platform.video()); };
  fkeys({2, 10});
  ASSERT_TRUE(run());

  ASSERT_TRUE(session.base_image);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), session.base_image->begin()));
  EXPECT_EQ(session.codeplug_state, codeplug::CP_LOADED);
  EXPECT_FALSE(watched->core.stopped());

  // Stop and speed, 64 reads, the reset.
  ASSERT_EQ(counters.size(), 2u + 64u + 1u);
  for (int block = 1; block <= 64; ++block) {
    // Entries 0 and 1 belong to stop and speed, so block 1 is entry 2 and block 64 entry 65. The
    // number is padded to two places: " 1 of 64" fills columns 48 to 55.
    EXPECT_EQ(counters[1 + block], (block < 10 ? " " : "") + std::to_string(block) + " of 64");
  }
  EXPECT_EQ(bar_at_reset, std::string(61, kShade));

  EXPECT_NE(at_decoding.find("Decoding Codeplug Data. Please Wait."), std::string::npos);
  EXPECT_NE(at_decoding.find("READ RADIO CODEPLUG"), std::string::npos);
  EXPECT_NE(at_decoding.find("GET/SAVE:READ CODEPLUG"), std::string::npos);
  EXPECT_EQ(row_of(at_decoding, 24), std::string(80, ' '));
  EXPECT_EQ(text(3, 17, 23), "Model: ");
  EXPECT_EQ(text(3, 24, 23 + static_cast<int>(session.header.model_number.size())), session.header.model_number);
  EXPECT_FALSE(session.header.model_number.empty());

  const auto kept = history();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].first.starts_with(session.header.serial_number + "-20240101-09"));
  EXPECT_TRUE(kept[0].first.ends_with("-READ.DTA"));
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), kept[0].second.begin(), kept[0].second.end()));
}

}  // namespace
}  // namespace orvk20::radio::testing
