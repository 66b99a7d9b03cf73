#include "print/print_job.h"

#include <chrono>
#include <optional>

#include "ui/furniture.h"
#include "ui/messages.h"

namespace orvk20::print {

namespace {
constexpr int kAborted = 44;
constexpr int kRetryMs = 5000;
constexpr std::chrono::milliseconds kKeyLookInterval{20};

// Read from type-ahead only: printing never waits for a key.
bool f10_waiting(ui::Screen& screen) {
  if (!screen.key_ready()) return false;
  if (screen.read_char() != 0 || !screen.key_ready()) return false;
  return screen.read_char() == platform::scan::kF10;
}

int outcome_message(std::int16_t status) {
  if (status == 0) return ui::kStatusPrintComplete;
  if (status == kPrintAborted || status < platform::printer_status::kOutOfPaper) return kAborted;
  return ui::kStatusOutOfPaper;
}

}  // namespace

bool print_start(ui::Ui& ui, PrinterLayer& printer) {
  printer.saved_status_line1 = ui.status_line1;
  printer.saved_status_line2 = ui.status_line2;
  printer.failure_text.clear();
  std::int16_t status = printer.port_status();
  if (status != 0) {
    ui::status(ui, ui::kStatusPrinterNotReady);
    ui.screen.delay(kRetryMs);
    status = printer.port_status();
  }
  printer.print_status = status;
  if (status != 0) return false;
  ui::status(ui, ui::kStatusPrinting);
  ui.labels.fill(ui::kPrintingKeys, {{"ABORT", 75, "PRINT", 75}});
  ui::funkey(ui, ui::kPrintingKeys);
  ui::Screen& screen = ui.screen;
  // Shown now: the job may wait on the printer before a key is next read.
  screen.platform().video().present();
  // A look at a terminal's keyboard costs a screen update, more than a line
  // of print: the layer asks every line, the keyboard is looked at every
  // 20 ms, and at once again while keys typed ahead are being read.
  printer.set_abort_check([&screen, last = std::optional<platform::Clock::Duration>(), keys_waiting = false]() mutable {
    const platform::Clock::Duration now = screen.platform().clock().monotonic();
    if (last && !keys_waiting && now - *last < kKeyLookInterval) return false;
    last = now;
    keys_waiting = screen.key_ready();
    return keys_waiting && f10_waiting(screen);
  });
  return true;
}

void print_finish(ui::Ui& ui, PrinterLayer& printer, int key_set) {
  // A job is handed on at the end of a sheet, so that the pages of one sheet
  // printed by several calls stay one job; a stopped job goes at once. F10
  // still counts while the printer takes it.
  if (printer.print_line == 0 || printer.print_status != 0) printer.end_job();
  printer.set_abort_check({});
  show_print_outcome(ui, printer);
  ui.status_line1 = printer.saved_status_line1;
  ui.status_line2 = printer.saved_status_line2;
  ui::funkey(ui, key_set);
}

// What the printer said goes under the outcome, in the status area, which
// the menus leave alone (they put their prompt in the message area).
void show_print_outcome(ui::Ui& ui, const PrinterLayer& printer) {
  const int number = outcome_message(printer.print_status);
  if (printer.print_status == 0 || printer.failure_text.empty()) {
    ui::status(ui, number);
    return;
  }
  ui::show_status_lines(ui, ui::status_message(number).line1, printer.failure_text, ui.screen.colors().status_color);
}

platform::DateTime print_time(ui::Ui& ui) {
  return ui.screen.platform().clock().now();
}

}  // namespace orvk20::print
