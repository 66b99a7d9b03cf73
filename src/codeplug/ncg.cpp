/*
 * Converts digital squelch codes to the radio's words and back through a table built at compile
 * time. Each entry holds a code, its own word and its partner's word; word_column picks between
 * the two words for both ncg_decode and ncg_encode, so the two must be called with the same flags
 * to agree. Codes missing from the table are never computed.
 */
#include "codeplug/ncg.h"

#include <array>
#include <cstdio>

namespace orvk20::codeplug {
namespace {

// Codes are octal digits written as a decimal number, so 23 stands for octal 023.
struct CodePair {
  std::uint16_t code, partner;
};

constexpr std::array<CodePair, 84> kCodes = {{
    {23, 47},   {25, 244},  {26, 464},  {31, 627},  {32, 51},   {43, 445},  {47, 23},   {51, 32},   {54, 413},
    {65, 271},  {71, 306},  {72, 245},  {73, 506},  {74, 174},  {114, 712}, {115, 152}, {116, 754}, {125, 365},
    {131, 364}, {132, 546}, {134, 223}, {143, 412}, {152, 115}, {155, 731}, {156, 265}, {162, 503}, {165, 251},
    {172, 36},  {174, 74},  {205, 263}, {223, 134}, {226, 411}, {243, 351}, {244, 25},  {245, 72},  {251, 165},
    {261, 732}, {263, 205}, {265, 156}, {271, 65},  {306, 71},  {311, 664}, {315, 423}, {331, 465}, {343, 532},
    {346, 612}, {351, 243}, {364, 131}, {365, 125}, {371, 734}, {411, 226}, {412, 143}, {413, 54},  {423, 315},
    {431, 723}, {432, 516}, {445, 43},  {464, 26},  {465, 331}, {466, 662}, {503, 162}, {506, 73},  {516, 432},
    {532, 343}, {546, 132}, {565, 703}, {606, 631}, {612, 346}, {624, 632}, {627, 31},  {631, 606}, {632, 624},
    {645, 325}, {654, 743}, {662, 466}, {664, 311}, {703, 565}, {712, 114}, {723, 431}, {731, 155}, {732, 261},
    {734, 371}, {743, 654}, {754, 116},
}};

// The 12 data bits of the Golay code word, leading bits 100, in the top of the word.
constexpr std::uint16_t data_word(std::uint16_t code) {
  const int octal = code / 100 * 64 + code / 10 % 10 * 8 + code % 10;
  return static_cast<std::uint16_t>((0x800 + octal) << 4);
}

constexpr std::array<TableEntry, kCodes.size()> make_table() {
  std::array<TableEntry, kCodes.size()> table{};
  for (std::size_t i = 0; i < kCodes.size(); ++i)
    table[i] = {kCodes[i].code, data_word(kCodes[i].code), data_word(kCodes[i].partner), 0};
  return table;
}

constexpr auto kNcgTable = make_table();
static_assert(kNcgTable[0].col[1] == 0x8130 && kNcgTable[0].col[2] == 0x8270);

// Only a receive word with rx_code_normal false uses the partner; transmit ignores the flag.
int word_column(bool receive, bool rx_code_normal) {
  return receive && !rx_code_normal ? 3 : 2;
}

}  // namespace

std::span<const TableEntry> ncg_table() {
  return kNcgTable;
}

// The flag changes the answer: receive word 0x8130 is code 23 when normal, otherwise 47, whose
// partner is 23. An unknown word gives 0.
std::int16_t ncg_decode(std::uint16_t word, bool receive, bool rx_code_normal) {
  const int pos = table_lookup(kNcgTable, word_column(receive, rx_code_normal), word);
  return pos == 0 ? 0 : static_cast<std::int16_t>(kNcgTable[pos - 1].col[0]);
}

std::optional<std::uint16_t> ncg_encode(std::int32_t code, bool receive, bool rx_code_normal) {
  const int pos = table_lookup(kNcgTable, 1, code);
  if (pos == 0) return std::nullopt;
  return kNcgTable[pos - 1].col[word_column(receive, rx_code_normal) - 1];
}

std::string ncg_text(std::int32_t code) {
  char buf[16];
  // Restores the leading zero: 23 is shown as "023".
  std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(code));
  return buf;
}

}  // namespace orvk20::codeplug
