#pragma once
// Every image read from or programmed into a radio is kept in HISTORY, so
// that a radio can always be put back the way it was. A copy that cannot be
// kept never fails a transfer; the caller tells why it was not kept.
#include <string>
#include <string_view>

#include "codeplug/image.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace orvk20::radio {

inline constexpr std::string_view kHistoryFolder = "HISTORY";
inline constexpr std::string_view kHistoryRead = "READ";
inline constexpr std::string_view kHistoryProgram = "PROG";

// "<serial>-<YYYYMMDD>-<HHMMSS>-<kind>.DTA"
std::string history_name(std::string_view serial, const platform::DateTime& when, std::string_view kind);

// Empty when the copy was kept, else why not.
std::string keep_history(platform::Files& files, platform::Clock& clock, const codeplug::codeplug_image& image,
                         std::string_view kind);

}  // namespace orvk20::radio
