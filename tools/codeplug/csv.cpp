/*
 * Quotes a CSV field only when it must, doubling inner quotes: a"b becomes "a""b", ab stays ab.
 */
#include "csv.h"

namespace orvk20::codeplug_tool {

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace orvk20::codeplug_tool
