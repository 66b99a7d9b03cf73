#include "platform/presenting_serial.h"

namespace orvk20::platform {

SerialPort* PresentingSerialPorts::open(int com, PortProblem& problem) {
  SerialPort* port = ports_->open(com, problem);
  if (!port || com < 1 || com > 2) return port;
  std::optional<Port>& wrapped = wrapped_[com - 1];
  wrapped.emplace(*port, video_);
  return &*wrapped;
}

void PresentingSerialPorts::close(int com) {
  // The wrapper refers to the port it wraps: it goes first.
  if (com >= 1 && com <= 2) wrapped_[com - 1].reset();
  ports_->close(com);
}

}  // namespace orvk20::platform
