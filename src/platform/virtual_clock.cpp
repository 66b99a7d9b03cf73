/*
 * Keeps a monotonic counter and an offset whose sum is the wall time. Advancing moves both times,
 * while set_now changes the offset alone.
 */
#include "platform/virtual_clock.h"

#include <chrono>

namespace orvk20::platform {

namespace {

using namespace std::chrono;

nanoseconds since_epoch(const DateTime& t) {
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} /
                     std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch() + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
         milliseconds{t.hundredths * 10};
}

DateTime from_epoch(nanoseconds since) {
  // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970.
  const auto day = floor<days>(since);
  const year_month_day ymd{sys_days{day}};
  const hh_mm_ss<nanoseconds> time{since - day};
  // Hundredths are cut, not rounded: 129 ms gives 12.
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(duration_cast<milliseconds>(time.subseconds()).count() / 10)};
}

}  // namespace

VirtualClock::VirtualClock(const DateTime& start) {
  set_now(start);
}

DateTime VirtualClock::now() {
  return from_epoch(wall_offset_ + elapsed_);
}

void VirtualClock::advance(Duration d) {
  // Negative steps are ignored, so monotonic time does not run backwards.
  if (d > Duration::zero()) elapsed_ += d;
}

void VirtualClock::advance_to(Duration t) {
  if (t > elapsed_) elapsed_ = t;
}

void VirtualClock::set_now(const DateTime& t) {
  // Setting 10:00:00 after 5 elapsed seconds stores 09:59:55, and the sum in now gives 10:00:00
  // again.
  wall_offset_ = since_epoch(t) - elapsed_;
}

}  // namespace orvk20::platform
