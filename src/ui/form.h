#pragma once
// Forms: arrays of fields with a label, a position and a value text; their
// drawing, the one-line editor and stepping between selectable fields.
#include <cstdint>
#include <span>
#include <string>

#include "ui/ui.h"

namespace orvk20::ui {

enum class FieldAccess : std::uint8_t { kAccessSelectable, kAccessViewOnly, kAccessHidden };
using enum FieldAccess;

// Where the value stands against its label.
enum class FieldLayout : std::uint8_t { kLayoutBeside, kLayoutBelow, kLayoutUnderlined };
using enum FieldLayout;

struct form_field {
  std::string label;  // up to 31 characters
  int column = 1;     // of the label, relative to the work window
  int row = 1;
  std::string value;  // up to 17 characters; its length is the editing width
  FieldAccess access = kAccessSelectable;
  bool upper_case = false;
  bool typing_allowed = true;
  int select_first = 0;
  int select_last = 0;
  FieldLayout layout = kLayoutBeside;
  int prompt_no = 0;
  int help_no = 0;
};

struct ValuePosition {
  int column;
  int row;
};
ValuePosition value_position(const form_field& field);

// The prompt a form last showed in the message area: a form shows its field's
// prompt only when it changes, so the form forgets it when anything else (help)
// has drawn over the screen.
class FormPrompt {
 public:
  void show(Ui& ui, int prompt_no);
  void forget() { shown_ = kUnknownMessage; }

 private:
  int shown_ = kUnknownMessage;
};

// Fields are numbered from 1, as the screens number them.
void dispform(Ui& ui, std::span<form_field> fields, int first, int last, bool values_only);
void editform(Ui& ui, FormPrompt& prompt, std::span<form_field> fields, int index, KeyCode& key, std::string& text);
void edit_tot(Ui& ui, std::string& text, bool upper_case, bool free_entry, int width, int column, int row,
              KeyCode& key);
void colsel_next(std::span<const form_field> fields, int& index, int count);
void colsel_prev(std::span<const form_field> fields, int& index, int count);

}  // namespace orvk20::ui
