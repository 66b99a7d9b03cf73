#pragma once
// LPT1 as a folder of PDF files ("pdf:DIR"): each job becomes a file of its
// own, named by the date and time it ended, one PDF page per printed page
// (a form feed ends a page), in a monospace font that fits the 80 columns
// and 61 lines of a printed page on A4 and on Letter. Bytes of code page 437
// are drawn as their glyphs.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/outcome.h"
#include "platform/printer.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

// Turns the printer's bytes into the pages of one PDF document; knows nothing
// of files, folders or names.
class PdfPages {
 public:
  // Takes the document's bytes as they are made; answers the printer's
  // status of keeping them (ready, or why not, which stops the document).
  using Sink = std::function<std::uint8_t(std::span<const std::uint8_t>)>;

  explicit PdfPages(Sink sink);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  void feed(std::uint8_t byte);
  // Ends the last page and the document; the printer's status of the
  // writing: ready, out of paper or failed.
  std::uint8_t finish();
  // Ready while every write went well.
  std::uint8_t status() const;
  int pages() const { return pages_; }

 private:
  struct Drawing;
  void end_page();

  std::unique_ptr<Drawing> drawing_;
  // The current page: a line of code page 437 cells each.
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
  int pages_ = 0;
};

class PdfPrinter final : public Printer {
 public:
  PdfPrinter(std::string folder, const CriticalErrors& critical, Clock& clock);
  ~PdfPrinter() override;
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  std::uint8_t status() override;
  std::uint8_t print(std::uint8_t byte) override;
  std::uint8_t end_job() override;
  std::uint8_t abandon_job() override;
  std::string failure_text() const override { return failure_text_; }

  // The file the last job became; empty when it made none.
  const std::string& last_file() const { return last_file_; }

 private:
  void open_job();
  std::uint8_t write_out(std::span<const std::uint8_t> bytes);
  Result<std::string> keep_document(const std::string& folder);
  void discard();

  std::string folder_;
  const CriticalErrors& critical_;
  Clock& clock_;
  bool job_open_ = false;
  std::uint8_t status_ = printer_status::kReady;
  UniqueFd fd_;
  std::string temporary_;
  std::unique_ptr<PdfPages> pages_;
  std::string failure_text_;
  std::string last_file_;
};

// The PDF document of the printer's bytes of one job.
std::string pdf_document(const std::string& printer_bytes);

}  // namespace orvk20::platform
