/*
 * Turns a numeric result into a warning pop-up, with the number in its first line and the cause in
 * its second. The two number ranges are tested before the single numbers, and a number found in
 * neither gets the general abort text.
 */
#include "ui/error_number.h"

#include <string>

#include "ui/popwarn.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kLineMax = 40;
}  // namespace

std::string_view error_cause(std::int16_t number) {
  if (number >= 1 && number <= 12) return "Serial Bus Error";
  if (number >= 51 && number <= 59) return "Error in Radio Code Plug";
  switch (number) {
    case 15:
      return "Model Numbers Do Not Match";
    case 21:
      return "Radio Not Supported";
    case 22:
      return "Blank Board - Not Initialized";
    case 30:
      return "Serial Number Does Not Match Radio";
    case 40:
      return "Invalid EEPROM Size Code";
    case 90:
      return "Bad Frequency";
    case 91:
      return "Invalid NCG Code";
    default:
      return "Operation Was Aborted";
  }
}

void show_error_number(Ui& ui, std::int16_t number, int key_set) {
  // Zero passes this test and is shown with the default cause.
  if (number < 0) return;
  std::string line1 = "Error Number " + right_aligned(number, 3) + " Has Occurred:";
  if (line1.size() > kLineMax) line1.resize(kLineMax);
  popwarn(ui, line1, error_cause(number), "", "", kPopwarnContinue, key_set);
}

}  // namespace orvk20::ui
