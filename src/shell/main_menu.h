#pragma once
#include "shell/app.h"

namespace orvk20::shell {

// The whole run: start-up, the MAIN MENU until F10 is confirmed, shut-down.
void mainmenu(App& app);

// Exit status of a run that ended normally.
inline constexpr int kNormalExit = 0;

}  // namespace orvk20::shell
