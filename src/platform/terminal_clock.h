#pragma once
// The host's clocks, where every pause shows the screen first.
#include "platform/host_clock.h"
#include "platform/video.h"

namespace orvk20::platform {

class TerminalClock final : public HostClock {
 public:
  explicit TerminalClock(Video& video) : video_(video) {}
  void sleep_for(Duration d) override {
    video_.present();
    HostClock::sleep_for(d);
  }

 private:
  Video& video_;
};

}  // namespace orvk20::platform
