#include "shell/handlers.h"

#include "ui/popup.h"

namespace orvk20::shell {

namespace {
constexpr std::size_t kCentredMax = 64;

void write_centered(ui::Screen& screen, int row, std::string_view label, std::string_view value) {
  std::string text = std::string(label) + std::string(value);
  if (text.size() > kCentredMax) text.resize(kCentredMax);
  screen.goto_xy(26 - static_cast<int>(text.size()) / 2, row);
  screen.write_text(text);
}

// Both handlers draw the same red box.
void open_error_box(App& app, ui::PopupArea& area) {
  ui::Screen& screen = app.ui.screen;
  area.pop(14, 9, 66, 20);
  screen.color(screen.colors().highlight_color, ui::pc_color::kRed);
  screen.clear_window();
}

struct Advice {
  const char* row6;
  const char* row7;
  const char* row8;
};

const Advice* advice_for(int code) {
  static constexpr const char* kReady = "When Ready";
  static constexpr const char* kFormatted = "Insert a FORMATTED Disk Into Disk Drive.";
  static const Advice kWriteProtect{"Attempt to Write to WRITE PROTECTED Disk !!",
                                    "Remove Write Protect Tab And Re-Insert Disk Into", "Disk Drive. When Ready"};
  static const Advice kNotReady{"Disk Drive Not Ready !!", "Insert Disk Into Appropriate Disk Drive.", kReady};
  static const Advice kSeek{"Head Seek Error !!", "Retry Operation or Continue", kReady};
  static const Advice kUnknownType{"Unknown Disk Type !!", kFormatted, kReady};
  static const Advice kSector{"Sector Not Found !!", kFormatted, kReady};
  static const Advice kPaper{"Printer Out Of Paper !!", "Load Paper into Printer.", kReady};
  switch (code) {
    case 19:
      return &kWriteProtect;
    case 21:
      return &kNotReady;
    case 25:
      return &kSeek;
    case 26:
      return &kUnknownType;
    case 27:
      return &kSector;
    case 28:
      return &kPaper;
    default:
      return nullptr;
  }
}
}  // namespace

platform::CriticalAnswer orvcrit(App& app, const platform::CriticalError& error) {
  ui::Screen& screen = app.ui.screen;
  // A save area of its own: a critical error can strike while a pop-up or
  // help page holds the shared one.
  ui::PopupArea area(screen);
  const std::uint8_t saved_attr = screen.attribute();
  open_error_box(app, area);
  write_centered(screen, 1, "A System Error Has Been Encountered", "");
  write_centered(screen, 2, "  <----------------------------------->  ", "");
  write_centered(screen, 4, "Error Code - ", ui::right_aligned(error.code, 3));

  bool may_retry = false, may_fail = false, may_quit = false;
  if (const Advice* advice = advice_for(error.code)) {
    write_centered(screen, 6, advice->row6, "");
    write_centered(screen, 7, advice->row7, "");
    write_centered(screen, 8, advice->row8, "");
    write_centered(screen, 9, "Press F2-Retry or F10-Abort Operation", "");
    may_retry = may_fail = true;
  } else {
    if (error.code == 31) write_centered(screen, 1, "     General System Failure !!     ", "");
    write_centered(screen, 2, "Record The Error Code, Class, & Locus And", "");
    write_centered(screen, 3, "Contact Orvane Products Services ", kServiceTelephone);
    write_centered(screen, 6, "Error Class - ", ui::right_aligned(error.error_class, 4));
    write_centered(screen, 7, "Recommended Action - ", ui::right_aligned(error.action, 4));
    write_centered(screen, 8, "Locus - ", ui::right_aligned(error.locus, 4));
    write_centered(screen, 9, "Press F10 to Return to DOS", "");
    may_quit = true;
  }
  screen.color_text();

  for (;;) {
    const ui::KeyCode key = screen.keyin();
    if (key == ui::KEY_F2 && may_retry) {
      area.close_region();
      screen.set_attribute(saved_attr);
      return platform::CriticalAnswer::retry;
    }
    if (key == ui::KEY_F10 && may_quit) {
      app.platform.terminate(kCriticalQuitExitStatus);
    }
    if (key == ui::KEY_F10 && may_fail) {
      area.close_region();
      screen.set_attribute(saved_attr);
      return platform::CriticalAnswer::fail;
    }
    screen.beep();
  }
}

void orvrnerr(App& app, std::string_view message, int code) {
  ui::Screen& screen = app.ui.screen;
  ui::PopupArea area(screen);
  open_error_box(app, area);
  write_centered(screen, 1, "A Run Time Error Has Occurred", "");
  write_centered(screen, 2, message, "");
  write_centered(screen, 3, "Error Code - ", ui::right_aligned(code, 4));
  write_centered(screen, 4, "Contact Orvane Mobile Services", "");
  write_centered(screen, 5, "at ", kServiceTelephone);
  write_centered(screen, 6, "Be Prepared To Give Full Details Which", "");
  write_centered(screen, 7, "Lead Up To This Error.", "");
  write_centered(screen, 8, "(Menu Path, Function Attempted, etc...)", "");
  write_centered(screen, 9, "Press Any Key to Return to DOS", "");
  screen.color_text();
  if (screen.read_char() == 0 && screen.key_ready()) screen.read_char();
  area.close_region();
  screen.window(10);
  screen.cursor_visible(true);
  screen.clear_window();
  app.platform.terminate(kRuntimeErrorExitStatus);
}

void install_critical_handler(App& app) {
  app.platform.set_critical_handler([&app](const platform::CriticalError& error) { return orvcrit(app, error); });
  app.platform.set_fatal_handler([&app](int code, std::string_view message) { orvrnerr(app, message, code); });
}

}  // namespace orvk20::shell
