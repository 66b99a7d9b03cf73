/*
 * Checks the value-entry helpers on their own, without a screen: matching and stepping through
 * lists of choices, reading typed numbers, tones, frequencies and codes, and turning stored values
 * back into text. Several tests walk a table of inputs and expected results, in which std::nullopt
 * or nullptr stands for no result. Readers and writers must agree on the units, tenths of a hertz
 * for tones and 100 Hz for frequencies.
 */
#include "screens/value_entry.h"

#include <gtest/gtest.h>

namespace orvk20::screens {
namespace {

// One list serves several fields; each uses a range of it counted from 1, such as 5 to 7 for the
// squelch types.
const SelectionList kList = {"N", "Y", "Disabled", " Enabled", "CSQ", "ACG", "NCG"};

// position counts from first, not from the start of the list, and is 0 for no match; the value
// then stays as it was typed.
struct MatchCase {
  const char* value;
  int first, last;
  int position;
  const char* result;
};

TEST(MatchSelection, FirstNonBlankCharacterChoosesTheEntry) {
  const MatchCase cases[] = {
      {"e", 3, 4, 2, " Enabled"},      {"  d", 3, 4, 1, "Disabled"}, {"n", 5, 7, 3, "NCG"},
      {"ACG", 5, 7, 2, "ACG"},         {"X", 5, 7, 0, "X"},          {"N", 1, 2, 1, "N"},
      {"Enabled", 1, 2, 0, "Enabled"},
  };
  for (const MatchCase& c : cases) {
    std::string value = c.value;
    EXPECT_EQ(match_selection(value, kList, c.first, c.last), c.position) << c.value;
    EXPECT_EQ(value, c.result) << c.value;
  }
}

struct StepCase {
  const char* value;
  int first, last;
  bool up;
  const char* wrapping;  // nullptr: nothing
  const char* clamped;
};

// From NCG, the last of 5 to 7, stepping up wraps to CSQ while the clamped step returns nothing.
// An empty range gives nothing either way.
TEST(Stepping, SelectionWrapsAndClampedStopsAtTheEnds) {
  const StepCase cases[] = {
      {"CSQ", 5, 7, true, "ACG", "ACG"},    {"NCG", 5, 7, true, "CSQ", nullptr},
      {"CSQ", 5, 7, false, "NCG", nullptr}, {"ACG", 5, 7, false, "CSQ", "CSQ"},
      {"???", 5, 7, true, "ACG", "CSQ"},  // equal to none: after the first, or the first itself
      {"???", 5, 7, false, "NCG", "CSQ"},   {"Disabled", 3, 3, true, "Disabled", nullptr},
      {"N", 0, 0, true, nullptr, nullptr},
  };
  for (const StepCase& c : cases) {
    const auto wrapped = step_selection(kList, c.first, c.last, c.value, c.up);
    const auto clamped = step_clamped(kList, c.first, c.last, c.value, c.up);
    EXPECT_EQ(wrapped.value_or("(none)"), c.wrapping ? c.wrapping : "(none)") << c.value << c.up;
    EXPECT_EQ(clamped.value_or("(none)"), c.clamped ? c.clamped : "(none)") << c.value << c.up;
  }
}

TEST(Stepping, TheLastEqualEntryCounts) {
  const SelectionList twice = {"A", "B", "A", "C"};
  // A stands at 1 and 3; the step starts from 3 and gives C, not B.
  EXPECT_EQ(step_selection(twice, 1, 4, "A", true), "C");
}

TEST(Texts, PadDotsAndLongText) {
  EXPECT_EQ(pad_dots("BAND", 18), "BAND..............");
  EXPECT_EQ(pad_dots("LONGER THAN FOUR", 4), "LONGER THAN FOUR");
  EXPECT_EQ(long_text(350, 4, '0'), "0350");
  EXPECT_EQ(long_text(123456789, 6, ' '), "******");
  EXPECT_EQ(long_text(-12345, 6, ' '), "-12345");
  EXPECT_EQ(long_text(70000, 6, ' '), " 70000") << "32-bit values are kept whole";
}

struct WholeCase {
  const char* typed;
  std::optional<int> result;
};

// The largest number read is 32767 with either sign, and blanks may stand around a number but not
// inside it.
TEST(TypedWholeNumber, ReadsSignedNumbersAndRefusesTheRest) {
  const WholeCase cases[] = {
      {" 45", 45},
      {"-12 ", -12},
      {"+7", 7},
      {"32767", 32767},
      {"-32767", -32767},
      {"32768", std::nullopt},
      {"23ank   ", std::nullopt},  // an old value's rest is not read
      {"23x", std::nullopt},
      {"12.5", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const WholeCase& c : cases) EXPECT_EQ(read_whole_number(c.typed), c.result) << c.typed;
}

// 20065.5 tenths goes to the even 20066 and 20064.5 to 20064. A minus sign is read too, so range
// checks are left to the caller.
TEST(TypedTone, TenthsOfAHertzWithHalvesToEven) {
  struct Case {
    const char* typed;
    std::optional<std::int32_t> tenths;
  };
  const Case cases[] = {
      {"2006.5", 20065},
      {"2006.55", 20066},
      {"2006.45", 20064},
      {"2006.450001", {}},  // more digits than any field
                            // holds
      {"856.1", 8561},
      {"288.45", 2884},
      {"288.55", 2886},
      {"  67 ", 670},
      {"-5", -50},
      {"1.2.3", {}},
      {"88.5.8", {}},
      {"88.5 ", 885},
      {"B", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_tone(c.typed), c.tenths) << c.typed;
}

TEST(Frequency, TextsAndReading) {
  EXPECT_EQ(frequency_text(1518125), "151.8125");
  EXPECT_EQ(frequency_text(482000), " 48.2000");
  EXPECT_EQ(band_edge_text(300), " 30.0000");
  EXPECT_EQ(band_edge_text(1740), "174.0000");
  EXPECT_EQ(band_edge_text(0), "  0.0000");
  EXPECT_EQ(read_frequency("151.8"), 1518000);
  EXPECT_EQ(read_frequency("151.81255"), 1518126) << "halves to even";
  EXPECT_EQ(read_frequency("180"), 1800000);
  EXPECT_EQ(read_frequency("-1"), std::nullopt);
  EXPECT_EQ(read_frequency("Blank"), std::nullopt);
  // The edges, given in tenths of a megahertz, belong to the band: 1740 is 1740000 units of 100
  // Hz, and one unit more is outside.
  EXPECT_TRUE(in_band(1740000, 1360, 1740));
  EXPECT_FALSE(in_band(1740001, 1360, 1740));
  EXPECT_EQ(frequency_units(151812.5f), 1518125);
  EXPECT_EQ(frequency_khz(1518125), 151812.5f);
}

TEST(Codes, NcgAndAcgDisplayForms) {
  EXPECT_EQ(read_ncg_code("23      "), std::optional<std::int32_t>(23));
  EXPECT_EQ(read_ncg_code("023     "), std::optional<std::int32_t>(23));
  EXPECT_EQ(read_ncg_code("24"), std::nullopt) << "not a code of the table";
  EXPECT_EQ(ncg_code_text(23), "023     ");
  EXPECT_EQ(ncg_code_text(24), "Blank   ");
  EXPECT_EQ(acg_code_text(1928), "192.8 7A");
  EXPECT_EQ(acg_code_text(1005), "100.5   ");
  EXPECT_EQ(acg_code_text(0), "Blank   ");
}

// The flag says whether a leading zero means blank. NCG codes such as 023 need it off; with it on,
// even 0192.8 is blank.
TEST(BlankEntry, BOrZeroWhereACodeCannotStartWithZero) {
  EXPECT_TRUE(blank_entry("B", false));
  EXPECT_TRUE(blank_entry("  b", false));
  EXPECT_FALSE(blank_entry("023", false));
  EXPECT_TRUE(blank_entry("0192.8", true));
  EXPECT_FALSE(blank_entry(" 192.8", true));
}

}  // namespace
}  // namespace orvk20::screens
