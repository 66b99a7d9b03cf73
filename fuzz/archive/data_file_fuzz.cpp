// Checks any bytes as a data file for GET: only 512 bytes with a valid serial
// number are accepted, and an accepted file always unpacks.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/store/data_file_check.h"
#include "codeplug/serial.h"
#include "codeplug/unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvk20;
  const archive::DataFileCheck check = archive::check_data_file(std::span(data, size));
  if (size != codeplug::kImageSize) {
    if (check != archive::DataFileCheck::wrong_size) std::abort();
    return 0;
  }
  codeplug::codeplug_image image;
  std::memcpy(image.data(), data, size);
  const bool valid = codeplug::serial_number_valid(codeplug::image_serial_number(image));
  if ((check == archive::DataFileCheck::ok) != valid) std::abort();
  if (!valid) return 0;
  codeplug::radio_data d;
  codeplug::radio_header h;
  if (codeplug::p_unpk(image, d, h) != codeplug::UnpackStatus::ok) std::abort();
  return 0;
}
