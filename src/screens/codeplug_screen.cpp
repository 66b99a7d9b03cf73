/*
 * Runs the shared loop of the codeplug screens and holds the drawing and stepping helpers that
 * derived screens call. The run method enters the level, allocates the fields and the selection
 * list, has open fill them, then alternates edit_current and act_on_key until leave_ is no longer
 * stay. Those two work through key_ and current_: the first records the key that ended the edit,
 * the second moves, prints, shows help or leaves by it. The close hook comes after the loop but
 * before the memory is released, so a screen can still read its fields there.
 */
#include "screens/codeplug_screen.h"

#include <new>
#include <optional>

#include "codeplug/text.h"
#include "screens/paging_tones.h"
#include "ui/furniture.h"
#include "ui/hooks.h"
#include "ui/menu.h"

namespace orvk20::screens {

using namespace ui;

namespace {
bool in_range(std::span<const form_field> fields, int n) {
  return n >= 1 && n <= static_cast<int>(fields.size());
}
}  // namespace

void dot_fill_values(Ui& ui, std::span<const form_field> fields, int first, int last) {
  Screen& screen = ui.screen;
  screen.color_text();
  for (int n = first; n <= last && in_range(fields, n); ++n) {
    const form_field& f = fields[n - 1];
    if (f.layout != kLayoutBeside || f.access == kAccessHidden) continue;
    // For an empty or all-blank value find_first_not_of gives npos, and the min turns that into
    // the value's length. So "  45 sec" gets two dots, an all-blank value is dotted to its end and
    // an empty one is skipped.
    const std::size_t blanks = std::min(f.value.find_first_not_of(' '), f.value.size());
    if (blanks == 0) continue;
    const ValuePosition at = value_position(f);
    screen.goto_xy(at.column, at.row);
    screen.write_text(std::string(blanks, '.'));
  }
}

void erase_hidden(Ui& ui, std::span<const form_field> fields, int first, int last) {
  Screen& screen = ui.screen;
  screen.color_text();
  for (int n = first; n <= last && in_range(fields, n); ++n) {
    const form_field& f = fields[n - 1];
    if (f.access != kAccessHidden) continue;
    screen.goto_xy(f.column, f.row);
    screen.write_text(std::string(f.label.size(), ' '));
    if (f.layout == kLayoutUnderlined) {
      screen.goto_xy(f.column, f.row + 1);
      screen.write_text(std::string(f.label.size(), ' '));
    }
    const ValuePosition at = value_position(f);
    screen.goto_xy(at.column, at.row);
    // The blanks cover the texts as stored now, so a field given a shorter value before it is
    // hidden would leave the end of the old one standing.
    screen.write_text(std::string(f.value.size(), ' '));
  }
}

CodeplugScreen::CodeplugScreen(Ui& ui, codeplug::CodeplugSession& session, ScreenShape shape)
    : ui_(ui), session_(session), shape_(shape) {}

Leave CodeplugScreen::run(int caller_key_set) {
  std::string saved_path;
  enter(ui_, saved_path, shape_.level_name, kScreenKeys);
  leave_ = Leave::stay;
  prompt_.forget();
  // If this fails, open, the loop and close are all skipped and the answer is Leave::stay.
  if (obtain_memory()) {
    ui_.screen.clear_window();
    current_ = open();
    draw(1, shape_.field_count);
    while (leave_ == Leave::stay) {
      edit_current();
      act_on_key();
    }
    close();
  }
  release_memory();
  exit(ui_, saved_path, caller_key_set);
  return leave_;
}

bool CodeplugScreen::obtain_memory() {
  form_field defaults;
  defaults.upper_case = true;
  defaults.typing_allowed = shape_.typing_allowed;
  defaults.prompt_no = shape_.prompt_no;
  defaults.help_no = shape_.help_no;
  bool obtained = true;
  try {
    fields_.assign(static_cast<std::size_t>(shape_.field_count), defaults);
  } catch (const std::bad_alloc&) {
    obtained = false;
  }
  // The list has its own try, so it is still attempted after the fields have failed.
  try {
    list_.assign(static_cast<std::size_t>(shape_.selection_count), std::string());
  } catch (const std::bad_alloc&) {
    obtained = false;
  }
  return obtained;
}

void CodeplugScreen::release_memory() {
  // Releasing what was never obtained is the one failure left to report.
  if (fields_.empty()) ui_.screen.beep();
  if (shape_.selection_count > 0 && list_.empty()) ui_.screen.beep();
  fields_ = {};
  list_ = {};
}

void CodeplugScreen::edit_current() {
  form_field& f = field(current_);
  std::string buffer = f.value;
  prepare_edit(current_);
  editform(ui_, prompt_, fields_, current_, key_, buffer);
  bool status_shown = false;
  stepped_ = key_ == KEY_UP || key_ == KEY_DOWN;
  if (stepped_) {
    // Stepping starts from the stored value: what was typed is dropped.
    buffer = f.value;
    // The stepped text goes on through accept below just like typed text, so step has no need to
    // write the radio data itself.
    const Verdict stepped = step(current_, key_ == KEY_UP, buffer);
    if (!stepped.accepted) {
      // A refusing step may have altered the buffer. With the stored value back, the comparison
      // below finds no change and accept is not called.
      buffer = f.value;
      ui_.screen.beep();
      if (stepped.status != kNoStatus) {
        status(ui_, stepped.status);
        status_shown = true;
      }
    }
  }
  if (buffer != f.value) {
    // Gives accept a text of the stored width: "12" entered over a five-character value arrives
    // with three blanks behind it.
    buffer.resize(f.value.size(), ' ');
    const Verdict verdict = accept(current_, buffer);
    if (verdict.accepted) {
      field(current_).value = buffer;
      session_.codeplug_state = codeplug::CP_CHANGED;
      entry_accepted_ = true;
      status(ui_, kNoStatus);  // a refusal shown before is no longer true
    } else {
      status(ui_, verdict.status);
      ui_.screen.beep();
      // With KEY_NONE, act_on_key does not move on, so the refused field is edited again.
      key_ = KEY_NONE;
    }
  } else if (!status_shown) {
    status(ui_, kNoStatus);
  }
  // Draws the stored value, which takes refused or dropped text off the screen.
  draw_values(current_, current_);
}

void CodeplugScreen::act_on_key() {
  // An answer of stay means the key has been dealt with. Any other answer asks to leave, and if
  // may_leave turns that down, leave_ is unchanged and the loop goes on.
  if (const std::optional<Leave> common = help_or_leave(ui_, key_, field(current_).help_no, kScreenKeys)) {
    if (*common == Leave::stay) {
      prompt_.forget();  // help drew over it
    } else if (may_leave()) {
      leave_ = *common;
      exitrt(ui_);
    }
    return;
  }
  const int count = shape_.field_count;
  switch (key_) {
    case KEY_ENTER:
    case KEY_TAB:
      colsel_next(fields_, current_, count);
      break;
    case KEY_BACKTAB:
      colsel_prev(fields_, current_, count);
      break;
    case KEY_HOME:
      current_ = home_field();
      break;
    case KEY_F5:
      print_screen(ui_, true, kScreenKeys);
      break;
    case KEY_UP:
    case KEY_DOWN:
    case KEY_NONE:
      break;
    default:
      ui_.screen.beep();
      status(ui_, kNoStatus);
      break;
  }
}

void CodeplugScreen::draw(int first, int last) {
  dispform(ui_, fields_, first, last, false);
  // Must follow dispform, whose drawing of the value would put the leading blanks back over the
  // dots.
  dot_fill_values(ui_, fields_, first, last);
}

void CodeplugScreen::draw_values(int first, int last) {
  dispform(ui_, fields_, first, last, true);
  dot_fill_values(ui_, fields_, first, last);
}

void CodeplugScreen::hide(int first, int last) {
  // The access has to change first, because erase_hidden passes over fields that are not hidden.
  for (int n = first; n <= last; ++n) field(n).access = kAccessHidden;
  erase_hidden(first, last);
}

Verdict CodeplugScreen::step_selection(int n, bool up, std::string& buffer) const {
  const form_field& f = fields_[n - 1];
  const auto next = screens::step_selection(list_, f.select_first, f.select_last, buffer, up);
  if (!next) return kAccepted;  // a field without a range does not step
  buffer = *next;
  return kAccepted;
}

Verdict CodeplugScreen::step_clamped(int n, bool up, std::string& buffer) const {
  const form_field& f = fields_[n - 1];
  const auto next = screens::step_clamped(list_, f.select_first, f.select_last, buffer, up);
  // Unlike step_selection, having no next entry is a refusal here, so edit_current beeps.
  if (!next) return refused(kNoStatus);
  buffer = *next;
  return kAccepted;
}

// The screens read the answer as a position within the field's own range: 1 is the entry at
// select_first, 0 is no match.
int CodeplugScreen::match_selection(int n, std::string& buffer) const {
  const form_field& f = fields_[n - 1];
  return screens::match_selection(buffer, list_, f.select_first, f.select_last);
}

Verdict CodeplugScreen::step_tone(int n, std::span<const codeplug::TableEntry> table, bool up,
                                  std::string& buffer) const {
  const int next = step_table_position(fields_[n - 1].select_first, static_cast<int>(table.size()), up);
  if (next < 1) return refused(kNoStatus);
  // Positions count from 1 and the span from 0, so position 3 reads table[2]. The position in
  // select_first is not moved here; that is left to the screen when it accepts the tone.
  buffer = codeplug::tenths_text(table[static_cast<std::size_t>(next) - 1].col[0], 6, ' ');
  return kAccepted;
}

}  // namespace orvk20::screens
