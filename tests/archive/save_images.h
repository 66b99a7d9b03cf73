#pragma once
// Codeplugs that say which save wrote them: every byte follows from the
// number and the writer stored in the first five, so a file that is a mix of
// two saves, or cut short, is told apart from a whole one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/image.h"

namespace orvk20::archive::testing {

struct SaveMark {
  std::uint32_t number = 0;
  std::uint8_t writer = 0;
  bool operator==(const SaveMark&) const = default;
};

inline codeplug::codeplug_image marked_image(const std::string& serial, SaveMark mark) {
  codeplug::codeplug_image image;
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = static_cast<std::uint8_t>(mark.number * 31 + mark.writer * 7 + i);
  }
  for (int b = 0; b < 4; ++b) image[b] = static_cast<std::uint8_t>(mark.number >> (8 * b));
  image[4] = mark.writer;
  for (std::size_t i = 0; i < serial.size(); ++i) image[codeplug::offset::serial_number + i] = serial[i];
  return image;
}

// The mark of a whole image of the serial number; nothing for anything else.
inline std::optional<SaveMark> mark_of(const std::vector<std::uint8_t>& bytes, const std::string& serial) {
  if (bytes.size() != codeplug::kImageSize) return std::nullopt;
  SaveMark mark{static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24), bytes[4]};
  const codeplug::codeplug_image want = marked_image(serial, mark);
  if (!std::equal(want.begin(), want.end(), bytes.begin())) return std::nullopt;
  return mark;
}

}  // namespace orvk20::archive::testing
