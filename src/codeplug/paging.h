#pragma once
// Two-tone paging (DUAL-PAGE II) and 5-tone encoder tones, in tenths of Hz.
#include <cstdint>
#include <optional>
#include <span>

#include "codeplug/code_table.h"

namespace orvk20::codeplug {

// Columns: 1 tone, 2 paging tone word, 3 5-tone period word.
std::span<const TableEntry> paging_table();

std::int16_t paging_decode(std::uint16_t word);
std::uint16_t paging_encode(std::int32_t tone);

std::int32_t five_tone_decode(std::uint16_t word);
// Nothing for a blank tone, or one that is neither a multiple of 50 Hz nor a table tone.
std::optional<std::uint16_t> five_tone_encode(std::int32_t tone);

// The paging decoder's settings for one tone, stored beside its tone word.
struct PagingDecoder {
  std::uint8_t filter_a;
  std::uint16_t filter_b;
  std::uint8_t filter_c[2];
};
// Nothing above 2840.0 Hz.
std::optional<PagingDecoder> paging_decoder_settings(std::int32_t tone);

}  // namespace orvk20::codeplug
