/*
 * Draws the two-line status and message areas and keeps their texts in Ui, so that number -1 can
 * draw them again. A drawing call clears its fixed window in its own colours, writes through
 * draw_two_lines, puts the caller's attribute back and leaves the work window selected, whichever
 * window was current before. current_status lets status skip a number already shown.
 */
#include "ui/furniture.h"
#include "ui/messages.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kAreaText = 41;

std::string cut(std::string_view text) {
  return std::string(text.substr(0, kAreaText));
}

// Each line stays on its own row of the 38-column area: a longer text is clipped there, and a full
// second line ends in the corner cell, which an ordinary write would scroll.
void draw_two_lines(Screen& screen, const std::string& line1, const std::string& line2) {
  // Clipping follows the window now selected, so the caller selects and clears its area first.
  // With 38 columns, a 41-character second line goes out as 37 characters and then the 38th
  // through write_corner.
  const std::size_t width = static_cast<std::size_t>(screen.current_window().width());
  screen.write_at(1, 1, std::string_view(line1).substr(0, width));
  std::string_view second = std::string_view(line2).substr(0, width);
  if (second.size() < width) {
    screen.write_at(1, 2, second);
    return;
  }
  screen.write_at(1, 2, second.substr(0, width - 1));
  screen.write_corner(static_cast<std::uint8_t>(second.back()));
}

void clear_after_pause(Screen& screen) {
  screen.delay(2000);
  screen.window(kStatusWindow);
  screen.clear_window();
}
}  // namespace

// A number above 0 loads its text, 0 empties both lines and -1 draws the kept lines again, which
// is why -1 never takes the early return. That return leaves window and attribute as they were.
void status(Ui& ui, int number, bool pause, bool blink) {
  if (ui.current_status == number && number != -1) return;
  Screen& screen = ui.screen;
  const ColorRoles& colors = screen.colors();
  std::uint8_t attr = screen.attribute();
  screen.color(colors.status_color, colors.background_color);
  screen.window(kStatusWindow);
  screen.clear_window();
  // Set after the clear, so that only the text gets the blinking foreground: colour 14 becomes 30.
  if (blink) screen.color(colors.status_color + 16, colors.background_color);
  if (number > 0) {
    TextPair pair = status_message(number);
    ui.status_line1 = cut(pair.line1);
    ui.status_line2 = cut(pair.line2);
  } else if (number == 0) {
    ui.status_line1.clear();
    ui.status_line2.clear();
  }
  draw_two_lines(screen, ui.status_line1, ui.status_line2);
  if (pause) clear_after_pause(screen);
  screen.set_attribute(attr);
  screen.window(kWorkWindow);
  ui.current_status = number;
}

void show_status_lines(Ui& ui, std::string_view line1, std::string_view line2, int foreground, bool pause) {
  Screen& screen = ui.screen;
  std::uint8_t attr = screen.attribute();
  ui.status_line1 = cut(line1);
  ui.status_line2 = cut(line2);
  screen.color(foreground, screen.colors().background_color);
  screen.window(kStatusWindow);
  screen.clear_window();
  draw_two_lines(screen, ui.status_line1, ui.status_line2);
  if (pause) clear_after_pause(screen);
  screen.set_attribute(attr);
  screen.window(kWorkWindow);
  // No numbered text is on show now; with -1 here the next status call draws, whatever its number.
  ui.current_status = -1;
}

void message(Ui& ui, int number) {
  Screen& screen = ui.screen;
  const ColorRoles& colors = screen.colors();
  screen.window(kMessageWindow);
  std::uint8_t attr = screen.attribute();
  screen.color(colors.message_color, colors.background_color);
  screen.clear_window();
  if (number > 0) {
    TextPair pair = prompt_message(number);
    ui.message_line1 = cut(pair.line1);
    ui.message_line2 = cut(pair.line2);
  } else if (number == 0) {
    ui.message_line1.clear();
    ui.message_line2.clear();
  }
  draw_two_lines(screen, ui.message_line1, ui.message_line2);
  screen.set_attribute(attr);
  screen.window(kWorkWindow);
}

void show_message_lines(Ui& ui, std::string_view line1, std::string_view line2) {
  ui.message_line1 = line1;
  ui.message_line2 = line2;
  // -1 makes message draw the lines just stored.
  message(ui, -1);
}

}  // namespace orvk20::ui
