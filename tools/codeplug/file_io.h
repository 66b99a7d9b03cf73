#pragma once
// The files a command reads and writes, where "-" is standard input or output.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvk20::codeplug_tool {

// "standard input" or "standard output" for "-", else the path, as messages name it.
std::string input_name(const std::string& path);
std::string output_name(const std::string& path);

// At most `max_bytes` of a regular file, or of standard input for "-" (which a command line can
// name only once); refuses anything else.
std::vector<std::uint8_t> read_input(const std::string& path, std::size_t max_bytes);

// Where a command's result goes: standard output for "-", else a regular file replaced whole or
// not at all, or a new one. Anything else at the path (a device, a FIFO, a folder) is refused,
// and so is binary output to a terminal: at construction, before any work, and again when written.
class Output {
 public:
  enum class Kind { text, binary };
  Output(std::string path, Kind kind);
  void write(std::span<const std::uint8_t> bytes) const;
  void write(const std::string& text) const;

 private:
  void check() const;
  std::string path_;
  Kind kind_;
};

}  // namespace orvk20::codeplug_tool
