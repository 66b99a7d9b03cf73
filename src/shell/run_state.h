#pragma once
// The run-wide state that every menu reads: whether a codeplug is in memory
// and changed, and the program's fixed texts.
#include <cstdint>
#include <string>

namespace orvk20::shell {

inline constexpr std::uint8_t CP_NONE = 1;
inline constexpr std::uint8_t CP_LOADED = 2;
inline constexpr std::uint8_t CP_CHANGED = 3;

struct RunState {
  std::uint8_t codeplug_state = CP_NONE;
  std::string version_text = "R02.00.00";
  std::string version_date = "15-JUL-93";
  std::string product_title = "Orvane K20+ Portable";
  std::string kit_number_text = "00000";
  std::uint16_t read_unit = 8;
  std::uint16_t program_unit = 16;
  std::string radio_serial_text;
  std::string radio_software_text;

  bool codeplug_loaded() const { return codeplug_state != CP_NONE; }
  bool codeplug_modified() const { return codeplug_state == CP_CHANGED; }
};

inline constexpr const char* kProductName = "Orvane K20+";
inline constexpr const char* kServiceTelephone = "1-800-555-0142";

}  // namespace orvk20::shell
