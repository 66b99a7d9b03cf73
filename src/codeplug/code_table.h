#pragma once
// The shape shared by the ACG, NCG and paging tone tables: entries of four words, numbered from 1.
#include <array>
#include <cstdint>
#include <span>

namespace orvk20::codeplug {

struct TableEntry {
  std::array<std::uint16_t, 4> col;  // columns 1-4 are col[0]..col[3]
};

// Position (from 1) of the first entry whose word in `column` (1-4) equals `value`; 0 if none.
constexpr int table_lookup(std::span<const TableEntry> table, int column, std::int32_t value) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].col[column - 1] == value) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace orvk20::codeplug
