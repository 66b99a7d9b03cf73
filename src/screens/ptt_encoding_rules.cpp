#include "screens/ptt_encoding_rules.h"

#include <algorithm>

#include "codeplug/code_table.h"
#include "codeplug/paging.h"

namespace orvk20::screens {

namespace {
constexpr std::int32_t kStepTones = 500;  // 50 Hz
constexpr std::int32_t kLowestStepTone = 8500;
constexpr std::int32_t kHighestStepTone = 20500;
constexpr std::int32_t kLowestTableTone = 2885;
constexpr std::int32_t kHighestTableTone = 14334;
constexpr std::int32_t kStepMilliseconds = 50;
constexpr std::size_t kDigits = 10;
constexpr std::string_view kDtmfDigits = "0123456789ABCD*#";

bool set(const FiveTones& tones, int i) {
  return tones[i] != 0;
}
}  // namespace

bool five_tone_may_be_blanked(int i, const FiveTones& tones) {
  return i == kFiveTones - 1 || !set(tones, i + 1);
}

bool five_tone_may_be_set(int i, const FiveTones& tones) {
  return i == 0 || set(tones, i - 1);
}

bool five_tone_allowed(std::int32_t tenths) {
  if (tenths >= kLowestStepTone && tenths <= kHighestStepTone && tenths % kStepTones == 0) return true;
  return tenths >= kLowestTableTone && tenths <= kHighestTableTone &&
         codeplug::table_lookup(codeplug::paging_table(), 1, tenths) != 0;
}

std::optional<std::int32_t> step_five_tone(int i, const FiveTones& tones, bool up) {
  if (!set(tones, i)) {
    if (!five_tone_may_be_set(i, tones)) return std::nullopt;
    return up ? kLowestStepTone : kHighestStepTone;
  }
  std::int32_t tone = tones[i] + (up ? kStepTones : -kStepTones);
  if (tone % kStepTones != 0) tone = kLowestStepTone;
  return std::clamp(tone, kLowestStepTone, kHighestStepTone);
}

bool milliseconds_allowed(std::int32_t ms, MillisecondRange range) {
  return ms >= range.lowest && ms <= range.highest && ms % kStepMilliseconds == 0;
}

std::int32_t step_milliseconds(std::int32_t ms, MillisecondRange range, bool up) {
  return std::clamp(ms + (up ? kStepMilliseconds : -kStepMilliseconds), range.lowest, range.highest);
}

bool dtmf_digit(char c) {
  return c != '\0' && kDtmfDigits.find(c) != std::string_view::npos;
}

std::optional<std::string> digit_sequence_entry(std::string_view text) {
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || dtmf_digit(c); })) return std::nullopt;
  std::string kept(text.substr(0, std::min(text.find(' '), kDigits)));
  kept.resize(kDigits, ' ');
  return kept;
}

std::string digit_sequence_text(const std::array<std::int32_t, 10>& digits) {
  std::string text;
  for (std::int32_t code : digits) {
    const bool digit = code > 0 && code < 128 && dtmf_digit(static_cast<char>(code));
    text += digit ? static_cast<char>(code) : ' ';
  }
  return text;
}

PttEncoding ptt_encoding(const codeplug::radio_data& d, int channel) {
  if (d.ptt_five_tone[channel]) return PttEncoding::five_tone;
  return d.ptt_dtmf[channel] ? PttEncoding::dtmf_ani : PttEncoding::none;
}

void set_ptt_encoding(codeplug::radio_data& d, int channel, PttEncoding encoding) {
  d.ptt_dtmf[channel] = encoding == PttEncoding::dtmf_ani;
  d.ptt_five_tone[channel] = encoding == PttEncoding::five_tone;
}

}  // namespace orvk20::screens
