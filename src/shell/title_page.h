#pragma once
#include "shell/app.h"

namespace orvk20::shell {

// Shows the title page on the full screen and waits for any key.
void titlepg(App& app);

}  // namespace orvk20::shell
