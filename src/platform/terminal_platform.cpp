/*
 * Takes over the terminal, wires the devices to it and gives it back on the ways out. create()
 * checks the surroundings first and builds the object only when they fit; the constructor saves
 * the terminal modes, starts ncurses and installs the signal handlers last. Normal exits restore
 * through ncurses, while signal handlers reach the object through a global pointer and use bytes
 * prepared beforehand. Two atomic flags shared by these paths keep the exit hooks from running
 * twice and tell whether the terminal still has to be restored.
 */
#include "platform/terminal_platform.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/data_folders.h"
#include "platform/host_printer_command.h"
#include "platform/linux_serial.h"
#include "platform/presenting_serial.h"
#include "platform/terminal_clock.h"
#include "platform/terminal_curses.h"
#include "platform/terminal_fatal_codes.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_video.h"

namespace orvk20::platform {

namespace {

// Signal handlers take no context argument, so they find the platform here; it also limits the
// process to one instance at a time.
TerminalPlatform* g_platform = nullptr;
std::atomic<FatalScreenBytes*> g_fatal_screen{nullptr};

}  // namespace

// The video is declared first because the keyboard and the clock are built on a reference to it.
struct TerminalPlatform::Screen {
  TerminalVideo video;
  TerminalKeyboard keyboard{video};
  TerminalClock clock{video};
  SCREEN* curses = nullptr;
  termios saved{};
  std::string reset;  // what leaving the terminal library sends, for signal handlers
  std::atomic<bool> active{false};
  std::atomic<bool> hooks_ran{false};

  // Async-signal-safe: the prepared reset sequence and the saved modes.
  void emergency_restore() {
    // The exchange lets one caller through, and none after restore_terminal() has finished.
    if (!active.exchange(false)) return;
    video.stop();
    [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, reset.data(), reset.size());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  }
};

std::unique_ptr<TerminalPlatform> TerminalPlatform::create() {
  auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "orvk20: %s\n", why.c_str());
    return nullptr;
  };
  if (g_platform) return refuse("the terminal is in use by another TerminalPlatform");
  std::error_code ec;
  std::string start = std::filesystem::current_path(ec).string();
  if (ec) return refuse("cannot tell the current directory: " + ec.message());
  std::optional<DriveMap> drives;
  const char* drives_setting = std::getenv("ORVK20_DRIVES");
  if (drives_setting && *drives_setting) {
    drives = DriveMap::parse(drives_setting, start);
    if (!drives) {
      return refuse(std::string("ORVK20_DRIVES is malformed: \"") + drives_setting +
                    "\" (expected for example \"C=/srv/orvk20;A=/media/floppy:removable\")");
    }
  } else {
    // An unset and an empty variable are treated alike.
    drives.emplace(start);
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return refuse("standard input and output must be a terminal");
  }
  LinuxSerial serial = make_linux_serial_ports(serial_config_from_environment());
  // Said before the screen is taken, so that it is there after the run.
  if (!serial.trace) std::fprintf(stderr, "orvk20: ORVK20_TRACE: %s\n", serial.trace.reason().c_str());
  try {
    // The constructor throws when the terminal type will not do; the catch turns that into a
    // message and a null result.
    return std::unique_ptr<TerminalPlatform>(new TerminalPlatform(std::move(*drives), std::move(serial.ports)));
  } catch (const std::runtime_error& error) {
    return refuse(error.what());
  }
}

// critical_ is declared before files_, so it exists when files_ receives it. The printer is made
// in the body because it needs the clock inside screen_.
TerminalPlatform::TerminalPlatform(DriveMap drives, std::unique_ptr<SerialPorts> serial)
    : files_(std::move(drives), critical_, data_folders_from_environment()), screen_(std::make_unique<Screen>()) {
  printer_ =
      make_host_printer(printer_target_from_environment(
                            files_.host_path("ORVK20.PRN").value_or(files_.drives().start_directory() + "/ORVK20.PRN")),
                        critical_, screen_->clock);
  // A job half-handed to a command must not print after the program is gone.
  add_exit_hook(&end_running_print_command);
  serial_ = std::make_unique<PresentingSerialPorts>(std::move(serial), screen_->video);
  // ncurses takes its character encoding from the locale, so this must come before newterm.
  std::setlocale(LC_ALL, "");
  // Saved before newterm and the mode calls below change anything; each restoring path returns to
  // these modes.
  tcgetattr(STDIN_FILENO, &screen_->saved);
  screen_->curses = newterm(nullptr, stdout, stdin);
  const char* term = std::getenv("TERM");
  const std::string term_named = std::string("the terminal type \"") + (term ? term : "") + "\"";
  if (!screen_->curses) throw std::runtime_error("cannot use " + term_named);
  // The forms need a cursor that can be placed anywhere on a screen that stays.
  if (capability("cup").empty() || tigetflag("hc") > 0) {
    // A constructor that throws gets no destructor call, so ncurses is undone here by hand.
    endwin();
    delscreen(screen_->curses);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &screen_->saved);
    throw std::runtime_error("cannot use " + term_named +
                             ": it cannot place the cursor (use a full-screen terminal such as xterm, linux or vt100)");
  }
  set_term(screen_->curses);
  screen_->active = true;
  const int escape_delay = escape_delay_ms(std::getenv("ESCDELAY"));
  // ncurses and the decoder each time escape sequences, so both get the same delay.
  set_escdelay(escape_delay);
  screen_->keyboard.set_escape_delay(escape_delay);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  screen_->video.start();
  // Looked up now because a signal handler may not call terminfo or allocate; capabilities the
  // terminal lacks add nothing.
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) screen_->reset += capability(name);

  // Set before the handlers are installed, so that a signal caught by them finds the platform.
  g_platform = this;
  install_terminal_signals(&TerminalPlatform::on_terminating_signal, &TerminalPlatform::on_fatal_signal);
}

TerminalPlatform::~TerminalPlatform() {
  // The hooks run while the members they may use still exist.
  run_exit_hooks();
  restore_terminal();
  // Both pointers are cleared before the handlers go, so a signal in between does not reach an
  // object being destroyed.
  g_platform = nullptr;
  g_fatal_screen = nullptr;
  restore_terminal_signals();
  delscreen(screen_->curses);
}

Video& TerminalPlatform::video() {
  return screen_->video;
}
Keyboard& TerminalPlatform::keyboard() {
  return screen_->keyboard;
}
Clock& TerminalPlatform::clock() {
  return screen_->clock;
}

void TerminalPlatform::beep() {
  if (screen_->active) ::beep();
}

void TerminalPlatform::set_break_checking(bool on) {
  break_checking_ = on;
  if (!screen_->active) return;
  if (on) {
    // noraw() also leaves cbreak mode, so cbreak() must follow or input would wait for whole
    // lines.
    noraw();
    cbreak();
  } else {
    // In raw mode Ctrl-C arrives as a character instead of raising SIGINT.
    raw();
  }
}

void TerminalPlatform::restore_terminal() {
  if (!screen_->active) return;
  screen_->video.stop();
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &screen_->saved);
  // Cleared last: a signal that arrives midway still sees an active screen and restores it.
  screen_->active = false;
}

void TerminalPlatform::end_run(int exit_status) {
  run_exit_hooks();
  restore_terminal();
  // std::exit does not unwind the stack, so the destructor cannot be relied on for the two steps
  // above.
  std::exit(exit_status);
}

void TerminalPlatform::add_exit_hook(std::function<void()> hook) {
  exit_hooks_.push_back(std::move(hook));
}

void TerminalPlatform::run_exit_hooks() {
  // The flag is set before the first hook runs, so a signal during the hooks does not start them
  // again.
  if (screen_->hooks_ran.exchange(true)) return;
  for (auto hook = exit_hooks_.rbegin(); hook != exit_hooks_.rend(); ++hook) (*hook)();
}

void TerminalPlatform::on_terminating_signal(int signo) {
  if (TerminalPlatform* platform = g_platform) {
    platform->run_exit_hooks();
    platform->screen_->emergency_restore();
  }
  // _exit skips the atexit handlers, which may not run inside a signal handler. SIGTERM, 15, gives
  // status 143.
  _exit(128 + signo);
}

void TerminalPlatform::prepare_fatal_screen(const FatalScreen& screen) {
  if (!screen_->active) return;
  auto next = std::make_unique<FatalScreenBytes>(screen, terminal_fatal_codes(screen_->video));
  // A fault from now on finds a whole screen, the old one or the new.
  g_fatal_screen = next.get();
  // This frees the old screen, so the global pointer must already point to the new one.
  fatal_screen_ = std::move(next);
}

// Only async-signal-safe calls from here on: the screen was made at start-up.
void TerminalPlatform::on_fatal_signal(int signo) {
  // A second fault, perhaps while drawing, skips the screen and goes straight to restoring.
  static std::atomic<bool> entered{false};
  TerminalPlatform* platform = g_platform;
  if (platform && !entered.exchange(true)) {
    FatalScreenBytes* screen = g_fatal_screen;
    if (screen && platform->screen_->active) {
      platform->screen_->video.stop();
      const auto [code, message] = run_time_error(signo);
      write_all(screen->fill(code, message));
      // Holds the message on the screen until a key comes; the hooks and the restore wait for it.
      read_one_key();
      write_all(screen->end());
      platform->run_exit_hooks();
      platform->screen_->emergency_restore();
      _exit(screen->exit_status());
    }
  }
  // Reached when no screen was prepared, the terminal is already given back, or this is a repeated
  // fault.
  if (platform) {
    platform->run_exit_hooks();
    platform->screen_->emergency_restore();
  }
  die_of(signo);
}

}  // namespace orvk20::platform
