#pragma once
// The GET/SAVE menu: READ, GET, SAVE and PROGRAM.
#include <cstdint>
#include <functional>
#include <string>

#include "archive/archive_context.h"
#include "radio/bus/bus_protocol.h"
#include "radio/transfer_context.h"
#include "setup/config.h"

namespace orvk20::shell {

using ArchiveListPrinter = decltype(archive::ArchiveContext::print_archive_list);

// Runs the menu until it is left; caller_key_set comes back on the way out.
// GET and SAVE use, and may change, the configuration's archive and backup
// paths; the archive selection screen prints its list with print_list.
void get_save_menu(radio::TransferContext& ctx, setup::Config& config, ArchiveListPrinter print_list,
                   int caller_key_set);

// The archive screens' way to the serial number of the attached radio.
std::function<std::int16_t(std::string& serial)> radio_serial_reader(radio::BusProtocol& bus);

}  // namespace orvk20::shell
