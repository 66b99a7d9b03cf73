// Any text as the JSON of `orvk20-codeplug encode` over a sample radio: it is refused with a
// reason, or it gives an image with its checksum in place whose JSON form reads back as itself.
// Nothing else may come out of it: any other exception would end the tool without a word.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "codeplug/checksum.h"
#include "codeplug/image.h"
#include "codeplug/unpack.h"
#include "command.h"
#include "encode_checks.h"
#include "json_form.h"

namespace {

using namespace orvk20;
using codeplug_tool::json;

struct Base {
  codeplug::codeplug_image image{};
  codeplug_tool::Unpacked radio;
  Base() {
    std::ifstream in(ORVK20_SAMPLES "/vhf-options.dta", std::ios::binary);
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!in || codeplug::p_unpk(image, radio.data, radio.header) != codeplug::UnpackStatus::ok) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Base base;
  const json values = json::parse(data, data + size, nullptr, false);
  if (values.is_discarded()) return 0;
  codeplug::codeplug_image image = base.image;
  try {
    codeplug_tool::encode_values(values, base.radio, image);
  } catch (const codeplug_tool::Refused&) {
    if (image != base.image) std::abort();
    return 0;
  }
  if (image[codeplug::offset::image_checksum] != codeplug::p_cksum(image)) std::abort();
  codeplug_tool::Unpacked back;
  if (codeplug::p_unpk(image, back.data, back.header) != codeplug::UnpackStatus::ok) std::abort();
  const json form = codeplug_tool::to_json(back);
  if (json::parse(codeplug_tool::pretty(form)) != form) std::abort();
  return 0;
}
