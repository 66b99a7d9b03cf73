// Unpacks any 512 bytes, packs them back, then packs radio data whose fields hold whatever
// the rest of the input says. Packing must keep the preserved bytes and repeat itself exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "codeplug/fields.h"
#include "codeplug/pack.h"
#include "codeplug/unpack.h"

namespace {

using namespace orvk20::codeplug;

struct Range {
  std::size_t first, last;
};
constexpr Range kPreserved[] = {{0x010, 0x011}, {0x016, 0x017}, {0x020, 0x021}, {0x026, 0x027},
                                {0x029, 0x02B}, {0x045, 0x054}, {0x08F, 0x0B8}, {0x0D2, 0x0D5},
                                {0x0F4, 0x0F5}, {0x12F, 0x12F}, {0x136, 0x1FE}};

void check(bool ok) {
  if (!ok) std::abort();
}

// The checksum by another road than the packer's: every byte before it, less 0x0D2-0x0FF.
std::uint8_t checksum_by_subtraction(const codeplug_image& image) {
  unsigned total = 0;
  for (std::size_t at = 0; at < offset::image_checksum; ++at) total += image[at];
  for (std::size_t at = 0x0D2; at < 0x100; ++at) total -= image[at];
  return static_cast<std::uint8_t>(total);
}

void check_pack(const codeplug_image& read, radio_data& d, const radio_header& h) {
  codeplug_image once = read;
  p_pack(once, d, h);
  for (const Range& r : kPreserved)
    for (std::size_t at = r.first; at <= r.last; ++at) check(once[at] == read[at]);
  check(once[offset::image_checksum] == checksum_by_subtraction(once));
  codeplug_image twice = once;
  radio_data again = d;
  p_pack(twice, again, h);
  check(twice == once);
}

// Hands out the input's remaining bytes as field values.
struct Filler {
  const std::uint8_t* data;
  std::size_t left;

  template <class T>
  void fill(T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      if (left > 0) {
        v = (*data & 1) != 0;
        ++data, --left;
      }
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (left >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v, left -= sizeof v;
      }
    } else {
      for (auto& e : v) fill(e);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kImageSize) return 0;
  codeplug_image image;
  std::memcpy(image.data(), data, kImageSize);
  radio_data d;
  radio_header h;
  if (p_unpk(image, d, h) != UnpackStatus::ok) {
    check(d == radio_data{} && h == radio_header{});
    std::memcpy(image.data() + offset::serial_number, "2730000000", kSerialLength);
    check(p_unpk(image, d, h) == UnpackStatus::ok);
  }
  check(d.image_size == 512 && h.serial_number.size() == kSerialLength);
  check_pack(image, d, h);

  Filler filler{data + kImageSize, size - kImageSize};
  for_each_field(d, [&](const char*, auto& field) { filler.fill(field); });
  filler.fill(h.rx_frequency);
  check_pack(image, d, h);
  return 0;
}
