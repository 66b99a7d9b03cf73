/*
 * Converts tones to and from the radio's words using one table built at compile time from kTones.
 * Paging words are proportional to the tone, while 5-tone words are periods and shrink as it
 * rises. Decoding tries the table first and computes only for words it does not hold, so a table
 * tone comes back exact. A separate list of bands supplies the decoder settings.
 */
#include "codeplug/paging.h"

#include <algorithm>
#include <array>

#include "codeplug/units.h"

namespace orvk20::codeplug {
namespace {

constexpr std::array<std::uint16_t, 82> kTones = {
    2885,  2965,  3047,  3130,  3217,  3305,  3396,  3490,  3586,  3685,  3786,  3890,  3998,  4108,
    4221,  4337,  4457,  4579,  4705,  4835,  4968,  5105,  5246,  5390,  5539,  5691,  5848,  6009,
    6174,  6345,  6519,  6699,  6883,  7073,  7268,  7468,  7674,  7885,  8102,  8325,  8555,  8790,
    9032,  9281,  9537,  9799,  10069, 10347, 10632, 10924, 11225, 11534, 11852, 12178, 12514, 12858,
    13212, 13576, 13950, 14334, 14729, 15135, 15552, 15980, 16420, 16872, 17337, 17815, 18305, 18810,
    19302, 19891, 20438, 20945, 21556, 22122, 22717, 23346, 24010, 24682, 26100, 28400,
};

constexpr std::int32_t kLowestPagingTone = 2885;
constexpr std::int32_t kHighestPagingTone = 28400;
// Above 1433.4 Hz every tone shares one 5-tone period word.
constexpr std::size_t kDistinctPeriods = 60;
constexpr std::uint16_t kSharedPeriod = 4369;
constexpr std::int32_t kFiveToneStep = 500;
constexpr std::int32_t kFiveToneConstant = 9720000;  // tenths of Hz times the period word

// 288.5 Hz gives 2885 * 65536 / 60000 = 3151 after rounding.
constexpr std::uint16_t paging_word(std::int32_t tone) {
  return static_cast<std::uint16_t>(div_round(std::int64_t{tone} * 65536, 60000));
}

constexpr std::array<TableEntry, kTones.size()> make_table() {
  std::array<TableEntry, kTones.size()> table{};
  for (std::size_t i = 0; i < kTones.size(); ++i) {
    const auto period =
        i < kDistinctPeriods ? static_cast<std::uint16_t>(div_round(kFiveToneConstant, kTones[i])) : kSharedPeriod;
    table[i] = {kTones[i], paging_word(kTones[i]), period, 0};
  }
  return table;
}

constexpr auto kPagingTable = make_table();
// Ties the count to the last tone with a period of its own; inserting a tone below it would break
// the build here.
static_assert(kPagingTable[kDistinctPeriods - 1].col[0] == 14334);

struct DecoderBand {
  std::int32_t highest_tone;
  PagingDecoder settings;
};

// Must stay in ascending order, because the first band whose limit reaches the tone is taken:
// 400.0 Hz passes 3636 and stops at 4165. The entry for 0 serves blank tones only.
constexpr std::array<DecoderBand, 12> kDecoderBands = {{
    {0, {0xFF, 0xFFFF, {0x06, 0x06}}},
    {3636, {0x7D, 0x00F1, {0x08, 0x0C}}},
    {4165, {0x6D, 0x00D3, {0x07, 0x0C}}},
    {5037, {0x5E, 0x00B5, {0x06, 0x0C}}},
    {5929, {0x4E, 0x0097, {0x05, 0x0C}}},
    {7171, {0x3E, 0x0078, {0x08, 0x06}}},
    {8673, {0x37, 0x0069, {0x07, 0x06}}},
    {9409, {0x2F, 0x005A, {0x06, 0x06}}},
    {12015, {0x27, 0x004B, {0x05, 0x06}}},
    {16646, {0x1F, 0x003C, {0x04, 0x06}}},
    {23678, {0x17, 0x002D, {0x03, 0x06}}},
    {28400, {0x0F, 0x001E, {0x02, 0x06}}},
}};

}  // namespace

std::span<const TableEntry> paging_table() {
  return kPagingTable;
}

std::int16_t paging_decode(std::uint16_t word) {
  if (const int pos = table_lookup(kPagingTable, 2, word))
    return static_cast<std::int16_t>(kPagingTable[pos - 1].col[0]);
  // Blank has to be caught before the clamp, which would turn it into 288.5 Hz. The clamp also
  // keeps the result within 16 bits: 0xFFFF computes to 59999 and becomes 28400.
  if (word == 0) return 0;
  return static_cast<std::int16_t>(
      std::clamp<std::int64_t>(div_round(std::int64_t{word} * 60000, 65536), kLowestPagingTone, kHighestPagingTone));
}

std::uint16_t paging_encode(std::int32_t tone) {
  if (const int pos = table_lookup(kPagingTable, 1, tone)) return kPagingTable[pos - 1].col[1];
  return paging_word(tone);
}

std::int32_t five_tone_decode(std::uint16_t word) {
  // Also guards the division below.
  if (word == 0) return 0;
  if (const int pos = table_lookup(kPagingTable, 3, word)) return kPagingTable[pos - 1].col[0];
  // Rounding to 50 Hz undoes the truncation in five_tone_encode: 700.0 Hz is stored as 1388, which
  // divides back to 7002 and rounds to 7000. An unprogrammed 0xFFFF gives 148 and rounds to 0,
  // blank.
  return static_cast<std::int32_t>(div_round(kFiveToneConstant / word, kFiveToneStep) * kFiveToneStep);
}

std::optional<std::uint16_t> five_tone_encode(std::int32_t tone) {
  // Zero is a multiple too, so the blank case is handled in here, ahead of the division.
  if (tone % kFiveToneStep == 0) {
    if (tone == 0) return std::nullopt;
    return static_cast<std::uint16_t>(std::min(kFiveToneConstant / tone, 32767));
  }
  if (const int pos = table_lookup(kPagingTable, 1, tone)) return kPagingTable[pos - 1].col[2];
  return std::nullopt;
}

std::optional<PagingDecoder> paging_decoder_settings(std::int32_t tone) {
  if (tone < 0) return std::nullopt;
  for (const DecoderBand& band : kDecoderBands)
    if (tone <= band.highest_tone) return band.settings;
  return std::nullopt;
}

}  // namespace orvk20::codeplug
