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

void ScreenBusDisplay::port_problem(std::string_view reason) {
  // Short of the area's last cell, where writing would scroll the area.
  const auto width = static_cast<std::size_t>(ui::Screen::fixed_window(ui::kMessageWindow).width() - 1);
  message_lines(ui_.message_line1, reason.substr(0, width));
}

}  // namespace orvk20::radio
