#pragma once
#include "platform/platform.h"

namespace orvk20::shell {

// Runs the program on a platform and returns its exit status. A fault that
// escapes the menus ends on the run-time error screen.
int orvk20(platform::Platform& platform);

}  // namespace orvk20::shell
