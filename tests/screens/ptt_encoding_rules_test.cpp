/*
 * Checks the PTT encoding rules as plain functions, mostly from tables of cases, with no screen or
 * keyboard. Tones are held in tenths of a hertz, so 850.0 Hz is 8500, and 0 is a blank tone. The
 * tests take in turn which tones may be set, blanked, typed or stepped to, then the millisecond
 * ranges, the DTMF digits and the two encoding flags of each channel.
 */
#include "screens/ptt_encoding_rules.h"

#include <gtest/gtest.h>

namespace orvk20::screens {
namespace {

// Set tones must stay without gaps. A tone may be blanked if the one after it is blank, and set if
// the one before it is set. With tones 1 and 2 set, tone 2 may go and tone 3 may come, but tone 1
// must stay and tone 4 must wait.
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

// A tone passes as an exact 50 Hz step from 850.0 to 2050.0, or as a table tone from 288.5 to
// 1433.4. Rounding to a tenth helps with table tones alone, and the table's limits are tested
// before it: 1006.86 passes as 1006.9, but 288.46 fails although it rounds to 288.5.
TEST(PttEncoding, TonesAllowed) {
  struct Case {
    const char* typed;  // Hz
    bool allowed;
  };
  for (const Case& c : {
           Case{"850.0", true},    Case{"2050.0", true},   Case{"1500.0", true},  // 50 Hz steps
           Case{"1500.00", true},  Case{"1500.04", false},                        // rounds to a step, but is none
           Case{"800.0", false},   Case{"2100.0", false},  Case{"1025.0", false},
           Case{"1006.9", true},   // a table tone
           Case{"1006.86", true},  // a table tone to the nearest tenth
           Case{"1000.04", false}, Case{"288.5", true},    Case{"288.4", false},
           Case{"288.46", false},                          // below the table's range as typed
           Case{"1433.4", true},                           // the last table tone taken
           Case{"1433.44", false}, Case{"1472.9", false},  // a table tone above 1433.4
           Case{"1007.0", false},  Case{"0", false},
       }) {
    // The result is dereferenced unchecked, so each text in the table must read as a number; "0"
    // does, and is then refused.
    EXPECT_EQ(five_tone_allowed(*read_typed_tone(c.typed)), c.allowed) << c.typed;
  }
}

// One step is 500 tenths, so 12000 goes to 12500 or 11500. A blank tone enters at the bottom going
// up and at the top going down, the ends hold instead of wrapping, and a tone off the steps goes
// to 8500 in either direction.
TEST(PttEncoding, ToneSteps) {
  struct Case {
    FiveTones tones;
    int i;
    bool up;
    // Empty when no step is possible, as for tone 2 while tone 1 is blank.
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

// The lower limit depends on the field: a gap may be 0, while a tone or digit duration starts at
// 50. A five-tone duration must also be a multiple of 50, so 75 is refused.
TEST(PttEncoding, Milliseconds) {
  using codeplug::ValueField;
  struct Case {
    ValueField field;
    std::int32_t ms;
    bool allowed;
  };
  for (const Case& c : {
           Case{ValueField::five_tone_ms, 50, true},
           Case{ValueField::five_tone_ms, 4200, true},
           Case{ValueField::five_tone_ms, 4250, false},
           Case{ValueField::five_tone_ms, 0, false},
           Case{ValueField::five_tone_ms, 75, false},
           Case{ValueField::five_tone_gap_ms, 0, true},
           Case{ValueField::five_tone_gap_ms, 1000, true},
           Case{ValueField::five_tone_gap_ms, 1050, false},
           Case{ValueField::dtmf_gap_ms, -50, false},
           Case{ValueField::repeater_delay_ms, 1000, true},
           Case{ValueField::dtmf_digit_ms, 0, false},
           Case{ValueField::dtmf_digit_ms, 50, true},
           Case{ValueField::dtmf_digit_ms, 1000, true},
           Case{ValueField::dtmf_digit_ms, 1001, false},
       }) {
    EXPECT_EQ(milliseconds_allowed(c.field, c.ms), c.allowed) << static_cast<int>(c.field) << " " << c.ms;
  }
  // Stepping past a limit returns the limit itself, so the caller gets a value in range and not a
  // refusal.
  EXPECT_EQ(step_milliseconds(ValueField::five_tone_ms, 4200, true), 4200);
  EXPECT_EQ(step_milliseconds(ValueField::five_tone_ms, 50, false), 50);
  EXPECT_EQ(step_milliseconds(ValueField::five_tone_ms, 0, true), 50) << "an unset duration steps into the range";
  EXPECT_EQ(step_milliseconds(ValueField::dtmf_gap_ms, 0, false), 0);
  EXPECT_EQ(step_milliseconds(ValueField::repeater_delay_ms, 350, true), 400);
  EXPECT_EQ(step_milliseconds(ValueField::dtmf_digit_ms, 1000, true), 1000);
  EXPECT_EQ(step_milliseconds(ValueField::dtmf_digit_ms, 50, false), 50);
}

// An entry ends at its first blank and is padded back to ten characters, so "12 34" keeps just
// "12". A character that is no DTMF digit, such as E, refuses the whole entry.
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
  // Stored codes are not refused like typed ones: those that are no digit show as blanks. '9' +
  // 256 would pass for '9' if it were cut to a byte before the test.
  const std::array<std::int32_t, 10> stored = {'1', '2', 'A', '*', '#', 32, 0, 255, 'E', '9' + 256};
  EXPECT_EQ(digit_sequence_text(stored), "12A*#     ") << "a code above a byte is no digit";
}

// Channels count from 0 here. The data can hold both flags for one channel, and reading then has
// to pick one.
TEST(PttEncoding, ChannelEncodings) {
  codeplug::radio_data d;
  d.ptt_dtmf = {true, true};
  d.ptt_five_tone = {true, false};
  EXPECT_EQ(ptt_encoding(d, 0), PttEncoding::five_tone) << "both flags: 5-tone";
  EXPECT_EQ(ptt_encoding(d, 1), PttEncoding::dtmf_ani);
  // Choosing DTMF must also clear the 5-tone flag, since with both set the channel would still
  // read as 5-tone.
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
