#pragma once
// Menus and levels. Every level runs: enter; a loop until F10 or Esc leaves
// it, which calls exitrt; exit with the caller's key set.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace orvk20::ui {

// A title on row 2 of the work window from `column`, underlined on row 3.
void heading(Screen& screen, int column, std::string_view title);
// A title on `row`, with a line of `rule` characters under it.
void heading(Screen& screen, int column, int row, std::string_view title, std::size_t rule);

// The menu record: what a menu shows.
struct MenuRecord {
  std::string menu_title;
  std::array<std::string, 10> menu_lines;  // [0] is F1
};

// Draws the menu in the work window and returns the key pressed.
KeyCode seltext(Ui& ui, MenuRecord menu);

// How far leaving goes: F10 leaves the one level, Esc every level up to the
// main menu, which stops it. A level runs while it is `stay`.
enum class Leave { stay, one_level, every_level };

void enter(Ui& ui, std::string& saved_path, std::string_view name, int key_set);
void exit(Ui& ui, const std::string& saved_path, int key_set);
// The work window cleared as a level is left.
void exitrt(Ui& ui);

// What the level above does once a level below it was left: goes on, or leaves
// too after an Esc.
constexpr Leave after_level_below(Leave below) {
  return below == Leave::every_level ? below : Leave::stay;
}

// The keys that every screen answers alike. F1 and Shift-F1 show help on
// `topic` (Shift-F1 on its section) and give `stay`; F10 and Esc give how far
// they leave, which the screen then does in its own way. Nothing for any other
// key, which is the screen's own.
std::optional<Leave> help_or_leave(Ui& ui, KeyCode key, int topic, int key_set);

// The answer to a key that the current menu does not offer.
void key_not_defined(Ui& ui);

}  // namespace orvk20::ui
