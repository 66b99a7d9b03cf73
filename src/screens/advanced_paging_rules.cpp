/*
 * Decides what the tones A, B and C allow: which call types and alerts are offered, and which tone
 * entries or blanks are taken. The table of call types links each type to its bit in the call
 * masks and to the tones it needs, and the offer and decode tests both work from it. Apart from
 * settle_call_types, which rewrites the masks and alerts, the functions here change no radio data.
 */
#include "screens/advanced_paging_rules.h"

#include "codeplug/value_limits.h"

namespace orvk20::screens {

namespace {
using codeplug::CallType;

// AC and CA need the same two tones, so they are offered together and differ just in their mask
// bit.
struct CallTypeTones {
  std::int16_t bit;
  bool a, b, c;  // the tones the call type is made of
};
// Indexed by CallType.
constexpr std::array<CallTypeTones, kCallTypes> kCallTypeTones = {{
    {codeplug::kMaskAB, true, true, false},
    {codeplug::kMaskAC, true, false, true},
    {codeplug::kMaskCB, false, true, true},
    {codeplug::kMaskCA, true, false, true},
    {codeplug::kMaskB, false, true, false},
    {codeplug::kMaskC, false, false, true},
}};

constexpr std::int16_t kFirstAlert = 5;  // 1KHz Cont
constexpr int kAlertChoices = 4;

bool set(const PagingTones& tones, int tone) {
  return tones[tone] != 0;
}
}  // namespace

std::int16_t call_type_bit(CallType type) {
  return kCallTypeTones[type].bit;
}

bool call_type_offered(CallType type, const PagingTones& tones) {
  const CallTypeTones& t = kCallTypeTones[type];
  // With A and B set and C blank, AB and B are offered and the other four are not.
  return (!t.a || set(tones, kToneA)) && (!t.b || set(tones, kToneB)) && (!t.c || set(tones, kToneC));
}

bool call_type_decoded(const codeplug::radio_data& d, CallType type, int channel) {
  return (d.call_mask[channel] & call_type_bit(type)) != 0;
}

bool alert_offered(const codeplug::radio_data& d, CallType type) {
  return call_type_offered(type, d.paging_tone) && (call_type_decoded(d, type, 0) || call_type_decoded(d, type, 1));
}

// With A and C set but B blank, neither A nor C may go; once B is set, either may. The default
// case is tone C.
bool paging_tone_may_be_blanked(int tone, const PagingTones& tones) {
  switch (tone) {
    case kToneA:
      return !(set(tones, kToneC) && !set(tones, kToneB));
    case kToneB:
      return !set(tones, kToneA) && !set(tones, kToneC);
    default:
      return !(set(tones, kToneA) && !set(tones, kToneB));
  }
}

PagingToneVerdict check_paging_tone(int tone, const TypedUnits& typed, const PagingTones& tones) {
  const codeplug::ValueLimit paging_tone_limit = codeplug::value_limit_of(codeplug::ValueField::paging_tone, false, {});
  PagingToneVerdict verdict;
  verdict.forbidden_warning = codeplug::paging_tone_forbidden(typed.nearest);
  // Applies to changing an existing tone A or C as well as to entering a new one.
  verdict.tone_b_first_warning = tone != kToneB && !set(tones, kToneB);
  // A tone typed as 0 blanks it only where the blanking rules let it.
  verdict.accepted = !verdict.forbidden_warning && !verdict.tone_b_first_warning && typed.within([&](std::int32_t t) {
    return t != 0 && codeplug::value_allowed(paging_tone_limit, t);
  });
  return verdict;
}

// Stored alerts 5 to 8 become choices 0 to 3: 7 gives 2, while 0 or 9 falls back to 0.
int alert_choice(std::int16_t call_alert) {
  const int choice = call_alert - kFirstAlert;
  return choice > 0 && choice < kAlertChoices ? choice : 0;
}

std::int16_t alert_value(int choice) {
  return static_cast<std::int16_t>(kFirstAlert + choice);
}

void settle_call_types(codeplug::radio_data& d) {
  // The old masks are kept aside because the new ones start empty; bits that belong to no offered
  // call type are dropped that way.
  const std::array<std::int16_t, 2> decoded = d.call_mask;
  d.call_mask = {0, 0};
  for (int t = 0; t < kCallTypes; ++t) {
    const auto type = static_cast<CallType>(t);
    std::int16_t& alert = d.call_alert[t];
    // Must come before the two resets below, which set the alert back to 0 where the call type is
    // not offered or not decoded.
    if (alert == 0) alert = kFirstAlert;
    if (!call_type_offered(type, d.paging_tone)) {
      alert = 0;
      continue;
    }
    const std::int16_t bit = call_type_bit(type);
    if ((decoded[0] & bit) == 0 && (decoded[1] & bit) == 0) alert = 0;
    for (int channel = 0; channel < 2; ++channel)
      if (decoded[channel] & bit) d.call_mask[channel] |= bit;
  }
}

}  // namespace orvk20::screens
