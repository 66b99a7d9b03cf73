#include "radio/bus/history.h"

#include <cstdio>

#include "codeplug/unpack.h"

namespace orvk20::radio {

namespace {
char safe(char c) {
  const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return plain ? c : '_';
}
}  // namespace

std::string history_name(std::string_view serial, const platform::DateTime& when, std::string_view kind) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d-", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  std::string name;
  for (const char c : serial) name += safe(c);
  return name + stamp + std::string(kind) + ".DTA";
}

platform::Outcome HistoryFolder::keep(const codeplug::codeplug_image& image, std::string_view kind) {
  return files_.keep_copy(kHistoryFolder, history_name(codeplug::image_serial_number(image), clock_.now(), kind),
                          image);
}

}  // namespace orvk20::radio
