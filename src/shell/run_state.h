#pragma once
// The program's fixed texts and transfer units, and the radio texts of the
// print headers.
#include <cstdint>
#include <string>

namespace orvk20::shell {

struct RunState {
  std::string version_text = "R02.00.00";
  std::string version_date = "15-JUL-93";
  std::string product_title = "Orvane K20+ Portable";
  std::string kit_number_text = "00000";
  std::uint16_t read_unit = 8;
  std::uint16_t program_unit = 16;
  std::string radio_serial_text;
  std::string radio_software_text;
};

inline constexpr const char* kProductName = "Orvane K20+";
inline constexpr const char* kServiceTelephone = "1-800-555-0142";

}  // namespace orvk20::shell
