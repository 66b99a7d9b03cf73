#pragma once
// Menus and levels. Every level runs: enter; a loop while last_key is not
// KEY_LEAVE in which F10 and Esc call exitrt; exit with the caller's key set.
#include <array>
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
void enter(Ui& ui, std::string& saved_path, std::string_view name, int key_set);
void exit(Ui& ui, const std::string& saved_path, int key_set);
void exitrt(Ui& ui);

// The answer to a key that the current menu does not offer.
void key_not_defined(Ui& ui);

}  // namespace orvk20::ui
