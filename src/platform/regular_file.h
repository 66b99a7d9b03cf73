#pragma once
// Opening the program's own files without ever blocking: a FIFO or device put
// in the place of one would otherwise freeze the program at its open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

// Each fails with the errno and regular_file_error's text.

// open(2) with O_NONBLOCK and O_CLOEXEC added (and mode 0666 for O_CREAT),
// refusing anything but a regular file: EISDIR for a directory, EINVAL for
// anything else that is not a regular file.
Result<UniqueFd> open_regular_file(const std::string& path, int flags);

// A file to append to, made when missing, or a character device such as a
// printer or /dev/null, opened without blocking; EINVAL for a FIFO, a socket
// or anything else that would hold the open or the writes.
Result<UniqueFd> open_append_target(const std::string& path);

// At most max_bytes from the start of a regular file.
Result<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t max_bytes);

// "PATH: not a regular file", or "PATH: " and the system's text of the error.
std::string regular_file_error(const std::string& path, int error);

}  // namespace orvk20::platform
