#pragma once
// The SAVE side of the archive on the screen: the save dialog and the backup
// procedure screen, each saving the radio (radio_save) into its table.
#include <optional>
#include <string>

#include "archive/archive_context.h"
#include "archive/store/radio_save.h"
#include "codeplug/image.h"

namespace orvk20::archive {

// The customer name or identifier the technician typed, kept for the backup.
struct SaveDialogState {
  std::string customer = std::string(15, ' ');
};

// The save dialog; on F8 the radio of `image` is saved into the archive.
// What the save did, or nothing when the technician left without saving.
std::optional<RadioSaveResult> archive_save_dialog(ArchiveContext& ctx, const codeplug::codeplug_image& image,
                                                   SaveDialogState& state);
// The second copy, in the archive at the backup path; never into the
// archive's own folder.
std::optional<RadioSaveResult> backup_screen(ArchiveContext& ctx, const codeplug::codeplug_image& image,
                                             const SaveDialogState& state);

}  // namespace orvk20::archive
