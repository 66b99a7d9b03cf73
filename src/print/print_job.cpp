#include "print/print_job.h"

#include "ui/furniture.h"

namespace orvk20::print {

namespace {
constexpr int kPrinting = 40;
constexpr int kPrintComplete = 41;
constexpr int kOutOfPaper = 42;
constexpr int kNotReady = 43;
constexpr int kAborted = 44;
constexpr int kRetryMs = 5000;

// Read from type-ahead only: printing never waits for a key.
bool f10_waiting(ui::Screen& screen) {
  if (!screen.key_ready()) return false;
  if (screen.read_char() != 0 || !screen.key_ready()) return false;
  return screen.read_char() == platform::scan::kF10;
}
}  // namespace

bool print_start(ui::Ui& ui, PrinterLayer& printer) {
  printer.saved_status_line1 = ui.status_line1;
  printer.saved_status_line2 = ui.status_line2;
  std::int16_t status = printer.port_status();
  if (status != 0) {
    ui::status(ui, kNotReady);
    ui.screen.delay(kRetryMs);
    status = printer.port_status();
  }
  printer.print_status = status;
  if (status != 0) return false;
  ui::status(ui, kPrinting);
  ui.labels.fill(ui::kPrintingKeys, {{"ABORT", 75, "PRINT", 75}});
  ui::funkey(ui, ui::kPrintingKeys);
  ui::Screen& screen = ui.screen;
  printer.set_abort_check([&screen] { return f10_waiting(screen); });
  return true;
}

void print_finish(ui::Ui& ui, PrinterLayer& printer, int key_set) {
  printer.set_abort_check({});
  // A job is handed on at the end of a sheet, so that the pages of one sheet
  // printed by several calls stay one job; a stopped job goes at once.
  if (printer.print_line == 0 || printer.print_status != 0) printer.end_job();
  const std::int16_t status = printer.print_status;
  int number = kOutOfPaper;
  if (status == 0) {
    number = kPrintComplete;
  } else if (status == kPrintAborted || status < platform::printer_status::kOutOfPaper) {
    number = kAborted;
  }
  ui::status(ui, number);
  ui.status_line1 = printer.saved_status_line1;
  ui.status_line2 = printer.saved_status_line2;
  ui::funkey(ui, key_set);
}

platform::DateTime print_time(ui::Ui& ui) {
  return ui.screen.platform().clock().now();
}

}  // namespace orvk20::print
