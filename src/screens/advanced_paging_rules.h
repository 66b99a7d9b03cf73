#pragma once
// What the ADVANCED DUAL-PAGE II screen offers for the tones set, which tone entries it takes,
// and how it settles the call masks and alerts when it closes.
#include <array>
#include <cstdint>

#include "codeplug/radio_data.h"
#include "screens/value_entry.h"

namespace orvk20::screens {

using PagingTones = std::array<std::int16_t, 3>;  // A, B, C; 0 = blank
inline constexpr int kToneA = 0, kToneB = 1, kToneC = 2;
inline constexpr int kCallTypes = 6;

std::int16_t call_type_bit(codeplug::CallType type);

// A call type is offered while every tone it is made of is set.
bool call_type_offered(codeplug::CallType type, const PagingTones& tones);

// Channel 0 or 1 decodes the call type.
bool call_type_decoded(const codeplug::radio_data& d, codeplug::CallType type, int channel);

// The alert of an offered call type is offered while at least one channel decodes it.
bool alert_offered(const codeplug::radio_data& d, codeplug::CallType type);

// Tone B is entered first and blanked last; A may not go while C is set without B, nor C while A is.
bool paging_tone_may_be_blanked(int tone, const PagingTones& tones);

// What a typed tone (not a blank) leads to: the warnings to show, in this order, then whether
// the tone is taken, to the nearest tenth. The range holds the tone as typed (288.46 Hz is below
// it); no tone that would be kept as an undecodable one is taken.
struct PagingToneVerdict {
  bool forbidden_warning = false;
  bool tone_b_first_warning = false;
  bool accepted = false;

  bool operator==(const PagingToneVerdict&) const = default;
};
PagingToneVerdict check_paging_tone(int tone, const TypedUnits& typed, const PagingTones& tones);

// The four alerts, in the screen's order: 1KHz Cont, 2KHz Cont, Fast Int, Slow Int. A stored
// alert outside them (0 among them) is shown as the first.
int alert_choice(std::int16_t call_alert);
std::int16_t alert_value(int choice);

// Rebuilds both call masks from what the screen offers and alerts of call types nobody
// decodes become 0; an alert left at 0 elsewhere becomes 1KHz Cont.
void settle_call_types(codeplug::radio_data& d);

}  // namespace orvk20::screens
