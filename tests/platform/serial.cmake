set(ORVK20_SERIAL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/serial_linux_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_marks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_serial_test.cpp)
