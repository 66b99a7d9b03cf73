/*
 * Checks the virtual clock, the in-memory serial line that runs on it and the set of ports holding
 * such lines. The clock moves only through calls made here, so arrival times are compared exactly,
 * with no margin. Characters are queued first, and the waits then carry the clock to each arrival.
 */
#include "platform/memory_serial.h"

#include <gtest/gtest.h>

namespace orvk20::platform {
namespace {

using namespace std::chrono_literals;

TEST(VirtualClock, MovesOnlyWhenToldAndKeepsTheCalendar) {
  VirtualClock clock({2023, 12, 31, 23, 59, 59, 50});
  EXPECT_EQ(clock.monotonic(), 0ns);
  clock.sleep_for(600ms);
  clock.advance_to(100ms);  // the past: no change
  EXPECT_EQ(clock.monotonic(), 600ms);
  const auto t = clock.now();
  EXPECT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second, t.hundredths}),
            (std::array{2024, 1, 1, 0, 0, 0, 10}));
}

TEST(MemorySerialLine, CharactersArriveAtTheirTimeOneCharacterTimeApart) {
  VirtualClock clock;
  MemorySerialLine line(clock);
  line.set_line({1000, 8, Parity::none, 1});  // 10 ms a character
  line.transmit('a', 5ms);
  // Both ask for 5 ms, but the line carries one character at a time: start bit, eight data bits
  // and stop bit take 10 ms, so 'b' follows at 5 + 10 = 15 ms.
  line.transmit('b', 5ms, kLineParity);
  EXPECT_FALSE(line.receive());
  EXPECT_FALSE(line.wait_readable(4ms));
  EXPECT_EQ(clock.monotonic(), 4ms);
  EXPECT_TRUE(line.wait_readable(1s));
  EXPECT_EQ(clock.monotonic(), 5ms);
  EXPECT_EQ(line.receive()->ch, 'a');
  EXPECT_TRUE(line.wait_readable(1s));
  EXPECT_EQ(clock.monotonic(), 15ms);
  const auto b = line.receive();
  EXPECT_EQ(b->ch, 'b');
  EXPECT_EQ(b->line_status, kLineParity);
}

TEST(MemorySerialPorts, RefusedOpenAndSavedSettings) {
  VirtualClock clock;
  MemorySerialPorts ports(clock);
  PortProblem problem;
  ports.refuse_open(2, {"Permission denied", "/dev/ttyS1"});
  EXPECT_EQ(ports.open(2, problem), nullptr);
  EXPECT_EQ(problem.text(), "/dev/ttyS1: Permission denied");
  ports.save_state();
  ports.open(1, problem)->set_line({952, 7, Parity::even, 1});
  ports.restore_state();
  EXPECT_EQ(ports.line(1).format(), LineFormat{});
}

}  // namespace
}  // namespace orvk20::platform
