/*
 * Draws the red error boxes and ends or resumes the program from them. A critical error comes in
 * through the platform's handler, shows its code with advice or with raw details, and waits for a
 * key that retries, fails the operation or quits. A run-time error shows its box, waits for a key
 * and terminates. The run-time box is also drawn in advance and copied cell by cell, so that the
 * platform has it ready for a fatal fault, along with the places for message and code.
 */
#include "shell/handlers.h"

#include "ui/popup.h"

namespace orvk20::shell {

namespace {
constexpr std::size_t kCentredMax = 64;

constexpr int kCentre = 26;
constexpr int kCodeWidth = 4;
constexpr int kMessageRow = 2;
constexpr int kCodeRow = 3;
constexpr std::string_view kCodeLabel = "Error Code - ";

// Columns count from 1 within the box. A 29-character text starts at 26 - 14 = 12; the halving
// rounds down, so a 28-character text starts there too.
int centred_column(std::size_t length) {
  return kCentre - static_cast<int>(length) / 2;
}

void write_centered(ui::Screen& screen, int row, std::string_view label, std::string_view value) {
  std::string text = std::string(label) + std::string(value);
  if (text.size() > kCentredMax) text.resize(kCentredMax);
  screen.goto_xy(centred_column(text.size()), row);
  screen.write_text(text);
}

// Both handlers draw the same red box.
void open_error_box(App& app, ui::PopupArea& area) {
  ui::Screen& screen = app.ui.screen;
  area.pop(14, 9, 66, 20);
  screen.color(screen.colors().highlight_color, ui::pc_color::kRed);
  screen.clear_window();
}

// The run-time error box, with the code as its text: what orvrnerr shows,
// and what a fatal fault shows from the bytes made of it.
void draw_run_time_error(App& app, ui::PopupArea& area, std::string_view message, std::string_view code) {
  ui::Screen& screen = app.ui.screen;
  open_error_box(app, area);
  write_centered(screen, 1, "A Run Time Error Has Occurred", "");
  write_centered(screen, kMessageRow, message, "");
  write_centered(screen, kCodeRow, kCodeLabel, code);
  write_centered(screen, 4, "Contact Orvane Mobile Services", "");
  write_centered(screen, 5, "at ", kServiceTelephone);
  write_centered(screen, 6, "Be Prepared To Give Full Details Which", "");
  write_centered(screen, 7, "Lead Up To This Error.", "");
  write_centered(screen, 8, "(Menu Path, Function Attempted, etc...)", "");
  write_centered(screen, 9, "Press Any Key to Return to DOS", "");
  screen.color_text();
}

struct Advice {
  const char* row6;
  const char* row7;
  const char* row8;
};

// The entries are static, so the pointer stays valid after the return. Null means there is no
// advice, and orvcrit then offers only the way to DOS.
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

// Answers one critical error. Codes with advice can be retried with F2 or failed with F10; the
// others show class, action and locus, and F10 ends the program. Before an answer goes back, the
// box is closed and the attribute restored, because the interrupted code carries on with the same
// screen.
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
    // Row 1 already holds a 35-character headline. The blanks bring this text to 35 as well, so it
    // covers the old one completely.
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
    // The two branches above never set may_quit and may_fail together, so F10 has one meaning in
    // each box.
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
  draw_run_time_error(app, area, message, ui::right_aligned(code, kCodeWidth));
  // A special key arrives as 0 followed by a second code. That code is read too, so that it does
  // not stay behind in the key buffer.
  if (screen.read_char() == 0 && screen.key_ready()) screen.read_char();
  area.close_region();
  screen.window(ui::kFullScreenWindow);
  screen.cursor_visible(true);
  screen.clear_window();
  app.platform.terminate(kRuntimeErrorExitStatus);
}

// Draws the run-time box on the real screen, copies it and closes it again, leaving the attribute
// as it was. The copy does not follow later colour changes, so it has to be made again after them.
void prepare_run_time_error_screen(App& app) {
  ui::Screen& screen = app.ui.screen;
  platform::Video& video = app.platform.video();
  const std::uint8_t saved_attr = screen.attribute();
  ui::PopupArea area(screen);
  draw_run_time_error(app, area, "", std::string(kCodeWidth, ' '));
  // The box is the inside window with its frame.
  const ui::Rect inside = screen.current_window();
  platform::FatalScreen fatal;
  fatal.left = inside.left - 1;
  fatal.top = inside.top - 1;
  fatal.width = inside.width() + 2;
  fatal.height = inside.height() + 2;
  // Cells are stored row by row, frame included, so a cell lies at its row offset times the width
  // plus its column offset.
  for (int row = fatal.top; row < fatal.top + fatal.height; ++row)
    for (int column = fatal.left; column < fatal.left + fatal.width; ++column)
      fatal.cells.push_back(video.cell(column, row));
  // The label's 13 characters and 4 for the code make 17, which centres at 26 - 8 = 18. The code
  // then starts at inside.left + 18 - 1 + 13, that is inside.left + 30; the - 1 turns a position
  // counted from 1 into an offset.
  const int code_text = static_cast<int>(kCodeLabel.size()) + kCodeWidth;
  fatal.code_row = inside.top + kCodeRow - 1;
  fatal.code_column =
      inside.left + centred_column(static_cast<std::size_t>(code_text)) - 1 + static_cast<int>(kCodeLabel.size());
  fatal.code_width = kCodeWidth;
  fatal.message_row = inside.top + kMessageRow - 1;
  fatal.message_centre = inside.left + kCentre - 1;
  fatal.message_left = inside.left;
  fatal.message_right = inside.right;
  fatal.exit_status = kRuntimeErrorExitStatus;
  area.close_region();
  screen.set_attribute(saved_attr);
  app.platform.prepare_fatal_screen(fatal);
}

void install_critical_handler(App& app) {
  app.platform.set_critical_handler([&app](const platform::CriticalError& error) { return orvcrit(app, error); });
  prepare_run_time_error_screen(app);
}

}  // namespace orvk20::shell
