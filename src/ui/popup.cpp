/*
 * Shows one pop-up over the text screen and puts back what it covered. Opening copies the cells
 * under the region, the window and the cursor into members before anything is drawn, and closing
 * writes them back in the same row-by-row order. The framed form builds on the plain one and then
 * narrows the window to the inside of the frame. There is one set of saved state, so a pop-up must
 * be closed before the next one opens.
 */
#include "ui/popup.h"

#include <stdexcept>

namespace orvk20::ui {

namespace box {
constexpr std::uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr std::uint8_t kHorizontal = 196, kVertical = 179;
}  // namespace box

void PopupArea::open_region(int left, int top, int right, int bottom) {
  // The right and bottom corners are exclusive and the result is 0-based: (19, 10, 61, 19) gives
  // columns 19 to 60 and rows 10 to 18, 42 by 9 or 378 cells.
  Rect region{left, top, right - 1, bottom - 1};
  std::size_t count = static_cast<std::size_t>(region.width()) * region.height();
  // The one save area holds no more; a larger region is a programming fault.
  if (count > kPopupSaveCells || region.width() <= 0 || region.height() <= 0) {
    throw std::length_error("pop-up region exceeds the save area");
  }
  auto& video = screen_.platform().video();
  region_ = region;
  saved_window_ = screen_.current_window();
  saved_cursor_ = screen_.get_cursor();
  saved_cursor_shown_ = screen_.cursor_is_visible();
  cells_.clear();
  for (int row = region.top; row <= region.bottom; ++row) {
    for (int column = region.left; column <= region.right; ++column) {
      cells_.push_back(video.cell(column, row));
    }
  }
  open_ = true;
  screen_.set_current_window(region);
  screen_.clear_window();
}

void PopupArea::close_region() {
  if (!open_) return;
  auto& video = screen_.platform().video();
  std::size_t i = 0;
  for (int row = region_.top; row <= region_.bottom; ++row) {
    for (int column = region_.left; column <= region_.right; ++column) {
      video.put(column, row, cells_[i++]);
    }
  }
  open_ = false;
  screen_.set_current_window(saved_window_);
  screen_.set_cursor(saved_cursor_);
  screen_.cursor_visible(saved_cursor_shown_);
}

void PopupArea::pop(int left, int top, int right, int bottom) {
  open_region(left, top, right, bottom);
  const ColorRoles& colors = screen_.colors();
  screen_.color(colors.popup_color, colors.background_color);
  int w = right - left;
  int h = bottom - top;
  screen_.goto_xy(1, 1);
  std::string line(1, static_cast<char>(box::kTopLeft));
  line.append(w - 2, static_cast<char>(box::kHorizontal));
  line += static_cast<char>(box::kTopRight);
  screen_.write_text(line);
  for (int row = 2; row < h; ++row) {
    screen_.goto_xy(1, row);
    screen_.write_text(std::string(1, static_cast<char>(box::kVertical)));
    screen_.goto_xy(w, row);
    screen_.write_text(std::string(1, static_cast<char>(box::kVertical)));
  }
  screen_.goto_xy(1, h);
  line.assign(1, static_cast<char>(box::kBottomLeft));
  line.append(w - 2, static_cast<char>(box::kHorizontal));
  screen_.write_text(line);
  // write_text would move on from the window's last cell and scroll the frame up, so the last
  // corner is put directly.
  screen_.write_corner(box::kBottomRight);
  // dwindow takes 1-based corners, so adding 2 to the 0-based left and top steps one cell inside
  // the frame.
  screen_.dwindow(left + 2, top + 2, right - 1, bottom - 1);
  screen_.clear_window();
}

}  // namespace orvk20::ui
