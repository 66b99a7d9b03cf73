/*
 * Looks up terminfo strings and turns a missing one into empty text.
 */
#include "platform/terminal_curses.h"

namespace orvk20::platform {

std::string_view capability(const char* name) {
  const char* text = tigetstr(name);
  // tigetstr returns null for an absent capability and -1 for a name that is no string capability.
  return text && text != reinterpret_cast<const char*>(-1) ? text : "";
}

std::string capability(const char* name, int first, int second) {
  const std::string_view text = capability(name);
  const char* filled = text.empty() ? nullptr : tiparm(text.data(), first, second);
  return filled ? filled : "";
}

}  // namespace orvk20::platform
