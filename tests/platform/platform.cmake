set(ORVK20_PLATFORM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/drive_map_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_style_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fatal_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenting_serial_test.cpp)
