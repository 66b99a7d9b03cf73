/*
 * Turns characters and named keys into a queue of DOS console bytes, which next() empties from the
 * front. An ESC opens a sequence that is held back until a later character completes it, shows it
 * to be ordinary typing, or the caller reports that the delay has passed. Named and function keys
 * first release a held sequence, so that bytes leave in the order they were typed.
 */
#include "platform/terminal_keys.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace orvk20::platform {

namespace {

constexpr char kEsc = 27;
// Counts the ESC and the introducer; parameter characters are no longer stored once this length is
// reached.
constexpr std::size_t kLongestSequence = 16;

// Sequences of the common terminals, for keys the terminal description does
// not name (Shift-F1 as ESC [ 1 ; 2 P above all).
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 36> kSequences{{
    {"[A", scan::kUp},       {"[B", scan::kDown},     {"[C", scan::kRight},    {"[D", scan::kLeft},
    {"[H", scan::kHome},     {"[F", scan::kEnd},      {"OA", scan::kUp},       {"OB", scan::kDown},
    {"OC", scan::kRight},    {"OD", scan::kLeft},     {"OH", scan::kHome},     {"OF", scan::kEnd},
    {"[Z", scan::kShiftTab}, {"[1~", scan::kHome},    {"[2~", scan::kInsert},  {"[3~", scan::kDelete},
    {"[4~", scan::kEnd},     {"[5~", scan::kPgUp},    {"[6~", scan::kPgDn},    {"[7~", scan::kHome},
    {"[8~", scan::kEnd},     {"OP", scan::kF1},       {"OQ", scan::kF1 + 1},   {"OR", scan::kF1 + 2},
    {"OS", scan::kF1 + 3},   {"[11~", scan::kF1},     {"[12~", scan::kF1 + 1}, {"[13~", scan::kF1 + 2},
    {"[14~", scan::kF1 + 3}, {"[15~", scan::kF1 + 4}, {"[17~", scan::kF1 + 5}, {"[18~", scan::kF1 + 6},
    {"[19~", scan::kF1 + 7}, {"[20~", scan::kF1 + 8}, {"[21~", scan::kF10},    {"[1;2P", scan::kShiftF1},
}};

// Searches only the upper half of the code page, because plain() passes characters below 0x80
// through itself.
std::optional<std::uint8_t> cp437_of(char32_t ch) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (cp437_to_unicode(static_cast<std::uint8_t>(byte)) == ch) {
      return static_cast<std::uint8_t>(byte);
    }
  }
  return std::nullopt;
}

constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kLongestEscapeDelayMs = 60000;
}  // namespace

int escape_delay_ms(const char* escdelay) {
  if (!escdelay || !*escdelay) return kDefaultEscapeDelayMs;
  const std::string_view text(escdelay);
  int ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // The whole text must be a number in range: "50" gives 50, while "50ms", "-1" and "60001" give
  // the default.
  if (error != std::errc() || end != text.data() + text.size() || ms < 0 || ms > kLongestEscapeDelayMs)
    return kDefaultEscapeDelayMs;
  return ms;
}

// The two bytes are pushed together, since the reader takes the byte after a 0 as the scan code.
void KeyDecoder::scan_code(std::uint8_t code) {
  bytes_.push_back(0);
  bytes_.push_back(code);
}

void KeyDecoder::plain(char32_t ch) {
  switch (ch) {
    case 0:  // Ctrl-@ arrives on the PC as an extended key
      scan_code(3);
      return;
    // Terminals differ in whether Backspace sends 8 or 127; the program sees 8 for both.
    case 8:
    case 127:
      bytes_.push_back(8);
      return;
    case 10:
    case 13:
      bytes_.push_back(13);
      return;
    default:
      break;
  }
  if (ch < 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(ch));
  } else if (std::optional<std::uint8_t> byte = cp437_of(ch)) {
    bytes_.push_back(*byte);
  }
}

// What was not a key sequence after all arrives as typed.
void KeyDecoder::flush_sequence() {
  // The sequence is emptied here as well, so pending() turns false and character() can be called
  // again from its start.
  std::string typed = std::exchange(sequence_, {});
  for (char c : typed) bytes_.push_back(static_cast<std::uint8_t>(c));
}

// An unknown complete sequence (a modified arrow, say) is dropped, so that it
// never types into a field.
void KeyDecoder::finish_sequence() {
  // The table leaves out the leading ESC, so it is cut off before comparing. The caller must have
  // a non-empty sequence, or substr(1) throws.
  std::string_view body = std::string_view(sequence_).substr(1);
  for (const auto& [text, code] : kSequences) {
    if (text == body) scan_code(code);
  }
  sequence_.clear();
}

// The length of the held sequence is the state: 0 is plain typing, 1 is ESC alone, 2 or more is
// ESC with its introducer. For ESC [ 1 ; 2 P, the characters 1 ; 2 are collected as parameters and
// P ends the sequence, which the table turns into Shift-F1.
void KeyDecoder::character(char32_t ch) {
  if (sequence_.empty()) {
    if (ch == kEsc) {
      sequence_ = kEsc;
    } else {
      plain(ch);
    }
    return;
  }
  if (sequence_.size() == 1) {
    if (ch >= '0' && ch <= '9') {  // Alt+1 .. Alt+0 stand for F1 .. F10
      sequence_.clear();
      // ESC 3 gives kF1 + 2, which is F3; 0 comes before 1 in character order and needs its own
      // case.
      scan_code(static_cast<std::uint8_t>(ch == '0' ? scan::kF10 : scan::kF1 + (ch - '1')));
    } else if (ch == '[' || ch == 'O') {
      sequence_ += static_cast<char>(ch);
    } else {
      flush_sequence();
      // The sequence is now empty, so this call goes no deeper. A second ESC releases the first
      // and opens a new sequence.
      character(ch);
    }
    return;
  }
  // After ESC O exactly one more character ends the sequence, while ESC [ may have parameters
  // before its final one.
  bool introducer_only = sequence_.size() == 2;
  if (sequence_[1] == '[' && ch >= 0x20 && ch <= 0x3F) {
    // Parameters; beyond the longest known sequence it can only be dropped.
    if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(ch);
  } else if (ch >= 0x40 && ch <= 0x7E && (sequence_[1] == '[' || introducer_only)) {
    sequence_ += static_cast<char>(ch);
    finish_sequence();
  } else {
    // The character cannot belong to the sequence: ESC O 5 comes out as ESC, O and 5.
    flush_sequence();
    character(ch);
  }
}

void KeyDecoder::named_key(NamedKey key) {
  flush_sequence();
  switch (key) {
    case NamedKey::home:
      return scan_code(scan::kHome);
    case NamedKey::up:
      return scan_code(scan::kUp);
    case NamedKey::page_up:
      return scan_code(scan::kPgUp);
    case NamedKey::left:
      return scan_code(scan::kLeft);
    case NamedKey::right:
      return scan_code(scan::kRight);
    case NamedKey::end:
      return scan_code(scan::kEnd);
    case NamedKey::down:
      return scan_code(scan::kDown);
    case NamedKey::page_down:
      return scan_code(scan::kPgDn);
    case NamedKey::insert:
      return scan_code(scan::kInsert);
    case NamedKey::del:
      return scan_code(scan::kDelete);
    case NamedKey::back_tab:
      return scan_code(scan::kShiftTab);
    case NamedKey::backspace:
      return bytes_.push_back(8);
    case NamedKey::enter:
      return bytes_.push_back(13);
  }
}

// F11, F12 and numbers outside 1 to 22 add no key, though a held sequence is still released.
void KeyDecoder::function_key(int number) {
  flush_sequence();
  // F13..F22 are Shift-F1..Shift-F10, scan codes 84..93.
  if (number >= 1 && number <= 10) scan_code(static_cast<std::uint8_t>(scan::kF1 + number - 1));
  if (number >= 13 && number <= 22) {
    // F13 gives kShiftF1 and F22 gives kShiftF1 + 9.
    scan_code(static_cast<std::uint8_t>(scan::kShiftF1 + number - 13));
  }
}

void KeyDecoder::escape_delay_passed() {
  flush_sequence();
}

// An extended key takes two calls: first 0, then its scan code.
std::optional<std::uint8_t> KeyDecoder::next() {
  if (bytes_.empty()) return std::nullopt;
  std::uint8_t byte = bytes_.front();
  bytes_.pop_front();
  return byte;
}

}  // namespace orvk20::platform
