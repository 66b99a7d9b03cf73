/*
 * Draws forms, edits one value in place and steps between selectable fields. Screens pass an array
 * of fields and 1-based numbers; value_position is used by both dispform and editform, so a value
 * is edited exactly where it was drawn. editform shows the prompt and hands over to edit_tot,
 * which reads keys and lets extended_key or ordinary_key change the text and a shared Cursor. The
 * edit ends when one of them sets the key that the caller gets back.
 */
#include "ui/form.h"

#include <algorithm>

#include "codeplug/text.h"
#include "ui/furniture.h"

namespace orvk20::ui {

namespace {
// Longest text the editor handles: edit_tot cuts longer input to this, and ordinary_key appends
// nothing beyond it.
constexpr std::size_t kEditMax = 79;
constexpr char kUnderline = static_cast<char>(196);

int length(const std::string& s) {
  return static_cast<int>(s.size());
}
}  // namespace

// For a 10-character label at column 5, row 3 and a 4-character value: beside gives column 15, row
// 3; below gives column 10, row 4; underlined gives 5 + 5 - 2 = column 8, row 5, as row 4 holds
// the rule. std::max puts even a one-character value one column left of the middle.
ValuePosition value_position(const form_field& field) {
  int l = length(field.label);
  int w = length(field.value);
  switch (field.layout) {
    case kLayoutBelow:
      return {field.column + l / 2, field.row + 1};
    case kLayoutUnderlined:
      return {field.column + l / 2 - std::max(1, w / 2), field.row + 2};
    default:
      return {field.column + l, field.row};
  }
}

void dispform(Ui& ui, std::span<form_field> fields, int first, int last, bool values_only) {
  Screen& screen = ui.screen;
  // The bounds are loop conditions, so a first below 1 draws nothing at all, while a last beyond
  // the array just stops at its end.
  for (int i = first; i <= last && i >= 1 && i <= static_cast<int>(fields.size()); ++i) {
    const form_field& field = fields[i - 1];
    if (field.access == kAccessHidden) continue;
    if (!values_only) {
      screen.color_text();
      screen.goto_xy(field.column, field.row);
      screen.write_text(field.label);
      if (field.layout == kLayoutUnderlined) {
        screen.goto_xy(field.column, field.row + 1);
        screen.write_text(std::string(field.label.size(), kUnderline));
      }
    }
    ValuePosition at = value_position(field);
    screen.color_highlight();
    screen.goto_xy(at.column, at.row);
    screen.write_text(field.value);
  }
  screen.color_text();
}

void FormPrompt::show(Ui& ui, int prompt_no) {
  // Prompt -1 is exempt from the check and goes to message every time.
  if (prompt_no != -1 && prompt_no == shown_) return;
  message(ui, prompt_no);
  shown_ = prompt_no;
}

void editform(Ui& ui, FormPrompt& prompt, std::span<form_field> fields, int index, KeyCode& key, std::string& text) {
  // index must lie between 1 and the number of fields; it is not checked. The result goes into
  // text, and the field's own value only supplies the width.
  const form_field& field = fields[index - 1];
  prompt.show(ui, field.prompt_no);
  ValuePosition at = value_position(field);
  edit_tot(ui, text, field.upper_case, field.typing_allowed, length(field.value), at.column, at.row, key);
}

namespace {
// What a key does to the text being edited.
enum class Outcome { edited, beep, done };

// The editor overwrites, so the old value goes on behind what is typed; at
// the end of the edit it is dropped after `typed_end`, the place of the last
// character typed (0: nothing typed), which follows the text as keys move it.
struct Cursor {
  // 1-based place in the text. It may stand one past the last column, where typing beeps but
  // backspace still works.
  int p = 1;
  int typed_end = 0;
};

Outcome extended_key(std::uint8_t code, bool typing, std::string& text, int width, Cursor& c, KeyCode& key) {
  int& p = c.p;
  namespace scan = platform::scan;
  if (code >= scan::kF1 && code <= scan::kF10) {
    key = function_key(code - scan::kF1 + 1);
    return Outcome::done;
  }
  switch (code) {
    case 13:
      key = KEY_ENTER;
      return Outcome::done;
    case scan::kUp:
      key = KEY_UP;
      return Outcome::done;
    case scan::kDown:
      key = KEY_DOWN;
      return Outcome::done;
    case scan::kPgUp:
      key = KEY_PGUP;
      return Outcome::done;
    case scan::kPgDn:
      key = KEY_PGDN;
      return Outcome::done;
    case scan::kHome:
      key = KEY_HOME;
      return Outcome::done;
    case scan::kShiftTab:
      key = KEY_BACKTAB;
      return Outcome::done;
    case scan::kShiftF1:
      key = KEY_SHIFT_F1;
      return Outcome::done;
    default:
      break;
  }
  // The keys above also end the edit of a field that takes no typing; those below change text or
  // cursor and need typing allowed.
  if (!typing) return Outcome::beep;
  switch (code) {
    case scan::kLeft:
      if (p <= 1) return Outcome::beep;
      --p;
      return Outcome::edited;
    case scan::kRight:
      if (p > length(text)) return Outcome::beep;
      ++p;
      return Outcome::edited;
    case scan::kInsert:
      if (p >= width) return Outcome::beep;
      // A full field loses its last character to make room. With width 5, "ABCDE", p 2 and
      // typed_end 3, the text becomes "A BCD" and typed_end 4.
      if (length(text) >= width) text.erase(width - 1, 1);
      text.insert(p - 1, 1, ' ');
      if (c.typed_end >= p) c.typed_end = std::min(c.typed_end + 1, width);
      return Outcome::edited;
    case scan::kDelete:
      if (p > length(text)) return Outcome::beep;
      text.erase(p - 1, 1);
      // The added space keeps the text's length, so the redraw also covers the cell that was
      // freed.
      text += ' ';
      if (c.typed_end >= p) --c.typed_end;
      return Outcome::edited;
    default:
      return Outcome::beep;
  }
}

Outcome ordinary_key(std::uint8_t ch, bool typing, std::string& text, int width, Cursor& c, KeyCode& key) {
  int& p = c.p;
  switch (ch) {
    case 9:
      key = KEY_TAB;
      return Outcome::done;
    case 13:
      key = KEY_ENTER;
      return Outcome::done;
    case 27:
      key = KEY_ESC;
      return Outcome::done;
    default:
      break;
  }
  if (!typing) {
    if (ch == '8') key = KEY_PAD8;
    if (ch == '2') key = KEY_PAD2;
    // key is still KEY_NONE unless set just above: edit_tot clears it, and every key that sets it
    // ends the loop.
    return key == KEY_NONE ? Outcome::beep : Outcome::done;
  }
  if (ch == 8) {
    if (p <= 1) return Outcome::beep;
    // Removes the character left of the cursor. With "ABCDE", p 4 and typed_end 3, the text
    // becomes "ABDE ", p 3 and typed_end 2.
    text.erase(p - 2, 1);
    text += ' ';
    if (c.typed_end >= p - 1) --c.typed_end;
    --p;
    return Outcome::edited;
  }
  if (p > width) return Outcome::beep;
  if (p <= length(text)) {
    text[p - 1] = static_cast<char>(ch);
  } else if (text.size() < kEditMax) {
    text += static_cast<char>(ch);
  }
  // Takes the latest place typed, even if that is further left than before. Typing 9 over "12345"
  // gives "92345" with typed_end 1, and the end of the edit leaves "9" and four spaces.
  c.typed_end = p;
  ++p;
  return Outcome::edited;
}

void show(Screen& screen, const std::string& text, int column, int row, int p, bool cursor) {
  screen.cursor_visible(false);
  screen.color_reverse();
  screen.goto_xy(column, row);
  screen.write_text(text);
  screen.goto_xy(column + p - 1, row);
  screen.color_text();
  if (cursor) screen.cursor_visible(true);
}
}  // namespace

void edit_tot(Ui& ui, std::string& text, bool upper_case, bool free_entry, int width, int column, int row,
              KeyCode& key) {
  Screen& screen = ui.screen;
  key = KEY_NONE;
  // Drops keys typed ahead, so they cannot act on a field the user has not yet seen.
  screen.bufclear();
  if (text.size() > kEditMax) text.resize(kEditMax);
  if (length(text) < width) text.append(width - length(text), ' ');
  Cursor c;
  for (;;) {
    show(screen, text, column, row, c.p, free_entry);
    std::uint8_t ch = screen.read_char();
    Outcome outcome;
    if (ch == 0) {
      // A 0 byte announces an extended key, whose code is the next byte; both must be read
      // together or the code would be taken for a typed character.
      outcome = extended_key(screen.read_char(), free_entry, text, width, c, key);
    } else {
      if (upper_case) ch = codeplug::upcase(ch);
      outcome = ordinary_key(ch, free_entry, text, width, c, key);
    }
    if (outcome == Outcome::beep) screen.beep();
    if (outcome == Outcome::done) break;
  }
  const std::size_t kept = static_cast<std::size_t>(c.typed_end);
  // With nothing typed the old value stays whole. Otherwise the search starts right behind the
  // last typed character, and the tail is blanked, at unchanged length, only if something is left
  // in it.
  if (kept > 0 && text.find_first_not_of(' ', kept) != std::string::npos) {
    text.replace(kept, std::string::npos, text.size() - kept, ' ');
    show(screen, text, column, row, c.p, false);
  }
  screen.cursor_visible(false);
  screen.bufclear();
}

void colsel_next(std::span<const form_field> fields, int& index, int count) {
  // A form without a selectable field keeps its index rather than looping.
  for (int tries = 0; tries < count; ++tries) {
    // Wraps from count to 1. With no selectable field, count steps lead back to the starting
    // index; count must not exceed the array.
    index = index >= count ? 1 : index + 1;
    if (fields[index - 1].access == kAccessSelectable) return;
  }
}

void colsel_prev(std::span<const form_field> fields, int& index, int count) {
  for (int tries = 0; tries < count; ++tries) {
    // Wraps the other way, from 1 to count, with the same limit on tries.
    index = index <= 1 ? count : index - 1;
    if (fields[index - 1].access == kAccessSelectable) return;
  }
}

}  // namespace orvk20::ui
