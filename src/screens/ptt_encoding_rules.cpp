/*
 * Holds the checks, steps and conversions behind the entry of 5-tone sequences, times and DTMF
 * digits, without drawing anything. Tones are in tenths of Hz with 0 as blank, and the permitted
 * values come from the codeplug's value limits, apart from the 5-tone stepping range set here. The
 * functions keep no state between calls; set_ptt_encoding() alone changes the radio data it is
 * given.
 */
#include "screens/ptt_encoding_rules.h"

#include <algorithm>

#include "codeplug/paging.h"

namespace orvk20::screens {

namespace {
constexpr std::int32_t kStepTones = 500;  // 50 Hz
constexpr std::int32_t kLowestStepTone = 8500;
constexpr std::int32_t kHighestStepTone = 20500;
constexpr std::int32_t kStepMilliseconds = 50;
constexpr std::size_t kDigits = 10;

codeplug::ValueLimit limit_of(codeplug::ValueField field) {
  return codeplug::value_limit_of(field, false, {});
}

bool set(const FiveTones& tones, int i) {
  return tones[i] != 0;
}
}  // namespace

bool five_tone_may_be_blanked(int i, const FiveTones& tones) {
  // The test for the last tone comes first so that tones[i + 1] is not read past the end.
  return i == kFiveTones - 1 || !set(tones, i + 1);
}

bool five_tone_may_be_set(int i, const FiveTones& tones) {
  return i == 0 || set(tones, i - 1);
}

bool five_tone_allowed(const TypedUnits& typed) {
  codeplug::ValueLimit limit = limit_of(codeplug::ValueField::five_tone_freq);
  limit.blank_allowed = false;
  // The two neighbours are equal when the entry is a whole number of tenths. Otherwise the typed
  // value itself must lie in the table's range, so 288.46 is refused although its nearest tenth is
  // 288.5.
  if (typed.below == typed.above) return codeplug::value_allowed(limit, typed.below);
  const codeplug::ValueRule table = limit.rule_list().back();
  return typed.within([&](std::int32_t t) { return t >= table.lowest && t <= table.highest; }) &&
         codeplug::table_lookup(codeplug::paging_table(), 1, typed.nearest) != 0;
}

std::optional<std::int32_t> step_five_tone(int i, const FiveTones& tones, bool up) {
  if (!set(tones, i)) {
    if (!five_tone_may_be_set(i, tones)) return std::nullopt;
    return up ? kLowestStepTone : kHighestStepTone;
  }
  std::int32_t tone = tones[i] + (up ? kStepTones : -kStepTones);
  // 1200.0 Hz goes UP to 1250.0, but 915.0 gives 965.0, which is off the 50 Hz steps and becomes
  // 850.0; 2050.0 UP is clamped back to 2050.0.
  if (tone % kStepTones != 0) tone = kLowestStepTone;
  return std::clamp(tone, kLowestStepTone, kHighestStepTone);
}

bool milliseconds_allowed(codeplug::ValueField field, std::int32_t ms) {
  return codeplug::value_allowed(limit_of(field), ms);
}

std::int32_t step_milliseconds(codeplug::ValueField field, std::int32_t ms, bool up) {
  const codeplug::ValueRule range = limit_of(field).rule_list().front();
  return std::clamp(ms + (up ? kStepMilliseconds : -kStepMilliseconds), range.lowest, range.highest);
}

// The digit characters are the codes a stored digit may hold, less the blank and the
// unprogrammed byte that mean no digit.
bool dtmf_digit(std::int32_t code) {
  return code > ' ' && code < 0x7F && codeplug::value_allowed(limit_of(codeplug::ValueField::dtmf_digits), code);
}

std::optional<std::string> digit_sequence_entry(std::string_view text) {
  const auto allowed = [](char c) { return c == ' ' || dtmf_digit(static_cast<unsigned char>(c)); };
  if (!std::all_of(text.begin(), text.end(), allowed)) return std::nullopt;
  // With no blank, find() gives npos and min() keeps up to ten characters; "12 34" is kept as "12"
  // and eight blanks.
  std::string kept(text.substr(0, std::min(text.find(' '), kDigits)));
  kept.resize(kDigits, ' ');
  return kept;
}

std::string digit_sequence_text(const std::array<std::int32_t, 10>& digits) {
  std::string text;
  for (std::int32_t code : digits) text += dtmf_digit(code) ? static_cast<char>(code) : ' ';
  return text;
}

PttEncoding ptt_encoding(const codeplug::radio_data& d, int channel) {
  if (d.ptt_five_tone[channel]) return PttEncoding::five_tone;
  return d.ptt_dtmf[channel] ? PttEncoding::dtmf_ani : PttEncoding::none;
}

void set_ptt_encoding(codeplug::radio_data& d, int channel, PttEncoding encoding) {
  // Writing both flags leaves at most one set, even if the channel had both before.
  d.ptt_dtmf[channel] = encoding == PttEncoding::dtmf_ani;
  d.ptt_five_tone[channel] = encoding == PttEncoding::five_tone;
}

}  // namespace orvk20::screens
