#pragma once
// A host file descriptor as an OpenFile.
#include <memory>

#include "platform/files.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

// Takes over `fd`, a regular file.
std::unique_ptr<OpenFile> open_host_file(UniqueFd fd, const CriticalErrors& critical);

}  // namespace orvk20::platform
