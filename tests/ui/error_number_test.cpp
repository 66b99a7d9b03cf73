/*
 * Checks error_cause and show_error_number. The causes are compared directly for numbers at and
 * around the points where the text changes. The pop-up is driven by scripted keys, where running
 * out of keys means that it was waiting.
 */
#include "ui/error_number.h"

#include "support/ui_fixture.h"

namespace orvk20::ui {
namespace {

class ErrorNumberPopup : public orvk20::testing::UiFixture {};

TEST(ErrorNumber, EveryNumberHasItsCause) {
  const std::pair<int, const char*> cases[] = {
      {0, "Operation Was Aborted"},
      {1, "Serial Bus Error"},
      {9, "Serial Bus Error"},
      {12, "Serial Bus Error"},
      {13, "Operation Was Aborted"},
      {15, "Model Numbers Do Not Match"},
      {21, "Radio Not Supported"},
      {22, "Blank Board - Not Initialized"},
      {30, "Serial Number Does Not Match Radio"},
      {40, "Invalid EEPROM Size Code"},
      {50, "Operation Was Aborted"},
      {51, "Error in Radio Code Plug"},
      {59, "Error in Radio Code Plug"},
      {60, "Operation Was Aborted"},
      {90, "Bad Frequency"},
      {91, "Invalid NCG Code"},
      {92, "Operation Was Aborted"},
      {100, "Operation Was Aborted"},
  };
  for (const auto& [number, cause] : cases) {
    EXPECT_EQ(error_cause(static_cast<std::int16_t>(number)), cause) << number;
  }
}

// One F2 is queued for two calls. The pop-up for 100 uses it; had -1 waited as well, it would have
// taken the key and left 100 without one.
TEST_F(ErrorNumberPopup, ThreeDigitNumbersFillTheirColumnsAndNegativeOnesShowNothing) {
  fkey(2);
  try {
    show_error_number(ui, -1, 2);
    show_error_number(ui, 100, 2);
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "waited for a key";
  }
  // The script is empty now, so waiting throws, and the exception carries the screen as it stood.
  try {
    show_error_number(ui, 100, 2);
    ADD_FAILURE() << "did not wait";
  } catch (const platform::ScriptExhausted& end) {
    EXPECT_NE(end.screen.find("Error Number 100 Has Occurred:"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvk20::ui
