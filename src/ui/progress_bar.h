#pragma once
// The 60-cell progress bar of the transfers, on rows 13 and 14 of the work area.
#include "ui/screen.h"

namespace orvk20::ui {

class ProgressBar {
 public:
  explicit ProgressBar(Screen& screen) : screen_(screen) {}

  void progress_bar_start();
  void progress_bar_update(int current, int total);

 private:
  Screen& screen_;
  int cells_ = 0;
};

}  // namespace orvk20::ui
