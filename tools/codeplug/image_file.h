#pragma once
#include <string>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug_tool {

// A radio as unpacking leaves it, from fresh records.
struct Unpacked {
  codeplug::radio_data data;
  codeplug::radio_header header;
};

// Refuses a file that is not exactly one image or whose serial number is not valid; "-" is
// standard input.
codeplug::codeplug_image read_image(const std::string& path);
Unpacked unpack_image_file(const std::string& path, codeplug::codeplug_image& image);

}  // namespace orvk20::codeplug_tool
