/*
 * Carries a codeplug between memory and the archive. A dialog or screen picks the data file's
 * name, the path is then built from that name and the directory held in ctx, and the file is
 * written or read. Each choice starts with the name set to kFileNameTemplate, and a name still
 * equal to it afterwards means that nothing was chosen. The directory is read from ctx only after
 * the dialog has returned.
 */
#include "archive/archive_transfers.h"

#include <string>

#include "archive/archive_paths.h"
#include "archive/archive_save.h"
#include "archive/archive_select.h"
#include "archive/data_files.h"
#include "ui/furniture.h"
#include "ui/popwarn.h"

namespace orvk20::archive {

namespace {
constexpr int kPauseMs = 1000;

std::string data_file_path(std::string_view typed_directory, std::string_view name) {
  return file_in(archive_directory(typed_directory).value_or(""), name);
}

// One pass of the save: the data file in the directory the dialog used.
bool write_data_file(ArchiveContext& ctx, std::string_view directory, const std::string& name,
                     const codeplug::codeplug_image& buffer, bool keep_previous) {
  // The key line is set again on both ways out, because archive_file_save replaces it with the
  // transfer keys.
  ui::Ui& ui = ctx.ui;
  const std::string path = data_file_path(directory, name);
  show_current_file(ctx, path);
  if (archive_file_save(ctx, path, buffer, keep_previous) != 0) {
    ui::popwarn(ui, "File " + name + " Was NOT Saved.", "Operation Was Aborted", "Consult Manual.", "",
                ui::kPopwarnContinue, ui::kSaveFileKeys);
    ui::funkey(ui, ui::kSaveFileKeys);
    return false;
  }
  ui.screen.delay(kPauseMs);
  ui::status(ui, 0);
  ui::funkey(ui, ui::kSaveFileKeys);
  return true;
}

// A drive that cannot be queried counts as not fixed, so no backup is offered for it.
bool on_fixed_disk(ArchiveContext& ctx, std::string_view typed) {
  platform::Files& files = ctx.ui.screen.platform().files();
  const platform::DriveInfo drive = files.drive_info(path_drive(typed, files.current_drive()));
  return drive.error == platform::dos_error::kNone && !drive.removable;
}
}  // namespace

bool save_archive_file(ArchiveContext& ctx, const codeplug::codeplug_image& buffer) {
  SaveDialogState state;
  std::string name(kFileNameTemplate);
  archive_save_dialog(ctx, name, state);
  if (name == kFileNameTemplate) return false;
  const bool written = write_data_file(ctx, ctx.archive_path, name, buffer, true);
  // The backup is offered even when the archive copy failed; only the kind of disk decides.
  if (!on_fixed_disk(ctx, ctx.archive_path)) return written;

  // Without this reset the name from the first dialog would pass for a choice when the backup
  // screen is left.
  name = kFileNameTemplate;
  backup_screen(ctx, name, state);
  // The result is dropped on purpose: a failure has already been shown in a pop-up, and the return
  // value speaks for the archive's file alone. No previous copy is kept here.
  if (name != kFileNameTemplate) write_data_file(ctx, ctx.backup_path, name, buffer, false);
  return written;
}

// The buffer is handed straight to archive_file_get, which fills it only on kGetRead, so every
// false return leaves the caller's codeplug unchanged.
bool get_archive_file(ArchiveContext& ctx, codeplug::codeplug_image& buffer) {
  ui::Ui& ui = ctx.ui;
  std::string name(kFileNameTemplate);
  archive_select_screen(ctx, name);
  if (name == kFileNameTemplate) return false;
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
    // Here size holds the length found on disk, as archive_file_get sets it once the file is open.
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
