#pragma once
// The printer layer: margins, tabs, lines and pages of plain text on the
// printer port, the standard page header and footer, and the job's status.
// It knows nothing of screens; print_job.h adds the technician's side.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/printer.h"

namespace orvk20::print {

inline constexpr std::int16_t kPrintAborted = 2;
// The status bits that stop a job: time-out, I/O error, out of paper.
inline constexpr std::uint8_t kPrintFailure =
    platform::printer_status::kTimeOut | platform::printer_status::kIoError | platform::printer_status::kOutOfPaper;
inline constexpr int kPageLines = 60;
inline constexpr int kLeftMargin = 3;

// What every page header says about the program and the radio.
struct HeaderFacts {
  std::string version_text;
  std::string model_number;
  bool dtmf_keypad = false;
  std::string serial_number;
  std::string software;
};

class PrinterLayer {
 public:
  explicit PrinterLayer(platform::Printer& port) : port_(port) {}

  // Asked before each line while printing runs normally, and while the job
  // waits on the printer; true stops the job.
  void set_abort_check(std::function<bool()> check);

  // The port's status, masked to the bits that stop a job.
  std::int16_t port_status() { return port_.status() & kPrintFailure; }
  // Hands what was sent to the port on as one job (or drops it when the job
  // was stopped); a failure found only then becomes the job's status.
  void end_job();

  void print_char(std::uint8_t ch);
  void print_text(std::string_view text);
  void print_repeat(int count, std::uint8_t ch);
  void print_tab(int column);
  void print_newline(int n);
  void print_rule();
  void print_form_feed();
  void print_header(const HeaderFacts& facts, const platform::DateTime& now, bool with_model_block,
                    std::string_view subtitle, std::string_view title);
  void print_page_end(int page, int pages);

  std::int16_t print_status = 0;
  std::int16_t print_line = 0;
  std::int16_t print_column = 1;
  // The status lines shown before the job, put back when it ends.
  std::string saved_status_line1;
  std::string saved_status_line2;
  // What the printer said about the failed job, when it said anything.
  std::string failure_text;

 private:
  void send(std::uint8_t ch);
  void send(std::string_view text);
  void check_abort();
  void pad_to_margin();
  void note_give_up();

  platform::Printer& port_;
  std::function<bool()> abort_check_;
  bool job_open_ = false;
  // The printer gave the job up on the abort check while it waited.
  bool gave_up_ = false;
};

}  // namespace orvk20::print
