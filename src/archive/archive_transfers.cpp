/*
 * Moves one codeplug between the caller's buffer and the archive, in either direction. A save runs
 * the save dialog and goes on to the backup screen only once the data file is written, passing on
 * the same dialog state. A fetch takes a name from the selection screen, joins it to the archive
 * directory and reads the file; a failed read ends in a pop-up and false.
 */
#include "archive/archive_transfers.h"

#include <optional>
#include <string>

#include "archive/archive_save.h"
#include "archive/archive_select.h"
#include "archive/data_files.h"
#include "archive/store/archive_paths.h"
#include "archive/store/radio_save.h"
#include "ui/popwarn.h"

namespace orvk20::archive {

namespace {
std::string data_file_path(std::string_view typed_directory, std::string_view name) {
  return file_in(archive_directory(typed_directory).value_or(""), name);
}
}  // namespace

bool save_archive_file(ArchiveContext& ctx, const codeplug::codeplug_image& buffer) {
  SaveDialogState state;
  const std::optional<RadioSaveResult> archived = archive_save_dialog(ctx, buffer, state);
  if (!archived || !archived->data_file_written()) return false;
  const BackupPlan plan = backup_plan(ctx.ui.screen.platform().files(), ctx.archive_path, ctx.backup_path);
  // The backup's outcome does not change the result, which speaks for the archive's own file
  // alone.
  if (plan != BackupPlan::archive_not_on_fixed_disk) backup_screen(ctx, buffer, state);
  return true;
}

bool get_archive_file(ArchiveContext& ctx, codeplug::codeplug_image& buffer) {
  ui::Ui& ui = ctx.ui;
  std::string name(kFileNameTemplate);
  archive_select_screen(ctx, name);
  if (name == kFileNameTemplate) return false;
  // Built after the selection screen has run, so that a path changed there is the one used.
  const std::string path = data_file_path(ctx.archive_path, name);
  show_current_file(ctx, path);
  std::uint64_t size = 0;
  switch (archive_file_get(ctx, path, buffer, size)) {
    case kGetRead:
      return true;
    case kGetNotOpened:
      ui::popwarn(ui, "File " + name + " was not found.", "Operation Was Aborted", "Consult Manual.", "",
                  ui::kPopwarnContinue, ui::kGetFileKeys);
      break;
    // size was filled in before the length was refused, so the message can show it.
    case kGetWrongSize:
      ui::popwarn(ui, "File " + name + " Holds " + std::to_string(size) + " Bytes,", "Not The 512 Of A Codeplug.",
                  "Operation Was Aborted", "", ui::kPopwarnContinue, ui::kGetFileKeys);
      break;
    default:
      ui::popwarn(ui, "File " + name + " Holds No Valid", "Radio Serial Number.", "Operation Was Aborted", "",
                  ui::kPopwarnContinue, ui::kGetFileKeys);
      break;
  }
  return false;
}

}  // namespace orvk20::archive
