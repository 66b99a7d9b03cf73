# Serial ports and the virtual clock; added to orvk20_platform by CMakeLists.txt.
set(ORVK20_SERIAL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/serial_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_serial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_serial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_serial_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux_serial_termios2.cpp
)
