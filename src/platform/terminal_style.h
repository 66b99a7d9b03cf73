#pragma once
// How a PC attribute byte looks on a terminal. PC colours are in BIOS order
// (1 blue, 4 red), terminal colours in ANSI order (1 red, 4 blue).
#include <cstdint>

namespace orvk20::platform {

enum class ColourDepth { none, eight, sixteen };

struct TerminalStyle {
  int foreground = 7;  // ANSI colour: 0-15 with sixteen colours, else 0-7
  int background = 0;  // ANSI colour 0-7
  bool bold = false;
  bool blink = false;
  bool underline = false;  // monochrome only, as the monochrome adapter did
  bool reverse = false;    // monochrome only
  bool invisible = false;  // monochrome only
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle terminal_style(std::uint8_t attribute, ColourDepth depth);

}  // namespace orvk20::platform
