# The key decoder, the colour mapping and the fatal screen's bytes are pure and tested without a terminal.
list(APPEND ORVK20_PLATFORM_SOURCES terminal_keys.cpp terminal_style.cpp fatal_screen.cpp presenting_serial.cpp)
set(ORVK20_TERMINAL_SOURCES
  terminal_platform.cpp terminal_curses.cpp terminal_video.cpp terminal_keyboard.cpp terminal_signals.cpp
  terminal_fatal_codes.cpp)
