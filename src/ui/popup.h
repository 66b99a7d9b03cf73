#pragma once
// The single pop-up save area: the cells under the open pop-up, with the
// window and cursor that were current when it opened.
#include <vector>

#include "platform/video.h"
#include "ui/screen.h"

namespace orvk20::ui {

inline constexpr std::size_t kPopupSaveCells = 1200;

class PopupArea {
 public:
  explicit PopupArea(Screen& screen) : screen_(screen) {}

  // Saves columns left+1..right and rows top+1..bottom, makes them the
  // current window and clears it.
  void open_region(int left, int top, int right, int bottom);
  void close_region();
  // open_region with a single-line frame; the inside becomes the window.
  void pop(int left, int top, int right, int bottom);

  bool is_open() const { return open_; }

 private:
  Screen& screen_;
  Rect region_;
  Rect saved_window_;
  CursorPos saved_cursor_;
  bool saved_cursor_shown_ = false;
  std::vector<platform::Cell> cells_;
  bool open_ = false;
};

}  // namespace orvk20::ui
