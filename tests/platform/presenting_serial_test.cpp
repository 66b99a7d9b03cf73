/*
 * Checks that a port wrapper presents the video before it waits on the line and otherwise hands
 * calls to the port it wraps. The first test counts the presents and looks at the bytes that reach
 * the inner ports. The second uses inner ports whose objects die on close, so a wrapper kept
 * beyond that would hold a dangling reference.
 */
#include "platform/presenting_serial.h"

#include <gtest/gtest.h>

#include "platform/memory_serial.h"
#include "platform/test_platform.h"

namespace orvk20::platform {
namespace {

TEST(PresentingSerialPorts, ShowsTheScreenBeforeEveryWaitOnTheLine) {
  VirtualClock clock;
  auto memory = std::make_unique<MemorySerialPorts>(clock);
  // Taken before the move, because the wrapper owns the ports afterwards. The object itself stays
  // where it is, so the reference holds as long as ports lives.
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

// Ports that, as on the host, exist only while open.
class ShortLivedPorts final : public SerialPorts {
 public:
  explicit ShortLivedPorts(VirtualClock& clock) : lines_(clock) {}
  SerialPort* open(int com, PortProblem& problem) override {
    if (!lines_.open(com, problem)) return nullptr;
    // Each successful open makes a fresh Port and destroys one still held. The refusal check comes
    // first, so a refused open leaves port_ as it was.
    port_ = std::make_unique<Port>(lines_.line(com));
    return port_.get();
  }
  void close(int com) override {
    port_.reset();
    lines_.close(com);
  }
  void save_state() override {}
  void restore_state() override {}
  // Public so that a test can refuse opens and read what was sent.
  MemorySerialPorts lines_;

 private:
  class Port final : public SerialPort {
   public:
    explicit Port(SerialPort& line) : line_(line) {}
    void set_line(const LineFormat& format) override { line_.set_line(format); }
    void send(std::uint8_t ch) override { line_.send(ch); }
    std::optional<ReceivedChar> receive() override { return line_.receive(); }
    bool wait_readable(Clock::Duration timeout) override { return line_.wait_readable(timeout); }
    PortProblem fault() const override { return line_.fault(); }

   private:
    SerialPort& line_;
  };
  std::unique_ptr<Port> port_;
};

// Closing lets the wrapper go with the port it wraps; a port opened again is wrapped afresh.
TEST(PresentingSerialPorts, PortOpenedAgainAfterCloseIsTheNewOne) {
  VirtualClock clock;
  auto short_lived = std::make_unique<ShortLivedPorts>(clock);
  ShortLivedPorts& inner = *short_lived;
  TestVideo video;
  PresentingSerialPorts ports(std::move(short_lived), video);
  PortProblem problem;
  ASSERT_NE(ports.open(1, problem), nullptr);
  ports.close(1);
  EXPECT_FALSE(inner.lines_.is_open(1));
  inner.lines_.refuse_open(1, {"Device or resource busy", "/dev/ttyS0"});
  EXPECT_EQ(ports.open(1, problem), nullptr);
  // An empty problem lifts the refusal, so the next open succeeds.
  inner.lines_.refuse_open(1, {});
  SerialPort* again = ports.open(1, problem);
  ASSERT_NE(again, nullptr);
  again->send('B');
  again->wait_readable(std::chrono::milliseconds(5));
  EXPECT_EQ(inner.lines_.line(1).sent(), std::vector<std::uint8_t>{'B'});
  EXPECT_EQ(video.presents(), 1);
}

}  // namespace
}  // namespace orvk20::platform
