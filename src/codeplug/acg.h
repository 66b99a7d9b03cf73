#pragma once
// Tone-coded squelch (ACG): tones in tenths of Hz, the radio's period words, two-character codes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/code_table.h"

namespace orvk20::codeplug {

// Columns: 1 tone, 2 transmit word, 3 receive word, 4 code (first character in the high byte).
std::span<const TableEntry> acg_table();

enum class AcgColumn { transmit = 2, receive = 3 };

std::int16_t acg_decode(std::uint16_t word, AcgColumn column);
std::optional<std::uint16_t> acg_encode(std::int32_t tone, AcgColumn column);

// "tone code" as on the screens, e.g. " 67.0 XZ"; " Blank  " for a tone not in the table.
std::string acg_text(std::int32_t tone);

struct AcgParseResult {
  int position;       // in acg_table(), 0 when not there
  std::int32_t tone;  // tenths of Hz: the entry's tone, or the number read
};

// Reads an entry typed over `shown` (the field's text before the edit) as a code or a tone.
AcgParseResult acg_parse(std::string_view text, std::string_view shown = {});

}  // namespace orvk20::codeplug
