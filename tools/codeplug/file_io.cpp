/*
 * Reads a command's input whole and writes its result, with "-" standing for the standard streams.
 * read_input picks the stream or a regular file under the caller's byte limit. Output examines its
 * destination when constructed and again on each write, because the path can change in between.
 * Failures are thrown as Refused, except a second read of standard input, which is a UsageError.
 */
#include "file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "command.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace orvk20::codeplug_tool {
namespace {

constexpr const char* kStandard = "-";

std::vector<std::uint8_t> read_standard_input(std::size_t max_bytes) {
  // Static, so the mark lasts for the whole process: a second read would find the stream already
  // consumed.
  static bool taken = false;
  if (taken) throw UsageError("standard input (-) can be read only once");
  taken = true;
  // Sized to the full limit and shrunk afterwards. Input past the limit is left unread without a
  // word, so callers ask for one byte more than they accept.
  std::vector<std::uint8_t> bytes(max_bytes);
  const std::size_t n = std::fread(bytes.data(), 1, max_bytes, stdin);
  // A short count may just be the end of the input; only ferror tells a failure apart.
  if (std::ferror(stdin)) throw Refused("standard input: " + std::string(std::strerror(errno)));
  bytes.resize(n);
  return bytes;
}

}  // namespace

std::string input_name(const std::string& path) {
  return path == kStandard ? "standard input" : path;
}

std::string output_name(const std::string& path) {
  return path == kStandard ? "standard output" : path;
}

std::vector<std::uint8_t> read_input(const std::string& path, std::size_t max_bytes) {
  if (path == kStandard) return read_standard_input(max_bytes);
  platform::Result<std::vector<std::uint8_t>> read = platform::read_regular_file(path, max_bytes);
  if (!read) throw Refused(read.reason());
  return std::move(*read);
}

Output::Output(std::string path, Kind kind) : path_(std::move(path)), kind_(kind) {
  check();
}

void Output::check() const {
  namespace fs = std::filesystem;
  if (path_ == kStandard) {
    // Only binary output is kept off a terminal; text may go there.
    if (kind_ == Kind::binary && ::isatty(STDOUT_FILENO))
      throw Refused("standard output is a terminal: redirect it, or give a file");
    return;
  }
  // With an error code, status reports a failure as file_type::none instead of throwing.
  std::error_code error;
  // Renaming over a device or FIFO would replace the node itself, for every user of it.
  switch (fs::status(path_, error).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
      return;
    case fs::file_type::directory:
      throw Refused(path_ + ": is a folder");
    case fs::file_type::none:
      return;  // status unknown: the write says why it fails
    default:
      throw Refused(path_ +
                    ": not a regular file; the output must be a regular file, a new file or - for "
                    "standard output");
  }
}

void Output::write(std::span<const std::uint8_t> bytes) const {
  check();
  if (path_ == kStandard) {
    // Bytes may still sit in the buffer after fwrite, so the flush is what brings out an error
    // such as a full disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
      throw Refused("standard output: " + std::string(std::strerror(errno)));
    return;
  }
  if (const platform::Outcome written = platform::replace_file(path_, bytes); !written)
    throw Refused(path_ + ": " + written.reason());
}

void Output::write(const std::string& text) const {
  write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace orvk20::codeplug_tool
