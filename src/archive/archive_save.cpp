/*
 * Saves a radio's codeplug image into an archive table from two screens, one for the archive and
 * one for the backup copy. Both open a table through choose_archive, look the serial number up in
 * it, and on F8 call save_radio, which leaves the work to archive_save_radio and the report to
 * tell. The dialog has to run first: it leaves the customer in SaveDialogState and its path in
 * ctx.archive_path, and the backup screen saves the one and checks its own path against the other.
 * Each screen saves at most once and closes its table before returning.
 */
#include "archive/archive_save.h"

#include <optional>

#include "archive/archive_setup.h"
#include "archive/data_files.h"
#include "archive/store/archive_paths.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/popwarn.h"

namespace orvk20::archive {

namespace {
constexpr int kHelpDialog = 3701;
constexpr int kHelpBackup = 3710;
constexpr int kPauseMs = 1000;

// The radio as the dialog shows it.
struct RadioRecord {
  std::string serial;
  std::string model;
};

// The serial number is cut to its 10-character width here, and look_up searches the table with it
// in that form.
RadioRecord radio_record(const ArchiveContext& ctx) {
  return {fixed_width(ctx.session.header.serial_number, 10), fixed_width(ctx.session.header.model_number, 16)};
}

void status_pause(ui::Ui& ui, int number) {
  ui::status(ui, number);
  ui.screen.delay(kPauseMs);
}

void highlighted(ui::Ui& ui, std::string_view line1, std::string_view line2) {
  ui::show_status_lines(ui, line1, line2, ui.screen.colors().highlight_color);
}

// "Archive NOT Updated.", and why when that is known.
void not_updated(ui::Ui& ui, std::string_view why) {
  const ui::TextPair text = ui::status_message(ui::kStatusArchiveNotUpdated);
  // With no known reason the standard message's own second line is shown, so the first line reads
  // the same for every cause.
  highlighted(ui, text.line1, why.empty() ? std::string_view(text.line2) : why);
}

// Whether the radio had a record: "File already exists" or "Archive File Not Found.".
void tell_record(ui::Ui& ui, bool existed) {
  // Either message holds the screen for a second, because the next one is written to the same
  // status lines right after it.
  if (existed) {
    ui::show_status_lines(ui, ui.status_line1, "File already exists", ui.screen.colors().status_color);
    ui.screen.delay(kPauseMs);
  } else {
    status_pause(ui, ui::kStatusArchiveNotFound);
  }
}

// Turns the outcome of a save into messages. Only the outcomes that got as far as the record say
// whether the radio had one; the others go straight to what went wrong. Outcomes without a case of
// their own, now or added later, end as a plain "not updated".
void tell(ArchiveContext& ctx, const RadioSaveResult& saved) {
  ui::Ui& ui = ctx.ui;
  switch (saved.outcome) {
    case SaveOutcome::saved:
      tell_record(ui, saved.existed);
      status_pause(ui, ui::kStatusArchiveUpdated);
      ui::status(ui, 0);
      break;
    case SaveOutcome::unusable_file_name:
      highlighted(ui, "Record Holds No Usable File Name:", saved.file_name);
      ui.screen.beep();
      ui.screen.delay(2 * kPauseMs);
      break;
    case SaveOutcome::data_file_not_saved:
      // The message names the file and goes through popwarn with its Continue keys, where the
      // other failures use a timed pause.
      ui::popwarn(ui, "File " + saved.file_name + " Was NOT Saved.", "Operation Was Aborted", "Consult Manual.", "",
                  ui::kPopwarnContinue, ui::kSaveFileKeys);
      break;
    case SaveOutcome::record_not_saved:
      tell_record(ui, saved.existed);
      not_updated(ui, saved.reason);
      ui.screen.delay(2 * kPauseMs);
      break;
    case SaveOutcome::locked:
      not_updated(ui, "Archive In Use On Another PC.");
      ui.screen.delay(kPauseMs);
      break;
    default:
      not_updated(ui, "");
      ui.screen.delay(kPauseMs);
      break;
  }
  // The save-file keys suit both callers: the dialog already shows them, and the backup screen
  // leaves right after its save and exits to the same set.
  ui::funkey(ui, ui::kSaveFileKeys);
}

// The radio saved into the open table of the typed directory, with its
// progress and outcome on the screen.
RadioSaveResult save_radio(ArchiveContext& ctx, ArchiveDb& db, std::string_view typed, const RadioRecord& radio,
                           const codeplug::codeplug_image& image, const std::string& customer, bool keep_previous) {
  ui::Ui& ui = ctx.ui;
  // The fallback to an empty directory is not met from the two screens, since choose_archive
  // accepts a path only after archive_open_path got a directory out of it.
  const std::string directory = archive_directory(typed).value_or("");
  show_current_file(ctx, file_in(directory, data_file_name(radio.serial, kDataLetter)));
  SaveProgress progress(ui);
  // The progress display is passed by reference, so the save reports to this one object and not to
  // a copy. Both it and the strings in `save` live until archive_save_radio has returned.
  const RadioSave save{radio.model, customer, ui.screen.platform().clock().now(), keep_previous, std::ref(progress)};
  const RadioSaveResult saved = archive_save_radio(db, ui.screen.platform().files(), directory, image, save);
  tell(ctx, saved);
  return saved;
}

// The backup folder is the archive's: a copy there would be the file itself.
bool backup_into_archive(ArchiveContext& ctx, std::string_view backup_path) {
  ui::Ui& ui = ctx.ui;
  if (!same_archive_folder(ui.screen.platform().files(), ctx.archive_path, backup_path)) return false;
  highlighted(ui, "Backup Path Is The Archive Path:", "  No Backup Copy Was Made.");
  ui.screen.beep();
  ui.screen.delay(2 * kPauseMs);
  return true;
}

// Whether the radio is in the open table; the stored customer when it is.
std::optional<std::string> look_up(ArchiveContext& ctx, ArchiveDb& db, const RadioRecord& radio) {
  // The name and index are outputs of the search, where 0 means found. A record that is found but
  // whose customer cannot be read gives an empty string, which keeps it apart from nullopt for a
  // radio not in the table.
  std::string name;
  std::uint32_t index = 0;
  if (archive_db_find_serial(db, radio.serial, name, index) != 0) {
    status_pause(ctx.ui, ui::kStatusNotInArchive);
    return std::nullopt;
  }
  status_pause(ctx.ui, ui::kStatusAlreadyInArchive);
  std::string customer;
  if (archive_db_read_customer(db, index, customer) != 0) customer.clear();
  return customer;
}

// The blank text is as long as the message, 21 characters, so writing it wipes the message
// exactly.
void press_f8_line(ui::Screen& screen, bool shown) {
  screen.write_at(30, 11, shown ? "Press F8 to SAVE File" : std::string(21, ' '));
}
}  // namespace

std::optional<RadioSaveResult> archive_save_dialog(ArchiveContext& ctx, const codeplug::codeplug_image& image,
                                                   SaveDialogState& state) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  // Clears what an earlier dialog left, so that its customer cannot be carried over to this radio.
  state.customer.assign(15, ' ');
  // The screen works on a copy of the path, and the configuration gets it back once, at the end.
  std::string path = ctx.archive_path;
  ArchiveDb db;
  std::int64_t last = -1;
  std::optional<RadioSaveResult> saved;

  ui::heading(screen, 22, 3, "SAVE CODEPLUG DATA TO ARCHIVE FILE", 34);
  const RadioRecord radio = radio_record(ctx);
  screen.write_at(25, 6, "Model #:      " + radio.model);
  screen.write_at(25, 7, "Serial #:     " + radio.serial);
  // Used on entry with true, which tries the configured path at once, and for F2 with false, which
  // asks for a path first. On success the customer becomes the one stored for this radio, or 15
  // blanks; on failure it is left alone.
  const auto open_and_look_up = [&](bool open_first) {
    if (!choose_archive(ctx, ArchiveCaller::save, path, open_first, db, last)) return false;
    state.customer = fixed_width(look_up(ctx, db, radio).value_or(""), 15);
    return true;
  };
  bool leave = !open_and_look_up(true);
  if (!leave) screen.write_at(25, 8, "Customer ID:  ");
  while (!leave) {
    ui::message(ui, ui::kPromptCustomer);
    ui::KeyCode key = ui::KEY_NONE;
    ui::edit_tot(ui, state.customer, false, true, 15, 39, 8, key);
    state.customer = fixed_width(state.customer, 15);
    ui::message(ui, 0);
    // The F8 hint lasts for one edit only: any key that ends the edit wipes it and Enter writes it
    // again. F8 itself works without Enter before it.
    press_f8_line(screen, false);
    // An empty result means the key was not one of the common ones and goes on to the switch;
    // `stay` means it was dealt with and the edit resumes.
    if (const std::optional<ui::Leave> common = ui::help_or_leave(ui, key, kHelpDialog, ui::kSaveFileKeys)) {
      leave = *common != ui::Leave::stay;
      continue;
    }
    switch (key) {
      case ui::KEY_ENTER:
        press_f8_line(screen, true);
        break;
      case ui::KEY_F2:
        // The old table is closed before `db` is used for the next one. If the new archive opens,
        // a customer typed so far is replaced by what that archive holds for the radio.
        archive_db_close(db);
        leave = !open_and_look_up(false);
        break;
      case ui::KEY_F8:
        if (db.file) {
          saved = save_radio(ctx, db, path, radio, image, state.customer, true);
          // The dialog ends after one attempt even when the save failed, so the caller has to look
          // at the outcome and not only at whether there is a result.
          leave = true;
        }
        break;
      default:
        ui::status(ui, ui::kStatusNotValidEntry);
        screen.beep();
        break;
    }
  }
  archive_db_close(db);
  // The path is kept on every way out, also when the technician left without saving.
  ctx.archive_path = path;
  return saved;
}

std::optional<RadioSaveResult> backup_screen(ArchiveContext& ctx, const codeplug::codeplug_image& image,
                                             const SaveDialogState& state) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  std::string path = ctx.backup_path;
  // Checked before ui::enter, so this early return owes no ui::exit.
  if (backup_into_archive(ctx, path)) return std::nullopt;
  std::string saved_path;
  // From here the only way out is through the end of the loop, where ui::exit gets saved_path
  // back; a return in between would skip it.
  ui::enter(ui, saved_path, ":BACKUP", ui::kBackupKeys);
  ui::message(ui, ui::kPromptSelectKey);
  ui::heading(screen, 30, 3, "FILE BACKUP PROCEDURE", 21);
  ui::heading(screen, 4, 5, "STEP", 4);
  draw_path_line(ctx, ArchiveCaller::backup, path);
  screen.write_at(5, 7, "1   Install BACKUP Diskette In Disk Drive");
  screen.write_at(5, 8, "2   Press F8 to BACKUP File (or F10 To Abort BACKUP Procedure)");
  ArchiveDb db;
  std::int64_t last = -1;
  std::optional<RadioSaveResult> saved;
  const RadioRecord radio = radio_record(ctx);
  for (bool leave = false; !leave;) {
    const ui::KeyCode key = screen.keyin();
    if (const std::optional<ui::Leave> common = ui::help_or_leave(ui, key, kHelpBackup, ui::kBackupKeys)) {
      leave = *common != ui::Leave::stay;
      continue;
    }
    switch (key) {
      case ui::KEY_F8:
        // F8 opens the table afresh from the path, even when F2 has already opened one, so that
        // one is closed first.
        archive_db_close(db);
        // The path may have been changed to the archive's own on this screen.
        if (!backup_into_archive(ctx, path) && choose_archive(ctx, ArchiveCaller::backup, path, true, db, last)) {
          // Called for its message alone; the customer it returns is dropped.
          look_up(ctx, db, radio);
          // The backup record gets the customer typed for the archive, not
          // the one the backup table may hold.
          saved = save_radio(ctx, db, path, radio, image, state.customer, false);
        }
        // Leaves whether or not a copy was made; `saved` stays empty when the path was refused or
        // no table was opened.
        leave = true;
        break;
      case ui::KEY_F2:
        archive_db_close(db);
        leave = !choose_archive(ctx, ArchiveCaller::backup, path, false, db, last);
        break;
      case ui::KEY_ENTER:
        press_f8_line(screen, true);
        break;
      default:
        ui::status(ui, ui::kStatusNotValidEntry);
        screen.beep();
        break;
    }
  }
  archive_db_close(db);
  ctx.backup_path = path;
  ui::exit(ui, saved_path, ui::kSaveFileKeys);
  return saved;
}

}  // namespace orvk20::archive
