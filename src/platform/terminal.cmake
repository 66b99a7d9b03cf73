# The key decoder and the colour mapping are pure and tested without a terminal.
list(APPEND ORVK20_PLATFORM_SOURCES terminal_keys.cpp terminal_style.cpp presenting_serial.cpp)
set(ORVK20_TERMINAL_SOURCES terminal_platform.cpp)
