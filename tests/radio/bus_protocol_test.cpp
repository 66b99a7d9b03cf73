/*
 * Runs the bus protocol against a simulated radio and checks the characters sent, the line speeds
 * used, the status returned and what the display was told. Tests give a Radio faults or a memory
 * image and count start characters to see how many attempts were made. An exchange gets up to five
 * attempts; if they fail, a recovery pass runs and the request is repeated. A connection stops the
 * radio first, raises the speed only for reading, and puts both back on disconnect.
 */
#include "radio/bus/bus_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bus_fixture.h"
#include "radio/bus/block_transfer.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/radio_on_line.h"

namespace orvk20::radio {
namespace {

using platform::LineFormat;
using platform::Parity;
using radiosim::Faults;
using radiosim::FaultWindow;
using testing::BusBench;

const LineFormat SLOW_7E1{952, 7, Parity::even, 1};
const LineFormat FAST_7E1{7680, 7, Parity::even, 1};

// The protocol against the simulated radio on an in-memory line.
struct Radio {
  // The device is attached to port 1 only, the bench's default setting; a test on port 2 has to
  // attach it there itself.
  explicit Radio(const Faults& faults = {}, const radiosim::Memory& memory = radiosim::builtin_image())
      : core(memory, faults) {
    b.ports.line(1).attach(&device);
  }
  BusBench b;
  radiosim::RadioCore core;
  radiosim::RadioOnLine device{core};
  BusProtocol& bus() { return b.bus; }
  std::size_t requests() {
    const auto s = b.sent();
    // The start character lies outside the range '0' to '?' that carries the digits, so it cannot
    // turn up inside a request.
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\x04'));
  }
};

TEST(BusProtocol, RequestsOnTheWire) {
  struct Case {
    const char* what;
    std::function<BusStatus(BusProtocol&)> run;
    std::string wire;
  };
  // Each nibble is sent as '0' plus its value, so A to F become ':' to '?'. The last byte brings
  // the sum of all bytes to zero modulo 256: stop is 00 21 00 00 00, and 0x21 + 0xDF = 0x100, so
  // it ends in "=?". The start character has a literal of its own because a hex escape would
  // swallow the digits after it.
  const Case cases[] = {
      {"stop", [](BusProtocol& p) { return p.bus_stop(); },
       "\x04"
       "0021000000=?"},
      {"reset", [](BusProtocol& p) { return p.bus_comm_test(); },
       "\x04"
       "0023000000=="},
      {"fast", [](BusProtocol& p) { return p.bus_set_radio_fast(); },
       "\x04"
       "002>0200000004<<"},
      {"code 7", [](BusProtocol& p) { return p.bus_set_radio_code7(); },
       "\x04"
       "002>0200000007<9"},
      {"read byte", [](BusProtocol& p) { return p.bus_read_byte(0xB6EA).status; },
       "\x04"
       "007902;6>:>5"},
      {"read block",
       [](BusProtocol& p) {
         // Offset 0x1F8 goes out as address 0xB7F8, that is with 0xB600 added, and the length byte
         // is one more than the eight bytes asked for.
         std::array<std::uint8_t, 8> block{};
         return p.bus_read_memory(0x1F8, block);
       },
       "\x04"
       "007909;7?8<?"},
      {"write",
       [](BusProtocol& p) {
         const std::array<std::uint8_t, 2> bytes = {0xA5, 0x3C};
         return p.bus_write_memory(0x010, bytes);
       },
       "\x04"
       "005903;61000:53<?="},
  };
  for (const auto& c : cases) {
    Radio r;
    r.b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
    EXPECT_EQ(c.run(r.bus()), 0) << c.what;
    EXPECT_EQ(r.b.sent(), c.wire) << c.what;
  }
}

TEST(BusProtocol, ReadConnectionRunsFastAndReadsTheWholeMemory) {
  Radio r;
  auto& bus = r.bus();
  EXPECT_EQ(bus.bus_connect_for_read(), 0);
  EXPECT_TRUE(bus.radio_stopped());
  EXPECT_TRUE(bus.fast_mode());
  // Slow comes first because the radio listens at 952 bit/s until the speed request has changed
  // that.
  EXPECT_EQ(r.b.line().settings(), (std::vector<LineFormat>{SLOW_7E1, FAST_7E1}));
  EXPECT_EQ(r.core.speed(), 7680u);

  radiosim::Memory image{};
  for (std::uint16_t offset = 0; offset < image.size(); offset += 8) {
    ASSERT_EQ(bus.bus_read_memory(offset, std::span(image).subspan(offset, 8)), 0) << offset;
  }
  EXPECT_EQ(image, r.core.memory());

  EXPECT_EQ(bus.bus_disconnect(), 0);
  EXPECT_FALSE(bus.fast_mode() || bus.radio_stopped());
  EXPECT_EQ(r.b.line().format(), SLOW_7E1);
  EXPECT_EQ(r.core.speed(), 952u);
  EXPECT_FALSE(r.core.stopped());
}

TEST(BusProtocol, WriteConnectionStaysSlow) {
  Radio r;
  auto& bus = r.bus();
  EXPECT_EQ(bus.bus_connect_for_write(), 0);
  radiosim::Memory image;
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  for (std::uint16_t offset = 0; offset < image.size(); offset += 16) {
    ASSERT_EQ(bus.bus_write_memory(offset, std::span(image).subspan(offset, 16)), 0) << offset;
  }
  bus.bus_disconnect();
  EXPECT_EQ(r.core.memory(), image);
  // Looked at after the disconnect, so that step is covered too: no line setting of the whole
  // connection was fast.
  for (const auto& f : r.b.line().settings()) EXPECT_EQ(f, SLOW_7E1);
  EXPECT_TRUE(r.core.take_programmed());
}

TEST(BusProtocol, SingleValuesFromRadioMemory) {
  auto memory = radiosim::builtin_image();
  memory[0xF6] = 5;
  memory[0xF7] = 3;
  Radio r({}, memory);
  const BusRead<std::string> serial = r.bus().read_radio_serial();
  EXPECT_EQ(serial.value, "2730000001");
  EXPECT_EQ(serial.status, 0);
  const BusRead<std::uint8_t> family = r.bus().read_radio_model_bytes(1);
  EXPECT_EQ(family.value, 5);
  EXPECT_EQ(family.status, 0);
  const BusRead<std::uint8_t> variant = r.bus().read_radio_model_bytes(2);
  EXPECT_EQ(variant.value, 3);
  EXPECT_EQ(variant.status, 0);
  // No connect call was made: the single reads stop the radio themselves and leave it stopped.
  EXPECT_TRUE(r.core.stopped());
}

TEST(BusProtocol, OptionsAreTheValueTwoCopiesShare) {
  struct Case {
    std::uint8_t a, b, c, expected;
  };
  // Each pair of agreeing copies is tried, then three different ones, which give 0 with no copy
  // preferred.
  for (const Case c : {Case{9, 9, 1, 9}, Case{9, 1, 9, 9}, Case{1, 9, 9, 9}, Case{1, 2, 3, 0}}) {
    auto memory = radiosim::builtin_image();
    memory[0x38] = c.a;
    memory[0xFD] = c.b;
    memory[0x135] = c.c;
    Radio r({}, memory);
    EXPECT_EQ(r.bus().read_radio_options().value, c.expected) << int(c.a) << int(c.b) << int(c.c);
  }
}

// Written out so that a slip in the table fails; 0 and unknown codes have no text.
TEST(BusProtocol, ErrorTextOfEachStatus) {
  const std::pair<BusStatus, std::string_view> cases[] = {
      {0, ""},
      {1, " #1 - Parity Error"},
      {2, " #2 - No Acknowledge"},
      {3, " #3 - Inter-Packet Delay Violation"},
      {4, " #4 - Invalid Checksum"},
      {5, " #5 - Power Failure"},
      {6, " #6 - Multiple Collisions"},
      {7, " #7 - Invalid Opcode"},
      {8, " #8 - Negative Acknowledge"},
      {9, " #9 - No-Program Acknowledge"},
      {10, ""},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(bus_error_text(status), text) << status;
}

// Every fault, on every try: five attempts, the recovery pass, and the code.
TEST(BusProtocol, EachFaultGivesItsStatus) {
  struct Case {
    const char* what;
    Faults faults;
    BusStatus status;
    std::size_t requests;  // start characters sent
    const char* text;
  };
  // A window is a count and the first request it applies to: 1000 from request 1 on outlasts the
  // 15 that a case sends at most.
  const FaultWindow always{1000, 1};
  // 15 requests are three exchanges of five attempts: the request, the recovery's own stop and the
  // request repeated. On a busy line nothing is sent, since the wait for quiet fails first.
  const Case cases[] = {
      {"lost reply", {.lost_reply = always}, 2, 15, " #2 - No Acknowledge"},
      {"reply breaks off", {.broken_reply = always}, 3, 15, " #3 - Inter-Packet Delay Violation"},
      {"bad checksum", {.bad_checksum = always}, 4, 15, " #4 - Invalid Checksum"},
      {"no interface box", {.no_echo = true}, 5, 15, " #5 - Power Failure"},
      {"garbled echo", {.garbled_echo = always}, 6, 15, " #6 - Multiple Collisions"},
      {"busy line", {.busy_line = true}, 7, 0, " #7 - Invalid Opcode"},
      {"negative acknowledge", {.nak = always}, 8, 15, " #8 - Negative Acknowledge"},
  };
  for (const auto& c : cases) {
    Radio r(c.faults);
    r.bus().bus_set_slow();
    EXPECT_EQ(r.bus().bus_stop(), c.status) << c.what;
    EXPECT_EQ(r.requests(), c.requests) << c.what;
    EXPECT_TRUE(r.b.display.shows(std::string("status lines Serial Bus Error:|") + c.text)) << c.what;
    EXPECT_TRUE(r.b.display.shows("message Attempting Serial Bus Recovery.|")) << c.what;
  }
}

// A well-formed reply to another request is a bad reply: tried again, never taken.
TEST(BusProtocol, ReplyToAnotherRequestIsRetried) {
  struct Case {
    const char* what;
    unsigned stale_request;  // answered with the reply to the request before
  };
  // Stop, speed, then the reads: request 3 gets the speed reply (another opcode),
  // request 23, block 21, gets block 20's (another address).
  for (const Case c : {Case{"another opcode", 3}, Case{"another address", 23}}) {
    radiosim::Memory memory;
    // Bytes at the same place in neighbouring blocks differ by 8 x 13 = 104, so data taken from
    // the stale reply would show in the comparison.
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 13 + 7);
    Radio r({.stale_reply = {1, c.stale_request}}, memory);
    codeplug::codeplug_image image{};
    SilentProgress quiet;
    NoHistory no_history;
    EXPECT_EQ(upload(r.bus(), image, quiet, no_history).status, 0) << c.what;
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin())) << c.what;
    // Stop and speed, 64 blocks of eight bytes, one retry and the reset at the end.
    EXPECT_EQ(r.requests(), 2u + 64u + 1u + 1u) << c.what;
  }
}

TEST(BusProtocol, ReadReplyOfAnotherLengthIsRetried) {
  // The second request gets the reply to the first, which has the right opcode and address but
  // holds a single byte.
  Radio r({.stale_reply = {1, 2}});
  r.b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  EXPECT_EQ(r.bus().bus_read_byte(0xB6EA).value, '2');
  // The same address, but one byte where eight are asked for.
  BusData data{};
  // Length 9 asks for eight bytes; the third request counted below is the retry.
  EXPECT_EQ(r.bus().bus_transaction(0, OP_READ_MEMORY, 9, 0xB6EA, data), 0);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "27300000");
  EXPECT_EQ(r.requests(), 3u);
}

TEST(BusProtocol, ParityErrorOnAReplyIsRetried) {
  Radio r;
  r.b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  // The 13 characters of the request come back as echo first, so the fourth character of the reply
  // is number 17. The error strikes once, and the second attempt succeeds.
  r.b.line().inject_line_status(13 + 4, platform::kLineParity);  // the fourth reply character
  EXPECT_EQ(r.bus().bus_stop(), 0);
  EXPECT_EQ(r.requests(), 2u);
}

TEST(BusProtocol, RecoveryAfterFiveFailedAttempts) {
  Radio r({.nak = {5, 1}});
  r.bus().bus_set_slow();
  EXPECT_EQ(r.bus().bus_stop(), 0);
  // Five refused, then the recovery's own stop and the repeated request.
  EXPECT_EQ(r.requests(), 7u);
  const std::vector<std::string> shown = {
      "status 0", "status 1 highlighted", "message Attempting Serial Bus Recovery.|", "beep", "message |", "status 0",
  };
  // The log is compared whole, so an entry too many or out of order fails as well.
  EXPECT_EQ(r.b.display.log, shown);
}

TEST(BusProtocol, RecoveryInAFastConnectionPutsTheDataInPlace) {
  // Requests 1 and 2 open the connection; the first read is refused five times.
  Radio r({.nak = {5, 3}});
  auto& bus = r.bus();
  ASSERT_EQ(bus.bus_connect_for_read(), 0);
  // Drops the settings made while connecting, so that the list compared below is the recovery's
  // alone.
  r.b.line().clear_record();
  std::array<std::uint8_t, 8> block{};
  EXPECT_EQ(bus.bus_read_memory(0xEA, block), 0);
  EXPECT_EQ(std::string(block.begin(), block.end()), "27300000");
  // The speed request of the recovery goes out slow, the rest fast.
  EXPECT_EQ(r.b.line().settings(), (std::vector<LineFormat>{SLOW_7E1, FAST_7E1}));
  EXPECT_EQ(r.core.speed(), 7680u);
}

TEST(BusProtocol, FailedPieceOfAMultiPieceReadIsNotHidden) {
  // The first piece fails its exchange and the recovery's repeat: ten requests.
  Radio r({.lost_reply = {10, 1}});
  r.b.driver.bus_set_line(BUS_SLOW_BAUD, BUS_LINE_7E1);
  std::array<std::uint8_t, 10> serial{};
  // The fault is over after ten requests, so a second piece would be answered; the count of ten
  // shows that it was not asked for.
  EXPECT_EQ(r.bus().bus_read_bytes(0xB6EA, serial), 2);
  EXPECT_EQ(r.requests(), 10u);
}

TEST(BusProtocol, RadioFallingSilentMidTransferIsReported) {
  Radio r({.silent_after_blocks = 10});
  auto& bus = r.bus();
  bus.bus_connect_for_read();
  BusStatus result = 0;
  std::uint16_t offset = 0;
  std::array<std::uint8_t, 8> block{};
  // Ten blocks arrive and the eleventh, at offset 80, fails; the step still runs before the
  // condition is tested, which leaves 88.
  for (; offset < 512 && result == 0; offset += 8) result = bus.bus_read_memory(offset, block);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(offset, 88);
  EXPECT_EQ(bus.bus_disconnect(), 2) << "the silent radio leaves its reset unanswered";
  EXPECT_EQ(r.b.line().format(), SLOW_7E1);
}

TEST(BusProtocol, PortThatCannotBeOpenedSaysWhy) {
  Radio r;
  r.b.ports.refuse_open(1, {"Permission denied", "/dev/ttyS0"});
  EXPECT_EQ(r.bus().bus_comm_test(), 5);
  const std::vector<std::string> tail = {"status lines Serial Bus Error:| #5 - Power Failure",
                                         "port /dev/ttyS0: Permission denied"};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), r.b.display.log.end() - 2));
}

TEST(BusProtocol, ComPortSettingIsReadOnEveryLineSetting) {
  Radio r;
  platform::MemorySerialLine& com2 = r.b.ports.line(2);
  com2.attach(&r.device);
  r.b.com_setting = 2;
  EXPECT_EQ(r.bus().bus_comm_test(), 0);
  // One start character and 12 digits: a single reset request, answered at the first attempt.
  EXPECT_EQ(com2.sent().size(), 13u);
  EXPECT_TRUE(r.b.ports.line(1).sent().empty());
}

}  // namespace
}  // namespace orvk20::radio
