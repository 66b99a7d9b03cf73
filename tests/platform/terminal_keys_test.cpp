/*
 * Checks how characters and keys from a terminal become the bytes a DOS program would read, and
 * how the escape delay is chosen. decode() feeds a list of inputs to a fresh decoder, lets the
 * delay run out if something is still held, and collects the bytes, so one table can compare whole
 * byte strings. A second test steps through an arrow sequence by hand to see what is held back
 * between characters.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/keyboard.h"

namespace orvk20::platform {
namespace {

// A type of its own for function keys, so that F{1} in an Input is not taken for the character 1.
struct F {
  int number;
};
// Marks the place in the input where the escape delay runs out.
struct Delay {};
using Input = std::variant<char32_t, NamedKey, F, Delay>;
using Bytes = std::vector<std::uint8_t>;

// Feeds the inputs and collects every byte, waiting out the escape delay at
// the end as the keyboard does.
Bytes decode(const std::vector<Input>& inputs) {
  KeyDecoder decoder;
  for (const Input& input : inputs) {
    if (auto ch = std::get_if<char32_t>(&input)) decoder.character(*ch);
    if (auto key = std::get_if<NamedKey>(&input)) decoder.named_key(*key);
    if (auto f = std::get_if<F>(&input)) decoder.function_key(f->number);
    if (std::holds_alternative<Delay>(input)) decoder.escape_delay_passed();
  }
  // A lone Esc at the end would otherwise stay held and be missing from the bytes.
  if (decoder.pending()) decoder.escape_delay_passed();
  Bytes bytes;
  while (auto byte = decoder.next()) bytes.push_back(*byte);
  return bytes;
}

std::vector<Input> text(std::u32string_view s) {
  // The iterators do not convert to Input, so the braces pick the range constructor and make one
  // Input per character.
  return {s.begin(), s.end()};
}

TEST(KeyDecoder, TurnsTerminalInputIntoDosBytes) {
  // A key without a character gives 0 and then its scan code: F1 is 0, 59 and F10 is 0, 68, and
  // Esc followed by 1 counts as F1. A sequence that is complete but unknown vanishes, while one
  // broken off comes out as typed: Esc [ 1 and then byte 1 gives 27, '[', '1', 1. Literals are
  // split after \x1b where a digit follows, which the escape would swallow.
  struct Case {
    const char* what;
    std::vector<Input> input;
    Bytes bytes;
  } cases[] = {
      {"characters as they are", text(U"aZ2 ~"), {'a', 'Z', '2', ' ', '~'}},
      {"control characters", text(U"\x03\x09"), {3, 9}},
      {"backspace", text(U"\x7f\x08"), {8, 8}},
      {"enter", text(U"\n\r"), {13, 13}},
      {"Ctrl-@", text(std::u32string_view(U"\0", 1)), {0, 3}},
      {"code page 437 letters", text(U"\u00e9\u00c7\u00a3"), {0x82, 0x80, 0x9C}},
      {"no code page 437 letter", text(U"\u20ac\U0001F600x"), {'x'}},
      {"F1 F10", {F{1}, F{10}}, {0, 59, 0, 68}},
      {"Shift-F1 as kf13", {F{13}}, {0, 84}},
      {"F11 F12 unknown", {F{11}, F{12}}, {}},
      {"named keys",
       {NamedKey::home, NamedKey::up, NamedKey::page_up, NamedKey::left, NamedKey::right, NamedKey::end, NamedKey::down,
        NamedKey::page_down, NamedKey::insert, NamedKey::del, NamedKey::back_tab},
       {0, 71, 0, 72, 0, 73, 0, 75, 0, 77, 0, 79, 0, 80, 0, 81, 0, 82, 0, 83, 0, 15}},
      {"named backspace and enter", {NamedKey::backspace, NamedKey::enter}, {8, 13}},
      {"Esc alone after the delay", {U'\x1b', Delay{}}, {27}},
      {"Esc twice", {U'\x1b', U'\x1b', Delay{}}, {27, 27}},
      {"Alt+1 Alt+9 Alt+0",
       text(U"\x1b"
            "1\x1b"
            "9\x1b"
            "0"),
       {0, 59, 0, 67, 0, 68}},
      {"Shift-F1 raw", text(U"\x1b[1;2P"), {0, 84}},
      {"arrows raw", text(U"\x1b[A\x1bOB"), {0, 72, 0, 80}},
      {"F5 and Delete raw", text(U"\x1b[15~\x1b[3~"), {0, 63, 0, 83}},
      {"unknown sequence dropped", text(U"\x1b[1;5Ax"), {'x'}},
      {"overlong sequence dropped", text(U"\x1b[11111111111111111111~x"), {'x'}},
      {"Esc then a letter", text(U"\x1bx"), {27, 'x'}},
      {"Esc then a key", {U'\x1b', F{2}}, {27, 0, 60}},
      {"incomplete sequence as typed", {U'\x1b', U'[', Delay{}, U'a'}, {27, '[', 'a'}},
      {"letter inside a sequence", text(U"\x1b[1\x01"), {27, '[', '1', 1}},
  };
  for (const Case& k : cases) EXPECT_EQ(decode(k.input), k.bytes) << k.what;
}

TEST(KeyDecoder, EscWaitsForWhatFollows) {
  KeyDecoder decoder;
  decoder.character(U'\x1b');
  EXPECT_TRUE(decoder.pending());
  EXPECT_FALSE(decoder.next());
  decoder.character(U'[');
  EXPECT_TRUE(decoder.pending());
  decoder.character(U'B');
  // 'B' completes the down arrow, so both bytes are ready without waiting for the delay.
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.next(), 0);
  EXPECT_EQ(decoder.next(), scan::kDown);
  EXPECT_FALSE(decoder.next());
}

TEST(EscapeDelay, TheUsersEscdelayOrTwentyFiveMilliseconds) {
  // Whole numbers from 0 to 60000 count. Unset, empty, negative, larger or with letters behind,
  // the setting gives way to 25.
  const std::pair<const char*, int> cases[] = {{nullptr, 25},    {"", 25},      {"0", 0},   {"100", 100},
                                               {"60000", 60000}, {"60001", 25}, {"-5", 25}, {"10ms", 25}};
  for (const auto& [escdelay, ms] : cases) EXPECT_EQ(escape_delay_ms(escdelay), ms) << (escdelay ? escdelay : "unset");
}

}  // namespace
}  // namespace orvk20::platform
