/*
 * Tests the line editor and the form functions built around it, with keys from a script and
 * results read from the screen. The editor is given its keys in advance and then judged by the
 * text, the key that ended it and the number of beeps. The form tests share four fields that
 * differ in access and layout, and check drawing, moving between fields and the prompt. Fields are
 * numbered from 1, and screen positions are relative to the window that is set first.
 */
#include "ui/form.h"

#include <vector>

#include "support/cases.h"
#include "support/ui_fixture.h"

namespace orvk20::ui {
namespace {

namespace scan = platform::scan;

// One scripted key. The flag keeps an extended scan code apart from a character with the same
// number.
struct Key {
  bool extended;
  std::uint8_t code;
};
constexpr Key ch(char c) {
  return {false, static_cast<std::uint8_t>(c)};
}
constexpr Key ext(std::uint8_t code) {
  return {true, code};
}
constexpr Key kEnter = {false, 13};

struct EditCase {
  const char* name;
  const char* start;
  // False makes a selection field, where 8 and 2 end the edit as keypad keys instead of being
  // entered as digits.
  bool typing;
  bool upper;
  std::vector<Key> keys;  // the last key ends the edit
  const char* result;
  KeyCode end_key;
  // Counts refused keys, such as a sixth letter in a field of five.
  int beeps;
};

// Inside orvk20, testing:: means orvk20::testing, so GoogleTest's own names need the leading ::.
class EditTest : public testing::UiFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, LineEditor) {
  const EditCase& c = GetParam();
  for (const Key& k : c.keys) {
    k.extended ? platform.keyboard().type_extended(k.code) : platform.keyboard().type(k.code);
  }
  std::string text = c.start;
  KeyCode key = KEY_NONE;
  // The text is edited in place and comes back padded with blanks to the width of 5; the 3 and 4
  // are column and row.
  edit_tot(ui, text, c.upper, c.typing, 5, 3, 4, key);
  EXPECT_EQ(text, c.result);
  EXPECT_EQ(key, c.end_key);
  EXPECT_EQ(platform.beeps(), c.beeps);
}

// Typing a character drops the old text behind what was typed: in "151.8" three Rights reach the
// point, 9 replaces it and the 8 goes, giving "1519 ". Moving, Insert, Delete or Backspace alone
// drop nothing, so deleting at 2 turns "ABCDE" into "ACDE ". After typing, Insert and Delete shift
// the typed end too: x, Left, Insert leaves " x   ". The cursor may stand one past the end; there,
// a sixth Right and a typed z each beep.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTest,
    ::testing::Values(
        EditCase{"overwrite drops the rest", "12", true, false, {ch('7'), kEnter}, "7    ", KEY_ENTER, 0},
        EditCase{"shorter number", " 100", true, false, {ch(' '), ch('7'), ch('5'), kEnter}, " 75  ", KEY_ENTER, 0},
        EditCase{"whole width",
                 "ABCDE",
                 true,
                 false,
                 {ch('v'), ch('w'), ch('x'), ch('y'), ch('z'), kEnter},
                 "vwxyz",
                 KEY_ENTER,
                 0},
        EditCase{"nothing typed keeps the value",
                 "ABCDE",
                 true,
                 false,
                 {ext(scan::kRight), ext(scan::kRight), kEnter},
                 "ABCDE",
                 KEY_ENTER,
                 0},
        EditCase{"backspace after typing",
                 " 100",
                 true,
                 false,
                 {ch(' '), ch('7'), ch('5'), {false, 8}, kEnter},
                 " 7   ",
                 KEY_ENTER,
                 0},
        EditCase{"moving back keeps what was typed",
                 "12345",
                 true,
                 false,
                 {ch('a'), ch('b'), ext(scan::kLeft), ext(scan::kLeft), kEnter},
                 "ab   ",
                 KEY_ENTER,
                 0},
        EditCase{"typed inside the value",
                 "151.8",
                 true,
                 false,
                 {ext(scan::kRight), ext(scan::kRight), ext(scan::kRight), ch('9'), kEnter},
                 "1519 ",
                 KEY_ENTER,
                 0},
        EditCase{"insert moves the typed end",
                 "ABCDE",
                 true,
                 false,
                 {ch('x'), ext(scan::kLeft), ext(scan::kInsert), kEnter},
                 " x   ",
                 KEY_ENTER,
                 0},
        EditCase{"delete of the typed end",
                 "ABCDE",
                 true,
                 false,
                 {ch('x'), ch('y'), ext(scan::kLeft), ext(scan::kDelete), kEnter},
                 "x    ",
                 KEY_ENTER,
                 0},
        EditCase{"six letters",
                 "",
                 true,
                 false,
                 {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), ch('f'), {false, 9}},
                 "abcde",
                 KEY_TAB,
                 1},
        EditCase{"insert at 1", "ABCDE", true, false, {ext(scan::kInsert), kEnter}, " ABCD", KEY_ENTER, 0},
        EditCase{"delete at 2",
                 "ABCDE",
                 true,
                 false,
                 {ext(scan::kRight), ext(scan::kDelete), kEnter},
                 "ACDE ",
                 KEY_ENTER,
                 0},
        EditCase{"backspace at 1", "AB", true, false, {{false, 8}, kEnter}, "AB   ", KEY_ENTER, 1},
        EditCase{"backspace closes the gap",
                 "ABC",
                 true,
                 false,
                 {ext(scan::kRight), ext(scan::kRight), {false, 8}, kEnter},
                 "AC   ",
                 KEY_ENTER,
                 0},
        EditCase{"right stops one past the end",
                 "ABCDE",
                 true,
                 false,
                 {ext(scan::kRight),
                  ext(scan::kRight),
                  ext(scan::kRight),
                  ext(scan::kRight),
                  ext(scan::kRight),
                  ext(scan::kRight),
                  ch('z'),
                  {false, 27}},
                 "ABCDE",
                 KEY_ESC,
                 2},
        EditCase{"upper case", "", true, true, {ch('q'), ch('5'), ext(60)}, "Q5   ", KEY_F2, 0},
        EditCase{"selection eight", "ON", false, false, {ch('5'), ch('8')}, "ON   ", KEY_PAD8, 1},
        EditCase{"selection two", "ON", false, false, {ext(scan::kLeft), ch('2')}, "ON   ", KEY_PAD2, 1},
        EditCase{"typed digits", "", true, false, {ch('8'), ch('2'), ext(scan::kUp)}, "82   ", KEY_UP, 0},
        EditCase{"end beeps", "", true, false, {ext(scan::kEnd), ext(scan::kHome)}, "     ", KEY_HOME, 1},
        EditCase{"extended enter", "", true, false, {ext(13)}, "     ", KEY_ENTER, 0}),
    orvk20::testing::case_name);

// Runs without a parameter, so GetParam() must not be called here.
TEST_F(EditTest, ShowsThePaddedTextInReverseVideoWithTheCursorOnTheFirstCharacter) {
  std::string text = "12";
  KeyCode key;
  ui.screen.window(9);
  // No keys are queued: the editor draws the field, waits and throws, which leaves its first
  // picture to look at.
  EXPECT_THROW(edit_tot(ui, text, false, true, 5, 3, 4, key), platform::ScriptExhausted);
  EXPECT_EQ(this->text(10, 4, 8), "12   ");
  EXPECT_EQ(attr(4, 10), 0x70);
  // The cursor is counted from 0 and text() and attr() from 1, so 3 and 9 are the same cell as
  // column 4, row 10.
  EXPECT_EQ(platform.video().cursor_column(), 3);
  EXPECT_EQ(platform.video().cursor_row(), 9);
  EXPECT_TRUE(platform.video().cursor_shown());
}

TEST_F(EditTest, WhatIsDroppedIsShownBlank) {
  platform.keyboard().type_text(" 75");
  platform.keyboard().type(13);
  std::string text = " 100";
  KeyCode key;
  ui.screen.window(9);
  // The width is 4, and the last 0 of " 100" must vanish from the screen as well as from the text.
  edit_tot(ui, text, false, true, 4, 3, 4, key);
  EXPECT_EQ(this->text(10, 4, 7), " 75 ");
}

class FormTest : public testing::UiFixture {
 protected:
  FormTest() {
    // The checks below rely on this window: column 2, row 1 inside it is column 3, row 7 of the
    // screen.
    ui.screen.window(9);
    fields.push_back({.label = "Name: ", .column = 2, .row = 1, .value = "ABC"});
    // Field 2 is hidden and field 4 can only be viewed, which leaves 1 and 3 to be selected.
    fields.push_back({.label = "Hidden", .column = 2, .row = 3, .value = "X", .access = kAccessHidden});
    fields.push_back(
        {.label = "Tone", .column = 20, .row = 4, .value = "1234", .layout = kLayoutUnderlined, .prompt_no = 11});
    fields.push_back(
        {.label = "View", .column = 40, .row = 1, .value = "V", .access = kAccessViewOnly, .layout = kLayoutBelow});
  }
  std::vector<form_field> fields;
};

TEST_F(FormTest, DrawsLabelsValuesAndUnderlines) {
  dispform(ui, fields, 1, 4, false);
  // The label starts at column 3 and takes 6 cells, so the value begins at 9.
  EXPECT_EQ(text(7, 3, 11), "Name: ABC");
  EXPECT_EQ(attr(9, 7), attribute_of(colors.highlight_color, colors.background_color));
  EXPECT_EQ(attr(3, 7), attribute_of(colors.text_color, colors.background_color));
  EXPECT_EQ(text(9, 3, 8), "      ") << "hidden field";
  EXPECT_EQ(text(10, 21, 24), "Tone");
  EXPECT_EQ(text(11, 21, 24), "\xC4\xC4\xC4\xC4");
  EXPECT_EQ(text(12, 21, 24), "1234");  // 20 + 2 - 2
  // The value is centred under its label: 40 + 4/2 - 1/2 is 42 with whole-number division, which
  // is screen column 43, one row below the label.
  EXPECT_EQ(text(8, 43, 43), "V");

  fields[0].value = "XYZ";
  ui.screen.goto_xy(2, 1);
  // Overwrites the label, so that drawing it again would show; with the last argument true,
  // dispform must redraw the value alone.
  ui.screen.write_text("------");
  dispform(ui, fields, 1, 1, true);
  EXPECT_EQ(text(7, 3, 11), "------XYZ");
}

TEST_F(FormTest, SelectionSkipsViewOnlyAndHiddenFieldsAndWraps) {
  int index = 1;
  // From 1 the step passes hidden field 2. The next one passes field 4 and wraps to 1, and going
  // back from 1 wraps past 4 to 3.
  colsel_next(fields, index, 4);
  EXPECT_EQ(index, 3);
  colsel_next(fields, index, 4);
  EXPECT_EQ(index, 1);
  colsel_prev(fields, index, 4);
  EXPECT_EQ(index, 3);
}

TEST_F(FormTest, PromptShownOnlyWhenItChanges) {
  std::string text = "1234";
  KeyCode key;
  // Carried through both calls, since it is what remembers the prompt already shown.
  FormPrompt prompt;
  platform.keyboard().type(13);
  editform(ui, prompt, fields, 3, key, text);
  EXPECT_EQ(this->text(2, 42, 53), "Enter Value.");
  ui.screen.window(2);
  // Wipes the prompt from the screen. The second edit asks for the same prompt, so the place must
  // stay blank; a redraw would bring the text back.
  ui.screen.clear_window();
  platform.keyboard().type(13);
  editform(ui, prompt, fields, 3, key, text);
  EXPECT_EQ(this->text(2, 42, 53), std::string(12, ' '));
}

}  // namespace
}  // namespace orvk20::ui
