/*
 * Sends text to the printer port while keeping the line and column, from which margins, tabs and
 * the footer's place are worked out. The first failure or abort stays in print_status and stops
 * further text, yet line and column go on counting, so page code can run to its end without
 * testing each call. The header and footer are built from the same text, tab and newline calls.
 * end_job closes the job and leaves the failure text behind.
 */
#include "print/pages/printer_layer.h"

#include <algorithm>
#include <array>

#include "codeplug/models.h"

namespace orvk20::print {

namespace {
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr int kRuleLength = 77;
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

std::string two_digits(int value) {
  // Only the last two digits are kept, so 2024 gives "24"; a negative value gives "00".
  const int v = std::max(value, 0) % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}
}  // namespace

void PrinterLayer::set_abort_check(std::function<bool()> check) {
  abort_check_ = std::move(check);
  gave_up_ = false;
  if (!abort_check_) {
    port_.set_give_up_check({});
    return;
  }
  // The answer is stored as well as returned, so that note_give_up can tell a give-up from a port
  // failure. The callback holds this object's address, so the object must stay in place while the
  // port has it.
  port_.set_give_up_check([this] { return gave_up_ = abort_check_(); });
}

void PrinterLayer::note_give_up() {
  // Replaces whatever status the port gave, so end_job abandons the job instead of ending it
  // normally.
  if (gave_up_) print_status = kPrintAborted;
}

void PrinterLayer::send(std::uint8_t ch) {
  job_open_ = true;
  // Overwrites the status without looking at it, which is why print_char tests it first.
  print_status = static_cast<std::int16_t>(port_.print(ch) & kPrintFailure);
  note_give_up();
}

// A whole text in one call to the port: a list of many thousand lines is
// sent at the speed of its bytes.
void PrinterLayer::send(std::string_view text) {
  if (print_status != 0 || text.empty()) return;
  std::string bytes(text);
  std::replace(bytes.begin(), bytes.end(), '\0', ' ');
  job_open_ = true;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  print_status = static_cast<std::int16_t>(port_.print(std::span(data, bytes.size())) & kPrintFailure);
  note_give_up();
}

void PrinterLayer::end_job() {
  if (!job_open_) return;
  // Cleared first, so a second call does nothing until something is sent again.
  job_open_ = false;
  const bool stopped = print_status == kPrintAborted;
  const std::int16_t status =
      static_cast<std::int16_t>((stopped ? port_.abandon_job() : port_.end_job()) & kPrintFailure);
  // An earlier failure is kept over the one from closing.
  if (print_status == 0) print_status = status;
  note_give_up();
  failure_text = print_status != 0 ? port_.failure_text() : std::string();
}

// Once a line: the check reads the keyboard, which costs far more than a character.
void PrinterLayer::check_abort() {
  if (print_status == 0 && abort_check_ && abort_check_()) {
    print_status = kPrintAborted;
    job_open_ = true;
    // Goes straight to the port, because send would replace the aborted status with the port's
    // answer.
    port_.print(kFormFeed);
  }
}

void PrinterLayer::print_char(std::uint8_t ch) {
  if (ch == 0) ch = ' ';
  if (print_status == 0) send(ch);
}

void PrinterLayer::pad_to_margin() {
  if (print_column >= kLeftMargin) return;
  // After a newline the column is 1, so this sends kLeftMargin - 1 blanks.
  send(std::string(static_cast<std::size_t>(kLeftMargin - std::max<int>(print_column, 0)), ' '));
  print_column = kLeftMargin;
}

void PrinterLayer::print_text(std::string_view text) {
  pad_to_margin();
  send(text);
  // Counted even when send dropped the text.
  print_column = static_cast<std::int16_t>(print_column + text.size());
}

void PrinterLayer::print_repeat(int count, std::uint8_t ch) {
  pad_to_margin();
  if (count > 0) send(std::string(static_cast<std::size_t>(count), static_cast<char>(ch)));
  print_column = static_cast<std::int16_t>(print_column + count);
}

void PrinterLayer::print_tab(int column) {
  // print_repeat pads to the margin first, so the count runs from there.
  const int from = std::max<int>(print_column, kLeftMargin);
  // At or past the column already, nothing is printed.
  if (column > from) print_repeat(column - from, ' ');
}

void PrinterLayer::print_newline(int n) {
  for (int i = 0; i < n; ++i) {
    // Asked before every line end, so an abort during several newlines stops the rest of them.
    check_abort();
    send("\r\n");
  }
  print_line = static_cast<std::int16_t>(print_line + n);
  print_column = 1;
}

void PrinterLayer::print_rule() {
  print_newline(1);
  print_repeat(kRuleLength, '-');
  print_newline(1);
}

void PrinterLayer::print_form_feed() {
  print_column = 1;
  print_line = 0;
  // Comes before the form feed: an abort found here sends its own, and print_char then sends no
  // second one.
  check_abort();
  print_char(kFormFeed);
}

void PrinterLayer::print_header(const HeaderFacts& facts, const platform::DateTime& now, bool with_model_block,
                                std::string_view subtitle, std::string_view title) {
  const codeplug::ModelText model = codeplug::model_description(facts.model_number, facts.dtmf_keypad);
  print_line = 0;
  print_column = 0;
  // Clamped so that the lookup stays inside kMonths: month 3 reads from position 6, "Mar", and
  // month 0 counts as January.
  const int month = std::clamp(now.month, 1, 12) - 1;
  print_newline(1);
  print_text("KAVENTRA Tunewright");
  print_tab(71);
  print_text(two_digits(now.day) + " " + std::string(kMonths.substr(month * 3, 3)) + " " + two_digits(now.year));
  print_newline(1);
  print_text(model.title);
  print_tab(75);
  print_text(two_digits(now.hour) + ":" + two_digits(now.minute));
  print_newline(1);
  print_text("Version  " + facts.version_text);
  print_rule();
  if (with_model_block) {
    print_text("Model:    " + facts.model_number);
    print_tab(56);
    print_text(model.type);
    print_newline(1);
    print_text("Serial:   " + facts.serial_number);
    print_tab(56);
    print_text(model.band);
    print_newline(1);
    print_text("Software: " + facts.software);
    print_tab(56);
    print_text(model.power);
    print_rule();
  }
  print_text(subtitle);
  print_tab(with_model_block ? 56 : 60);
  print_text(title);
  print_rule();
}

void PrinterLayer::print_page_end(int page, int pages) {
  while (print_line < kPageLines) print_newline(1);
  // The footer follows the newlines that fill the page. Filling ends even after an abort, because
  // print_newline advances print_line whether or not anything is sent.
  print_text("KAVENTRA, Inc.");
  print_tab(67);
  print_text("Page " + std::to_string(page) + " of " + std::to_string(pages));
  print_newline(1);
  print_form_feed();
}

}  // namespace orvk20::print
