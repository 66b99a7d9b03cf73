#pragma once
// The platform on a real terminal: the video buffer shown through ncurses,
// keys decoded into DOS console input, the wall and monotonic clocks, host
// files through the drive map, the Linux serial ports, LPT1, and signals that
// give the terminal back.
#include <functional>
#include <memory>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_printer.h"
#include "platform/platform.h"

namespace orvk20::platform {

class TerminalPlatform final : public Platform {
 public:
  // Reads ORVK20_DRIVES (without it, C is the current directory), ORVK20_COM1,
  // ORVK20_COM2, ORVK20_TRACE, ORVK20_LPT1 and ORVK20_DATA, and takes over the
  // terminal. When the drive
  // map is malformed, standard input or output is no terminal or the terminal
  // type is unknown, it says why on standard error and gives nothing, with
  // the terminal untouched.
  static std::unique_ptr<TerminalPlatform> create();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  Video& video() override;
  Keyboard& keyboard() override;
  Clock& clock() override;
  Files& files() override { return files_; }
  SerialPorts& serial_ports() override { return *serial_; }
  Printer& printer() override { return *printer_; }
  void beep() override;
  void set_break_checking(bool on) override;
  bool break_checking() const override { return break_checking_; }
  // Idempotent; after it nothing is drawn any more.
  void restore_terminal() override;
  void prepare_fatal_screen(const FatalScreen& screen) override;
  void set_critical_handler(CriticalHandler handler) override { critical_.set_handler(std::move(handler)); }

  // Runs once before the terminal is given back, on every way out: terminate,
  // destruction, a terminating signal, a fatal fault. Hooks run in reverse
  // order of registration and must be safe to run from a signal handler
  // (restoring a serial port with tcsetattr is).
  void add_exit_hook(std::function<void()> hook);

 protected:
  [[noreturn]] void end_run(int exit_status) override;

 private:
  struct Screen;
  TerminalPlatform(DriveMap drives, std::unique_ptr<SerialPorts> serial);
  void run_exit_hooks();
  static void on_terminating_signal(int signo);
  static void on_fatal_signal(int signo);

  CriticalErrors critical_;
  HostFiles files_;
  std::unique_ptr<Printer> printer_;
  std::unique_ptr<SerialPorts> serial_;
  std::unique_ptr<Screen> screen_;
  std::vector<std::function<void()>> exit_hooks_;
  std::unique_ptr<FatalScreenBytes> fatal_screen_;
  bool break_checking_ = true;
};

}  // namespace orvk20::platform
