#include <iostream>

#include "codeplug/serial.h"
#include "codeplug/unpack.h"
#include "command.h"
#include "image_file.h"
#include "radio_port.h"

namespace orvk20::codeplug_tool {

std::string port_option(Args& a) {
  if (a.size() < 2 || a[0] != "--port") throw UsageError("--port DEV comes first");
  std::string device = a[1];
  a = a.subspan(2);
  return device;
}

int read(Args a) {
  const std::string device = port_option(a);
  expect_args(a, 1);
  RadioPort port(device);
  const codeplug::codeplug_image image = port.read();
  port.stop_if_asked();  // before anything is written
  const std::string serial = codeplug::image_serial_number(image);
  // The service program stops on such a radio; it is not one of this family.
  if (!codeplug::serial_number_valid(serial)) throw Refused(device + ": the radio's serial number is not valid");
  write_image(a[0], image);
  if (port.restarted()) return 0;
  std::cerr << "orvk20-codeplug: " << device << ": all " << radio::kReadBlocks
            << " blocks were read, but the radio did not answer its reset and did not restart: switch it off and "
               "on before use\n";
  return kNotRestarted;
}

}  // namespace orvk20::codeplug_tool
