/*
 * Checks the serial bus driver's line settings, timing and status codes on an in-memory line with
 * virtual time, so that waits can be compared to the tick. A scripted device at the far end
 * echoes, changes or withholds what is sent and can chatter on its own; tests also put characters
 * on the line directly, with a time and error bits. The clock moves on as the driver waits, so a
 * later measurement in the same test has to start from the current time, not from zero.
 */
#include "radio/bus/bus_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "bus_fixture.h"

namespace orvk20::radio {
namespace {

using platform::Clock;
using platform::LineFormat;
using platform::MemorySerialLine;
using platform::Parity;
using std::chrono::milliseconds;
using testing::BusBench;

// The far end of the line in these tests: echoes what it hears, through a
// filter, and can talk without pause until a given time.
struct ScriptDevice final : platform::MemoryLineDevice {
  std::function<void(MemorySerialLine&, std::uint8_t, Clock::Duration)> on_char =
      [](MemorySerialLine& line, std::uint8_t ch, Clock::Duration at) { line.transmit(ch, at); };
  Clock::Duration chatter_every{};
  Clock::Duration chatter_until = Clock::Duration::max();
  Clock::Duration next_chatter{};

  void on_receive(MemorySerialLine& line, std::uint8_t ch, Clock::Duration at) override {
    if (on_char) on_char(line, ch, at);
  }
  void on_advance(MemorySerialLine& line, Clock::Duration until) override {
    // A zero period means silence; without this return the loop below would never get past
    // next_chatter.
    if (chatter_every == Clock::Duration::zero()) return;
    // The end time is excluded: one character every 10 ms until 100 ms gives ten, at 0 to 90 ms.
    for (; next_chatter <= until && next_chatter < chatter_until; next_chatter += chatter_every)
      line.transmit('U', next_chatter);
  }
};

struct DriverTest : ::testing::Test {
  BusBench b;
  ScriptDevice device;
  void SetUp() override {
    // The same device is on both ports, so a test that switches to the second one still gets its
    // echo.
    b.ports.line(1).attach(&device);
    b.ports.line(2).attach(&device);
    b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  }
  Clock::Duration tick(std::uint64_t n) { return BusDriver::ticks(n, b.driver.timing().half_bit_count); }
};

TEST(BusTiming, IntegerArithmeticOfEachSpeed) {
  struct Case {
    std::uint16_t baud, half_bit, chars, per_second;
    std::uint32_t busy;
  };
  // In each row the character count is 22 half bits (626 x 22 = 13772) and the busy timeout is
  // five times the ticks per second (1906 x 5 = 9530), the five seconds after which bus_wait_quiet
  // gives up.
  for (const Case c :
       {Case{952, 626, 13772, 1906, 9530}, Case{7680, 77, 1694, 15495, 77475}, Case{9600, 62, 1364, 19244, 96220}}) {
    const auto t = bus_timing(c.baud);
    EXPECT_EQ(t.half_bit_count, c.half_bit) << c.baud;
    EXPECT_EQ(t.char_count, c.chars) << c.baud;
    EXPECT_EQ(t.ticks_per_second, c.per_second) << c.baud;
    EXPECT_EQ(t.busy_timeout_ticks, c.busy) << c.baud;
  }
  // A tick at 952 bit/s lasts about 525 microseconds.
  EXPECT_EQ(BusDriver::ticks(1, 626), std::chrono::nanoseconds(524648));
}

TEST_F(DriverTest, SetLineSelectsThePortAndProgramsTheLine) {
  struct Case {
    int setting, com;
    std::uint16_t baud;
    std::uint8_t lcr;
    LineFormat expected;
  };
  // Of the settings tried, only 2 selects the second port. The last two rows go through the line
  // control bits: 0x1F is 8 data bits, two stop bits and even parity; 0x2A is 7 data bits, one
  // stop bit and parity held at mark.
  for (const Case c : {Case{0, 1, BUS_SLOW_BAUD, BUS_LINE_7E1, {952, 7, Parity::even, 1}},
                       Case{1, 1, BUS_FAST_BAUD, BUS_LINE_7E1, {7680, 7, Parity::even, 1}},
                       Case{2, 2, SETUP_BAUD, SETUP_LINE_8N1, {9600, 8, Parity::none, 1}},
                       Case{3, 1, BUS_SLOW_BAUD, 0x1F, {952, 8, Parity::even, 2}},
                       Case{2, 2, BUS_SLOW_BAUD, 0x2A, {952, 7, Parity::mark, 1}}}) {
    b.com_setting = c.setting;
    b.driver.bus_set_line(c.baud, c.lcr);
    EXPECT_EQ(b.driver.bus_port(), c.com) << c.setting;
    EXPECT_TRUE(b.ports.is_open(c.com));
    EXPECT_FALSE(b.ports.is_open(3 - c.com)) << "the other port is let go";
    EXPECT_EQ(b.ports.line(c.com).format(), c.expected) << c.setting << " " << c.baud;
  }
}

TEST_F(DriverTest, PortsGetTheirSettingsBack) {
  // SetUp has already programmed the first port, so both ports get formats here that differ from
  // what the bus sets later, and only then are they saved.
  b.ports.line(1).set_line({2400, 8, Parity::odd, 2});
  b.ports.line(2).set_line({19200, 8, Parity::none, 1});
  b.driver.bus_save_ports();
  b.driver.bus_set_line(BUS_FAST_BAUD, BUS_LINE_7E1);
  b.com_setting = 2;
  b.driver.bus_set_line(SETUP_BAUD, SETUP_LINE_8N1);
  b.driver.bus_restore_ports();
  EXPECT_EQ(b.ports.line(1).format(), (LineFormat{2400, 8, Parity::odd, 2}));
  EXPECT_EQ(b.ports.line(2).format(), (LineFormat{19200, 8, Parity::none, 1}));
}

TEST_F(DriverTest, PortThatCannotBeOpenedIsABusWithoutInterfaceBox) {
  b.com_setting = 2;
  b.ports.refuse_open(2, {"Permission denied", "/dev/ttyUSB0"});
  b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  const auto start = b.clock.monotonic();
  // A port that did not open behaves like a missing echo: status 5 after 128 ticks, about 67 ms at
  // this speed.
  EXPECT_EQ(b.driver.bus_send_char(0x04), 5);
  EXPECT_EQ(b.clock.monotonic() - start, tick(128));
  EXPECT_EQ(b.driver.port_problem().text(), "/dev/ttyUSB0: Permission denied");

  // Plugged in and allowed now: the next line setting opens it.
  b.ports.refuse_open(2, {});
  b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  EXPECT_TRUE(b.driver.port_problem().empty());
  EXPECT_EQ(b.driver.bus_send_char(0x04), 0);
}

TEST_F(DriverTest, QuietBusAfter28SilentTicks) {
  // Ten characters back to back, the last starting at 9 character times.
  device.chatter_every = milliseconds(10);
  device.chatter_until = milliseconds(100);
  EXPECT_EQ(b.driver.bus_wait_quiet(), 0);
  EXPECT_EQ(b.clock.monotonic(), 9 * b.line().char_time() + tick(28));
}

TEST_F(DriverTest, BusThatNeverFallsSilentGivesStatus7AfterFiveSeconds) {
  // Gaps just short of the quiet time spend the budget in the quiet phase.
  for (const auto gap : {tick(1), tick(27)}) {
    SCOPED_TRACE(gap.count());
    BusBench bench;
    ScriptDevice chatter;
    chatter.chatter_every = gap;
    bench.ports.line(1).attach(&chatter);
    bench.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
    EXPECT_EQ(bench.driver.bus_wait_quiet(), 7);
    EXPECT_NEAR(bench.seconds(), 5.0, 0.001);
  }
}

TEST_F(DriverTest, EchoCheck) {
  struct Case {
    const char* what;
    std::function<void(MemorySerialLine&, std::uint8_t, Clock::Duration)> echo;
    BusStatus status;
  };
  // The limit for an echo is 128 ticks, so one that is 130 ticks late counts as none. Keep that
  // row last, since its character is still to come when the call returns.
  const Case cases[] = {
      {"echo", [](auto& l, std::uint8_t c, auto at) { l.transmit(c, at); }, 0},
      {"no echo", nullptr, 5},
      {"changed", [](auto& l, std::uint8_t c, auto at) { l.transmit(c ^ 0x10, at); }, 6},
      {"parity", [](auto& l, std::uint8_t c, auto at) { l.transmit(c, at, platform::kLineParity); }, 6},
      {"framing", [](auto& l, std::uint8_t c, auto at) { l.transmit(c, at, platform::kLineFraming); }, 6},
      {"overrun", [](auto& l, std::uint8_t c, auto at) { l.transmit(c, at, platform::kLineOverrun); }, 6},
      {"echo late", [this](auto& l, std::uint8_t c, auto at) { l.transmit(c, at + tick(130)); }, 5},
  };
  for (const auto& c : cases) {
    device.on_char = c.echo;
    EXPECT_EQ(b.driver.bus_send_char('0'), c.status) << c.what;
  }
}

TEST_F(DriverTest, StaleInputIsDiscardedBeforeSending) {
  b.line().transmit('x', b.clock.monotonic());
  EXPECT_EQ(b.driver.bus_send_char('0'), 0);
}

TEST_F(DriverTest, ReceivedCharactersAndTheirLineErrors) {
  struct Case {
    const char* what;
    std::uint8_t bits;
    Clock::Duration gap;
    BusStatus status;
  };
  // Parity is reported ahead of framing when both are set. A gap of 250 ticks between two
  // characters passes, one of 256 is too long.
  for (const Case c : {Case{"clean", 0, tick(250), 0}, Case{"parity", platform::kLineParity, {}, 1},
                       Case{"parity and framing", platform::kLineParity | platform::kLineFraming, {}, 1},
                       Case{"framing", platform::kLineFraming, {}, 6}, Case{"overrun", platform::kLineOverrun, {}, 6},
                       Case{"too slow", 0, tick(256), 3}}) {
    const auto now = b.clock.monotonic();
    b.line().transmit('1', now);
    b.line().transmit('2', now + c.gap, c.bits);
    std::array<std::uint8_t, 2> got{};
    EXPECT_EQ(b.driver.bus_receive_chars(got), c.status) << c.what;
    if (c.status == 0) {
      EXPECT_EQ(got, (std::array<std::uint8_t, 2>{'1', '2'}));
    }
    // The slow case gives up before its second character has come: 256 ticks are about 134 ms, so
    // half a second lets it in, and the loop then empties the input for the next case.
    b.clock.advance(milliseconds(500));
    while (b.line().receive()) {
    }
  }
}

TEST_F(DriverTest, WaitForCharSkipsOthersForOneSecond) {
  b.line().transmit('x', {});
  b.line().transmit(0x1C, milliseconds(900));
  EXPECT_EQ(b.driver.bus_wait_for_char(0x1C), 0);
  // Counted from now because the first wait has moved the clock; 1001 ms is just past the second
  // allowed.
  b.line().transmit(0x1C, b.clock.monotonic() + milliseconds(1001));
  EXPECT_EQ(b.driver.bus_wait_for_char(0x1C), 2);
}

TEST_F(DriverTest, DrainWaitsFor50SilentCharacterTimes) {
  const auto start = b.clock.monotonic();
  EXPECT_EQ(b.driver.bus_drain(), 0);
  // 50 characters of 22 ticks are 1100 ticks of about 524.6 microseconds, 0.577 s.
  EXPECT_NEAR(std::chrono::duration<double>(b.clock.monotonic() - start).count(), 0.577, 0.001);

  device.chatter_every = milliseconds(100);
  // Without this the device would start with the characters due since time zero, during the drain
  // already done.
  device.next_chatter = b.clock.monotonic();
  EXPECT_EQ(b.driver.bus_drain(), 2);
  // The budget is ticks_per_second character times, about 22 s.
  EXPECT_NEAR(std::chrono::duration<double>(b.clock.monotonic() - start).count(), 0.577 + 22.0, 0.05);
}

}  // namespace
}  // namespace orvk20::radio
