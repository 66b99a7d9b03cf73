#pragma once
// The screen library, the printer layer on the test printer, and a help file
// written into the start directory.
#include <fstream>
#include <string>
#include <vector>

#include "print/help_viewer.h"
#include "print/recording_printer.h"
#include "support/ui_fixture.h"

namespace orvk20::testing {

class PrintFixture : public UiFixture {
 protected:
  PrintFixture() {
    screen.window(9);
    screen.color_text();
  }

  void write_help_file(const std::string& bytes) {
    std::ofstream(platform.directory() + "/ORVK20.HLP", std::ios::binary) << bytes;
  }
  // The jobs the printer got, each as lines split at CR LF.
  std::vector<std::string> job_lines(std::size_t job) {
    const auto& bytes = platform.printer().jobs().at(job);
    return printed_lines(std::string(bytes.begin(), bytes.end()));
  }

  ui::Screen& screen = ui.screen;
  print::PrinterLayer printer{platform.printer()};
  print::PrintContext print{ui, printer, {"R02.00.00", "V33RZA7120_Z", false, "2731234567", ""}};
};

}  // namespace orvk20::testing
