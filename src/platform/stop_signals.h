#pragma once
// SIGINT, SIGTERM and SIGHUP as a request to stop, for a tool that must put
// the port and the radio back before it ends: the handler only notes the
// signal, and the tool looks at it between the steps of its work.
#include <memory>

namespace orvk20::platform {

class StopSignals {
 public:
  StopSignals();
  // The handlers from before come back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop; 0 while none has.
  int caught() const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace orvk20::platform
