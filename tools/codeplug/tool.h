#pragma once
// orvk20-codeplug as a function: its command line in, its exit status out, its
// output on standard output and error, and the radios reached through `lines`.
#include "radio_port.h"

namespace orvk20::codeplug_tool {

int run_tool(int argc, char** argv, RadioLines& lines);

}  // namespace orvk20::codeplug_tool
