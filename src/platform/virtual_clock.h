#pragma once
// A clock whose time moves only when someone sleeps on it or advances it, so
// that tests run every pause and time-out without waiting.
#include "platform/clock.h"

namespace orvk20::platform {

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(const DateTime& start = {2024, 1, 1, 9, 0, 0, 0});

  DateTime now() override;
  Duration monotonic() override { return elapsed_; }
  void sleep_for(Duration d) override { advance(d); }

  void advance(Duration d);
  // Moves to a monotonic time; a time already past leaves the clock as it is.
  void advance_to(Duration t);
  // Sets the wall clock; monotonic time goes on unchanged.
  void set_now(const DateTime& t);

 private:
  Duration wall_offset_{};  // wall time minus monotonic time, since the epoch
  Duration elapsed_{};
};

}  // namespace orvk20::platform
