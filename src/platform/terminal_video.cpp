/*
 * Starting picks the colour depth, sets up a colour pair for each foreground on each background,
 * and builds a table from the 256 character bytes to what the terminal can show. Presenting then
 * draws the buffer through that table and those pairs, but only when its version has moved or a
 * clear is due. A window that is too small gets a message instead, which makes the next drawing a
 * full one. Until start has run the table holds only blanks.
 */
#include "platform/terminal_video.h"

#include <langinfo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal_curses.h"

namespace orvk20::platform {

namespace {

// The terminal's own line drawing (VT100 alternate characters) for the line
// and block characters, where the locale cannot show them. Double lines
// become single ones: the VT100 set has no others.
char line_drawing(char32_t ch) {
  // Indexed by the distance from U+2550: U+2557 is 7 further on and gives 'k', the same corner as
  // U+2510 below. Each run of three is the two mixed single and double forms and then the fully
  // double one.
  constexpr std::string_view kDouble = "qxlllkkkmmmjjjtttuuuwwwvvvnnn";  // U+2550..U+256C
  if (ch >= 0x2550 && ch < 0x2550 + kDouble.size()) return kDouble[ch - 0x2550];
  switch (ch) {
    case 0x2500:
      return 'q';
    case 0x2502:
      return 'x';
    case 0x250C:
      return 'l';
    case 0x2510:
      return 'k';
    case 0x2514:
      return 'm';
    case 0x2518:
      return 'j';
    case 0x251C:
      return 't';
    case 0x2524:
      return 'u';
    case 0x252C:
      return 'w';
    case 0x2534:
      return 'v';
    case 0x253C:
      return 'n';
    case 0x2591:
    case 0x2592:
    case 0x2593:
      return 'a';
    case 0x2588:
    case 0x2580:
    case 0x2584:
    case 0x258C:
    case 0x2590:
      return '0';
    case 0x00B7:
    case 0x2219:
      return '~';
    case 0x00B0:
      return 'f';
    case 0x00B1:
      return 'g';
    case 0x2264:
      return 'y';
    case 0x2265:
      return 'z';
    case 0x03C0:
      return '{';
    case 0x00A3:
      return '}';
    case 0x2191:
    case 0x25B2:
      return '-';
    case 0x2193:
    case 0x25BC:
      return '.';
    case 0x2190:
    case 0x25C4:
      return ',';
    case 0x2192:
    case 0x25BA:
      return '+';
    case 0x2666:
      return '`';
    default:
      return 0;
  }
}

// Depends on the locale in force, so the program's locale must be set before start builds the
// table.
bool encodable(char32_t ch) {
  char buffer[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(buffer, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1);
}

}  // namespace

void TerminalVideo::start() {
  if (has_colors() && start_color() == OK) {
    // Every foreground needs a pair with each of 8 backgrounds: 16 x 8 is 128, 8 x 8 is 64. A
    // terminal with the colours but too few pairs drops to the next depth down.
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      depth_ = ColourDepth::sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      depth_ = ColourDepth::eight;
    }
  }
  if (depth_ != ColourDepth::none) {
    int foregrounds = depth_ == ColourDepth::sixteen ? 16 : 8;
    // Pair 0 is the terminal's own colours, not the PC's; where there is no
    // pair to spare it is made black on black, which dark grey on black
    // (bold black on eight colours) needs.
    pair_offset_ = COLOR_PAIRS > foregrounds * 8 ? 1 : 0;
    if (pair_offset_ == 0) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    // The key is background times foregrounds plus foreground: with eight colours, key 20 is
    // colour 4 on 2. With 64 pairs the offset is 0 and key 0 is left out, because init_pair cannot
    // set pair 0; with 256 pairs, keys 0 to 63 become pairs 1 to 64.
    for (int key = pair_offset_ ? 0 : 1; key < foregrounds * 8; ++key) {
      init_pair(static_cast<short>(key + pair_offset_), static_cast<short>(key % foregrounds),
                static_cast<short>(key / foregrounds));
    }
  }
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = cp437_to_unicode(static_cast<std::uint8_t>(byte));
    Glyph& glyph = glyphs_[byte];
    // Outside UTF-8, line drawing is tried before the locale, so a Latin-1 terminal takes even its
    // pound sign from the alternate set. What neither can show becomes a question mark.
    if (utf8 || (ch >= 0x20 && ch < 0x7F)) {
      glyph = {static_cast<wchar_t>(ch), false};
    } else if (char acs = line_drawing(ch)) {
      glyph = {static_cast<wchar_t>(acs), true};
    } else {
      glyph = {encodable(ch) ? static_cast<wchar_t>(ch) : L'?', false};
    }
  }
}

std::string TerminalVideo::glyph_bytes(std::uint8_t byte) const {
  const Glyph& glyph = glyphs_[byte];
  if (glyph.line_drawing) {
    const char ch = static_cast<char>(glyph.ch);
    // The string holds pairs of a VT100 letter and the terminal's own character for it: with "qD"
    // in it, 'q' is sent as 'D'. A letter without a pair is sent as it is, between the codes that
    // switch the alternate set on and off.
    const std::string_view pairs = capability("acsc");
    char shown = ch;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
      if (pairs[i] == ch) shown = pairs[i + 1];
    return std::string(capability("smacs")) + shown + std::string(capability("rmacs"));
  }
  char buffer[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(buffer, glyph.ch, &state);
  return n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(buffer, n);
}

void TerminalVideo::present() {
  if (!active_) return;
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  too_small_ = rows < kScreenRows || columns < kScreenColumns;
  if (too_small_) return show_too_small(rows, columns);
  // A due clear draws even an unchanged buffer, as the window may have been resized or covered by
  // the message.
  if (!clear_ && presented_ == version()) return;
  presented_ = version();
  if (clear_) werase(stdscr);
  clear_ = false;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) put_cell(column, row);
  }
  show_cursor_state(cursor_shown() ? 1 : 0);
  // Drawing cells moves the cursor, so it is placed last; a position outside the buffer is held at
  // the edge.
  wmove(stdscr, std::clamp(cursor_row(), 0, kScreenRows - 1), std::clamp(cursor_column(), 0, kScreenColumns - 1));
  wrefresh(stdscr);
}

void TerminalVideo::put_cell(int column, int row) {
  Cell cell = this->cell(column, row);
  TerminalStyle style = terminal_style(cell.attr, depth_);
  const Glyph& glyph = glyphs_[cell.ch];
  attr_t attr = glyph.line_drawing ? A_ALTCHARSET : A_NORMAL;
  if (style.bold) attr |= A_BOLD;
  if (style.blink) attr |= A_BLINK;
  if (style.underline) attr |= A_UNDERLINE;
  if (style.reverse) attr |= A_REVERSE;
  int foregrounds = depth_ == ColourDepth::sixteen ? 16 : 8;
  // Must match the keys of start: colour 3 on 4 is 67 with sixteen colours and 35 with eight,
  // before the offset is added.
  int key = style.background * foregrounds + style.foreground;
  short pair = depth_ == ColourDepth::none ? 0 : static_cast<short>(key + pair_offset_);
  wchar_t text[2] = {style.invisible ? L' ' : glyph.ch, L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attr, pair, nullptr);
  // The bottom-right cell reports an error although it is written.
  mvwadd_wch(stdscr, row, column, &shown);
}

void TerminalVideo::show_too_small(int rows, int columns) {
  werase(stdscr);
  std::string lines[] = {
      "ORVK20 needs a terminal of at least 80 x 25 characters.",
      "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ": please make it larger.",
  };
  // Grey on black, as pair 0 may be black on black.
  if (depth_ != ColourDepth::none) wattrset(stdscr, COLOR_PAIR(kGreyOnBlack + pair_offset_));
  // Centred text that is wider than the window starts at column 0 and is cut at its width. In a
  // window of one row the first line falls on row -1 and only the second shows.
  for (int i = 0; i < 2; ++i) {
    int length = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, rows / 2 - 1 + i, std::max(0, (columns - length) / 2), lines[i].c_str(), columns);
  }
  wattrset(stdscr, A_NORMAL);
  show_cursor_state(0);
  wrefresh(stdscr);
  clear_ = true;
}

// The state starts at -1, so the first call does reach the terminal; later ones do only on a
// change.
void TerminalVideo::show_cursor_state(int state) {
  if (state != cursor_state_) curs_set(state);
  cursor_state_ = state;
}

}  // namespace orvk20::platform
