/*
 * Raw input in the form the Linux terminal driver gives it with error marking on is fed in, and
 * characters with line-status bits are taken out. In that form 0xFF 0x00 precedes a bad character
 * and a real 0xFF is doubled. The mark does not name the error, so the error counts supplied
 * beforehand decide between parity and framing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/linux_serial_marks.h"

namespace orvk20::platform {
namespace {

// Takes until nothing complete is left and writes each status bit as a tag after its character, so
// one string compares both.
std::string decoded(MarkedInput& in) {
  std::string out;
  while (const auto rc = in.take()) {
    out += static_cast<char>(rc->ch);
    if (rc->line_status & kLineParity) out += "<p>";
    if (rc->line_status & kLineFraming) out += "<f>";
    if (rc->line_status & kLineOverrun) out += "<o>";
  }
  return out;
}

void feed(MarkedInput& in, std::string_view bytes) {
  in.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(MarkedInput, MarksBecomeLineStatusBits) {
  struct Case {
    const char* what;
    std::uint64_t parity, framing;
    bool overrun;
    std::string_view raw;
    std::string expected;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"plain", 0, 0, false, "AB"sv, "AB"},
      {"doubled 0xFF, seven bits", 0, 0, false,
       "\xff\xff"
       "A"sv,
       "\x7f"
       "A"},
      {"parity counted", 1, 0, false,
       "A\xff\x00"
       "B"sv,
       "AB<p>"},
      {"framing counted", 0, 1, false,
       "\xff\x00"
       "BC"sv,
       "B<f>C"},
      {"one of each", 1, 1, false,
       "\xff\x00"
       "B\xff\x00"
       "C"sv,
       "B<f>C<p>"},
      {"no counters", 0, 0, false,
       "\xff\x00"
       "B"sv,
       "B<p>"},
      {"break", 0, 1, false, "\xff\x00\x00"sv, std::string("\0<f>", 4)},
      {"overrun on the next character", 0, 0, true, "AB"sv, "A<o>B"},
  };
  for (const auto& c : cases) {
    MarkedInput in;
    in.set_data_bits(7);
    // The counts are used up by the marked characters: with one of each, the first mark becomes
    // framing and the second parity. With no counts at all a mark is taken as parity.
    in.count_errors(c.parity, c.framing, c.overrun);
    feed(in, c.raw);
    EXPECT_EQ(decoded(in), c.expected) << c.what;
  }
}

TEST(MarkedInput, MarkSplitAcrossReadsWaitsForItsEnd) {
  MarkedInput in;
  feed(in, "A\xff");
  EXPECT_EQ(decoded(in), "A");
  // The explicit length is needed, since a view made from the bare literal would stop at the zero
  // and be empty.
  feed(in, std::string_view("\x00", 1));
  EXPECT_TRUE(in.empty());
  feed(in, "\xb2");
  // No data bits were set here, so 0xB2 keeps its top bit.
  EXPECT_EQ(decoded(in), "\xb2<p>");
}

}  // namespace
}  // namespace orvk20::platform
