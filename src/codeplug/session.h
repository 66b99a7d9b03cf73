#pragma once
// The one copy of the codeplug that every screen, the report, the radio and
// the archive work on, and whether it is loaded or changed.
#include <cstdint>
#include <optional>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

enum class CodeplugState : std::uint8_t { CP_NONE = 1, CP_LOADED = 2, CP_CHANGED = 3 };
using enum CodeplugState;

struct CodeplugSession {
  radio_data data;
  radio_header header;
  // The image of the last successful READ or GET. Packing writes onto it, so
  // that the bytes the radio data does not own stay as the radio had them.
  std::optional<codeplug_image> base_image;
  CodeplugState codeplug_state = CP_NONE;

  bool codeplug_loaded() const { return codeplug_state != CP_NONE; }
  bool codeplug_modified() const { return codeplug_state == CP_CHANGED; }
};

}  // namespace orvk20::codeplug
