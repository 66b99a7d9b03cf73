#pragma once
// Time as the program sees it: the wall-clock date and time of DOS, and a
// monotonic clock for every pause and time-out. The test clock is virtual.
#include <chrono>
#include <cstdint>

namespace orvk20::platform {

struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  using Duration = std::chrono::nanoseconds;
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  // Monotonic time since an arbitrary epoch.
  virtual Duration monotonic() = 0;
  virtual void sleep_for(Duration d) = 0;
};

}  // namespace orvk20::platform
