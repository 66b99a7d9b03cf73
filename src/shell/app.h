#pragma once
// Everything one run of the program owns, handed to every menu.
#include <memory>

#include "codeplug/radio_data.h"
#include "platform/platform.h"
#include "setup/config.h"
#include "shell/run_state.h"
#include "ui/ui.h"

namespace orvk20::shell {

// The radio data records: allocated once at start-up, kept for the run.
struct CodeplugRecords {
  codeplug::radio_data data;
  codeplug::radio_header header;
};

struct App {
  explicit App(platform::Platform& p) : platform(p), ui(p, config.colors) {
    ui.product_name = kProductName;
  }

  platform::Platform& platform;
  setup::Config config;
  ui::Ui ui;
  RunState run;
  std::unique_ptr<CodeplugRecords> records;
};

}  // namespace orvk20::shell
