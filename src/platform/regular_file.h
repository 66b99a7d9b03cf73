#pragma once
// Opening the program's own files without ever blocking: a FIFO or device put
// in the place of one would otherwise freeze the program at its open.
#include <string>

namespace orvk20::platform {

// open(2) with O_NONBLOCK and O_CLOEXEC added (and mode 0666 for O_CREAT),
// refusing anything but a regular file: -1 with errno EISDIR for a
// directory, EINVAL for anything else that is not a regular file.
int open_regular_file(const std::string& path, int flags);

}  // namespace orvk20::platform
