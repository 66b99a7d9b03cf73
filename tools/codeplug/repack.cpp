#include "codeplug/pack.h"
#include "command.h"
#include "file_io.h"
#include "image_file.h"

namespace orvk20::codeplug_tool {

int repack(const CommandLine& line) {
  const Output out(line.operands[1], Output::Kind::binary);
  codeplug::codeplug_image image;
  Unpacked radio = unpack_image_file(line.operands[0], image);
  codeplug::p_pack(image, radio.data, radio.header);
  out.write(image);
  return 0;
}

}  // namespace orvk20::codeplug_tool
