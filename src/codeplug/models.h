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

// The band that the model number's band digit (its third character) names;
// none on a blank board ("VXX...").
enum class ModelBand : std::uint8_t { none, low_band, vhf, uhf };
ModelBand band_of_model(std::string_view model_number);

// "LOW BAND", "VHF" or "UHF"; empty for no band.
std::string_view band_label(std::string_view model_number);

// The watts that the power digit (the second character) gives with the band:
// "2", "5.5", "5" or "4"; empty when the digits name no power class.
std::string_view power_watts(std::string_view model_number);

}  // namespace orvk20::codeplug
