#pragma once
// Every image read from or programmed into a radio is kept in HISTORY, so
// that a radio can always be put back the way it was. A copy that cannot be
// kept never fails a transfer; the transfer hands on why it was not kept.
#include <string>
#include <string_view>

#include "codeplug/image.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace orvk20::radio {

inline constexpr std::string_view kHistoryFolder = "HISTORY";
inline constexpr std::string_view kHistoryRead = "READ";
inline constexpr std::string_view kHistoryProgram = "PROG";

// "<serial>-<YYYYMMDD>-<HHMMSS>-<kind>.DTA"; a serial character that is not
// a letter or digit becomes '_', so that any radio's name is a plain file name.
std::string history_name(std::string_view serial, const platform::DateTime& when, std::string_view kind);

// Where the transfers keep their images.
class History {
 public:
  virtual ~History() = default;
  virtual platform::Outcome keep(const codeplug::codeplug_image& image, std::string_view kind) = 0;
};

// Keeps nothing: for the benchmarks, the tests and the fuzz targets.
class NoHistory final : public History {
 public:
  platform::Outcome keep(const codeplug::codeplug_image&, std::string_view) override { return {}; }
};

// HISTORY in the start directory, stamped by the clock.
class HistoryFolder final : public History {
 public:
  HistoryFolder(platform::Files& files, platform::Clock& clock) : files_(files), clock_(clock) {}
  platform::Outcome keep(const codeplug::codeplug_image& image, std::string_view kind) override;

 private:
  platform::Files& files_;
  platform::Clock& clock_;
};

}  // namespace orvk20::radio
