/*
 * Edits the customer lines on the screen one after another, then prints the summary of the
 * session's codeplug with them. An abort in any line ends the whole command before the printer is
 * started. The lines live for one call only, and print_finish runs whether or not print_start
 * succeeded.
 */
#include "print/config_print.h"

#include "print/pages/config_report.h"
#include "ui/form.h"

namespace orvk20::print {

namespace {
constexpr int kCustomerWidth = 40;
constexpr int kPromptColumn = 4;
constexpr int kFirstRow = 4;

bool is_abort(ui::KeyCode key) {
  return key == ui::KEY_F10 || key == ui::KEY_ESC;
}

// A line is left with Enter, Tab or an arrow; other keys keep it open.
bool leaves_line(ui::KeyCode key) {
  return key == ui::KEY_ENTER || key == ui::KEY_TAB || key == ui::KEY_BACKTAB || key == ui::KEY_UP ||
         key == ui::KEY_DOWN;
}

// False when the technician aborted.
bool ask_customer_lines(ui::Ui& ui, CustomerLines& lines) {
  ui::Screen& screen = ui.screen;
  screen.clear_window();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = kFirstRow + static_cast<int>(i);
    const std::string prompt = "Customer Field " + std::to_string(i + 1) + " : ";
    screen.goto_xy(kPromptColumn, row);
    screen.write_text(prompt);
    ui::KeyCode key = ui::KEY_NONE;
    do {
      // The field begins right after its prompt: "Customer Field 1 : " is 19 characters, so from
      // column 4 the edit starts at column 23.
      ui::edit_tot(ui, lines[i], false, true, kCustomerWidth, kPromptColumn + static_cast<int>(prompt.size()), row,
                   key);
      if (is_abort(key)) return false;
      if (!leaves_line(key)) screen.beep();
    } while (!leaves_line(key));
    // For a line of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    lines[i].erase(lines[i].find_last_not_of(' ') + 1);
  }
  return true;
}
}  // namespace

void print_configuration(PrintContext& print, const codeplug::CodeplugSession& session, int key_set) {
  CustomerLines customer;
  if (!ask_customer_lines(print.ui, customer)) return;
  if (print_start(print.ui, print.printer)) {
    write_configuration(print.printer, print.facts, print_time(print.ui), session.data, session.header, customer);
  }
  print_finish(print.ui, print.printer, key_set);
}

}  // namespace orvk20::print
