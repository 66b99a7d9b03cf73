/*
 * Keeps the cells row after row, so column 5 of row 2 is index 165, and counts changes for whoever
 * presents them.
 */
#include "platform/video.h"

namespace orvk20::platform {

namespace {
bool inside(int column, int row) {
  return column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows;
}
}  // namespace

Cell Video::cell(int column, int row) const {
  return inside(column, row) ? cells_[row * kScreenColumns + column] : Cell{};
}

// An ignored write leaves the version alone; an accepted one moves it on, even with an equal cell.
void Video::put(int column, int row, Cell cell) {
  if (!inside(column, row)) return;
  cells_[row * kScreenColumns + column] = cell;
  ++version_;
}

void Video::set_cursor(int column, int row) {
  cursor_column_ = column;
  cursor_row_ = row;
  ++version_;
}

}  // namespace orvk20::platform
