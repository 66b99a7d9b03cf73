#pragma once
// The two SETUP screens: CONFIGURE COMPUTER (paths, COM port, bus test) and
// CONFIGURE SCREEN (colours). Both change the configuration in memory at
// once where the technician expects it and write ORVK20.CFG only on F8.
#include "platform/files.h"
#include "setup/bus_test.h"
#include "setup/config.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace orvk20::setup {

struct SetupContext {
  ui::Ui& ui;
  platform::Files& files;
  Config& config;
  BusTest bus_test;
};

ui::Leave driveadj(SetupContext& setup, int caller_key_set);
ui::Leave coloradj(SetupContext& setup, bool monochrome_monitor, int caller_key_set);

// "Configuration File Saved." for two seconds after a successful F8.
void save_and_tell(SetupContext& setup);

}  // namespace orvk20::setup
