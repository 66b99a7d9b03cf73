/*
 * Prints the current window as plain text: its cells are read back from the screen, mapped by
 * printable and sent to the printer layer row by row. print_finish runs even after a failed
 * print_start, because it shows the outcome and puts the status lines and keys back. The first and
 * last flags let several calls share one sheet.
 */
#include "print/screen_print.h"

#include <string>

namespace orvk20::print {

namespace {
constexpr int kRows = 15;
constexpr int kColumns = 78;

std::uint8_t read_cell(ui::Screen& screen, int column, int row) {
  // Columns and rows count from 1, so column 1, row 1 is the window's top left cell.
  const ui::Rect& w = screen.current_window();
  return screen.platform().video().cell(w.left + column - 1, w.top + row - 1).ch;
}
}  // namespace

std::uint8_t printable(std::uint8_t code) {
  switch (code) {
    case 177:
      return 'X';
    case 180:
    case 195:
      return 'I';
    case 196:
      return '-';
    case 197:
      return '+';
    default:
      break;
  }
  if (code > 127) return '.';
  // Sent raw these would be line feeds, form feeds and printer escapes.
  if ((code >= 1 && code <= 31) || code == 127) return ' ';
  return code;
}

void prntscrn(PrintContext& print, bool with_radio_lines, bool first_on_sheet, bool last_on_sheet, int sheet,
              int sheets, int key_set) {
  ui::Ui& ui = print.ui;
  PrinterLayer& p = print.printer;
  if (print_start(ui, p)) {
    if (first_on_sheet) {
      p.print_header(print.facts, print_time(ui), with_radio_lines, ui.menu_path, "SCREEN PRINT UTILITY");
    }
    if (p.print_status == 0) {
      for (int row = 1; row <= kRows; ++row) {
        std::string line;
        for (int column = 1; column <= kColumns; ++column) {
          const std::uint8_t ch = printable(read_cell(ui.screen, column, row));
          // printable passes code 0 through, so an empty cell becomes a blank here.
          line += ch == 0 ? ' ' : static_cast<char>(ch);
        }
        // Trailing blanks would only make an 80-column printer wrap a full row.
        line.erase(line.find_last_not_of(' ') + 1);
        // A blank row still gets its newline, which keeps the window's row spacing.
        if (!line.empty()) p.print_text(line);
        p.print_newline(1);
      }
    }
    if (p.print_status == 0 && last_on_sheet) p.print_page_end(sheet, sheets);
  }
  print_finish(ui, p, key_set);
}

}  // namespace orvk20::print
