#pragma once
// The SAVE side of the archive: the radio's record in the archive table, and
// in the backup table, updated or added.
#include <string>

#include "archive/archive_context.h"

namespace orvk20::archive {

// The customer name or identifier the technician typed, kept for the backup.
struct SaveDialogState {
  std::string customer = std::string(15, ' ');
};

// Sets file_name to the radio's data file when its record was saved; leaves
// it as it was otherwise.
void archive_save_dialog(ArchiveContext& ctx, std::string& file_name, SaveDialogState& state);
// The second copy: the same record in the table at the backup path.
void backup_screen(ArchiveContext& ctx, std::string& file_name, const SaveDialogState& state);

}  // namespace orvk20::archive
