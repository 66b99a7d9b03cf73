/*
 * Holds the version, date, title and kit texts that page headers, the help and --version draw on,
 * plus product name and telephone number.
 */
#pragma once
// The program's fixed texts.
#include <string>

namespace orvk20::shell {

struct RunState {
  std::string version_text = "R02.00.00";
  std::string version_date = "15-JUL-93";
  std::string product_title = "Orvane K20+ Portable";
  std::string kit_number_text = "00000";
};

inline constexpr const char* kProductName = "Orvane K20+";
inline constexpr const char* kServiceTelephone = "1-800-555-0142";

}  // namespace orvk20::shell
