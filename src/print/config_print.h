#pragma once
// PRINT F2: the customer lines asked for on the screen, then the
// configuration summary of the codeplug in memory.
#include "codeplug/session.h"
#include "print/print_job.h"

namespace orvk20::print {

// Prints nothing when the technician leaves a customer line with F10 or Esc.
void print_configuration(PrintContext& print, const codeplug::CodeplugSession& session, int key_set);

}  // namespace orvk20::print
