#pragma once
// The CHANGE/VIEW, PRINT and SETUP menus. Each takes the key set of its
// caller and shows it again when it returns.
#include "shell/app.h"

namespace orvk20::shell {

void editmenu(App& app, int caller_key_set);
void prntmenu(App& app, int caller_key_set);
void other(App& app, int caller_key_set);

// The guard pop-up of the menus that need a codeplug in memory.
void codeplug_must_be_read(App& app, const char* before_what, int key_set);

}  // namespace orvk20::shell
