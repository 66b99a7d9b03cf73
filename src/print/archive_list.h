#pragma once
// The archive file list: every record of the archive table, 40 to a page.
#include <cstdint>
#include <string_view>

#include "archive/archive_context.h"
#include "archive/store/archive_table.h"
#include "print/print_job.h"
#include "ui/menu.h"

namespace orvk20::print {

// Prints records 0 to record_count - 1 of the open table, read from the
// archive path as typed (printed as the folder it names in full); an empty
// table gives one page with the headings.
void print_archive_list(PrintContext& print, archive::ArchiveDb& db, std::uint32_t record_count,
                        std::string_view archive_path, int key_set);

// PRINT F6: the technician chooses the archive, then F8 prints its list.
ui::Leave archive_list(PrintContext& print, archive::ArchiveContext& archive, int key_set);

}  // namespace orvk20::print
