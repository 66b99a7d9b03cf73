# READ, PROGRAM and the GET/SAVE menu against the simulated radio, in virtual time.
add_executable(orvk20_transfer_tests
  loadsave_guards_test.cpp
  transfer_read_program_test.cpp
)
target_link_libraries(orvk20_transfer_tests PRIVATE orvk20_transfers orvk20_radiosim_core orvk20_platform_test GTest::gtest_main)
target_compile_definitions(orvk20_transfer_tests PRIVATE ORVK20_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
gtest_discover_tests(orvk20_transfer_tests)

# The GET/SAVE menu as the main menu opens it.
add_executable(orvk20_transfer_shell_tests transfer_main_menu_test.cpp)
target_include_directories(orvk20_transfer_shell_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(orvk20_transfer_shell_tests PRIVATE orvk20_shell orvk20_radiosim_core orvk20_platform_test GTest::gtest_main)
gtest_discover_tests(orvk20_transfer_shell_tests)
