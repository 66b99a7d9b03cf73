#pragma once
// A print job as the technician sees it: the ready check with its retry, the
// status messages, F10 to abort, and the final word on how the job ended.
#include "print/pages/printer_layer.h"
#include "ui/ui.h"

namespace orvk20::print {

// What a printout needs: the screen, the printer and the header's facts.
struct PrintContext {
  ui::Ui& ui;
  PrinterLayer& printer;
  HeaderFacts facts;
};

// False when the printer is still not ready after one retry; print_status then holds why.
bool print_start(ui::Ui& ui, PrinterLayer& printer);
// Shows how the job ended and the given key set.
void print_finish(ui::Ui& ui, PrinterLayer& printer, int key_set);
// Shows again how the last job ended, for a screen that cleared the areas
// when it was left.
void show_print_outcome(ui::Ui& ui, const PrinterLayer& printer);

platform::DateTime print_time(ui::Ui& ui);

}  // namespace orvk20::print
