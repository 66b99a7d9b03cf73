#pragma once
// The printouts and help as the menus and screens reach them.
#include "print/print_job.h"
#include "shell/app.h"

namespace orvk20::shell {

// The printer, the screen and what the page headers say of this run.
print::PrintContext print_context(App& app);

// Fills the screen library's help (F1) and screen print (F5) hooks.
void install_print_hooks(App& app);

}  // namespace orvk20::shell
