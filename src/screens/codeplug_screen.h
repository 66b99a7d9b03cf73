#pragma once
// The frame every CHANGE/VIEW screen runs in: the level with key set 24, the
// field table and selection list, the edit loop and the accept-or-reject
// protocol. A screen derives from CodeplugScreen, says its shape, and fills
// in open, step and accept (and prepare_edit, may_leave and close where it
// has them):
//
//   open()    draws the fixed texts, sets up fields (already given the
//             screen's defaults) and their values from the radio data, and
//             returns the first current field;
//   prepare_edit() readies the message lines before a field is edited;
//   step()    puts the value UP or DOWN gives into `buffer` (which starts as
//             the field's value), or refuses;
//   accept()  checks a changed `buffer`, may rewrite it into its display
//             form and writes the radio data; on acceptance the framework
//             stores the buffer and marks the codeplug as changed, on a
//             refusal it shows the status, beeps and keeps the old value;
//   may_leave() the leaving check of F10 and Esc;
//   close()   the write-backs of values kept until the screen is left.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/code_table.h"
#include "codeplug/session.h"
#include "screens/value_entry.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/ui.h"

namespace orvk20::screens {

using ui::kScreenKeys;

// No status message: a refusal with the beep alone, or a status area cleared.
inline constexpr int kNoStatus = 0;

// The answer to an entry or a step: accepted, or refused with a status
// message (kNoStatus: the beep alone).
struct Verdict {
  bool accepted;
  int status;
};
inline constexpr Verdict kAccepted{true, kNoStatus};
constexpr Verdict refused(int status) {
  return {false, status};
}

// Draws one "." over each blank that starts a beside-layout value, so that
// the label's dots run on to the value.
void dot_fill_values(ui::Ui& ui, std::span<const ui::form_field> fields, int first, int last);
// Blanks the label and value of each hidden field of the range on the screen.
void erase_hidden(ui::Ui& ui, std::span<const ui::form_field> fields, int first, int last);

struct ScreenShape {
  std::string_view level_name;
  int field_count;
  int selection_count;  // 0: the screen has no selection list
  // Every field's defaults.
  bool typing_allowed;
  int prompt_no;
  int help_no;
};

class CodeplugScreen {
 public:
  CodeplugScreen(ui::Ui& ui, codeplug::CodeplugSession& session, ScreenShape shape);
  virtual ~CodeplugScreen() = default;
  CodeplugScreen(const CodeplugScreen&) = delete;
  CodeplugScreen& operator=(const CodeplugScreen&) = delete;

  // Runs the screen until the technician leaves it, then shows the caller's
  // key set again; answers how far the leaving goes.
  ui::Leave run(int caller_key_set);

 protected:
  virtual int open() = 0;
  virtual int home_field() const = 0;
  virtual void prepare_edit(int /*field*/) {}
  virtual Verdict step(int field, bool up, std::string& buffer) = 0;
  virtual Verdict accept(int field, std::string& buffer) = 0;
  virtual bool may_leave() { return true; }
  virtual void close() {}

  ui::form_field& field(int n) { return fields_[n - 1]; }
  const std::string& entry(int n) const { return list_[n - 1]; }
  SelectionList& selection_list() { return list_; }
  // Whether the entry being accepted came from UP or DOWN rather than typing.
  bool entry_stepped() const { return stepped_; }
  // Whether an entry has been accepted since the screen opened.
  bool entry_accepted() const { return entry_accepted_; }
  codeplug::radio_data& data() { return session_.data; }
  codeplug::radio_header& header() { return session_.header; }

  // Labels and values with their dot fill.
  void draw(int first, int last);
  void draw_values(int first, int last);
  // Makes fields hidden and takes them off the screen.
  void hide(int first, int last);
  // Takes the fields of the range that are hidden off the screen, for a screen that has just
  // decided which of them to show.
  void erase_hidden(int first, int last) { screens::erase_hidden(ui_, fields_, first, last); }
  // The selection kinds over the field's own range.
  Verdict step_selection(int n, bool up, std::string& buffer) const;
  Verdict step_clamped(int n, bool up, std::string& buffer) const;
  int match_selection(int n, std::string& buffer) const;
  // A tone field that keeps its tone's table position in `select_first`: the next or previous
  // tone of the table, wrapping, in the tone fields' six characters.
  Verdict step_tone(int n, std::span<const codeplug::TableEntry> table, bool up, std::string& buffer) const;

  ui::Ui& ui_;
  codeplug::CodeplugSession& session_;

 private:
  bool obtain_memory();
  void release_memory();
  void edit_current();
  void act_on_key();

  ScreenShape shape_;
  std::vector<ui::form_field> fields_;
  SelectionList list_;
  int current_ = 1;
  // The key that ended the last edit of a field.
  ui::KeyCode key_ = ui::KEY_NONE;
  ui::Leave leave_ = ui::Leave::stay;
  ui::FormPrompt prompt_;
  bool stepped_ = false;
  bool entry_accepted_ = false;
};

}  // namespace orvk20::screens
