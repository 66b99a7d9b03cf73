/*
 * Gets an archive table open from a path the technician can edit, for the select, save, backup and
 * list callers. choose_archive runs the loop: it edits the path when needed, has archive_open_path
 * open the table and classify the result, and then accepts it, offers to create a missing table,
 * or asks for the path again. archive_open_path writes the message for what it finds wrong, so the
 * loop mostly adds a beep. When choose_archive returns true the table is open and belongs to the
 * caller, who has to close it.
 */
#include "archive/archive_setup.h"

#include <optional>

#include "archive/store/archive_paths.h"
#include "archive/store/radio_save.h"
#include "platform/dos_error_text.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/popwarn.h"

namespace orvk20::archive {

namespace {
// Both labels are 14 characters long and start at column 1, so the edit field begins right behind
// them; a label of another length would not line up with it.
constexpr int kPathColumn = 15;
constexpr int kPathWidth = 64;
constexpr int kCreationPauseMs = 2000;

// What differs between callers: where the path line stands, its label, and the help topic and key
// set used during the edit.
struct CallerRules {
  int path_row;
  std::string_view label;
  int help_topic;
  int key_set;
};

CallerRules rules(ArchiveCaller caller) {
  switch (caller) {
    case ArchiveCaller::select:
      return {1, "Archive Path: ", 3301, 4};
    case ArchiveCaller::save:
      return {1, "Archive Path: ", 3702, 7};
    case ArchiveCaller::backup:
      return {1, "Backup  Path: ", 3711, 8};
    // The list caller shares the return below the switch, which also gives any other value usable
    // settings.
    case ArchiveCaller::list:
      break;
  }
  return {8, "Archive Path: ", 3301, 2};
}

void draw_path_line(ui::Ui& ui, const CallerRules& r, std::string_view path) {
  ui::Screen& screen = ui.screen;
  screen.goto_xy(1, r.path_row);
  screen.color_text();
  screen.write_text(r.label);
  screen.color_highlight();
  screen.write_text(path);
  screen.color_text();
}

void status_lines(ui::Ui& ui, std::string_view line1, std::string_view line2) {
  ui::show_status_lines(ui, line1, line2, ui.screen.colors().status_color);
}

// Edits the path; false when F10 or Esc leaves.
bool edit_path(ArchiveContext& ctx, const CallerRules& r, std::string& path) {
  // Only Enter accepts the path. After help, or a key that means nothing here, the edit starts
  // again with the text as it stands.
  ui::Ui& ui = ctx.ui;
  for (;;) {
    ui::message(ui, ui::kPromptEnterPath);
    ui::KeyCode key = ui::KEY_NONE;
    ui::edit_tot(ui, path, true, true, kPathWidth, kPathColumn, r.path_row, key);
    ui::message(ui, 0);
    path = fixed_width(path, kPathWidth);
    if (key == ui::KEY_ENTER) return true;
    const std::optional<ui::Leave> common = ui::help_or_leave(ui, key, r.help_topic, r.key_set);
    if (common && *common != ui::Leave::stay) return false;
  }
}
}  // namespace

OpenResult archive_open_path(ArchiveContext& ctx, ArchiveDb& db, std::string_view path) {
  ui::Ui& ui = ctx.ui;
  platform::Files& files = ui.screen.platform().files();
  OpenResult result;
  const std::optional<std::string> directory = archive_directory(path);
  if (!directory) {
    result.status = kOpenSlash;
    status_lines(ui, "DOS Paths Use \"\\\" Between Names,", "Not \"/\".");
    return result;
  }
  // The directory is checked before the table, so a wrong path is told apart from a directory that
  // holds no table yet; only the latter can lead to an offer to create one.
  if (!directory_taken_as_existing(*directory)) {
    const auto info = files.stat(*directory);
    if (!info || !info->is_directory) {
      result.status = platform::dos_error::kPathNotFound;
      ui::status(ui, ui::kStatusPathMissing);
      return result;
    }
  }
  result.table = file_in(*directory, kTableName);
  const platform::Outcome opened = archive_db_open(db, files, result.table);
  if (opened.code() == kDbNotOpened) {
    result.status = kOpenNotFound;
    // No file, or an empty one that a creation did not finish.
    const std::optional<platform::FileInfo> info = files.stat(result.table);
    // A directory that bears the table's name does not count as missing, nor does a file with any
    // content, so neither is offered for creation.
    result.table_missing = !info || (!info->is_directory && info->size == 0);
    status_lines(ui, result.table_missing ? "Archive File Not Found" : "Archive File Not Readable", opened.reason());
  } else if (opened.code() == kDbInvalid) {
    result.status = kOpenInvalid;
    status_lines(ui, "Invalid Archive File", "Consult User's Manual");
  } else {
    // Widened to a signed type before the subtraction, so an empty table gives -1.
    result.last = std::int64_t{db.record_count} - 1;
    // An empty table is left open; whether it is acceptable depends on the caller, so
    // choose_archive decides and closes it if not.
    result.status = db.record_count == 0 ? kOpenEmpty : kOpenOk;
  }
  return result;
}

void clear_list_area(ui::Screen& screen) {
  // Cleared as a window: blanks written into the work area's last cell would
  // scroll it.
  const ui::Rect work = screen.current_window();
  screen.color_text();
  screen.dwindow(work.left + 1, work.top + 7, work.right + 1, work.top + 15);
  screen.clear_window();
  // The work area has to be current again before returning, as what follows is written into that
  // window.
  screen.set_current_window(work);
}

int create_archive_dialog(ArchiveContext& ctx, std::string_view table, int key_set) {
  ui::Ui& ui = ctx.ui;
  if (ui::popwarn(ui, "Archive Database Configuration File Does", "NOT Exist.  Continue to Create New",
                  "Configuration File.  Exit to Abort", "", ui::kPopwarnContinueAbort, key_set) == ui::KEY_F10) {
    // Here this status means the technician declined, not that the path had a slash.
    // choose_archive tests for it to put the old path back.
    return kOpenSlash;
  }
  // A table another program made meanwhile is opened as it is.
  const auto created = archive_db_create(ui.screen.platform().files(), table);
  if (!created) {
    // The system's reason is shown when there is one, otherwise the status line's present first
    // text is repeated.
    ui::show_status_lines(ui, created.reason().empty() ? std::string_view(ui.status_line1) : created.reason(),
                          "Error occurred in creation", ui.screen.colors().highlight_color);
    ui.screen.delay(kCreationPauseMs);
    // The caller treats this like success and opens the same path again, so if the table is still
    // missing the offer to create it comes back.
    return kOpenNotFound;
  }
  return kOpenOk;
}

bool enough_disk_space(ArchiveContext& ctx, std::string_view path, std::uint64_t size) {
  ui::Ui& ui = ctx.ui;
  const std::optional<std::string> directory = archive_directory(path);
  if (room_for_save(ui.screen.platform().files(), directory.value_or(""), size)) return true;
  status_lines(ui, "Insufficient Disk Space:", "  Enter New Path OR Insert New Disk");
  return false;
}

void draw_path_line(ArchiveContext& ctx, ArchiveCaller caller, std::string_view path) {
  draw_path_line(ctx.ui, rules(caller), path);
}

bool choose_archive(ArchiveContext& ctx, ArchiveCaller caller, std::string& path, bool open_first, ArchiveDb& db,
                    std::int64_t& last) {
  ui::Ui& ui = ctx.ui;
  const CallerRules r = rules(caller);
  const bool saving = caller == ArchiveCaller::save || caller == ArchiveCaller::backup;
  path = fixed_width(path, kPathWidth);
  draw_path_line(ui, r, path);
  // With open_first the path is tried as it is, and the editor appears only if that fails.
  bool edit = !open_first;
  std::string before_edit = path;
  for (;;) {
    if (edit) {
      // Kept for the case where creating a table at the new path is declined.
      before_edit = path;
      if (!edit_path(ctx, r, path)) return false;
    }
    // Set before the outcome is known, so each `continue` below leads back to the editor; only an
    // attempted creation clears it, to open the new table without asking.
    edit = true;
    ui::status(ui, 0);
    const OpenResult opened = archive_open_path(ctx, db, path);
    int status = opened.status;
    // Save, backup and list accept a table without records, with `last` at -1; select has nothing
    // to show and refuses it.
    if (status == kOpenEmpty && caller != ArchiveCaller::select) status = kOpenOk;
    // In this switch `break` goes on to the disk space check, while `continue` starts the outer
    // loop again.
    switch (status) {
      case kOpenOk:
        break;
      case kOpenNotFound:
        // Only a table that is not there is made: creating truncates nothing.
        if (saving && opened.table_missing) {
          if (create_archive_dialog(ctx, opened.table, r.key_set) == kOpenSlash) {
            path = before_edit;
            draw_path_line(ui, r, path);
          } else {
            edit = false;
          }
        } else {
          ui.screen.beep();
        }
        continue;
      case kOpenSlash:
      case kOpenInvalid:
        ui.screen.beep();
        continue;
      case kOpenEmpty:
        // Removes the serial numbers of the archive shown before, which no longer belong to the
        // path on the screen.
        clear_list_area(ui.screen);
        status_lines(ui, "Empty Archive File", "");
        ui.screen.beep();
        archive_db_close(db);
        continue;
      // Mainly a directory that does not exist; archive_open_path has shown the message already.
      default:
        continue;
    }
    if (saving && !enough_disk_space(ctx, path, kDataFileSize)) {
      ui.screen.beep();
      // The path is about to be edited and opened again into the same `db`, so this table must not
      // stay open.
      archive_db_close(db);
      continue;
    }
    draw_path_line(ui, r, path);
    // Changed only on success; after false the caller still has the value of the earlier table.
    last = opened.last;
    return true;
  }
}

}  // namespace orvk20::archive
