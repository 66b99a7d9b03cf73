/*
 * Converts squelch tones between tenths of Hz, the radio's period words and the text on the
 * screens. Each conversion searches kAcgTable first; for words and tones missing there, acg_decode
 * and acg_encode divide a constant by the value, while acg_text shows a blank. acg_parse tries the
 * entry as a two-character code before reading it as a number.
 */
#include "codeplug/acg.h"

#include <algorithm>
#include <array>

#include "codeplug/text.h"
#include "codeplug/units.h"

namespace orvk20::codeplug {
namespace {

// The casts to unsigned char keep a character above 0x7F from spreading its sign into the high
// byte.
constexpr std::uint16_t code(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second));
}

// The words are not all plain quotients: 2430000 / 2035 is about 1194, yet 203.5 Hz transmits as
// 1188. Dividing back from 1188 would give about 204.5 Hz, so the table has to be searched before
// the division.
constexpr std::array<TableEntry, 37> kAcgTable = {{
    {670, 3627, 7254, code('X', 'Z')},  {693, 3506, 7013, code('W', 'Z')},  {719, 3380, 6759, code('X', 'A')},
    {744, 3266, 6532, code('W', 'A')},  {770, 3156, 6312, code('X', 'B')},  {797, 3049, 6098, code('W', 'B')},
    {825, 2945, 5891, code('Y', 'Z')},  {854, 2845, 5691, code('Y', 'A')},  {885, 2746, 5492, code('Y', 'B')},
    {915, 2656, 5311, code('Z', 'Z')},  {948, 2563, 5127, code('Z', 'A')},  {974, 2495, 4990, code('Z', 'B')},
    {1000, 2430, 4860, code('1', 'Z')}, {1035, 2348, 4696, code('1', 'A')}, {1072, 2267, 4534, code('1', 'B')},
    {1109, 2191, 4382, code('2', 'Z')}, {1148, 2117, 4233, code('2', 'A')}, {1188, 2045, 4091, code('2', 'B')},
    {1230, 1976, 3951, code('3', 'Z')}, {1273, 1909, 3818, code('3', 'A')}, {1318, 1844, 3687, code('3', 'B')},
    {1365, 1780, 3560, code('4', 'Z')}, {1413, 1720, 3439, code('4', 'A')}, {1462, 1662, 3324, code('4', 'B')},
    {1514, 1605, 3210, code('5', 'Z')}, {1567, 1551, 3101, code('5', 'A')}, {1622, 1498, 2996, code('5', 'B')},
    {1679, 1447, 2895, code('6', 'Z')}, {1738, 1398, 2796, code('6', 'A')}, {1799, 1351, 2702, code('6', 'B')},
    {1862, 1305, 2610, code('7', 'Z')}, {1928, 1260, 2521, code('7', 'A')}, {2035, 1188, 2388, code('M', '1')},
    {2065, 1177, 2354, code('8', 'Z')}, {2107, 1153, 2307, code('M', '2')}, {2181, 1114, 2228, code('M', '3')},
    {2257, 1077, 2153, code('M', '4')},
}};

constexpr std::int16_t kLowestTone = 670;
constexpr std::int16_t kHighestTone = 2257;

// Tenths of Hz times the period word, for the words the table does not hold.
constexpr std::int64_t period_constant(AcgColumn column) {
  return column == AcgColumn::transmit ? 2430000 : 4860000;
}

char at(std::string_view s, std::size_t i) {
  return i < s.size() ? s[i] : ' ';
}

// Where the code sits: a display such as "192.8 7A" with only the code typed over reads
// characters 7 and 8, anything else characters 1 and 2.
std::size_t code_start(std::string_view text, std::string_view shown) {
  // Typing 77.0 over " 67.0 XZ" changes the second character, so the old code XZ is ignored and
  // the tone is read.
  for (std::size_t i = 0; i < 6; ++i)
    if (at(text, i) != ' ' && at(text, i) != at(shown, i)) return 0;
  return 6;
}

// Collects up to four digits, the last being tenths. A point sets the count to 3, leaving room for
// one more digit: "67.0" gives 670. With fewer than four digits the value is whole Hz, so "67"
// also gives 670, while "1000" means 100.0 Hz.
std::int32_t read_tone(std::string_view text) {
  std::int32_t value = 0;
  int count = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 8) && count < 4; ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (value != 0) break;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      ++count;
    } else if (c == '.') {
      count = 3;
    } else {
      break;
    }
  }
  return count < 4 ? value * 10 : value;
}

}  // namespace

std::span<const TableEntry> acg_table() {
  return kAcgTable;
}

std::int16_t acg_decode(std::uint16_t word, AcgColumn column) {
  if (const int pos = table_lookup(kAcgTable, static_cast<int>(column), word))
    return static_cast<std::int16_t>(kAcgTable[pos - 1].col[0]);
  // Both words mean no tone; the test also keeps zero out of the division.
  if (word == 0 || word == 0xFFFF) return 0;
  // Clamped while still 64 bits wide: word 1 would give 2430000, which does not fit the 16-bit
  // result.
  return static_cast<std::int16_t>(
      std::clamp<std::int64_t>(div_round(period_constant(column), word), kLowestTone, kHighestTone));
}

std::optional<std::uint16_t> acg_encode(std::int32_t tone, AcgColumn column) {
  if (const int pos = table_lookup(kAcgTable, 1, tone)) return kAcgTable[pos - 1].col[static_cast<int>(column) - 1];
  if (tone == 0) return std::nullopt;
  return static_cast<std::uint16_t>(div_round(period_constant(column), tone));
}

std::string acg_text(std::int32_t tone) {
  const int pos = table_lookup(kAcgTable, 1, tone);
  if (pos == 0) return " Blank  ";
  const std::uint16_t key = kAcgTable[pos - 1].col[3];
  return tenths_text(tone, 5, ' ') + ' ' + static_cast<char>(key >> 8) + static_cast<char>(key);
}

AcgParseResult acg_parse(std::string_view text, std::string_view shown) {
  const std::size_t start = code_start(text, shown);
  const std::uint16_t key = code(upcase(at(text, start)), upcase(at(text, start + 1)));
  // Each code contains a letter, so the first two digits of a typed tone cannot match one.
  if (const int pos = table_lookup(kAcgTable, 4, key)) return {pos, kAcgTable[pos - 1].col[0]};
  const std::int32_t tone = read_tone(text);
  return {table_lookup(kAcgTable, 1, tone), tone};
}

}  // namespace orvk20::codeplug
