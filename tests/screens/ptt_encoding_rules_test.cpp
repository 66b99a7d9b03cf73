#include "screens/ptt_encoding_rules.h"

#include <gtest/gtest.h>

namespace orvk20::screens {
namespace {

TEST(PttEncoding, TonesFillFromToneOneUp) {
  const FiveTones two_set = {8500, 10069, 0, 0, 0};
  struct Case {
    int i;
    bool may_blank;
    bool may_set;
  };
  for (const Case& c :
       {Case{0, false, true}, Case{1, true, true}, Case{2, true, true}, Case{3, true, false}, Case{4, true, false}}) {
    EXPECT_EQ(five_tone_may_be_blanked(c.i, two_set), c.may_blank) << "tone " << c.i + 1;
    EXPECT_EQ(five_tone_may_be_set(c.i, two_set), c.may_set) << "tone " << c.i + 1;
  }
  const FiveTones full = {8500, 8500, 8500, 8500, 8500};
  EXPECT_TRUE(five_tone_may_be_blanked(4, full)) << "the last tone always may go";
  EXPECT_FALSE(five_tone_may_be_blanked(3, full));
}

TEST(PttEncoding, TonesAllowed) {
  struct Case {
    std::int32_t tenths;
    bool allowed;
  };
  for (const Case& c : {
           Case{8500, true},
           Case{20500, true},
           Case{15000, true},  // 50 Hz steps
           Case{8000, false},
           Case{21000, false},
           Case{10250, false},  // 800, 2100, 1025 Hz
           Case{10069, true},   // 1006.9 Hz, a table tone
           Case{2885, true},
           Case{2884, false},
           Case{14334, true},   // table ends
           Case{14729, false},  // 1472.9 Hz: a table tone above 1433.4
           Case{10070, false},
           Case{0, false},
       }) {
    EXPECT_EQ(five_tone_allowed(c.tenths), c.allowed) << c.tenths;
  }
}

TEST(PttEncoding, ToneSteps) {
  struct Case {
    FiveTones tones;
    int i;
    bool up;
    std::optional<std::int32_t> stepped;
  };
  for (const Case& c : {
           Case{{0, 0, 0, 0, 0}, 0, true, 8500},
           Case{{0, 0, 0, 0, 0}, 0, false, 20500},
           Case{{0, 0, 0, 0, 0}, 1, true, std::nullopt},
           Case{{9000, 0, 0, 0, 0}, 1, false, 20500},
           Case{{20500, 0, 0, 0, 0}, 0, true, 20500},
           Case{{8500, 0, 0, 0, 0}, 0, false, 8500},
           Case{{14334, 0, 0, 0, 0}, 0, true, 8500},  // off the steps
           Case{{2885, 0, 0, 0, 0}, 0, false, 8500},
           Case{{12000, 0, 0, 0, 0}, 0, true, 12500},
           Case{{12000, 0, 0, 0, 0}, 0, false, 11500},
       }) {
    EXPECT_EQ(step_five_tone(c.i, c.tones, c.up), c.stepped) << "tone " << c.i + 1 << " " << c.tones[c.i];
  }
}

TEST(PttEncoding, Milliseconds) {
  struct Case {
    std::int32_t ms;
    MillisecondRange range;
    bool allowed;
  };
  for (const Case& c : {
           Case{50, kToneDuration, true},
           Case{4200, kToneDuration, true},
           Case{4250, kToneDuration, false},
           Case{0, kToneDuration, false},
           Case{75, kToneDuration, false},
           Case{0, kDelay, true},
           Case{1000, kDelay, true},
           Case{1050, kDelay, false},
           Case{-50, kDelay, false},
           Case{0, kDigitDuration, false},
           Case{50, kDigitDuration, true},
           Case{1000, kDigitDuration, true},
       }) {
    EXPECT_EQ(milliseconds_allowed(c.ms, c.range), c.allowed) << c.ms << " in " << c.range.lowest;
  }
  EXPECT_EQ(step_milliseconds(4200, kToneDuration, true), 4200);
  EXPECT_EQ(step_milliseconds(50, kToneDuration, false), 50);
  EXPECT_EQ(step_milliseconds(0, kToneDuration, true), 50) << "an unset duration steps into the range";
  EXPECT_EQ(step_milliseconds(0, kDelay, false), 0);
  EXPECT_EQ(step_milliseconds(350, kDelay, true), 400);
  EXPECT_EQ(step_milliseconds(1000, kDigitDuration, true), 1000);
}

TEST(PttEncoding, DigitSequences) {
  struct Case {
    const char* typed;
    std::optional<std::string> kept;
  };
  for (const Case& c : {
           Case{"12A*#     ", "12A*#     "},
           Case{"12 34     ", "12        "},
           Case{"0123456789", "0123456789"},
           Case{"BCD#*     ", "BCD#*     "},
           Case{"          ", "          "},
           Case{"12E       ", std::nullopt},
           Case{"1-2       ", std::nullopt},
       }) {
    EXPECT_EQ(digit_sequence_entry(c.typed), c.kept) << c.typed;
  }
  const std::array<std::int32_t, 10> stored = {'1', '2', 'A', '*', '#', 32, 0, 255, 'E', '9'};
  EXPECT_EQ(digit_sequence_text(stored), "12A*#    9");
}

TEST(PttEncoding, ChannelEncodings) {
  codeplug::radio_data d;
  d.ptt_dtmf = {true, true};
  d.ptt_five_tone = {true, false};
  EXPECT_EQ(ptt_encoding(d, 0), PttEncoding::five_tone) << "both flags: 5-tone";
  EXPECT_EQ(ptt_encoding(d, 1), PttEncoding::dtmf_ani);
  set_ptt_encoding(d, 0, PttEncoding::dtmf_ani);
  EXPECT_TRUE(d.ptt_dtmf[0]);
  EXPECT_FALSE(d.ptt_five_tone[0]);
  set_ptt_encoding(d, 1, PttEncoding::none);
  EXPECT_FALSE(d.ptt_dtmf[1]);
  EXPECT_FALSE(d.ptt_five_tone[1]);
  set_ptt_encoding(d, 1, PttEncoding::five_tone);
  EXPECT_FALSE(d.ptt_dtmf[1]);
  EXPECT_TRUE(d.ptt_five_tone[1]);
  EXPECT_TRUE(d.ptt_dtmf[0]) << "the other channel is left alone";
}

}  // namespace
}  // namespace orvk20::screens
