#include "archive/store/data_file_check.h"

#include <algorithm>

#include "codeplug/image.h"
#include "codeplug/serial.h"
#include "codeplug/unpack.h"

namespace orvk20::archive {

DataFileCheck check_data_file(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != codeplug::kImageSize) return DataFileCheck::wrong_size;
  codeplug::codeplug_image image;
  std::copy(bytes.begin(), bytes.end(), image.begin());
  // Unpacking an image with an invalid serial number ends the run; a file must not.
  if (!codeplug::serial_number_valid(codeplug::image_serial_number(image))) return DataFileCheck::invalid_serial;
  return DataFileCheck::ok;
}

}  // namespace orvk20::archive
