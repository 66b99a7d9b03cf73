#include <algorithm>
#include <vector>

#include "command.h"
#include "encode_checks.h"
#include "json_form.h"
#include "platform/regular_file.h"

namespace orvk20::codeplug_tool {
namespace {

// Far more than any radio's JSON form.
constexpr std::size_t kJsonMax = 1 << 20;

json read_json(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (const int error = platform::read_regular_file(path, kJsonMax + 1, bytes); error != 0)
    throw Refused(platform::regular_file_error(path, error));
  if (bytes.size() > kJsonMax) throw Refused(path + ": too large for a radio's JSON form");
  try {
    return json::parse(bytes);
  } catch (const json::exception& e) {
    std::string reason = e.what();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    throw Refused(path + ": " + reason);
  }
}

}  // namespace

int encode(const CommandLine& line) {
  const std::string& json_path = line.operands[0];
  const std::string& out = line.operands[1];
  const std::string base = line.value("base");

  const json values = read_json(json_path);
  codeplug::codeplug_image image;
  const Unpacked based = unpack_image_file(base, image);
  try {
    encode_values(values, based, image);
  } catch (const Refused& e) {
    throw Refused(json_path + ": " + e.what());
  }
  write_image(out, image);
  return 0;
}

}  // namespace orvk20::codeplug_tool
