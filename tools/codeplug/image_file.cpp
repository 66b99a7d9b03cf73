#include "image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "codeplug/unpack.h"
#include "command.h"
#include "platform/atomic_file.h"

namespace orvk20::codeplug_tool {
namespace {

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
  throw refused(path + ": " + std::strerror(errno));
}

}  // namespace

codeplug::codeplug_image read_image(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) refuse_errno(path);
  codeplug::codeplug_image image;
  in.read(reinterpret_cast<char*>(image.data()), image.size());
  const auto got = static_cast<std::size_t>(in.gcount());
  if (in.bad()) refuse_errno(path);
  if (got < image.size() || in.peek() != std::ifstream::traits_type::eof())
    throw refused(path + ": not a codeplug image (" +
                  (got < image.size() ? std::to_string(got) + " bytes" : "more than 512 bytes") + ", expected 512)");
  return image;
}

unpacked unpack_image_file(const std::string& path, codeplug::codeplug_image& image) {
  image = read_image(path);
  unpacked radio;
  if (codeplug::p_unpk(image, radio.data, radio.header, radio.current_model_number) != codeplug::UnpackStatus::ok)
    throw refused(path + ": serial number \"" + printable(codeplug::image_serial_number(image)) + "\" is not valid");
  return radio;
}

void write_file_atomically(const std::string& path, const std::string& content) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  if (const int error = platform::replace_file(path, {bytes, content.size()}); error != 0) {
    errno = error;
    refuse_errno(path);
  }
}

void write_image(const std::string& path, const codeplug::codeplug_image& image) {
  write_file_atomically(path, std::string(image.begin(), image.end()));
}

}  // namespace orvk20::codeplug_tool
