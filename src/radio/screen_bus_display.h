#pragma once
// The bus protocol's display on the screen: the status and message areas and the beep.
#include <string>

#include "radio/bus/bus_display.h"
#include "ui/ui.h"

namespace orvk20::radio {

// "Permission denied: /dev/ttyUSB0" in `width` columns at most: a long device
// keeps its end, a reason too long for any of the device stands alone.
std::string port_problem_line(const platform::PortProblem& problem, int width);

class ScreenBusDisplay final : public BusDisplay {
 public:
  explicit ScreenBusDisplay(ui::Ui& ui) : ui_(ui) {}

  void status_message(int number, bool highlighted) override;
  void status_lines(std::string_view line1, std::string_view line2) override;
  void message_lines(std::string_view line1, std::string_view line2) override;
  void beep() override;
  // The second message line, the reason first: the status area holds the bus error it explains.
  void port_problem(const platform::PortProblem& problem) override;

 private:
  ui::Ui& ui_;
  std::string problem_shown_;
};

}  // namespace orvk20::radio
