/*
 * Moves whole codeplug images between disk and memory, and turns a failed read, check or
 * replacement into a Refused whose text starts with the path. The size is checked before the bytes
 * are copied into the fixed-size image, and the serial number before the unpacked records are
 * handed on. Text and images leave through the same atomic replacement.
 */
#include "image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "codeplug/unpack.h"
#include "command.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace orvk20::codeplug_tool {
namespace {

// Bytes outside 0x20 to 0x7E come out as escapes, so that a refused serial number cannot send
// control codes to the terminal: 0x07 becomes the four characters \x07.
std::string printable(const std::string& text) {
  std::string out;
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

[[noreturn]] void refuse_errno(const std::string& path) {
  throw Refused(path + ": " + std::strerror(errno));
}

}  // namespace

codeplug::codeplug_image read_image(const std::string& path) {
  codeplug::codeplug_image image;
  std::vector<std::uint8_t> bytes;
  // One byte more than an image tells a longer file from an image.
  if (const int error = platform::read_regular_file(path, image.size() + 1, bytes); error != 0)
    throw Refused(platform::regular_file_error(path, error));
  if (bytes.size() != image.size())
    throw Refused(path + ": not a codeplug image (" +
                  (bytes.size() < image.size() ? std::to_string(bytes.size()) + " bytes" : "more than 512 bytes") +
                  ", expected 512)");
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

Unpacked unpack_image_file(const std::string& path, codeplug::codeplug_image& image) {
  image = read_image(path);
  Unpacked radio;
  if (codeplug::p_unpk(image, radio.data, radio.header, radio.current_model_number) != codeplug::UnpackStatus::ok)
    throw Refused(path + ": serial number \"" + printable(codeplug::image_serial_number(image)) + "\" is not valid");
  return radio;
}

void write_file_atomically(const std::string& path, const std::string& content) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  // The error is returned, not left in errno, so it is stored there for refuse_errno to read.
  if (const int error = platform::replace_file(path, {bytes, content.size()}); error != 0) {
    errno = error;
    refuse_errno(path);
  }
}

void write_image(const std::string& path, const codeplug::codeplug_image& image) {
  write_file_atomically(path, std::string(image.begin(), image.end()));
}

}  // namespace orvk20::codeplug_tool
