#pragma once
// The numbered prompt messages (message area) and status messages (status
// area). Numbers outside the tables give two empty lines.
#include <string_view>

namespace orvk20::ui {

struct TextPair {
  std::string_view line1;
  std::string_view line2;
};

inline constexpr int kPromptCount = 65;
inline constexpr int kStatusCount = 70;

TextPair prompt_message(int number);
TextPair status_message(int number);

}  // namespace orvk20::ui
