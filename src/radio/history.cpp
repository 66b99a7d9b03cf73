#include "radio/history.h"

#include <cstdio>

#include "codeplug/serial.h"
#include "codeplug/unpack.h"

namespace orvk20::radio {

std::string history_name(std::string_view serial, const platform::DateTime& when, std::string_view kind) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d-", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  return std::string(serial) + stamp + std::string(kind) + ".DTA";
}

std::string keep_history(platform::Files& files, platform::Clock& clock, const codeplug::codeplug_image& image,
                         std::string_view kind) {
  const std::string serial = codeplug::image_serial_number(image);
  // Only a valid serial number is safe as part of a host file name.
  if (!codeplug::serial_number_valid(serial)) return {};
  return files.keep_copy(kHistoryFolder, history_name(serial, clock.now(), kind), image);
}

}  // namespace orvk20::radio
