#pragma once
// The release and the screens' version: the title page, the printouts' header and each program's
// --version line show them.
#include <string>
#include <string_view>

namespace orvk20::version {

inline constexpr std::string_view kVersionText = "R02.00.00";
inline constexpr std::string_view kVersionDate = "15-JUL-93";

// "orvk20 1.0.0 (screens R02.00.00 of 15-JUL-93)": the screens' version is the one the title
// page shows. ORVK20_VERSION comes with the orvk20_version target.
inline std::string version_line(std::string_view program) {
  return std::string(program) + " " + ORVK20_VERSION + " (screens " + std::string(kVersionText) + " of " +
         std::string(kVersionDate) + ")";
}

}  // namespace orvk20::version
