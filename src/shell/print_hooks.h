#pragma once
// The printouts and help as the menus and screens reach them.
#include <cstdint>
#include <functional>

#include "archive/archive_context.h"
#include "print/print_job.h"
#include "shell/app.h"
#include "ui/menu.h"

namespace orvk20::shell {

// The printer, the screen and what the page headers say of this run.
print::PrintContext print_context(App& app);

// Prints the list of an open archive table, for the archive selection screen's F5.
std::function<void(archive::ArchiveDb& db, std::uint32_t record_count, int key_set)> archive_list_printer(App& app);

// PRINT F6: the archive file list of an archive the technician chooses.
ui::Leave print_archive_files(App& app, int key_set);

// Fills the screen library's help (F1) and screen print (F5) hooks.
void install_print_hooks(App& app);

}  // namespace orvk20::shell
