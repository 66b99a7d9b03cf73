/*
 * Lays the values of a JSON file over a base image and writes the new image only after every check
 * has passed.
 */
#include <algorithm>
#include <vector>

#include "command.h"
#include "encode_checks.h"
#include "file_io.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {
namespace {

// Far more than any radio's JSON form.
constexpr std::size_t kJsonMax = 1 << 20;

json read_json(const std::string& path) {
  // Asking for one byte over the limit is enough to notice a file that is too large.
  const std::vector<std::uint8_t> bytes = read_input(path, kJsonMax + 1);
  if (bytes.size() > kJsonMax) throw Refused(input_name(path) + ": too large for a radio's JSON form");
  try {
    return json::parse(bytes);
  } catch (const json::exception& e) {
    std::string reason = e.what();
    // A refusal is a one-line reason, so line ends in the parser's message become blanks.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    throw Refused(input_name(path) + ": " + reason);
  }
}

}  // namespace

int encode(const CommandLine& line) {
  const std::string& json_path = line.operands[0];
  // Constructed first, so that an unusable output is refused before any input is read.
  const Output out(line.operands[1], Output::Kind::binary);
  const std::string base = line.value("base");

  const json values = read_json(json_path);
  codeplug::codeplug_image image;
  const Unpacked based = unpack_image_file(base, image);
  try {
    encode_values(values, based, image);
  } catch (const Refused& e) {
    throw Refused(input_name(json_path) + ": " + e.what());
  }
  out.write(image);
  return 0;
}

}  // namespace orvk20::codeplug_tool
