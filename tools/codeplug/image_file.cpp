/*
 * Loads a file that must be exactly one image and unpacks it into fresh records. The raw image is
 * handed back as well, so that a caller can pack over it.
 */
#include "image_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "codeplug/unpack.h"
#include "command.h"
#include "file_io.h"

namespace orvk20::codeplug_tool {
namespace {

std::string printable(const std::string& text) {
  std::string out;
  // Unsigned, so that a byte from 0x80 up is not negative and prints as two digits: 0xFF gives
  // \xFF.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

codeplug::codeplug_image read_image(const std::string& path) {
  codeplug::codeplug_image image;
  // One byte more than an image tells a longer file from an image.
  const std::vector<std::uint8_t> bytes = read_input(path, image.size() + 1);
  // A file of 600 bytes arrives here as 513, so its true size is unknown and the message says
  // "more than 512 bytes".
  if (bytes.size() != image.size())
    throw Refused(input_name(path) + ": not a codeplug image (" +
                  (bytes.size() < image.size() ? std::to_string(bytes.size()) + " bytes" : "more than 512 bytes") +
                  ", expected 512)");
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

Unpacked unpack_image_file(const std::string& path, codeplug::codeplug_image& image) {
  // The caller's image is overwritten even when the serial number is refused next.
  image = read_image(path);
  Unpacked radio;
  if (codeplug::p_unpk(image, radio.data, radio.header) != codeplug::UnpackStatus::ok)
    throw Refused(input_name(path) + ": serial number \"" + printable(codeplug::image_serial_number(image)) +
                  "\" is not valid");
  return radio;
}

}  // namespace orvk20::codeplug_tool
