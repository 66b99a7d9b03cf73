/*
 * Splits a PC attribute byte into foreground, brightness, background and blink, then renders them
 * as monochrome traits or as ANSI colour numbers, depending on the depth.
 */
#include "platform/terminal_style.h"

namespace orvk20::platform {

namespace {
// Swaps bits 0 and 2 and keeps bit 1: PC cyan 3 becomes ANSI 6.
int ansi(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}
}  // namespace

TerminalStyle terminal_style(std::uint8_t attribute, ColourDepth depth) {
  int foreground = attribute & 0x07;
  int background = (attribute >> 4) & 0x07;
  bool bright = (attribute & 0x08) != 0;
  TerminalStyle style;
  style.blink = (attribute & 0x80) != 0;
  if (depth == ColourDepth::none) {
    style.invisible = foreground == 0 && background == 0;
    style.reverse = background != 0;
    style.underline = foreground == 1 && background == 0;
    style.bold = bright;
    return style;
  }
  // Brightness adds 8 here or sets bold below: 0x0C gives 9, or bold 1.
  style.foreground = ansi(foreground) + (bright && depth == ColourDepth::sixteen ? 8 : 0);
  style.background = ansi(background);
  style.bold = bright && depth == ColourDepth::eight;
  return style;
}

}  // namespace orvk20::platform
