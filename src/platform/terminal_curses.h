#pragma once
// The terminal library, for the terminal's own sources only. Included last,
// so that its macros never meet the names of the headers before it.
#include <string>
#include <string_view>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

namespace orvk20::platform {

// A string capability of the terminal; empty where it has none.
std::string_view capability(const char* name);

// A capability with its numbers filled in.
std::string capability(const char* name, int first, int second = 0);

}  // namespace orvk20::platform
