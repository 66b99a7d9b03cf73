#pragma once
// The run's one bus: the driver on the configured COM port and the protocol,
// showing itself on the screen.
#include <functional>

#include "platform/platform.h"
#include "radio/bus/bus_protocol.h"
#include "radio/screen_bus_display.h"

namespace orvk20::radio {

struct RadioLink {
  RadioLink(platform::Platform& platform, ui::Ui& ui, std::function<int()> com_port_setting)
      : display(ui),
        driver(platform.serial_ports(), platform.clock(), std::move(com_port_setting)),
        bus(driver, display) {}
  RadioLink(const RadioLink&) = delete;
  RadioLink& operator=(const RadioLink&) = delete;

  ScreenBusDisplay display;
  BusDriver driver;
  BusProtocol bus;
};

}  // namespace orvk20::radio
