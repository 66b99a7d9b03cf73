#pragma once
// The GET/SAVE menu: READ, GET, SAVE and PROGRAM.
#include "radio/transfer_context.h"
#include "setup/config.h"

namespace orvk20::shell {

// Runs the menu until it is left; caller_key_set comes back on the way out.
// GET and SAVE use, and may change, the configuration's archive and backup paths.
void get_save_menu(radio::TransferContext& ctx, setup::Config& config, int caller_key_set);

}  // namespace orvk20::shell
