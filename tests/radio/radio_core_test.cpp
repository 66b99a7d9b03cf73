// The simulated radio against frames written out by hand from the wire format.
#include "tools/radiosim/radio_core.h"

#include <gtest/gtest.h>

namespace orvk20::radiosim {
namespace {

// Echo and reply are gathered apart, so a test can see one spoiled while it checks the other.
struct Heard {
  std::string echo;
  std::string reply;
};

// Feeds the radio one wire byte at a time and appends whatever echo and reply text each byte
// brings. baud is the speed the sender uses, not a setting of the radio, so a mismatch can be
// played.
Heard send(RadioCore& radio, std::string_view wire, std::uint32_t baud = kSlowBaud) {
  Heard h;
  for (const char c : wire) {
    const auto r = radio.receive(static_cast<std::uint8_t>(c), baud);
    if (r.echo) h.echo += static_cast<char>(*r.echo);
    h.reply += r.reply;
  }
  return h;
}

TEST(RadioCore, AnswersEachOpcode) {
  struct Case {
    const char* what;
    std::string request, reply;
  };
  // On the wire a byte is two characters, each 0x30 plus a nibble, so ";6" is B6. The decoded
  // bytes, checksum included, add up to 0 modulo 256: 21 + DF = 100 hex. The lead byte has a
  // literal of its own because a hex escape would swallow the digits after it. The read outside
  // the memory asks for 8 bytes from offset 1F9, one more than fit below 200.
  const Case cases[] = {
      {"stop",
       "\x04"
       "0021000000=?",
       "\x1c"
       "0021000000=?"},
      {"read two bytes of the serial number",
       "\x04"
       "007903;6>:>4",
       "\x1c"
       "007903;6>:0032377;"},
      {"unknown opcode",
       "\x04"
       "0022000000=>",
       "\x1c"
       "0025000000=;"},
      {"request checksum wrong",
       "\x04"
       "0021000000=>",
       "\x1c"
       "0025000000=;"},
      {"read outside the memory",
       "\x04"
       "007909;7?9<>",
       "\x1c"
       "0025000000=;"},
      {"unknown speed code",
       "\x04"
       "002>0200000005<;",
       "\x1c"
       "0025000000=;"},
  };
  for (const auto& c : cases) {
    RadioCore radio(builtin_image(), {});
    const auto heard = send(radio, c.request);
    EXPECT_EQ(heard.echo, c.request) << c.what;
    EXPECT_EQ(heard.reply, c.reply) << c.what;
  }
}

TEST(RadioCore, WritesMemoryAndSwitchesSpeed) {
  RadioCore radio(builtin_image(), {});
  // Decoded, the request is 00 59 03 B6 10 00 A5 3C FD: the count 3 covers the 00 and two data
  // bytes, and B610 is memory offset 10.
  EXPECT_EQ(send(radio,
                 "\x04"
                 "005903;61000:53<?=")
                .reply,
            "\x1c"
            "005900;610>1");
  EXPECT_EQ(radio.memory()[0x10], 0xA5);
  EXPECT_EQ(radio.memory()[0x11], 0x3C);

  EXPECT_EQ(send(radio,
                 "\x04"
                 "002>0200000004<<")
                .reply.size(),
            13u);
  EXPECT_EQ(radio.speed(), kFastBaud);
  EXPECT_EQ(send(radio,
                 "\x04"
                 "0021000000=?")
                .reply,
            "")
      << "a slow request is not understood";
  EXPECT_EQ(send(radio,
                 "\x04"
                 "0023000000==",
                 kFastBaud)
                .reply,
            "\x1c"
            "0023000000==");
  EXPECT_EQ(radio.speed(), kSlowBaud);
  // Taking the flag clears it, so the second call finds nothing new.
  EXPECT_TRUE(radio.take_programmed());
  EXPECT_FALSE(radio.take_programmed());
}

TEST(RadioCore, LogNamesTheRequestsByTheirOpcodes) {
  std::string log;
  RadioCore radio(builtin_image(), {}, [&](std::string_view line) { (log += line) += '\n'; });
  send(radio,
       "\x04"
       "002>0200000007<9");
  EXPECT_NE(log.find("request 1 SET SPEED: 00 2E 02 00 00 00 07 C9\n"), std::string::npos) << log;
}

TEST(RadioCore, FaultsHitTheirRequestsOnly) {
  RadioCore radio(builtin_image(), {.nak = {1, 2}, .garbled_echo = {1, 3}});
  const std::string stop =
      "\x04"
      "0021000000=?";
  // Requests are counted across the sends, so their order matters: 1 is answered, 2 refused, 3
  // echoed wrongly and 4 clean again.
  EXPECT_EQ(send(radio, stop).reply,
            "\x1c"
            "0021000000=?");
  EXPECT_EQ(send(radio, stop).reply,
            "\x1c"
            "0025000000=;");
  EXPECT_NE(send(radio, stop).echo, stop);
  EXPECT_EQ(send(radio, stop).echo, stop);
}

TEST(RadioCore, BuiltInImageHasAValidSerialNumberAndChecksum) {
  const auto m = builtin_image();
  EXPECT_EQ(std::string(m.begin() + 0xEA, m.begin() + 0xF4), "2730000001");
  unsigned sum = 0;
  // The serial number at EA lies in the gap between the two summed ranges, so changing it leaves
  // the checksum valid.
  for (std::size_t i = 0; i < 0xD2; ++i) sum += m[i];
  for (std::size_t i = 0x100; i < 0x1FF; ++i) sum += m[i];
  EXPECT_EQ(m[0x1FF], sum % 256);
}

}  // namespace
}  // namespace orvk20::radiosim
