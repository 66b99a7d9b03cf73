/*
 * Writes the session's radio as a record into the archive table, and a second time into a backup
 * table, each from its own key loop. Both go the same way: choose and open a table, look the
 * serial number up, save, and close the table on the way out. The backup takes the customer that
 * the archive dialog left in the shared state, so the dialog has to run first. The caller's file
 * name changes only when a save succeeds, while the path in use is written back to the context
 * however the loop ends.
 */
#include "archive/archive_save.h"

#include <optional>

#include "archive/archive_paths.h"
#include "archive/archive_setup.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::archive {

namespace {
constexpr int kHelpDialog = 3701;
constexpr int kHelpBackup = 3710;
constexpr int kSelectPrompt = 1;
constexpr int kCustomerPrompt = 57;
constexpr int kNotValid = 20;
constexpr int kNotFound = 28;
constexpr int kNotInArchive = 29;
constexpr int kAlreadyInArchive = 30;
constexpr int kUpdatedOk = 31;
constexpr int kNotUpdated = 32;
constexpr int kPauseMs = 1000;

// What the radio's record is saved as.
struct RadioRecord {
  std::string serial;
  std::string model;
  std::string customer;
};

// Fixes the serial number at 10 characters and the model at 16, so that the lookup, the saved
// entry and the screen lines all use the same padded text.
RadioRecord radio_record(const ArchiveContext& ctx, const std::string& customer) {
  return {fixed_width(ctx.session.header.serial_number, 10), fixed_width(ctx.session.header.model_number, 16),
          customer};
}

void status_pause(ui::Ui& ui, int number) {
  ui::status(ui, number);
  ui.screen.delay(kPauseMs);
}

// "Archive NOT Updated.", and why when another program holds the table.
void not_updated(ui::Ui& ui, int result) {
  const ui::TextPair text = ui::status_message(kNotUpdated);
  ui::show_status_lines(ui, text.line1, result == kDbLocked ? "Archive In Use On Another PC." : text.line2,
                        ui.screen.colors().highlight_color);
}

// Today as the screens show a date.
std::string today(ui::Ui& ui) {
  // Two-digit month and day and a four-digit year make 10 characters, the width of the Date field
  // on the selection screen.
  const platform::DateTime now = ui.screen.platform().clock().now();
  return ui::encint(now.month, 2, '0') + "-" + ui::encint(now.day, 2, '0') + "-" + ui::encint(now.year, 4, '0');
}

// The record updated or added; file_name becomes its data file on success.
void archive_record_save(ArchiveContext& ctx, ArchiveDb& db, const RadioRecord& radio, std::string& file_name) {
  ui::Ui& ui = ctx.ui;
  // The entry starts with the caller's file name. After the call its file_name is what gets shown
  // or handed back, so the caller's own string stays untouched on every failure.
  archive_entry entry{radio.serial, radio.model, file_name, today(ui), radio.customer};
  bool existed = false;
  const int saved = archive_db_save(db, entry, kDataLetter, existed);
  if (saved == kDbUnusableName) {
    ui::show_status_lines(ui, "Record Holds No Usable File Name:", entry.file_name, ui.screen.colors().highlight_color);
    ui.screen.beep();
    ui.screen.delay(2 * kPauseMs);
    return;
  }
  // The messages here tell whether the record was already there, not whether the save worked; that
  // follows below. A locked table with no known record skips both and goes straight to the failure
  // message.
  if (existed) {
    ui::show_status_lines(ui, ui.status_line1, "File already exists", ui.screen.colors().status_color);
    ui.screen.delay(kPauseMs);
  } else if (saved != kDbLocked) {
    status_pause(ui, kNotFound);
  }
  if (saved == 0) {
    status_pause(ui, kUpdatedOk);
    file_name = entry.file_name;
    return;
  }
  not_updated(ui, saved);
  // A failed update of an existing record stays on screen for two seconds, then the status is
  // reset and held for one more. A failed addition gets one second.
  ui.screen.delay(existed ? 2 * kPauseMs : kPauseMs);
  if (existed) {
    ui::status(ui, 0);
    ui.screen.delay(kPauseMs);
  }
}

// Whether the radio is in the open table; the stored customer when it is.
std::optional<std::string> look_up(ArchiveContext& ctx, ArchiveDb& db, const RadioRecord& radio) {
  std::string name;
  std::uint32_t index = 0;
  if (archive_db_find_serial(db, radio.serial, name, index) != 0) {
    status_pause(ctx.ui, kNotInArchive);
    return std::nullopt;
  }
  status_pause(ctx.ui, kAlreadyInArchive);
  std::string customer;
  // A customer that cannot be read still counts as a found radio: the result is an empty string,
  // not nullopt.
  if (archive_db_read_customer(db, index, customer) != 0) customer.clear();
  return customer;
}

void press_f8_line(ui::Screen& screen, bool shown) {
  // The 21 blanks match the length of the prompt, so they erase exactly what it wrote.
  screen.write_at(30, 11, shown ? "Press F8 to SAVE File" : std::string(21, ' '));
}
}  // namespace

void archive_save_dialog(ArchiveContext& ctx, std::string& file_name, SaveDialogState& state) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  state.customer.assign(15, ' ');
  // The loop works on a copy of the path. It goes back to the context after the loop, on Esc and
  // on a failed choice too.
  std::string path = ctx.archive_path;
  ArchiveDb db;
  std::int64_t last = -1;

  ui::heading(screen, 22, 3, "SAVE CODEPLUG DATA TO ARCHIVE FILE", 34);
  // The customer is still blank here. The typed one is copied into this record only when F8 is
  // pressed.
  RadioRecord radio = radio_record(ctx, state.customer);
  screen.write_at(25, 6, "Model #:      " + radio.model);
  screen.write_at(25, 7, "Serial #:     " + radio.serial);
  // Opens a table and replaces the customer with the one stored for this radio, or with 15 blanks
  // when there is none. Since F2 comes through here too, a customer typed before it is lost. False
  // means no table was chosen, and the dialog ends.
  const auto open_and_look_up = [&](bool open_first) {
    if (!choose_archive(ctx, ArchiveCaller::save, path, open_first, db, last)) return false;
    state.customer = fixed_width(look_up(ctx, db, radio).value_or(""), 15);
    return true;
  };
  bool leave = !open_and_look_up(true);
  if (!leave) screen.write_at(25, 8, "Customer ID:  ");
  while (!leave) {
    ui::message(ui, kCustomerPrompt);
    ui::KeyCode key = ui::KEY_NONE;
    ui::edit_tot(ui, state.customer, false, true, 15, 39, 8, key);
    state.customer = fixed_width(state.customer, 15);
    ui::message(ui, 0);
    // Erased after each key and drawn again by Enter, so the prompt stands only right after an
    // Enter. F8 works without it.
    press_f8_line(screen, false);
    switch (key) {
      case ui::KEY_ENTER:
        press_f8_line(screen, true);
        break;
      case ui::KEY_F1:
      case ui::KEY_SHIFT_F1:
        ui.last_key = key;  // help tells F1 from Shift-F1 by it
        ui::show_help(ui, kHelpDialog, ui::kSaveFileKeys);
        break;
      case ui::KEY_F2:
        // The old table has to be closed before db is used for the next one.
        archive_db_close(db);
        leave = !open_and_look_up(false);
        break;
      case ui::KEY_F8:
        // With no table open F8 does nothing and the edit goes on. Otherwise the dialog ends even
        // if the save failed, and the unchanged file_name is how the caller can tell.
        if (db.file) {
          radio.customer = state.customer;
          archive_record_save(ctx, db, radio, file_name);
          leave = true;
        }
        break;
      case ui::KEY_ESC:
        ui.escape_pending = true;
        [[fallthrough]];
      case ui::KEY_F10:
        leave = true;
        break;
      default:
        ui::status(ui, kNotValid);
        screen.beep();
        break;
    }
  }
  archive_db_close(db);
  ctx.archive_path = path;
}

void backup_screen(ArchiveContext& ctx, std::string& file_name, const SaveDialogState& state) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  std::string path = ctx.backup_path;
  std::string saved_path;
  // Paired with the exit call at the end through saved_path, so the loop must be left through its
  // condition and not by a return.
  ui::enter(ui, saved_path, ":BACKUP", ui::kBackupKeys);
  ui::message(ui, kSelectPrompt);
  ui::heading(screen, 30, 3, "FILE BACKUP PROCEDURE", 21);
  ui::heading(screen, 4, 5, "STEP", 4);
  draw_path_line(ctx, ArchiveCaller::backup, path);
  screen.write_at(5, 7, "1   Install BACKUP Diskette In Disk Drive");
  screen.write_at(5, 8, "2   Press F8 to BACKUP File (or F10 To Abort BACKUP Procedure)");
  ArchiveDb db;
  std::int64_t last = -1;
  // The backup record gets the customer typed for the archive, not the one
  // the backup table may hold.
  const RadioRecord radio = radio_record(ctx, state.customer);
  for (bool leave = false; !leave;) {
    const ui::KeyCode key = screen.keyin();
    switch (key) {
      case ui::KEY_F8:
        // F2 may have left a table open. F8 closes it and opens the one at the current path
        // afresh, so it works with or without an F2 before it.
        archive_db_close(db);
        if (choose_archive(ctx, ArchiveCaller::backup, path, true, db, last)) {
          // Called for its status message only; the customer it returns is dropped.
          look_up(ctx, db, radio);
          archive_record_save(ctx, db, radio, file_name);
        }
        leave = true;
        break;
      case ui::KEY_F2:
        archive_db_close(db);
        leave = !choose_archive(ctx, ArchiveCaller::backup, path, false, db, last);
        break;
      case ui::KEY_F1:
      case ui::KEY_SHIFT_F1:
        ui.last_key = key;  // help tells F1 from Shift-F1 by it
        ui::show_help(ui, kHelpBackup, ui::kBackupKeys);
        break;
      case ui::KEY_ESC:
        ui.escape_pending = true;
        [[fallthrough]];
      case ui::KEY_F10:
        leave = true;
        break;
      case ui::KEY_ENTER:
        press_f8_line(screen, true);
        break;
      default:
        ui::status(ui, kNotValid);
        screen.beep();
        break;
    }
  }
  // Also reached when no table was ever opened, for example when F10 is the first key.
  archive_db_close(db);
  ctx.backup_path = path;
  ui::exit(ui, saved_path, ui::kSaveFileKeys);
}

}  // namespace orvk20::archive
