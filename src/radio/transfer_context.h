#pragma once
// What the radio transfers on the screen work with, handed down by the shell.
#include "codeplug/session.h"
#include "platform/platform.h"
#include "radio/bus/bus_protocol.h"
#include "ui/ui.h"

namespace orvk20::radio {

struct TransferContext {
  platform::Platform& platform;
  ui::Ui& ui;
  codeplug::CodeplugSession& session;
  BusProtocol& bus;
  // The exit status of a run-time halt, such as the stop for an invalid serial number.
  int halt_exit_status;
};

}  // namespace orvk20::radio
