/*
 * Gives the screen's colour roles their numbers in the 16-colour PC text palette, one byte per
 * role. A default-built ColorRoles is already the colour set, while the monochrome set is filled
 * by position.
 */
#pragma once
// The eight configurable colour roles and their two default sets.
#include <cstdint>

namespace orvk20::ui {

namespace pc_color {
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kLtGray = 7;
inline constexpr std::uint8_t kLtCyan = 11;
inline constexpr std::uint8_t kLtRed = 12;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;
}  // namespace pc_color

struct ColorRoles {
  std::uint8_t status_color = pc_color::kWhite;
  std::uint8_t outline_color = pc_color::kLtRed;
  std::uint8_t text_color = pc_color::kYellow;
  std::uint8_t title_color = pc_color::kLtCyan;
  std::uint8_t message_color = pc_color::kWhite;
  std::uint8_t highlight_color = pc_color::kWhite;
  std::uint8_t popup_color = pc_color::kWhite;
  std::uint8_t background_color = pc_color::kBlue;
  friend bool operator==(const ColorRoles&, const ColorRoles&) = default;
};

inline constexpr ColorRoles kColorDefaults{};
// The values follow the member order of ColorRoles, so reordering the members would shift colours
// without a compile error: the third value, kLtGray, is text_color and the last, kBlack, is
// background_color.
inline constexpr ColorRoles kMonochromeDefaults{pc_color::kLtGray, pc_color::kLtRed, pc_color::kLtGray,
                                                pc_color::kWhite,  pc_color::kWhite, pc_color::kWhite,
                                                pc_color::kWhite,  pc_color::kBlack};

}  // namespace orvk20::ui
