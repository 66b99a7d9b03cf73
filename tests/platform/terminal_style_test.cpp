/*
 * A PC screen attribute and the terminal's colour depth are turned into a style, which is compared
 * as a whole with the one expected. With colours, red and blue swap places in the numbering;
 * without them, only reverse, bold, underline, invisible and blink remain to tell attributes
 * apart.
 */
#include "platform/terminal_style.h"

#include <gtest/gtest.h>

namespace orvk20::platform {
namespace {

TEST(TerminalStyle, PcAttributesOnTerminals) {
  auto colour = [](int fg, int bg, bool bold = false, bool blink = false) {
    TerminalStyle s;
    s.foreground = fg;
    s.background = bg;
    s.bold = bold;
    s.blink = blink;
    return s;
  };
  // The colours are left at their defaults, so the comparison also fails if a colour is set for a
  // terminal that has none.
  auto mono = [](bool reverse, bool bold, bool underline, bool invisible, bool blink = false) {
    TerminalStyle s;
    s.reverse = reverse;
    s.bold = bold;
    s.underline = underline;
    s.invisible = invisible;
    s.blink = blink;
    return s;
  };
  struct Case {
    // The low four bits are the foreground, the next three the background and the top bit blinks.
    // 0x9E is blink, background 1 and foreground 6 + 8: with eight colours that gives 3 on 4, bold
    // and blinking; without blink, sixteen colours give 3 + 8 = 11 on 4.
    std::uint8_t attribute;
    ColourDepth depth;
    TerminalStyle style;
  } cases[] = {
      // Yellow on blue: PC brown 6 bright is ANSI yellow 3 bright; PC blue 1 is ANSI 4.
      {0x1E, ColourDepth::sixteen, colour(11, 4)},
      {0x1E, ColourDepth::eight, colour(3, 4, true)},
      {0x4C, ColourDepth::sixteen, colour(9, 1)},  // Lt Red on red
      {0x4C, ColourDepth::eight, colour(1, 1, true)},
      {0x07, ColourDepth::sixteen, colour(7, 0)},
      {0x32, ColourDepth::sixteen, colour(2, 6)},            // green on cyan: those two stay
      {0x9E, ColourDepth::eight, colour(3, 4, true, true)},  // blinking
      {0x07, ColourDepth::none, mono(false, false, false, false)},
      {0x0F, ColourDepth::none, mono(false, true, false, false)},
      {0x70, ColourDepth::none, mono(true, false, false, false)},
      {0x01, ColourDepth::none, mono(false, false, true, false)},
      {0x00, ColourDepth::none, mono(false, false, false, true)},
      {0x87, ColourDepth::none, mono(false, false, false, false, true)},
  };
  for (const Case& k : cases) {
    TerminalStyle s = terminal_style(k.attribute, k.depth);
    EXPECT_EQ(s, k.style) << "attribute " << int(k.attribute) << " depth " << int(k.depth) << ": fg " << s.foreground
                          << " bg " << s.background << " bold " << s.bold;
  }
}

}  // namespace
}  // namespace orvk20::platform
