/*
 * Checks the advanced paging rules without a screen: which call types and alerts the tones allow,
 * which tones may be typed or blanked, and what closing the screen leaves behind. Tones are kept
 * in tenths of a hertz in the order A, B, C, with 0 for blank, so 3305 is 330.5 Hz. The channel
 * masks and the alerts then depend on that triple: a call type needs its tones, and an alert needs
 * a call type that some channel decodes. The cases sit in tables whose loops go on after a failed
 * row.
 */
#include "screens/advanced_paging_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/paging_tones.h"

namespace orvk20::screens {
namespace {

using namespace codeplug;

// The call types offered, written as the screen's column headings.
std::string offered(const PagingTones& tones) {
  // The loop index picks the name, so this order must stay that of the CallType values.
  static const char* const kNames[] = {"AB", "AC", "CB", "CA", "B", "C"};
  std::string names;
  for (int t = 0; t < kCallTypes; ++t)
    if (call_type_offered(static_cast<CallType>(t), tones)) names += std::string(names.empty() ? "" : " ") + kNames[t];
  return names;
}

TEST(AdvancedPaging, CallTypesOfferedFollowTheTonesSet) {
  struct Case {
    PagingTones tones;
    const char* shown;
  };
  // A pair needs both of its tones, while B and C need just their own. Tone A alone therefore
  // offers nothing, and B with C offers CB but no reverse pair.
  for (const Case& c : {
           Case{{0, 0, 0}, ""},
           Case{{3305, 0, 0}, ""},
           Case{{0, 20438, 0}, "B"},
           Case{{0, 0, 8102}, "C"},
           Case{{3305, 20438, 0}, "AB B"},
           Case{{3305, 0, 8102}, "AC CA C"},
           Case{{0, 20438, 8102}, "CB B C"},
           Case{{3305, 20438, 8102}, "AB AC CB CA B C"},
       }) {
    EXPECT_EQ(offered(c.tones), c.shown) << c.tones[0] << " " << c.tones[1] << " " << c.tones[2];
  }
}

TEST(AdvancedPaging, AlertOfferedWhileAChannelDecodes) {
  radio_data d;
  d.paging_tone = {3305, 20438, 0};
  d.call_mask = {kMaskB, 0};
  EXPECT_TRUE(alert_offered(d, kCallB));
  EXPECT_FALSE(alert_offered(d, kCallAB)) << "neither channel decodes AB";
  d.call_mask = {0, kMaskAB};
  EXPECT_TRUE(alert_offered(d, kCallAB));
  // Both channels have the CB bit, yet the missing tone outweighs the masks.
  d.call_mask = {kMaskCB, kMaskCB};
  EXPECT_FALSE(alert_offered(d, kCallCB)) << "CB is not offered without tone C";
}

TEST(AdvancedPaging, BlankingKeepsToneBFirst) {
  struct Case {
    int tone;
    PagingTones tones;
    bool permitted;
  };
  constexpr std::int16_t A = 3305, B = 20438, C = 8102;
  // Blanking is permitted when the tones left over are either none or include B. Taking A from {A,
  // 0, C} would leave C without B, so it is refused; taking A from {A, 0, 0} leaves nothing and
  // passes.
  for (const Case& c : {
           Case{kToneA, {A, B, C}, true},
           Case{kToneA, {A, 0, C}, false},
           Case{kToneA, {A, 0, 0}, true},
           Case{kToneB, {0, B, 0}, true},
           Case{kToneB, {A, B, 0}, false},
           Case{kToneB, {0, B, C}, false},
           Case{kToneC, {A, B, C}, true},
           Case{kToneC, {A, 0, C}, false},
           Case{kToneC, {0, 0, C}, true},
       }) {
    EXPECT_EQ(paging_tone_may_be_blanked(c.tone, c.tones), c.permitted)
        << "tone " << c.tone << " of " << c.tones[0] << " " << c.tones[1] << " " << c.tones[2];
  }
}

TEST(AdvancedPaging, TypedTones) {
  struct Case {
    int tone;
    const char* typed;  // Hz
    std::int16_t tone_b;
    PagingToneVerdict verdict;  // forbidden warning, tone-B warning, accepted
  };
  // The range is tested on the number as typed: 2840.04 is refused although it would round to the
  // permitted 2840.0. The forbidden bands include their edges, so 856.1 and 858.1 warn while 856.0
  // and 858.2 pass. Both warnings can come together, as for 2000.0 on tone A without B, and a tone
  // out of range is refused with neither.
  for (const Case& c : {
           Case{kToneB, "2043.8", 0, {false, false, true}},     Case{kToneB, "288.5", 0, {false, false, true}},
           Case{kToneB, "2840.0", 0, {false, false, true}},     Case{kToneB, "288.4", 0, {false, false, false}},
           Case{kToneB, "288.46", 0, {false, false, false}},  // rounds to 288.5, but typed below it
           Case{kToneB, "2840.1", 0, {false, false, false}},    Case{kToneB, "2840.04", 0, {false, false, false}},
           Case{kToneB, "192.8", 0, {false, false, false}},  // below the paging range
           Case{kToneB, "856.1", 0, {true, false, false}},      Case{kToneB, "858.1", 0, {true, false, false}},
           Case{kToneB, "856.06", 0, {true, false, false}},  // would be kept as 856.1
           Case{kToneB, "856.0", 0, {false, false, true}},      Case{kToneB, "858.2", 0, {false, false, true}},
           Case{kToneB, "1199.0", 0, {true, false, false}},     Case{kToneB, "1201.0", 0, {true, false, false}},
           Case{kToneB, "2006.5", 0, {true, false, false}},     Case{kToneB, "2006.6", 0, {false, false, true}},
           Case{kToneA, "330.0", 0, {false, true, false}},      Case{kToneA, "2000.0", 0, {true, true, false}},
           Case{kToneC, "330.0", 0, {false, true, false}},      Case{kToneA, "330.0", 20438, {false, false, true}},
           Case{kToneC, "100.0", 20438, {false, false, false}},
       }) {
    const PagingTones tones = {0, c.tone_b, 0};
    // The result is dereferenced unchecked, so the typed strings in this table must be readable
    // numbers.
    const PagingToneVerdict v = check_paging_tone(c.tone, *read_typed_tone(c.typed), tones);
    EXPECT_EQ(v, c.verdict) << "tone " << c.tone << " " << c.typed << ": " << v.forbidden_warning << " "
                            << v.tone_b_first_warning << " " << v.accepted;
  }
}

TEST(AdvancedPaging, AlertChoices) {
  struct Case {
    std::int16_t stored;
    int choice;
  };
  // Stored values 5 to 8 are choices 0 to 3, and the others tried here fall back to choice 0. A
  // stored 0 is thus shown as choice 0, which alert_value writes as 5.
  for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{7, 2}, Case{8, 3}, Case{9, 0}, Case{4, 0}})
    EXPECT_EQ(alert_choice(c.stored), c.choice) << c.stored;
  EXPECT_EQ(alert_value(0), 5);
  EXPECT_EQ(alert_value(3), 8);
}

TEST(AdvancedPaging, SettlingAtClosing) {
  radio_data d;
  d.paging_tone = {0, 20438, 8102};  // CB, B and C offered
  //                 AC     AB     CB     C      B      CA     bit 6
  d.call_mask = {0x01 | 0x02 | 0x04 | 0x00 | 0x10 | 0x20 | 0x40, 0x08};
  // Alerts are indexed by CallType, an order that differs from the mask bits above.
  d.call_alert = {6, 0, 0, 7, 0, 8};  // AB AC CB CA B C
  // Tones B and C allow the bits 0x04, 0x08 and 0x10, so 0x77 becomes 0x14.
  settle_call_types(d);
  EXPECT_EQ(d.call_mask[0], 0x14) << "CB and B kept; AC, AB, CA and bit 6 dropped";
  EXPECT_EQ(d.call_mask[1], 0x08);
  EXPECT_EQ(d.call_alert[kCallAB], 0) << "not offered";
  EXPECT_EQ(d.call_alert[kCallAC], 0);
  EXPECT_EQ(d.call_alert[kCallCB], 5) << "shown as 1KHz Cont, stored so";
  EXPECT_EQ(d.call_alert[kCallCA], 0);
  EXPECT_EQ(d.call_alert[kCallB], 5);
  EXPECT_EQ(d.call_alert[kCallC], 8);

  d.call_mask = {0x10, 0};
  d.call_alert[kCallB] = 7;
  // With B alone decoded, the alerts of C and CB go back to 0 although their tones are still set.
  settle_call_types(d);
  EXPECT_EQ(d.call_alert[kCallB], 7);
  EXPECT_EQ(d.call_alert[kCallC], 0) << "decoded by neither channel";
  EXPECT_EQ(d.call_alert[kCallCB], 0);
}

TEST(PagingTone, TableStepsWrap) {
  struct Case {
    int position;
    bool up;
    int stepped;
  };
  // Positions count from 1 to the table size; 0 stands for no table entry and does not move in
  // either direction.
  for (const Case& c : {Case{1, true, 2}, Case{82, true, 1}, Case{1, false, 82}, Case{40, false, 39}, Case{0, true, 0},
                        Case{0, false, 0}})
    EXPECT_EQ(step_table_position(c.position, 82, c.up), c.stepped) << c.position << (c.up ? " up" : " down");
}

}  // namespace
}  // namespace orvk20::screens
