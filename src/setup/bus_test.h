#pragma once
// The serial-bus communication test of CONFIGURE COMPUTER, handed down by the
// shell so that SETUP needs nothing of the radio. It shows its own errors and
// returns the bus status, 0 when the radio answered.
#include <functional>

namespace orvk20::setup {

using BusTest = std::function<int()>;

}  // namespace orvk20::setup
