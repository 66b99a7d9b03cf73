#pragma once
// The GET/SAVE menu: READ, GET, SAVE and PROGRAM.
#include "radio/transfer_context.h"

namespace orvk20::shell {

// Runs the menu until it is left; caller_key_set comes back on the way out.
void get_save_menu(radio::TransferContext& ctx, int caller_key_set);

}  // namespace orvk20::shell
