#pragma once
// The video buffer shown on the terminal through the terminal library, in the
// colours and characters the terminal has.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal_style.h"
#include "platform/video.h"

namespace orvk20::platform {

class TerminalVideo final : public Video {
 public:
  // After the terminal library has started.
  void start();

  bool monochrome() const override { return depth_ == ColourDepth::none; }
  ColourDepth depth() const { return depth_; }

  // What put_cell sends for the character, as bytes.
  std::string glyph_bytes(std::uint8_t byte) const;

  void present() override;

  void resized() {
    clear_ = true;
    present();
  }
  bool too_small() const { return too_small_; }
  void stop() { active_ = false; }

 private:
  struct Glyph {
    wchar_t ch = L' ';
    bool line_drawing = false;  // in the terminal's alternate character set
  };

  void put_cell(int column, int row);
  void show_too_small(int rows, int columns);
  void show_cursor_state(int state);

  static constexpr int kGreyOnBlack = 7;  // the key of ANSI 7 on 0, whatever the depth
  std::array<Glyph, 256> glyphs_{};
  ColourDepth depth_ = ColourDepth::none;
  int pair_offset_ = 1;
  bool active_ = true;
  std::optional<std::uint64_t> presented_;
  bool clear_ = true;
  bool too_small_ = false;
  int cursor_state_ = -1;
};

}  // namespace orvk20::platform
