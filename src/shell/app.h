#pragma once
// Everything one run of the program owns, handed to every menu.
#include <memory>

#include "codeplug/session.h"
#include "platform/platform.h"
#include "print/pages/printer_layer.h"
#include "radio/radio_link.h"
#include "setup/bus_test.h"
#include "setup/config.h"
#include "shell/run_state.h"
#include "ui/ui.h"

namespace orvk20::shell {

struct App {
  explicit App(platform::Platform& p) : platform(p), ui(p, config.colors) { ui.product_name = kProductName; }

  platform::Platform& platform;
  setup::Config config;
  ui::Ui ui;
  // The serial bus of the radio transfers, on the configured COM port.
  radio::RadioLink radio{platform, ui, [this] { return config.com_port; }};
  // SETUP's communication test, on that bus.
  setup::BusTest bus_test{[this] { return static_cast<int>(radio.bus.bus_comm_test()); }};
  RunState run;
  // The printer's state lasts for the run, so that pages printed by several calls share a sheet.
  print::PrinterLayer printer{platform.printer()};
  // Allocated once at start-up, kept for the run.
  std::unique_ptr<codeplug::CodeplugSession> session;
};

}  // namespace orvk20::shell
