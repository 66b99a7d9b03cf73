/*
 * Reads the host's local calendar time and steady clock, and puts the calling thread to sleep.
 */
#include "platform/host_clock.h"

#include <time.h>

#include <thread>

namespace orvk20::platform {

DateTime HostClock::now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0; nanoseconds are cut to hundredths, so 987,654,321
  // becomes 98.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 10'000'000)};
}

Clock::Duration HostClock::monotonic() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

void HostClock::sleep_for(Duration d) {
  std::this_thread::sleep_for(d);
}

}  // namespace orvk20::platform
