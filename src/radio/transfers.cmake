# READ and PROGRAM on the screen.
add_library(orvk20_transfers STATIC
  read_program.cpp
  screen_bus_display.cpp
  transfer_popups.cpp
)
target_link_libraries(orvk20_transfers PUBLIC orvk20_radio orvk20_ui orvk20_codeplug orvk20_platform)
