#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "file_io.h"
#include "image_file.h"
#include "platform/host_clock.h"
#include "platform/host_printer_pdf.h"
#include "print/pages/config_report.h"
#include "version/version.h"

namespace orvk20::codeplug_tool {

namespace {
// A printer that is always ready and keeps what it is sent.
class CapturedPrinter : public platform::Printer {
 public:
  // Ready at once, so the print layer is not told of a busy or failed printer.
  std::uint8_t status() override { return platform::printer_status::kReady; }
  std::uint8_t print(std::uint8_t byte) override {
    bytes.push_back(static_cast<char>(byte));
    return platform::printer_status::kReady;
  }
  std::uint8_t end_job() override { return platform::printer_status::kReady; }
  std::string bytes;
};

// The printer's bytes as a text file: LF line ends, no form feeds.
std::string as_text(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A CR is dropped just before an LF, while a lone one stays: A CR LF B FF becomes A LF B.
    if (bytes[i] == '\f' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) continue;
    text += bytes[i];
  }
  return text;
}
}  // namespace

int report(const CommandLine& line) {
  const bool printer_bytes = line.has("printer");
  if (printer_bytes && line.has("pdf")) throw UsageError("--printer and --pdf cannot be given together");
  const std::optional<Output> pdf =
      line.has("pdf") ? std::optional<Output>(std::in_place, line.value("pdf"), Output::Kind::binary) : std::nullopt;
  codeplug::codeplug_image image;
  const Unpacked radio = unpack_image_file(line.operands[0], image);
  CapturedPrinter port;
  print::PrinterLayer printer(port);
  const print::HeaderFacts facts{std::string(version::kVersionText), radio.header.model_number,
                                 radio.data.opt_dtmf_keypad, radio.header.serial_number, ""};
  platform::HostClock clock;
  print::write_configuration(printer, facts, clock.now(), radio.data, radio.header, {});
  if (pdf) {
    pdf->write(platform::pdf_document(port.bytes));
  } else {
    std::cout << (printer_bytes ? port.bytes : as_text(port.bytes)) << std::flush;
  }
  return 0;
}

}  // namespace orvk20::codeplug_tool
