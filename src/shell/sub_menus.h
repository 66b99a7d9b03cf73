#pragma once
// The CHANGE/VIEW, PRINT and SETUP menus. Each takes the key set of its
// caller, shows it again when it returns, and answers how it was left.
#include "shell/app.h"
#include "ui/menu.h"

namespace orvk20::shell {

ui::Leave editmenu(App& app, int caller_key_set);
ui::Leave prntmenu(App& app, int caller_key_set);
ui::Leave other(App& app, int caller_key_set);

// The guard pop-up of the menus that need a codeplug in memory.
void codeplug_must_be_read(App& app, const char* before_what, int key_set);

}  // namespace orvk20::shell
