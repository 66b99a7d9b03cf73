#pragma once
// The bus protocol's display on the screen: the status and message areas and the beep.
#include "radio/bus_display.h"
#include "ui/ui.h"

namespace orvk20::radio {

class ScreenBusDisplay final : public BusDisplay {
 public:
  explicit ScreenBusDisplay(ui::Ui& ui) : ui_(ui) {}

  void status_message(int number, bool highlighted) override;
  void status_lines(std::string_view line1, std::string_view line2) override;
  void message_lines(std::string_view line1, std::string_view line2) override;
  void beep() override;
  // The second message line: the status area holds the bus error it explains.
  void port_problem(std::string_view reason) override;

 private:
  ui::Ui& ui_;
};

}  // namespace orvk20::radio
