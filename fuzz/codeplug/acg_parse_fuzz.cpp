// Any typed text over any shown text: the result is a table position or none, and a position
// always names the tone returned.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "codeplug/acg.h"
#include "codeplug/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvk20::codeplug;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string_view text = input.substr(0, split);
  const std::string_view shown = split == input.npos ? std::string_view() : input.substr(split + 1);
  const AcgParseResult r = acg_parse(text, shown);
  const auto table = acg_table();
  if (r.position < 0 || r.position > static_cast<int>(table.size())) std::abort();
  if (r.position > 0 && table[r.position - 1].col[0] != r.tone) std::abort();
  if (acg_text(r.tone).size() != 8 || tenths_text(r.tone, 6, ' ').size() != 6) std::abort();
  return 0;
}
