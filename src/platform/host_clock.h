#pragma once
// The host's own clocks: local wall time and the monotonic clock.
#include "platform/clock.h"

namespace orvk20::platform {

class HostClock : public Clock {
 public:
  DateTime now() override;
  Duration monotonic() override;
  void sleep_for(Duration d) override;
};

}  // namespace orvk20::platform
