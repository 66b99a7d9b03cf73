#include "platform/presenting_serial.h"

#include <gtest/gtest.h>

#include "platform/memory_serial.h"
#include "platform/test_platform.h"

namespace orvk20::platform {
namespace {

TEST(PresentingSerialPorts, ShowsTheScreenBeforeEveryWaitOnTheLine) {
  VirtualClock clock;
  auto memory = std::make_unique<MemorySerialPorts>(clock);
  MemorySerialPorts& lines = *memory;
  TestVideo video;
  PresentingSerialPorts ports(std::move(memory), video);
  PortProblem problem;
  SerialPort* port = ports.open(2, problem);
  ASSERT_NE(port, nullptr);
  port->send('A');
  EXPECT_EQ(lines.line(2).sent(), std::vector<std::uint8_t>{'A'});
  EXPECT_EQ(video.presents(), 0);
  port->wait_readable(std::chrono::milliseconds(5));
  port->wait_readable(std::chrono::milliseconds(5));
  EXPECT_EQ(video.presents(), 2);

  lines.refuse_open(1, {"No such file or directory", "/dev/ttyS0"});
  EXPECT_EQ(ports.open(1, problem), nullptr);
  EXPECT_EQ(problem.text(), "/dev/ttyS0: No such file or directory");
}

}  // namespace
}  // namespace orvk20::platform
