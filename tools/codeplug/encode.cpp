#include <algorithm>
#include <fstream>
#include <vector>

#include "command.h"
#include "encode_checks.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {
namespace {

json read_json(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw refused(path + ": cannot be read");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    std::string reason = e.what();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    throw refused(path + ": " + reason);
  }
}

}  // namespace

int encode(args a) {
  std::vector<std::string> positional;
  std::string base;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != "--base") {
      positional.push_back(a[i]);
    } else if (i + 1 < a.size() && base.empty()) {
      base = a[++i];
    } else {
      throw UsageError("--base takes one FILE");
    }
  }
  if (base.empty()) throw UsageError("--base FILE is required");
  expect_args(positional, 2);
  const std::string& json_path = positional[0];
  const std::string& out = positional[1];

  const json values = read_json(json_path);
  codeplug::codeplug_image image;
  const unpacked based = unpack_image_file(base, image);
  try {
    encode_values(values, based, image);
  } catch (const refused& e) {
    throw refused(json_path + ": " + e.what());
  }
  write_image(out, image);
  return 0;
}

}  // namespace orvk20::codeplug_tool
