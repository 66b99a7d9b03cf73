/*
 * Shows a warning box and holds the program there until a key that its kind allows is pressed.
 * kind_of supplies the key labels and the prompt; popwarn keeps the old message lines, draws the
 * box, waits, closes it and shows those lines again before returning the key.
 */
#include "ui/popwarn.h"

#include "ui/furniture.h"
#include "ui/menu.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kLineMax = 41;
constexpr int kPopupKeySet = 10;

struct Kind {
  std::string_view label1;
  std::string_view label2;
  int prompt;  // a prompt message, or -1 for prompt_text
  std::string_view prompt_text = {};
};

// Each label line is 38 characters long, so the two make an even strip, and spacing alone puts a
// key above its action.
Kind kind_of(int kind) {
  constexpr std::string_view kTwoKeys = "      F2                    F10       ";
  switch (kind) {
    case kPopwarnContinueQuit:
      return {kTwoKeys, "   CONTINUE                 QUIT      ", 3};
    case kPopwarnContinueAbort:
      return {kTwoKeys, "   CONTINUE                ABORT      ", 4};
    case kPopwarnRetryAbort:
      return {kTwoKeys, "     RETRY                 ABORT      ", 29};
    case kPopwarnKeepWriteAbort:
      return {"       F2              F8         F10 ", "  KEEP RADIO ID  WRITE CODEPLUG  ABORT", -1,
              "Press F2, F8 Or F10."};
    default:
      return {"                  F2                  ", "               CONTINUE               ", 3};
  }
}

void write_centred(Screen& screen, std::string_view text, int row) {
  text = text.substr(0, kLineMax);
  // A 20-character line starts at column 21 - 10 = 11.
  screen.goto_xy(21 - static_cast<int>(text.size()) / 2, row);
  screen.write_text(text);
}
}  // namespace

KeyCode popwarn(Ui& ui, std::string_view line1, std::string_view line2, std::string_view line3, std::string_view line4,
                int kind, int key_set) {
  Screen& screen = ui.screen;
  // The row of the first label line, one blank row below the text: 5 for two lines, 6 for three, 7
  // for four. The bottom of the box moves with it.
  int n = 7;
  if (line4.empty()) {
    n = 6;
    if (line3.empty()) n = 5;
  }
  // The message lines are kept as copies for the end; the status lines are not kept.
  const std::string saved1 = ui.message_line1;
  const std::string saved2 = ui.message_line2;
  const Kind k = kind_of(kind);
  if (k.prompt < 0) {
    show_message_lines(ui, k.prompt_text, "");
  } else {
    message(ui, k.prompt);
  }
  status(ui, 0);
  funkey(ui, kPopupKeySet);

  ui.popup.pop(19, 10, 61, n + 12);
  screen.color(screen.colors().highlight_color, pc_color::kRed);
  screen.clear_window();
  write_centred(screen, line1, 2);
  write_centred(screen, line2, 3);
  if (!line3.empty()) write_centred(screen, line3, 4);
  if (!line4.empty()) write_centred(screen, line4, 5);
  screen.color_reverse();
  screen.goto_xy(2, n);
  screen.write_text(k.label1);
  screen.goto_xy(2, n + 1);
  screen.write_text(k.label2);
  screen.color_text();

  KeyCode key = KEY_NONE;
  for (;;) {
    key = screen.keyin();
    // Esc is not accepted, so the caller gets an explicit choice.
    if (key == KEY_F2 || (key == KEY_F10 && kind != kPopwarnContinue) ||
        (key == KEY_F8 && kind == kPopwarnKeepWriteAbort))
      break;
    key_not_defined(ui);
  }
  ui.popup.close_region();
  show_message_lines(ui, saved1, saved2);
  status(ui, 0);
  funkey(ui, key_set);
  return key;
}

}  // namespace orvk20::ui
