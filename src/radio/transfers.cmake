# READ, PROGRAM and the GET/SAVE menu on the screen.
add_library(orvk20_transfers STATIC
  error_number.cpp
  history.cpp
  loadsave.cpp
  progress_bar.cpp
  read_program.cpp
  screen_bus_display.cpp
  transfer_popups.cpp
)
target_link_libraries(orvk20_transfers PUBLIC orvk20_radio orvk20_ui orvk20_codeplug orvk20_platform)
