#pragma once
// Digital-coded squelch (NCG): codes as their three octal digits read as decimal (023 is 23).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "codeplug/code_table.h"

namespace orvk20::codeplug {

// Columns: 1 code, 2 its data word, 3 the data word of its inverted partner.
std::span<const TableEntry> ncg_table();

// Receive words are the inverted partner's unless `rx_code_normal`; transmit words never are.
std::int16_t ncg_decode(std::uint16_t word, bool receive, bool rx_code_normal);
std::optional<std::uint16_t> ncg_encode(std::int32_t code, bool receive, bool rx_code_normal);

// Three digits with leading zeros.
std::string ncg_text(std::int32_t code);

}  // namespace orvk20::codeplug
