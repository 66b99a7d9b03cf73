/*
 * Checks the text screen beneath the drawing functions: windows, wrapping and scrolling, colour
 * attributes, number formatting, key reading and delays. Cursor positions count from 1 inside the
 * current window, while text() reads by screen position, so the expected cells also show where a
 * window lies. Keys and time come from the test platform, which counts beeps and moves its clock
 * without real waiting.
 */
#include "ui/screen.h"

#include "support/ui_fixture.h"

namespace orvk20::ui {
namespace {

using ScreenTest = testing::UiFixture;

TEST_F(ScreenTest, WritingTheLastCellScrollsButTheCornerWriteDoesNot) {
  Screen& s = ui.screen;
  s.window(10);
  s.color_text();
  s.clear_window();
  s.goto_xy(1, 1);
  s.write_text("top");
  s.goto_xy(1, 25);
  // The cursor is in column 1, yet X lands in column 80: write_corner() picks the cell itself.
  s.write_corner('X');
  EXPECT_EQ(text(1, 1, 3), "top");
  EXPECT_EQ(text(25, 80, 80), "X");
  s.goto_xy(1, 25);
  // The 80th z fills the last cell and scrolls: the row moves up to 24, row 25 turns blank and
  // "top" is lost.
  s.write_text(std::string(80, 'z'));
  EXPECT_EQ(text(24), std::string(80, 'z'));
  EXPECT_EQ(text(25), std::string(80, ' '));
  EXPECT_EQ(text(1, 1, 3), "   ");
}

TEST_F(ScreenTest, WritesStayInTheWindowAndWrap) {
  Screen& s = ui.screen;
  // Left, top, right, bottom: 5 columns by 2 rows. Window position (4,1) is screen column 13, so
  // two letters fit before the wrap.
  s.dwindow(10, 5, 14, 6);
  s.clear_window();
  s.goto_xy(4, 1);
  s.write_text("abcd");
  EXPECT_EQ(text(5, 10, 14), "   ab");
  EXPECT_EQ(text(6, 10, 14), "cd   ");
  EXPECT_EQ(text(5, 15, 15), " ");
}

TEST_F(ScreenTest, LinesMoveToTheNextRowAndZeroTerminatedTextsStopAtALineFeed) {
  Screen& s = ui.screen;
  s.dwindow(1, 1, 10, 2);
  s.clear_window();
  s.write_line("one");
  // The text stops at the line feed, and the move to the next row then scrolls the two-row window,
  // pushing "one" out.
  s.write_cline(std::string_view("two\nthree"));
  EXPECT_EQ(text(1, 1, 10), "two       ") << "the window scrolled up one row";
  EXPECT_EQ(text(2, 1, 10), std::string(10, ' '));
  s.goto_xy(1, 2);
  // The length 5 keeps the zero byte inside the view, so the write itself has to stop there.
  s.write_cstring(std::string_view("ab\0cd", 5));
  EXPECT_EQ(text(2, 1, 4), "ab  ");
}

TEST_F(ScreenTest, ATerminalWithoutColoursDrawsTheMonochromeRolesWhateverIsConfigured) {
  // The colour set (yellow text and white values on blue) as ORVK20.CFG may hold it.
  ui.screen.color_text();
  EXPECT_EQ(ui.screen.attribute(), 0x1E);
  platform.video().set_monochrome(true);
  // The role is chosen again because the attribute is worked out when color_text() runs.
  ui.screen.color_text();
  EXPECT_EQ(ui.screen.attribute(), 0x07) << "light grey on black";
  ui.screen.color_highlight();
  EXPECT_EQ(ui.screen.attribute(), 0x0F) << "white on black";
  EXPECT_EQ(ui.screen.colors().status_color, 7);
  EXPECT_EQ(colors.text_color, 14) << "the configuration keeps its own";
}

TEST(Attributes, ColourNumbersBecomeAttributeBytes) {
  struct Case {
    int fg, bg;
    // 30 on 1: 30 is 14 plus 16, giving 14 + 0x10 + 0x80 = 158. 16 on 4 is blinking black: 0x40 +
    // 0x80 = 0xC0.
    std::uint8_t attr;
  } cases[] = {{30, 1, 158}, {14, 1, 0x1E}, {7, 0, 0x07}, {16, 4, 0xC0}, {0, 7, 0x70}};
  for (const Case& c : cases) EXPECT_EQ(attribute_of(c.fg, c.bg), c.attr) << c.fg << "/" << c.bg;
}

TEST(Numbers, EncintPadsAndStarsANumberThatDoesNotFit) {
  EXPECT_EQ(encint(7, 3, '0'), "007");
  EXPECT_EQ(encint(12345, 3, ' '), "***");
  EXPECT_EQ(encint(345, 3, ' '), "345");
  EXPECT_EQ(encint(21, 3, ' '), " 21");
  EXPECT_EQ(encint(0, 1, ' '), "0");
}

TEST(Numbers, RightAlignedPadsButKeepsALongerNumberWhole) {
  EXPECT_EQ(right_aligned(7, 3), "  7");
  EXPECT_EQ(right_aligned(12345, 3), "12345");
  // The minus sign takes one of the four places, leaving two blanks.
  EXPECT_EQ(right_aligned(-5, 4), "  -5");
}

TEST_F(ScreenTest, KeyinReturnsOnlyCommandKeysAndBeepsAtTheRest) {
  namespace scan = platform::scan;
  auto& kb = platform.keyboard();
  kb.type('a');
  kb.type('5');
  key(scan::kHome);
  key(scan::kEnd);
  key(scan::kInsert);
  key(scan::kDelete);
  fkey(3);
  // One call reads all seven queued keys: six are refused with a beep each, then F3 is returned.
  EXPECT_EQ(ui.screen.keyin(), KEY_F3);
  EXPECT_EQ(platform.beeps(), 6);

  struct Case {
    bool extended;
    std::uint8_t code;
    // Some keys arrive under two codes: ESC plain or extended, up as 72 or 160, down as 80 or 164.
    // Plain 2 and 8 are accepted, unlike the 5 above.
    KeyCode expected;
  } cases[] = {{false, 9, KEY_TAB},    {false, 13, KEY_ENTER},  {false, 27, KEY_ESC},    {false, '2', KEY_PAD2},
               {false, '8', KEY_PAD8}, {true, 27, KEY_ESC},     {true, 15, KEY_BACKTAB}, {true, 59, KEY_F1},
               {true, 68, KEY_F10},    {true, 72, KEY_UP},      {true, 160, KEY_UP},     {true, 80, KEY_DOWN},
               {true, 164, KEY_DOWN},  {true, 73, KEY_PGUP},    {true, 81, KEY_PGDN},    {true, 75, KEY_LEFT},
               {true, 77, KEY_RIGHT},  {true, 84, KEY_SHIFT_F1}};
  for (const Case& c : cases) {
    c.extended ? kb.type_extended(c.code) : kb.type(c.code);
    EXPECT_EQ(ui.screen.keyin(), c.expected) << int(c.code);
  }
}

TEST_F(ScreenTest, DelayHasATenMillisecondResolution) {
  auto start = platform.clock().monotonic();
  ui.screen.delay(5);
  // 5 ms is less than one step of 10, so no time passes; 2005 drops to 2000.
  EXPECT_EQ(platform.clock().monotonic(), start);
  ui.screen.delay(2005);
  EXPECT_EQ(platform.clock().monotonic() - start, std::chrono::milliseconds(2000));
}

}  // namespace
}  // namespace orvk20::ui
