#pragma once
// Context help: the topic's text from ORVK20.HLP page by page over the work
// area, with the section's help, keyboard help, the version data and printing.
#include <string>

#include "print/print_job.h"

namespace orvk20::print {

inline constexpr const char* kHelpFileName = "ORVK20.HLP";

struct HelpContext {
  PrintContext print;
  std::string version_date;
  std::string kit_number_text;
};

// Runs help for the topic (the section's help when `key`, the key that called
// it, is Shift-F1) and gives the screen, the message lines and the caller's key
// set back as they were.
void help(HelpContext& context, ui::KeyCode key, int topic, int key_set);

}  // namespace orvk20::print
