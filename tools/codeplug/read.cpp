#include <iostream>

#include "codeplug/serial.h"
#include "codeplug/unpack.h"
#include "command.h"
#include "file_io.h"
#include "image_file.h"
#include "radio_port.h"

namespace orvk20::codeplug_tool {

int read(const CommandLine& line, RadioLines& lines) {
  const std::string device = line.value("port");
  const Output out(line.operands[0], Output::Kind::binary);
  const platform::StopSignals stop;
  StderrReport report(line.has("quiet"));
  RadioPort port(device, lines, stop, report);
  const codeplug::codeplug_image image = port.read();
  port.stop_if_asked();  // before anything is written
  const std::string serial = codeplug::image_serial_number(image);
  // The service program stops on such a radio; it is not one of this family.
  if (!codeplug::serial_number_valid(serial)) throw Refused(device + ": the radio's serial number is not valid");
  out.write(image);
  if (port.restarted()) return 0;
  std::cerr << "orvk20-codeplug: " << device << ": all " << radio::kReadBlocks
            << " blocks were read, but the radio did not answer its reset and did not restart: switch it off and "
               "on before use\n";
  return kNotRestarted;
}

}  // namespace orvk20::codeplug_tool
