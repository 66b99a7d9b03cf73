#pragma once
// Rounding and the radio's timing unit of 16.856 ms. Every rounding takes halves away from zero.
#include <cstdint>

namespace orvk20::codeplug {

constexpr std::int64_t div_round(std::int64_t num, std::int64_t den) {
  std::int64_t q = num / den;
  const std::int64_t r = num % den;
  if (2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
  return q;
}

// A count of 16.856 ms as milliseconds, to the nearest multiple of 50.
constexpr std::int32_t count_to_ms(std::uint32_t count) {
  const std::int64_t ms = div_round(std::int64_t{count} * 16856, 1000);
  return static_cast<std::int32_t>(div_round(ms, 50) * 50);
}

// Milliseconds as a count of 16.856 ms; callers store its low byte.
constexpr std::int64_t ms_to_count(std::int32_t ms) {
  return div_round(std::int64_t{ms} * 1000, 16856);
}

}  // namespace orvk20::codeplug
