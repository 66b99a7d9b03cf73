/*
 * Checks which numbers may be written into each codeplug field, and how a refusal can be
 * explained. The table-driven test first turns a field, the talkback flag and a band into a limit,
 * then asks whether a value fits that limit. A shorter call takes the radio data instead and draws
 * the flag and band from it. The remaining tests cover the wording of limits, the match between a
 * model name and its family and variant numbers, and the paging tones that must be refused. The
 * tests share only constants, so they can run in any order.
 */
#include "codeplug/value_limits.h"

#include <gtest/gtest.h>

namespace orvk20::codeplug {
namespace {

// Band edges are in units of 100 kHz, while the frequency values tested against them are in kHz.
// So 1360 to 1740 admits 136000 to 174000, and both edges belong to the band.
constexpr BandLimits kVhf{1360, 1740};
constexpr BandLimits kUhf{4030, 5120};
constexpr BandLimits kLowBand{300, 500};
// With both edges at zero no real frequency fits: 150000 is refused. The value 0 still passes,
// because it means a blank channel and is accepted outside the band check.
constexpr BandLimits kBlankBoard{0, 0};

// The last two members have defaults, so a row names them only when it departs from a VHF radio
// without talkback. Their order matters: a row that sets the band must also spell out the talkback
// flag before it.
struct Case {
  ValueField field;
  // A double, because frequencies can carry half a kilohertz: 151812.5 is accepted, and 174000.5
  // is refused although its whole part is the upper edge.
  double value;
  bool allowed;
  bool talkback = false;
  BandLimits band = kVhf;
};

// Many rows pair the last accepted value with its nearest refused neighbour, such as 28400 and
// 28401 for a paging tone or 2257 and 2258 for a squelch tone. Keep both halves of such a pair
// when a limit changes, or a shifted edge goes unnoticed.
TEST(ValueLimits, RefusedAndAcceptedValues) {
  const Case cases[] = {
      {ValueField::dtmf_digit_ms, 50, true},
      {ValueField::dtmf_digit_ms, 1000, true},
      {ValueField::dtmf_digit_ms, 0, false},  // written as unprogrammed, read back as 200
      {ValueField::dtmf_digit_ms, 75, false},
      {ValueField::dtmf_digit_ms, 1050, false},
      {ValueField::dtmf_digit_ms, 5000, false},
      {ValueField::dtmf_gap_ms, 0, true},
      {ValueField::dtmf_gap_ms, 1000, true},
      {ValueField::dtmf_gap_ms, 1001, false},
      {ValueField::repeater_delay_ms, 350, true},
      {ValueField::repeater_delay_ms, 1050, false},
      {ValueField::repeater_delay_ms, -50, false},
      {ValueField::timer_seconds, 0, true},
      {ValueField::timer_seconds, 45, true},
      {ValueField::timer_seconds, 20, false},
      {ValueField::timer_seconds, 300, false},
      {ValueField::timer_seconds, 0, false, true},
      {ValueField::timer_seconds, 4, false, true},
      {ValueField::timer_seconds, 5, true, true},
      {ValueField::timer_seconds, 254, true, true},
      {ValueField::timer_seconds, 255, false, true},
      {ValueField::timer_aux, 0, true},
      {ValueField::timer_aux, 5, true},
      {ValueField::timer_aux, 3, false},
      {ValueField::five_tone_freq, 0, true},
      {ValueField::five_tone_freq, 8500, true},
      {ValueField::five_tone_freq, 15000, true},
      {ValueField::five_tone_freq, 20500, true},
      {ValueField::five_tone_freq, 21000, false},
      {ValueField::five_tone_freq, 10250, false},  // neither a multiple of 50 Hz nor a table tone
      {ValueField::five_tone_freq, 10069, true},   // 1006.9 Hz, a table tone
      {ValueField::five_tone_freq, 2885, true},
      {ValueField::five_tone_freq, 2884, false},
      {ValueField::five_tone_freq, 14334, true},
      {ValueField::five_tone_freq, 14729, false},  // a table tone above 1433.4 Hz
      {ValueField::five_tone_freq, 12500, true},   // though it reads back as 1251.4 Hz
      {ValueField::five_tone_ms, 4200, true},
      {ValueField::five_tone_ms, 4250, false},
      {ValueField::five_tone_ms, 0, false},  // a zero duration is not written at all
      {ValueField::five_tone_gap_ms, 1000, true},
      {ValueField::paging_tone, 0, true},
      {ValueField::paging_tone, 2885, true},
      {ValueField::paging_tone, 2884, false},
      {ValueField::paging_tone, 28400, true},
      {ValueField::paging_tone, 28401, false},
      {ValueField::call_mask, 0x3F, true},
      {ValueField::call_mask, 0x40, false},
      {ValueField::call_alert, 0, true},
      {ValueField::call_alert, 8, true},
      {ValueField::call_alert, 4, false},
      {ValueField::call_alert, 9, false},
      {ValueField::tx_squelch_type, 2, true},
      {ValueField::rx_squelch_type, 3, false},
      {ValueField::rx_tone, 670, true},
      {ValueField::rx_tone, 2257, true},
      {ValueField::tx_tone, 669, false},
      {ValueField::tx_tone, 2258, false},
      {ValueField::rx_code, 0, true},
      {ValueField::rx_code, 23, true},
      {ValueField::tx_code, 754, true},
      {ValueField::tx_code, 24, false},
      {ValueField::tx_code, 36, false},  // 023's partner, not itself a code
      {ValueField::dtmf_digits, '#', true},
      {ValueField::dtmf_digits, 'D', true},
      {ValueField::dtmf_digits, ' ', true},
      {ValueField::dtmf_digits, 255, true},
      {ValueField::dtmf_digits, 'E', false},
      {ValueField::dtmf_digits, 'a', false},
      {ValueField::model_family, 6, true},
      {ValueField::model_family, 4, false},  // read back as family 0
      {ValueField::model_variant, 7, true},
      {ValueField::model_variant, 8, false},
      {ValueField::factory_bytes, 255, true},
      {ValueField::carried_bytes, 256, false},
      {ValueField::rx_frequency, 0, true},
      {ValueField::rx_frequency, 136000, true},
      {ValueField::rx_frequency, 151812.5, true},
      {ValueField::rx_frequency, 174000, true},
      {ValueField::rx_frequency, 174000.5, false},
      {ValueField::rx_frequency, 600000, false},
      {ValueField::rx_frequency, 450000, false},
      {ValueField::rx_frequency, 450000, true, false, kUhf},
      {ValueField::rx_frequency, 512000, true, false, kUhf},
      {ValueField::rx_frequency, 30000, true, false, kLowBand},
      {ValueField::rx_frequency, 29999, false, false, kLowBand},
      {ValueField::rx_frequency, 0, true, false, kBlankBoard},
      {ValueField::rx_frequency, 150000, false, false, kBlankBoard},
  };
  for (const Case& c : cases) {
    // The limit is built anew for each row because the same field can have different rules. For
    // timer_seconds without talkback, 0 and 45 pass while 20 fails, so it is a set of chosen
    // values. With talkback it is the plain range 5 to 254, and 0 fails.
    const ValueLimit limit = value_limit_of(c.field, c.talkback, c.band);
    // The field, value and flag are printed because the rows share one assertion, and its text
    // alone would not tell which row failed.
    EXPECT_EQ(value_allowed(limit, c.value), c.allowed) << limit.field << " " << c.value << " talkback " << c.talkback;
  }
}

// This overload must reach the same verdicts as the separate arguments do. A limit of 4030 in the
// radio data makes 403000 kHz the lowest accepted frequency, which also shows that the edge is
// included.
TEST(ValueLimits, TheRadioDataGivesKindAndBand) {
  radio_data d;
  d.band_lower_limit = 4030;
  d.band_upper_limit = 5120;
  EXPECT_TRUE(value_allowed(ValueField::rx_frequency, 403000, d));
  EXPECT_FALSE(value_allowed(ValueField::timer_seconds, 120, d));
  // This flag alone switches the timer rule. A value of 120 is outside the set used before, but
  // lies within the range 5 to 254 that applies with talkback.
  d.free_tone_radio = true;
  EXPECT_TRUE(value_allowed(ValueField::timer_seconds, 120, d));
}

// The texts are compared character for character, so a change of wording has to be made here too.
// Only limits that accept 0 apart from their range start with "0 (blank) or"; the digit length has
// no such start, since 0 is refused there.
TEST(ValueLimits, AllowedTextNamesTheLimits) {
  EXPECT_EQ(allowed_text(value_limit_of(ValueField::dtmf_digit_ms, false, kVhf)), "50 to 1000 in steps of 50 ms");
  EXPECT_EQ(allowed_text(value_limit_of(ValueField::call_alert, false, kVhf)), "one of 0, 5, 6, 7, 8");
  EXPECT_EQ(allowed_text(value_limit_of(ValueField::rx_frequency, false, kVhf)), "0 (blank) or 136000 to 174000 kHz");
  // Two rules are joined by "or", and passing one is enough. The steps are counted from 8500:
  // 12500 is eight steps of 500 above it and passes, 10250 is three and a half steps and fails,
  // and 10069 passes only through the table.
  EXPECT_EQ(allowed_text(value_limit_of(ValueField::five_tone_freq, false, kVhf)),
            "0 (blank) or 8500 to 20500 in steps of 500 tenths of Hz or a value of the paging tone table 2885 to "
            "14334 tenths of Hz");
}

TEST(ValueLimits, ModelNumbers) {
  struct ModelCase {
    const char* text;
    std::int16_t family, variant;
    bool agrees;
  };
  // The element type is written out in each entry because a loop over a bare braced list cannot
  // deduce it from nested braces.
  for (const ModelCase& c : {
           ModelCase{"V33RZA7120_Z", 0, 0, true},
           ModelCase{"V34WEF7110_Z", 0, 6, true},
           ModelCase{"V34WEF7110_Z", 0, 2, false},
           ModelCase{"V41RZA7110_Z", 1, 0, true},  // as decoding names it
           ModelCase{"V41RZA7120_Z", 1, 0, true},  // as the technician enters it
           ModelCase{"V41RZA7120_Z", 1, 1, false},
           ModelCase{"VXXRZA7120_Z", 5, 0, true},
           ModelCase{"VXXWEF7110_Z", 5, 1, true},
           ModelCase{"VXXWEF7110_Z", 5, 0, false},
           ModelCase{"V44RVA7126_Z", 6, 7, true},
           ModelCase{"V44RVA7216_Z", 6, 7, false},  // offered in the list, named by neither table
           ModelCase{"", 1, 5, true},               // a pair without a model has no name
           ModelCase{"", 0, 0, false},
           ModelCase{"V33RZA7120", 0, 0, false},
           ModelCase{"v33rza7120_z", 0, 0, false},
       }) {
    // The whole name must match, including its ending and letter case. One pair may have more than
    // one valid name, as 1/0 does, and an empty name agrees only with a pair that has no model.
    EXPECT_EQ(model_number_agrees(c.text, c.family, c.variant), c.agrees)
        << c.text << " " << c.family << "/" << c.variant;
  }
  // A known pair and a known band are different things. Pair 5/1 has an entry whose upper edge is
  // 0, like the blank board above, while pair 1/2 has no entry and tests as false.
  EXPECT_EQ(model_band(0, 3)->lower, 4030);
  EXPECT_EQ(model_band(5, 1)->upper, 0);
  EXPECT_FALSE(model_band(1, 2));
}

TEST(ValueLimits, UndecodablePagingTones) {
  // The list type is spelled out because nested braces give the loop nothing to deduce it from.
  // The rows probe the edges of forbidden zones that include both ends: 8561 to 8581 is refused
  // while 8560 and 8582 pass, and 19935 to 20065 is refused while 19934 and 20066 pass.
  for (const auto& [tone, forbidden] : std::initializer_list<std::pair<std::int32_t, bool>>{{8560, false},
                                                                                            {8561, true},
                                                                                            {8581, true},
                                                                                            {8582, false},
                                                                                            {11990, true},
                                                                                            {12010, true},
                                                                                            {19934, false},
                                                                                            {19935, true},
                                                                                            {20065, true},
                                                                                            {20066, false}}) {
    EXPECT_EQ(paging_tone_forbidden(tone), forbidden) << tone;
  }
}

}  // namespace
}  // namespace orvk20::codeplug
