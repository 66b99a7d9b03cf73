/*
 * Translates between a codeplug's family and variant codes and the model number, and derives
 * descriptive texts from single characters of that number. Both directions search kUnpackNames,
 * but model_codes_of tries the entry names of family 1 first, so the two aren't exact inverses.
 * The texts use the second character for power, the third for band and the fourth for type,
 * without looking the number up in the model tables, so a number that isn't listed there can still
 * get a description.
 */
#include "codeplug/models.h"

namespace orvk20::codeplug {
namespace {

constexpr ModelCodes code(std::int16_t family, std::int16_t variant, std::int16_t lower, std::int16_t upper) {
  return {family, variant, lower, upper};
}

constexpr std::int16_t kLowLo = 300, kLowHi = 500;
constexpr std::int16_t kVhfLo = 1360, kVhfHi = 1740;
constexpr std::int16_t kUhfLo = 4030, kUhfHi = 5120;

// Each pair of family and variant occurs once, so model_number_of has one possible answer. The
// array size has to grow with the rows; a count set too high leaves rows with an empty name and
// zero codes.
constexpr std::array<ModelRow, 20> kUnpackNames = {{
    {"V33RZA7120_Z", code(0, 0, kVhfLo, kVhfHi)}, {"V43RZA7120_Z", code(0, 1, kVhfLo, kVhfHi)},
    {"V34RZA7120_Z", code(0, 2, kUhfLo, kUhfHi)}, {"V44RZA7120_Z", code(0, 3, kUhfLo, kUhfHi)},
    {"V33WEF7110_Z", code(0, 4, kVhfLo, kVhfHi)}, {"V43WEF7110_Z", code(0, 5, kVhfLo, kVhfHi)},
    {"V34WEF7110_Z", code(0, 6, kUhfLo, kUhfHi)}, {"V44WEF7110_Z", code(0, 7, kUhfLo, kUhfHi)},
    {"V41RZA7110_Z", code(1, 0, kLowLo, kLowHi)}, {"V41WEF7120_Z", code(1, 1, kLowLo, kLowHi)},
    {"VXXRZA7120_Z", code(5, 0, 0, 0)},           {"VXXWEF7110_Z", code(5, 1, 0, 0)},
    {"V33RVA7120_Z", code(6, 0, kVhfLo, kVhfHi)}, {"V33RVA7126_Z", code(6, 1, kVhfLo, kVhfHi)},
    {"V43RVA7120_Z", code(6, 2, kVhfLo, kVhfHi)}, {"V43RVA7126_Z", code(6, 3, kVhfLo, kVhfHi)},
    {"V34RVA7120_Z", code(6, 4, kUhfLo, kUhfHi)}, {"V34RVA7126_Z", code(6, 5, kUhfLo, kUhfHi)},
    {"V44RVA7120_Z", code(6, 6, kUhfLo, kUhfHi)}, {"V44RVA7126_Z", code(6, 7, kUhfLo, kUhfHi)},
}};

// Entering a model number names family 1 differently from unpacking; the blank board cannot
// be entered.
constexpr std::array<ModelRow, 2> kEntryNamesOfFamily1 = {{
    {"V41RZA7120_Z", code(1, 0, kLowLo, kLowHi)},
    {"V41WEF7110_Z", code(1, 1, kLowLo, kLowHi)},
}};
constexpr int kFamilyLowBand = 1;

char char_at(std::string_view s, std::size_t position) {
  // Positions count from 1, so 0 must not be passed. Past the end a blank stands in, which matches
  // no band, power or type.
  return position <= s.size() ? s[position - 1] : ' ';
}

// What the band digit (the third character) names; power class 4 gives each band its own watts.
struct BandDigit {
  char digit;
  ModelBand band;
  std::string_view label, description, class4_watts;
};
constexpr std::array<BandDigit, 3> kBandDigits = {{
    {'1', ModelBand::low_band, "LOW BAND", "Lowband", "5.5"},
    {'3', ModelBand::vhf, "VHF", "VHF", "5"},
    {'4', ModelBand::uhf, "UHF", "UHF", "4"},
}};

const BandDigit* band_digit(std::string_view model_number) {
  for (const BandDigit& row : kBandDigits)
    if (row.digit == char_at(model_number, 3)) return &row;
  // No row has the digit, as with the second X of VXXRZA7120_Z; callers have to test for null.
  return nullptr;
}

}  // namespace

const std::array<std::string_view, 18> kModelSelectionList = {
    "V33RZA7120_Z", "V34RZA7120_Z", "V43RZA7120_Z", "V44RZA7120_Z", "V41RZA7120_Z", "V33WEF7110_Z",
    "V34WEF7110_Z", "V43WEF7110_Z", "V44WEF7110_Z", "V41WEF7110_Z", "V33RVA7210_Z", "V33RVA7216_Z",
    "V43RVA7210_Z", "V43RVA7216_Z", "V34RVA7210_Z", "V34RVA7216_Z", "V44RVA7210_Z", "V44RVA7216_Z",
};

std::optional<ModelRow> model_number_of(std::int16_t family, std::int16_t variant) {
  for (const ModelRow& row : kUnpackNames)
    if (row.codes.family == family && row.codes.variant == variant) return row;
  return std::nullopt;
}

std::optional<ModelCodes> model_codes_of(std::string_view model_number) {
  for (const ModelRow& row : kEntryNamesOfFamily1)
    if (row.model_number == model_number) return row.codes;
  // Family 1 is skipped so that its unpacking names aren't accepted: V41RZA7120_Z gives codes 1
  // and 0, which model_number_of turns into V41RZA7110_Z, and entering that one gives nullopt.
  for (const ModelRow& row : kUnpackNames)
    if (row.codes.family != kFamilyLowBand && !blank_board_family(row.codes.family) && row.model_number == model_number)
      return row.codes;
  return std::nullopt;
}

ModelText model_description(std::string_view model_number, bool opt_dtmf_keypad) {
  ModelText text{"Orvane K20+ Portable", "", "", ""};
  // An empty or all-blank number returns with the product title alone, before the keypad text
  // could be added.
  if (model_number.find_first_not_of(' ') == std::string_view::npos) return text;
  const char type = char_at(model_number, 4);
  if (type == 'R') text.type = "Conventional";
  if (type == 'W') text.type = "Talk Back Pager";
  if (opt_dtmf_keypad) text.type += ", DTMF Keypad";
  if (const BandDigit* band = band_digit(model_number)) text.band = band->description;
  if (const std::string_view watts = power_watts(model_number); !watts.empty()) text.power = std::string(watts) + " W";
  return text;
}

ModelBand band_of_model(std::string_view model_number) {
  const BandDigit* band = band_digit(model_number);
  return band ? band->band : ModelBand::none;
}

std::string_view band_label(std::string_view model_number) {
  const BandDigit* band = band_digit(model_number);
  return band ? band->label : std::string_view();
}

std::string_view power_watts(std::string_view model_number) {
  const char power = char_at(model_number, 2);
  // Class 3 is 2 W whatever the band, even an unknown one. Class 4 needs the band: V41 gives 5.5,
  // V43 gives 5 and V44 gives 4; anything else gives an empty text.
  if (power == '3') return "2";
  const BandDigit* band = band_digit(model_number);
  return power == '4' && band ? band->class4_watts : std::string_view();
}

}  // namespace orvk20::codeplug
