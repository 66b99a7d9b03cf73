#include "screens/paging_tone_rules.h"

#include <array>

namespace orvk20::screens {

namespace {
struct ToneRange {
  std::int32_t lowest;
  std::int32_t highest;
};
constexpr std::array<ToneRange, 3> kForbiddenDecodeTones = {{{8561, 8581}, {11990, 12010}, {19935, 20065}}};
constexpr ToneRange kPagingTones{2885, 28400};

constexpr bool within(std::int32_t tenths, ToneRange range) {
  return tenths >= range.lowest && tenths <= range.highest;
}
}  // namespace

bool forbidden_decode_tone(std::int32_t tenths) {
  for (const ToneRange& range : kForbiddenDecodeTones)
    if (within(tenths, range)) return true;
  return false;
}

bool paging_tone_in_range(std::int32_t tenths) {
  return within(tenths, kPagingTones);
}

int step_table_position(int position, int size, bool up) {
  if (position < 1) return position;
  if (up) return position >= size ? 1 : position + 1;
  return position <= 1 ? size : position - 1;
}

}  // namespace orvk20::screens
