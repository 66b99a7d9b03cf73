#pragma once
// The stand-in for the DOS PC. The program is handed one Platform at start-up;
// the tests hand it the test one.
#include <cstdlib>

#include "platform/clock.h"
#include "platform/fatal_screen.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/serial_port.h"
#include "platform/video.h"

namespace orvk20::platform {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Video& video() = 0;
  virtual Keyboard& keyboard() = 0;
  virtual Clock& clock() = 0;
  virtual Files& files() = 0;
  virtual SerialPorts& serial_ports() = 0;
  virtual Printer& printer() = 0;
  virtual void beep() = 0;

  // Ctrl-C as a key (off) or as an interrupt (on); DOS's Ctrl-Break checking.
  virtual void set_break_checking(bool on) = 0;
  virtual bool break_checking() const = 0;

  // Gives the terminal back as it was before the program started.
  virtual void restore_terminal() = 0;
  // Ends the run with the given exit status after restore_terminal.
  [[noreturn]] void terminate(int exit_status) {
    end_run(exit_status);
    std::abort();  // an implementation that comes back has broken its contract
  }

  // What a fatal fault (a signal such as SIGSEGV) shows before the run ends
  // after one key; drawn anew whenever its colours may have changed.
  virtual void prepare_fatal_screen(const FatalScreen& screen) = 0;
  // The handler that the files and the printer ask about critical errors.
  virtual void set_critical_handler(CriticalHandler handler) = 0;

 protected:
  [[noreturn]] virtual void end_run(int exit_status) = 0;
};

}  // namespace orvk20::platform
