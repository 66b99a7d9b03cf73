#include "image_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "codeplug/unpack.h"
#include "command.h"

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
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) refuse_errno(path);
  int error = 0;
  for (std::size_t done = 0; done < content.size() && error == 0;) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0 || errno != EINTR)
      error = n == 0 ? EIO : errno;
  }
  // mkstemp makes the file private; give it the mode a newly created file would get.
  const mode_t mask = umask(0);
  umask(mask);
  if (error == 0 && (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    errno = error;
    refuse_errno(path);
  }
}

void write_image(const std::string& path, const codeplug::codeplug_image& image) {
  write_file_atomically(path, std::string(image.begin(), image.end()));
}

}  // namespace orvk20::codeplug_tool
