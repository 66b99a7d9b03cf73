// Any bytes as ORVK20.CFG: decoding refuses only a short file, never reads past the record
// (a path length beyond its field included), and gives settings that encode to a record
// which decodes to the same settings again.
#include <cstdint>
#include <cstdlib>

#include "setup/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvk20::setup;
  Config config;
  if (!decode_config({data, size}, config)) {
    if (size >= kConfigSize) std::abort();
    return 0;
  }
  const ConfigRecord once = encode_config(config);
  Config again;
  if (!decode_config(once, again)) std::abort();
  if (encode_config(again) != once) std::abort();
  if (again.archive_path != config.archive_path || again.backup_path != config.backup_path ||
      again.third_path != config.third_path || again.com_port != config.com_port ||
      again.colors.text_color != config.colors.text_color ||
      again.colors.background_color != config.colors.background_color)
    std::abort();
  return 0;
}
