#pragma once
// Model numbers: the family and variant codes of the image, band limits, and descriptions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvk20::codeplug {

struct ModelCodes {
  std::int16_t family;
  std::int16_t variant;
  std::int16_t band_lower_limit;  // tenths of MHz
  std::int16_t band_upper_limit;
};

struct ModelRow {
  std::string_view model_number;
  ModelCodes codes;
};

// Family codes 4 and 5 are a blank board, on which no model number has been entered yet.
constexpr bool blank_board_family(int family) {
  return family == 4 || family == 5;
}

// The name of a family and variant as unpacking gives it; nothing for a pair not in the table.
std::optional<ModelRow> model_number_of(std::int16_t family, std::int16_t variant);

// A typed model number's codes; nothing when it is not one the technician may enter.
std::optional<ModelCodes> model_codes_of(std::string_view model_number);

// The model numbers offered for entry, in list order.
extern const std::array<std::string_view, 18> kModelSelectionList;

struct ModelText {
  std::string title, type, band, power;
};

ModelText model_description(std::string_view model_number, bool opt_dtmf_keypad);

// "LOW BAND", "VHF" or "UHF" from the model number's band digit; empty when
// it names no band (a blank board's "VXX...").
std::string_view band_label(std::string_view model_number);

}  // namespace orvk20::codeplug
