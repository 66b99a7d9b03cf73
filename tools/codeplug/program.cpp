#include <cstdio>
#include <iostream>

#include "codeplug/options.h"
#include "command.h"
#include "image_file.h"
#include "radio_port.h"

namespace orvk20::codeplug_tool {

namespace {
std::string hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string refusal(const radio::Compatibility& c, const codeplug::radio_data& data) {
  std::string why = "the radio cannot be programmed with this codeplug:";
  if (!c.family_ok)
    why += " model family " + hex(c.model_family) + " in the radio, " + hex(static_cast<unsigned>(data.model_family)) +
           " in the file;";
  if (!c.variant_ok)
    why += " model variant " + hex(c.model_variant) + " in the radio, " +
           hex(static_cast<unsigned>(data.model_variant)) + " in the file;";
  if (!c.options_ok) {
    constexpr unsigned kCompared = 0x0B;  // the reserved bit 2 is not compared
    why += " options (bits 0, 1, 3) " + hex(c.options & kCompared) + " in the radio, " +
           hex(codeplug::option_byte(data) & kCompared) + " in the file;";
  }
  why.pop_back();
  return why;
}
}  // namespace

int program(const CommandLine& line) {
  const std::string device = line.value("port");
  const bool verify = line.has("verify");
  codeplug::codeplug_image image;
  const Unpacked file = unpack_image_file(line.operands[0], image);

  RadioPort port(device);
  const radio::Compatibility c = port.check(file.data);
  if (!c.ok()) throw Refused(device + ": " + refusal(c, file.data));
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
    std::cout << "block " << at / codeplug::kProgramBlockSize + 1 << " (offset " << hex(static_cast<unsigned>(at))
              << ") differs\n";
  }
  if (differing) throw Refused(device + ": " + std::to_string(differing) + " blocks read back differ");
  std::cout << "verified: all " << radio::kProgramBlocks << " blocks read back as written\n";
  return status;
}

}  // namespace orvk20::codeplug_tool
