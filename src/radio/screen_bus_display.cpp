#include "radio/screen_bus_display.h"

#include "ui/furniture.h"
#include "ui/messages.h"

namespace orvk20::radio {

namespace {
// Shows the lines held in the ui record again.
constexpr int kShowKeptLines = -1;
}  // namespace

void ScreenBusDisplay::status_message(int number, bool highlighted) {
  if (!highlighted || number <= 0) {
    ui::status(ui_, number);
    return;
  }
  const ui::TextPair text = ui::status_message(number);
  status_lines(text.line1, text.line2);
}

void ScreenBusDisplay::status_lines(std::string_view line1, std::string_view line2) {
  ui::show_status_lines(ui_, line1, line2, ui_.screen.colors().highlight_color);
}

void ScreenBusDisplay::message_lines(std::string_view line1, std::string_view line2) {
  ui_.message_line1 = line1;
  ui_.message_line2 = line2;
  ui::message(ui_, kShowKeptLines);
}

void ScreenBusDisplay::beep() {
  ui_.screen.beep();
}

void ScreenBusDisplay::port_problem(const platform::PortProblem& problem) {
  if (problem.empty()) {
    // Unless another message has taken the line meanwhile.
    if (!problem_shown_.empty() && ui_.message_line2 == problem_shown_) message_lines(ui_.message_line1, "");
    problem_shown_.clear();
    return;
  }
  // Short of the area's last cell, where writing would scroll the area.
  problem_shown_ = port_problem_line(problem, ui::Screen::fixed_window(ui::kMessageWindow).width() - 1);
  message_lines(ui_.message_line1, problem_shown_);
}

std::string port_problem_line(const platform::PortProblem& problem, int width) {
  const auto fits = static_cast<std::size_t>(width);
  std::string line = problem.reason + ": " + problem.device;
  if (line.size() <= fits) return line;
  // The end of a device name is what tells two adapters apart.
  constexpr std::string_view kCut = "...";
  constexpr std::size_t kLeastOfDevice = 4;
  const std::size_t lead = problem.reason.size() + 2 + kCut.size();
  if (lead + kLeastOfDevice > fits) return problem.reason.substr(0, fits);
  return problem.reason + ": " + std::string(kCut) + problem.device.substr(problem.device.size() - (fits - lead));
}

}  // namespace orvk20::radio
