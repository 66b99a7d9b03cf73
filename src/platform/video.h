#pragma once
// The PC text screen: 80 x 25 cells of a code-page-437 character and a PC
// attribute byte, the cursor and the border. Implementations decide how and
// when the buffer reaches a real screen.
#include <array>
#include <cstdint>

namespace orvk20::platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Video {
 public:
  virtual ~Video() = default;

  // 0-based column and row; out-of-range positions are ignored or read as blank.
  Cell cell(int column, int row) const;
  void put(int column, int row, Cell cell);

  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  bool cursor_shown() const { return cursor_shown_; }
  void set_cursor(int column, int row);
  void show_cursor(bool on) {
    cursor_shown_ = on;
    ++version_;
  }
  std::uint8_t border() const { return border_; }
  void set_border(std::uint8_t colour) { border_ = colour; }

  // Moves on with every change of cells or cursor, so that presenting can
  // skip a screen that has not changed.
  std::uint64_t version() const { return version_; }

  // A monochrome monitor gets the monochrome colour defaults.
  virtual bool monochrome() const = 0;
  // Makes the buffer visible; called whenever the program waits.
  virtual void present() = 0;

 private:
  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  bool cursor_shown_ = true;
  std::uint8_t border_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace orvk20::platform
