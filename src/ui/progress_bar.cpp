/*
 * Draws a horizontal scale and fills it from the left as a transfer advances; the start call
 * resets the filled count, and each update draws from that count to the new mark.
 */
#include "ui/progress_bar.h"

#include <array>
#include <string>

namespace orvk20::ui {

namespace {
constexpr int kCells = 60;
constexpr int kLeft = 9;
constexpr int kLabelRow = 13;
constexpr int kBarRow = 14;
constexpr char kLine = static_cast<char>(0xC4);
constexpr char kTick = static_cast<char>(0xB3);
constexpr char kShade = static_cast<char>(0xB1);
constexpr int kSteps = 10;
constexpr int kStepMs = 20;

struct Label {
  int column;
  const char* text;
};
constexpr std::array<Label, 5> kLabels = {{{9, "0%"}, {23, "25%"}, {38, "50%"}, {53, "75%"}, {68, "100%"}}};
constexpr std::array<int, 5> kTicks = {9, 24, 39, 54, 69};
}  // namespace

void ProgressBar::progress_bar_start() {
  cells_ = 0;
  screen_.goto_xy(kLeft, kBarRow);
  screen_.write_text(std::string(kCells, kLine));
  for (const Label& label : kLabels) {
    screen_.goto_xy(label.column, kLabelRow);
    screen_.write_text(label.text);
  }
  for (const int column : kTicks) {
    screen_.goto_xy(column, kBarRow);
    screen_.write_text(std::string(1, kTick));
  }
}

void ProgressBar::progress_bar_update(int current, int total) {
  // The nested calls pass a total of 10, so they take the path below and do not recurse again; the
  // filling lasts about 200 ms.
  if (total <= 1) {
    // A one-block transfer still shows the bar filling.
    for (int k = 1; k <= kSteps; ++k) {
      progress_bar_update(k, kSteps);
      screen_.delay(kStepMs);
    }
    return;
  }
  const int target = kCells * current / total;
  // Both ends are included: 5 of 8 gives target 37, and a full bar reaches offset 60, column 69,
  // where the last tick stands.
  for (int k = cells_; k <= target; ++k) {
    screen_.goto_xy(kLeft + k, kBarRow);
    screen_.write_text(std::string(1, kShade));
  }
  cells_ = target;
}

}  // namespace orvk20::ui
