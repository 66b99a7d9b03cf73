#include <iostream>

#include "codeplug/radio_identity.h"
#include "codeplug/unpack.h"
#include "command.h"
#include "image_file.h"
#include "radio_port.h"

namespace orvk20::codeplug_tool {

int program(const CommandLine& line, RadioLines& lines) {
  const std::string device = line.value("port");
  const bool verify = line.has("verify");
  codeplug::codeplug_image image;
  const Unpacked file = unpack_image_file(line.operands[0], image);

  const platform::StopSignals stop;
  StderrReport report(line.has("quiet"));
  RadioPort port(device, lines, stop, report);
  const radio::Compatibility c = port.check(file.data);
  if (!c.ok()) throw Refused(device + ": " + incompatibility(c, file.data));
  if (!line.has("write-serial")) {
    const std::string radio_serial = port.serial_number();
    const std::string image_serial = codeplug::image_serial_number(image);
    if (codeplug::identity_differs(radio_serial, image_serial)) {
      port.release();
      throw SerialMismatch(device + ": the radio's serial number " + codeplug::printable_serial(radio_serial) +
                           " is not the image's " + image_serial +
                           ": nothing was written (--write-serial gives the radio the image's serial number)");
    }
  }
  // The blocks are in the radio; a radio that did not restart still holds them.
  const int status = port.program(image) ? 0 : kNotRestarted;
  if (status != 0)
    std::cerr << "orvk20-codeplug: " << device << ": all " << radio::kProgramBlocks
              << " blocks were written, but the radio did not answer its reset and did not restart: switch it off "
                 "and on before use\n";
  if (!verify) return status;

  const codeplug::codeplug_image back = port.read();
  int differing = 0;
  for (std::size_t at = 0; at < image.size(); at += codeplug::kProgramBlockSize) {
    if (std::equal(image.begin() + at, image.begin() + at + codeplug::kProgramBlockSize, back.begin() + at)) continue;
    ++differing;
    std::cout << "block " << at / codeplug::kProgramBlockSize + 1 << " (offset " << hex_byte(static_cast<unsigned>(at))
              << ") differs\n";
  }
  if (differing) throw Refused(device + ": " + std::to_string(differing) + " blocks read back differ");
  std::cout << "verified: all " << radio::kProgramBlocks << " blocks read back as written\n";
  return status;
}

}  // namespace orvk20::codeplug_tool
