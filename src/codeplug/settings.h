#pragma once
// Settings of this implementation that the codeplug format leaves open.
#include <array>
#include <string_view>

namespace orvk20::codeplug {

// Serial-number prefixes of the radio family: low band, VHF and UHF, and the third series.
inline constexpr std::array<std::string_view, 3> kSerialPrefixes = {"272", "273", "274"};

// Written into every packed image; exactly 19 printable characters.
inline constexpr std::string_view kMakerNotice = "(C) KAVENTRA 1993  ";
static_assert(kMakerNotice.size() == 19);

}  // namespace orvk20::codeplug
