/*
 * Holds the version, title and kit number texts that the title page, help and printouts draw on,
 * together with fixed product constants.
 */
#pragma once
// The program's fixed texts.
#include <string>

#include "version/version.h"

namespace orvk20::shell {

struct RunState {
  std::string version_text{version::kVersionText};
  std::string version_date{version::kVersionDate};
  std::string product_title = "Orvane K20+ Portable";
  std::string kit_number_text = "00000";
};

inline constexpr const char* kProductName = "Orvane K20+";
inline constexpr const char* kServiceTelephone = "1-800-555-0142";

}  // namespace orvk20::shell
