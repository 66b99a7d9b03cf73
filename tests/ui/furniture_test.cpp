/*
 * Checks the fixed parts around the program's screens: outline, title block, status and message
 * lines, page counter, menus, key bar and pop-ups. The fixture draws an empty framed screen, then
 * a test calls a drawing function on the shared ui and reads cells back. text() takes the row,
 * then the first and last column, while attr() takes the column before the row, all counted from
 * 1. Keys must be queued with fkey() before a call that waits for one; a pop-up that finds none
 * throws ScriptExhausted, which some tests use to look at it while it is open.
 */
#include "ui/furniture.h"

#include <optional>
#include <utility>
#include <vector>

#include "support/ui_fixture.h"
#include "ui/menu.h"
#include "ui/popwarn.h"

namespace orvk20::ui {
namespace {

class FurnitureTest : public testing::UiFixture {
 protected:
  FurnitureTest() {
    ui.labels.p_lines();
    // The full screen is selected and cleared before outline() and model() draw, since clearing it
    // afterwards would wipe them.
    ui.screen.window(10);
    ui.screen.color_text();
    ui.screen.clear_window();
    outline(ui);
    model(ui);
  }
};

TEST_F(FurnitureTest, MainMenuKeyBarEndsInTheLastCellWithoutScrolling) {
  funkey(ui, 3);
  EXPECT_EQ(text(23), " F1       F2       F3      F4      F5      F6      F7      F8      F9      F10  ");
  EXPECT_EQ(text(24, 1, 4), "HELP");
  EXPECT_EQ(text(24, 19, 21), "GET");
  EXPECT_EQ(text(25, 19, 22), "SAVE");
  EXPECT_EQ(text(24, 26, 31), "CHANGE");
  EXPECT_EQ(text(25, 27, 30), "VIEW");
  EXPECT_EQ(text(24, 76, 79), "EXIT");
  // TO DOS fills columns 75 to 80, so its last letter lands in the cell where a plain write would
  // scroll the screen.
  EXPECT_EQ(text(25, 75, 80), "TO DOS");
  EXPECT_EQ(attr(80, 25), 0x70);
  EXPECT_EQ(text(1, 1, 1), "\xC9");  // the outline did not scroll away
}

TEST_F(FurnitureTest, OutlineAndTitleBlockSitWhereTheTechnicianExpectsThem) {
  ui.product_name = "Orvane K20+";
  const std::string model_number = "V33RZA7120_Z";
  ui.model_number = &model_number;
  // The fixture drew the title block before these values were set, so it is drawn again;
  // model_number is an address, so the string must be alive for this call.
  model(ui);
  EXPECT_EQ(text(2, 2, 40), std::string(kTitleLine));
  EXPECT_EQ(attr(2, 2), attribute_of(colors.title_color, colors.background_color));
  EXPECT_EQ(text(3, 2, 12), "Orvane K20+");
  EXPECT_EQ(text(3, 17, 35), "Model: V33RZA7120_Z");
  EXPECT_EQ(text(1, 41, 41), "\xCB");
  EXPECT_EQ(text(6, 80, 80), "\xB9");
  EXPECT_EQ(text(22, 1, 2), "\xD3\xC4");
  EXPECT_EQ(text(22, 80, 80), "\xBD");
  EXPECT_EQ(attr(1, 1), attribute_of(colors.outline_color, colors.background_color));
}

TEST_F(FurnitureTest, StatusIsDrawnOncePerNumberAndErasedAfterItsPause) {
  status(ui, 7);
  EXPECT_EQ(text(4, 42, 74), "Key Not Defined.  See Menu Below.");
  // Wiping the area makes a redraw visible: the cells stay blank only if the repeated 7 was
  // skipped.
  ui.screen.window(1);
  ui.screen.clear_window();
  status(ui, 7);
  EXPECT_EQ(text(4, 42, 45), "    ") << "a repeat is not drawn again";
  // Number 0 makes status() forget the last number, so the next 7 is drawn.
  status(ui, 0);
  status(ui, 7);
  EXPECT_EQ(text(4, 42, 45), "Key ");

  auto start = platform.clock().monotonic();
  status(ui, 33, true);
  EXPECT_EQ(platform.clock().monotonic() - start, std::chrono::seconds(2));
  EXPECT_EQ(text(4, 42, 79), std::string(38, ' '));
  // The erased status still counts as the last one, so the repeat adds no second pause and the
  // clock stays at 2 seconds.
  status(ui, 33, true);
  EXPECT_EQ(platform.clock().monotonic() - start, std::chrono::seconds(2));
}

TEST_F(FurnitureTest, BlinkingStatusAndMessagesRedrawnFromMemory) {
  status(ui, 2, false, true);
  // Adding 16 to a colour sets the blink bit 0x80 of the attribute: 14 on 1 is 0x1E, 30 on 1 is
  // 0x9E.
  EXPECT_EQ(attr(42, 4), attribute_of(colors.status_color + 16, colors.background_color));
  message(ui, 15);
  EXPECT_EQ(text(2, 42, 66), "Enter Radio Model Number.");
  EXPECT_EQ(text(3, 42, 75), " Press F1 (HELP) For Model # List.");
  ui.screen.window(2);
  ui.screen.clear_window();
  // -1 picks no new text but draws the stored message lines again, here after their area was
  // wiped.
  message(ui, -1);
  EXPECT_EQ(text(3, 42, 75), " Press F1 (HELP) For Model # List.");
}

TEST_F(FurnitureTest, StatusTextsAsWideAsTheAreaOrWiderNeitherWrapNorScroll) {
  // The area has 38 columns, 42 to 79; the texts have 40 and 39 characters, so two and one are cut
  // off.
  show_status_lines(ui, std::string(40, 'a'), "Permission denied: /dev/serial/by-id/x1", colors.status_color);
  EXPECT_EQ(text(4, 42, 79), std::string(38, 'a')) << "the area scrolled or the first line spilled";
  EXPECT_EQ(text(5, 42, 79), "Permission denied: /dev/serial/by-id/x");
  EXPECT_EQ(ui.status_line1, std::string(40, 'a')) << "memory keeps the text as given";
}

TEST_F(FurnitureTest, LongMenuPathShowsItsEnd) {
  // 45 characters meet 39 columns, so the six x at the front are dropped.
  ui.menu_path = std::string(6, 'x') + std::string(39, 'p');
  wrtpath(ui);
  EXPECT_EQ(text(5, 2, 40), std::string(39, 'p'));
}

TEST_F(FurnitureTest, PageCounter) {
  page_no(ui, 1, 3);
  EXPECT_EQ(text(4, 2, 17), "Page = 01 of 03 ");
  page_no(ui, 2500, 2501);
  EXPECT_EQ(text(4, 2, 21), "Page = 2500 of 2501 ");
  // This text is shorter than the one before, so blanks up to column 21 have to cover the old
  // digits.
  page_no(ui, 9, 12);
  EXPECT_EQ(text(4, 2, 21), "Page = 09 of 12     ");
  page_no(ui, 1, 1);
  EXPECT_EQ(text(4, 2, 32), std::string(31, ' '));
  EXPECT_EQ(text(2, 42, 68), "Press F10 To Return To Menu");
}

TEST_F(FurnitureTest, MenuTitleUnderlineAndForcedHelpLine) {
  MenuRecord menu{"MAIN MENU", {}};
  // seltext() puts its own help text in place of this first line. Line index 0 goes to row 11, so
  // index 2 is found in row 13.
  menu.menu_lines[0] = "F1  - something else";
  menu.menu_lines[2] = "F3  - GET/SAVE";
  fkey(3);
  EXPECT_EQ(seltext(ui, menu), KEY_F3);
  EXPECT_EQ(text(8, 37, 45), "MAIN MENU");
  EXPECT_EQ(text(9, 36, 46), " " + std::string(9, '\xC4') + " ");
  EXPECT_EQ(text(11, 9, 18), "F1  - HELP");
  EXPECT_EQ(text(13, 9, 22), "F3  - GET/SAVE");
  EXPECT_EQ(text(2, 42, 70), "Select Function Key F1 - F10.");

  fkey(1);
  seltext(ui, {});
  EXPECT_EQ(text(8, 33, 49), "Menu With No Name");
}

TEST_F(FurnitureTest, EscapeLeavesEveryLevelButF10OnlyOne) {
  std::string main_path, sub_path, screen_path;
  // enter() adds its part to the path, and exit() with the same string takes it back and draws the
  // key set of the level above, so the two must be paired.
  enter(ui, main_path, "", 3);
  enter(ui, sub_path, "CHANGE/VIEW", 5);
  enter(ui, screen_path, ":RADIO", 24);
  EXPECT_EQ(text(5, 2, 19), "CHANGE/VIEW:RADIO ");
  // F10 answers one_level, which is used up by leaving this screen: after_level_below() turns it
  // into stay. ESC's every_level passes through unchanged, so each menu above leaves in turn.
  const Leave by_f10 = help_or_leave(ui, KEY_F10, 4200, 24).value();
  exitrt(ui);
  exit(ui, screen_path, 5);
  EXPECT_EQ(after_level_below(by_f10), Leave::stay);

  enter(ui, screen_path, ":RADIO", 24);
  const Leave by_esc = help_or_leave(ui, KEY_ESC, 4200, 24).value();
  exitrt(ui);
  exit(ui, screen_path, 5);
  const Leave sub_menu = after_level_below(by_esc);
  EXPECT_EQ(sub_menu, Leave::every_level) << "the sub-menu leaves too";
  exit(ui, sub_path, 3);
  EXPECT_EQ(after_level_below(sub_menu), Leave::every_level);
  EXPECT_EQ(ui.menu_path, "");
  EXPECT_EQ(text(5, 2, 12), std::string(11, ' '));
  EXPECT_EQ(text(24, 19, 21), "GET");
}

TEST_F(FurnitureTest, HelpKeysShowHelpAndOnlyTheyDo) {
  std::vector<std::pair<KeyCode, int>> helps;
  ui.hooks.help = [&](KeyCode key, int topic, int) { helps.emplace_back(key, topic); };
  struct Case {
    KeyCode key;
    std::optional<Leave> answer;
  };
  // An empty answer means the key is neither for help nor for leaving and is still the caller's to
  // handle.
  const Case cases[] = {{KEY_F1, Leave::stay},         {KEY_SHIFT_F1, Leave::stay}, {KEY_F10, Leave::one_level},
                        {KEY_ESC, Leave::every_level}, {KEY_F2, std::nullopt},      {KEY_ENTER, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(help_or_leave(ui, c.key, 3301, 21), c.answer);
  }
  const std::vector<std::pair<KeyCode, int>> expected = {{KEY_F1, 3301}, {KEY_SHIFT_F1, 3301}};
  EXPECT_EQ(helps, expected);
}

struct PopwarnCase {
  const char* line3;
  const char* line4;
  int last_row;  // bottom frame row on screen
};

class PopwarnTest : public FurnitureTest, public ::testing::WithParamInterface<PopwarnCase> {};

TEST_P(PopwarnTest, HeightFollowsTheLines) {
  const PopwarnCase& c = GetParam();
  // No key is queued, so the wait throws and the pop-up stays on screen for the checks below.
  EXPECT_THROW(popwarn(ui, "one", "two", c.line3, c.line4, kPopwarnContinue, 3), platform::ScriptExhausted);
  EXPECT_EQ(text(11, 20, 20), "\xDA");
  EXPECT_EQ(text(c.last_row, 20, 20), "\xC0");
  EXPECT_EQ(text(c.last_row - 1, 22, 59), "                  F2                  ");
}

TEST_F(FurnitureTest, PopwarnPutsBackTheScreenBeneath) {
  funkey(ui, 3);
  ui.message_line1 = "before";
  message(ui, -1);
  // Each row gets its own letter, b in row 1 to p in row 15, so a row put back in the wrong place
  // would show.
  for (int row = 1; row <= 15; ++row) {
    ui.screen.goto_xy(1, row);
    ui.screen.write_text(std::string(78, static_cast<char>('a' + row)));
  }
  std::string before = screen();
  // F10 is read first and refused with a beep; F2 then ends the pop-up.
  fkey(10);
  fkey(2);
  EXPECT_EQ(
      popwarn(ui, "A CodePlug Must Be READ", "Via GET/SAVE Function", "Before CHANGE/VIEW.", "", kPopwarnContinue, 3),
      KEY_F2);
  EXPECT_EQ(platform.beeps(), 1) << "kind 0 refuses F10";
  EXPECT_EQ(screen(), before);
  fkey(10);
  EXPECT_EQ(popwarn(ui, "a", "b", "", "", kPopwarnRetryAbort, 3), KEY_F10);
}

INSTANTIATE_TEST_SUITE_P(Heights, PopwarnTest,
                         ::testing::Values(PopwarnCase{"", "", 17}, PopwarnCase{"x", "", 18}, PopwarnCase{"", "y", 19},
                                           PopwarnCase{"x", "y", 19}));

TEST_F(FurnitureTest, PopwarnLayout) {
  funkey(ui, 3);
  // Look at the pop-up while it waits: the script runs out on purpose.
  try {
    popwarn(ui, "!!! WARNING !!!", "Codeplug Modifications Have", "", "And Will Be Lost.", kPopwarnContinueQuit, 3);
    FAIL();
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_EQ(text(11, 20, 21), "\xDA\xC4");
  EXPECT_EQ(text(11, 61, 61), "\xBF");
  EXPECT_EQ(text(19, 20, 21), "\xC0\xC4");
  EXPECT_EQ(text(13, 34, 48), "!!! WARNING !!!");
  EXPECT_EQ(text(15, 21, 60), std::string(40, ' ')) << "line 3 empty, row kept blank";
  EXPECT_EQ(text(16, 33, 49), "And Will Be Lost.");
  EXPECT_EQ(text(18, 22, 59), "      F2                    F10       ");
  EXPECT_EQ(text(19, 22, 59), "   CONTINUE                 QUIT      ");
  EXPECT_EQ(text(19, 60, 61), "\xC4\xD9");
  // Column 22 is a blank beside the label, so the reversed colours cover the strip and not just
  // its letters.
  EXPECT_EQ(attr(22, 19), 0x70);
  EXPECT_EQ(attr(30, 13), attribute_of(colors.highlight_color, pc_color::kRed));
  EXPECT_EQ(text(2, 42, 62), "Press F2 To Continue.");
  EXPECT_EQ(text(24, 1, 80), std::string(80, ' ')) << "key set 10 is blank";
}

}  // namespace
}  // namespace orvk20::ui
