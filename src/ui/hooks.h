#pragma once
// What the forms and menus reach above the screen library: help (F1,
// Shift-F1) and the screen print (F5). The shell fills them; until it does, the
// keys answer as keys not defined.
#include <functional>

#include "ui/keys.h"

namespace orvk20::ui {

struct Ui;

struct Hooks {
  // `key` is the one that asked: Shift-F1 asks for the section's help.
  std::function<void(KeyCode key, int topic, int key_set)> help;
  std::function<void(bool with_radio_lines, int key_set)> print_screen;
};

void show_help(Ui& ui, KeyCode key, int topic, int key_set);
void print_screen(Ui& ui, bool with_radio_lines, int key_set);

}  // namespace orvk20::ui
