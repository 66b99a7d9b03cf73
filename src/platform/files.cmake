set(ORVK20_FILES_SOURCES drive_map.cpp host_files.cpp host_keep_copy.cpp)
