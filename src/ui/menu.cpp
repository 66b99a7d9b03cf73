/*
 * Carries out the steps shared by menu levels. enter saves the menu path and extends it, seltext
 * draws a menu and waits for a key, help_or_leave sorts out the common keys, and exit puts the
 * path back. The saved path belongs to the caller, who must hand it unchanged from enter to exit.
 */
#include "ui/menu.h"

#include "ui/furniture.h"
#include "ui/hooks.h"
#include "ui/messages.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kMenuText = 81;
constexpr std::size_t kPathMax = 40;
}  // namespace

void heading(Screen& screen, int column, std::string_view title) {
  heading(screen, column, 2, title, title.size());
}

void heading(Screen& screen, int column, int row, std::string_view title, std::size_t rule) {
  screen.goto_xy(column, row);
  screen.write_text(title);
  screen.goto_xy(column, row + 1);
  screen.write_text(std::string(rule, static_cast<char>(196)));
}

KeyCode seltext(Ui& ui, MenuRecord menu) {
  Screen& screen = ui.screen;
  if (menu.menu_title.empty()) menu.menu_title = "Menu With No Name";
  // The menu came in by value, so this overwrites F1's line in the local record only.
  menu.menu_lines[0] = "F1  - HELP";
  std::string_view title = std::string_view(menu.menu_title).substr(0, kMenuText);
  // Centres on column 40: a 20-character title starts at column 30.
  int column = 40 - static_cast<int>(title.size()) / 2;
  heading(screen, column, title);
  for (int i = 0; i < 10; ++i) {
    if (menu.menu_lines[i].empty()) continue;
    screen.goto_xy(8, 5 + i);
    screen.write_text(menu.menu_lines[i]);
  }
  message(ui, kPromptSelectKey);
  return screen.keyin();
}

void enter(Ui& ui, std::string& saved_path, std::string_view name, int key_set) {
  ui.status_line1.clear();
  ui.status_line2.clear();
  // Must come before the name is appended, or exit would restore the longer path.
  saved_path = ui.menu_path;
  ui.menu_path += name;
  // Cutting loses nothing for the levels above, since exit restores the saved copy instead of
  // trimming the name off.
  if (ui.menu_path.size() > kPathMax) ui.menu_path.resize(kPathMax);
  status(ui, 0);
  wrtpath(ui);
  funkey(ui, key_set);
  ui.screen.color_text();
  ui.screen.clear_window();
  ui.current_status = kUnknownMessage;
}

void exit(Ui& ui, const std::string& saved_path, int key_set) {
  funkey(ui, key_set);
  ui.menu_path = saved_path;
  wrtpath(ui);
  ui.status_line1.clear();
  ui.status_line2.clear();
  status(ui, 0);
  ui.message_line1.clear();
  ui.message_line2.clear();
  message(ui, 0);
  ui.screen.color_text();
  ui.screen.clear_window();
}

void exitrt(Ui& ui) {
  ui.screen.clear_window();
}

// An empty result differs from Leave::stay: stay means the key was dealt with here.
std::optional<Leave> help_or_leave(Ui& ui, KeyCode key, int topic, int key_set) {
  switch (key) {
    case KEY_F1:
    case KEY_SHIFT_F1:
      show_help(ui, key, topic, key_set);
      return Leave::stay;
    case KEY_F10:
      return Leave::one_level;
    case KEY_ESC:
      return Leave::every_level;
    default:
      return std::nullopt;
  }
}

void key_not_defined(Ui& ui) {
  status(ui, kStatusKeyNotDefined);
  ui.screen.beep();
}

}  // namespace orvk20::ui
