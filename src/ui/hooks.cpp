/*
 * Passes help and screen print requests to the installed hooks, testing each first because calling
 * an empty std::function throws.
 */
#include "ui/hooks.h"

#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::ui {

void show_help(Ui& ui, KeyCode key, int topic, int key_set) {
  if (ui.hooks.help) {
    ui.hooks.help(key, topic, key_set);
  } else {
    key_not_defined(ui);
  }
}

void print_screen(Ui& ui, bool with_radio_lines, int key_set) {
  if (ui.hooks.print_screen) {
    ui.hooks.print_screen(with_radio_lines, key_set);
  } else {
    key_not_defined(ui);
  }
}

}  // namespace orvk20::ui
