set(ORVK20_FILES_SOURCES
  drive_map.cpp host_errors.cpp atomic_file.cpp regular_file.cpp host_files.cpp host_open_file.cpp host_keep_copy.cpp
  data_folders.cpp host_printer.cpp host_printer_command.cpp host_printer_pdf.cpp)
