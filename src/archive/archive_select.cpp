/*
 * Shows an archive table's serial numbers a page at a time and gives back the data file name of
 * the radio chosen with F8. SelectScreen::run opens the table through choose_archive, then loops
 * over keys, and whatever changes the page sets first_ and calls load_page, which reads the
 * entries and puts the cursor on the first cell. Moving the cursor only redraws the model,
 * customer and date from the page in memory. The table stays open between keys and is closed when
 * the screen object goes, so every return from run is covered.
 */
#include "archive/archive_select.h"

#include <algorithm>
#include <array>
#include <optional>

#include "archive/archive_setup.h"
#include "archive/store/archive_paths.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::archive {

namespace {
constexpr int kHelpScreen = 3300;
constexpr int kHelpSerial = 3302;
constexpr int kNotFoundPauseMs = 250;
constexpr int kInfoFields = 3;
// The three info fields come first and the serial numbers after them, so a cell number above 3 is
// a serial number.
constexpr int kFieldCount = kInfoFields + static_cast<int>(kPageEntries);
// Cells are numbered from 1 while fields_ starts at 0, so cell 4 is fields_[3], the first serial
// number.
constexpr int kFirstCell = kInfoFields + 1;
constexpr int kSerialColumn = 34;
// One row below the grid, whose last row is 7 + 7 = 14, so typing a serial number does not
// overwrite the list.
constexpr int kSerialRow = 15;

class SelectScreen {
 public:
  SelectScreen(ArchiveContext& ctx, std::string& file_name) : ctx_(ctx), ui_(ctx.ui), file_name_(file_name) {
    set_up_fields();
  }
  ~SelectScreen() { archive_db_close(db_); }

  void run();

 private:
  void set_up_fields();
  void load_page();
  void show_info();
  void move_to(int cell);
  // Looks the serial number up; the found radio heads the page.
  void find(const std::string& serial);
  // F6; a key other than Enter that ends the entry comes back for the main
  // loop (KEY_NONE when there is none).
  ui::KeyCode enter_serial();
  void read_from_radio();
  // F8; true when a radio was chosen.
  bool choose();
  bool change_archive();

  // Turns a cell into its place on the page: cell 6 is entry 2. The result is negative for an info
  // field, so cell_ must never point at one.
  int entry_of(int cell) const { return cell - kFirstCell; }

  ArchiveContext& ctx_;
  ui::Ui& ui_;
  std::string& file_name_;
  std::array<ui::form_field, kFieldCount> fields_;
  ui::FormPrompt prompt_;
  ArchivePage page_;
  // Entries read for this page; those of page_ and fields_ beyond it may still hold an earlier
  // page.
  std::size_t entries_ = 0;
  // Record number at the head of the page. It need not be a multiple of 40, since a search puts
  // the found radio there. Signed, because paging back computes first_ - 40 before it is limited
  // to 0.
  std::int64_t first_ = 0;
  // Number of the table's last record, set by choose_archive; one less than the record count.
  std::int64_t last_ = -1;
  int cell_ = kFirstCell;
  ArchiveDb db_;
};

void SelectScreen::set_up_fields() {
  fields_[0] = {.label = "Model #:  ", .column = 2, .row = 5, .value = std::string(16, ' ')};
  fields_[1] = {.label = "Customer:  ", .column = 30, .row = 5, .value = std::string(15, ' ')};
  fields_[2] = {.label = "Date:  ", .column = 60, .row = 5, .value = std::string(10, ' ')};
  for (int i = 0; i < kInfoFields; ++i) fields_[i].access = ui::kAccessViewOnly;
  for (int k = 0; k < static_cast<int>(kPageEntries); ++k) {
    ui::form_field& f = fields_[kInfoFields + k];
    // Fills downwards, eight rows to a column: entry 17 has 17 / 8 = 2 and 17 % 8 = 1, so it
    // stands at column 34, row 8.
    f.column = 4 + 15 * (k / 8);
    f.row = 7 + k % 8;
    f.value = std::string(10, ' ');
    f.typing_allowed = false;
    f.prompt_no = ui::kPromptSelectKey;
  }
}

// Reads page_ at the cursor, so it may only run when the page has entries; load_page returns
// before it on an empty page and run refuses cursor keys there.
void SelectScreen::show_info() {
  const archive_entry& e = page_[entry_of(cell_)];
  fields_[0].value = fixed_width(e.model, 16);
  fields_[1].value = fixed_width(e.customer, 15);
  fields_[2].value = fixed_width(e.date, 10);
  ui::dispform(ui_, fields_, 1, kInfoFields, true);
}

void SelectScreen::load_page() {
  entries_ = archive_db_read_page(db_, static_cast<std::uint32_t>(first_), page_);
  // A page that starts at records 1 to 39 would divide to page 1 like the page at record 0, so
  // both the number and the total go up by one. With last_ at 99, a start at 17 shows 2 and 4, a
  // start at 0 shows 1 and 3.
  const int bump = first_ >= 1 && first_ <= 39 ? 1 : 0;
  ui::page_no(ui_, static_cast<int>(first_ / 40 + 1 + bump), static_cast<int>(last_ / 40 + 1 + bump));
  for (std::size_t i = 0; i < entries_; ++i) fields_[kInfoFields + i].value = fixed_width(page_[i].serial, 10);
  cell_ = kFirstCell;
  clear_list_area(ui_.screen);
  if (entries_ == 0) return;
  show_info();
  ui::dispform(ui_, fields_, 1, static_cast<int>(entries_) + kInfoFields, false);
}

void SelectScreen::move_to(int cell) {
  cell_ = cell;
  show_info();
}

// On a miss the page and cursor stay as they were and only the message is shown, for a quarter of
// a second.
void SelectScreen::find(const std::string& serial) {
  std::string name;
  std::uint32_t index = 0;
  if (archive_db_find_serial(db_, serial, name, index) == 0) {
    first_ = index;
    load_page();
  } else {
    ui::status(ui_, ui::kStatusArchiveNotFound);
    ui_.screen.delay(kNotFoundPauseMs);
  }
}

ui::KeyCode SelectScreen::enter_serial() {
  ui::KeyCode passed_on = ui::KEY_NONE;
  ui::message(ui_, ui::kPromptEnterSerial);
  std::string serial;
  for (bool editing = true; editing;) {
    // Every pass starts from a blank field, so help or F8 during the entry discards what was
    // typed.
    serial.assign(10, ' ');
    ui::KeyCode key = ui::KEY_NONE;
    ui::edit_tot(ui_, serial, true, true, 10, kSerialColumn, kSerialRow, key);
    // F10 and Esc go on to the screen, as other keys do.
    if (ui::help_or_leave(ui_, key, kHelpSerial, ui::kGetFileKeys) == ui::Leave::stay) continue;
    switch (key) {
      case ui::KEY_ENTER:
        editing = false;
        find(serial);
        break;
      // F8 is swallowed here, so a half-typed entry cannot choose the radio under the cursor.
      case ui::KEY_F8:
        break;
      default:
        editing = false;
        // The key is returned instead of handled, and run takes it as if it had been pressed on
        // the main screen.
        passed_on = key;
        break;
    }
  }
  ui_.screen.goto_xy(kSerialColumn, kSerialRow);
  ui_.screen.color_text();
  ui_.screen.write_text(std::string(10, ' '));
  ui::message(ui_, ui::kPromptSelectKey);
  return passed_on;
}

void SelectScreen::read_from_radio() {
  std::string serial;
  // The shell may leave this callback unset; calling an empty std::function would throw.
  if (!ctx_.read_radio_serial) {
    ui::key_not_defined(ui_);
    return;
  }
  if (ctx_.read_radio_serial(serial) != 0) {
    ui_.screen.beep();
    ui::status(ui_, ui::kStatusArchiveNotFound);
    ui_.screen.delay(kNotFoundPauseMs);
    ui_.screen.beep();
    return;
  }
  find(serial);
}

bool SelectScreen::choose() {
  // Read again from the table by record number and not taken from page_: with first_ at 40 and the
  // cursor on cell 6 this is record 42.
  const std::optional<archive_entry> chosen =
      archive_db_read_record(db_, static_cast<std::uint32_t>(first_ + entry_of(cell_)));
  if (!chosen) return false;
  const std::optional<std::string> name = record_data_file_name(chosen->serial, chosen->file_name);
  if (!name) {
    ui::show_status_lines(ui_, "Record Holds No Usable File Name:", chosen->file_name,
                          ui_.screen.colors().highlight_color);
    ui_.screen.beep();
    return false;
  }
  // Written only once the name has passed, so a refused record leaves the caller's name untouched.
  file_name_ = *name;
  return true;
}

bool SelectScreen::change_archive() {
  for (int i = 0; i < kInfoFields; ++i) fields_[i].value.assign(fields_[i].value.size(), ' ');
  ui::dispform(ui_, fields_, 1, kInfoFields, true);
  clear_list_area(ui_.screen);
  archive_db_close(db_);
  // The new path is edited straight into the configuration's. On false the table is closed and
  // last_ is not renewed, so run must leave the screen.
  if (!choose_archive(ctx_, ArchiveCaller::select, ctx_.archive_path, false, db_, last_)) return false;
  first_ = 0;
  load_page();
  ui::message(ui_, ui::kPromptSelectKey);
  return true;
}

void SelectScreen::run() {
  const std::string on_entry = file_name_;
  ui::Screen& screen = ui_.screen;
  ui::heading(screen, 30, 3, "RADIO SERIAL NUMBERS", 20);
  if (!choose_archive(ctx_, ArchiveCaller::select, ctx_.archive_path, true, db_, last_)) return;
  first_ = 0;
  load_page();
  ui::KeyCode pending = ui::KEY_NONE;
  for (;;) {
    // A key handed back by enter_serial is used once in place of reading a new one.
    ui::KeyCode key = pending;
    pending = ui::KEY_NONE;
    if (key == ui::KEY_NONE) {
      std::string text = fields_[cell_ - 1].value;
      ui::editform(ui_, prompt_, fields_, cell_, key, text);
    }
    // Also the number of the last usable cell: 12 entries give 15, cells 4 to 15.
    const int count = static_cast<int>(entries_) + kInfoFields;
    int cell = cell_;
    // A page that could not be read has no cell to move to.
    const bool movement = key == ui::KEY_ENTER || key == ui::KEY_TAB || key == ui::KEY_BACKTAB || key == ui::KEY_HOME;
    if (movement && entries_ == 0) {
      screen.beep();
      continue;
    }
    if (const std::optional<ui::Leave> common = ui::help_or_leave(ui_, key, kHelpScreen, ui::kGetFileKeys)) {
      if (*common != ui::Leave::stay) {
        file_name_ = on_entry;
        return;
      }
      prompt_.forget();  // help drew over it
      continue;
    }
    switch (key) {
      case ui::KEY_ENTER:
      case ui::KEY_TAB:
        ui::colsel_next(fields_, cell, count);
        move_to(cell);
        break;
      case ui::KEY_BACKTAB:
        ui::colsel_prev(fields_, cell, count);
        move_to(cell);
        break;
      case ui::KEY_HOME:
        move_to(kFirstCell);
        break;
      case ui::KEY_PGUP:
        // Goes forward by 39, so the last serial number of a full page heads the next one. With
        // last_ at 39 there is nothing beyond the first page and it beeps; with 40 it moves to
        // records 39 and 40.
        if (last_ > first_ + 39) {
          first_ += 39;
          load_page();
        } else {
          screen.beep();
        }
        break;
      case ui::KEY_PGDN:
        // True for any first_ of at least 1. From 78 it goes back to 38; from 39 the result of -1
        // is raised to 0.
        if (first_ - 40 >= -39) {
          first_ = std::max<std::int64_t>(first_ - 40, 0);
          load_page();
        } else {
          screen.beep();
        }
        break;
      case ui::KEY_UP:
      case ui::KEY_DOWN:
        screen.beep();
        break;
      case ui::KEY_F2:
        if (!change_archive()) {
          file_name_ = on_entry;
          return;
        }
        prompt_.forget();  // the path edit may have shown help
        break;
      case ui::KEY_F5:
        if (ctx_.print_archive_list) {
          // The callback wants a count and last_ is a record number, hence the one added.
          ctx_.print_archive_list(db_, static_cast<std::uint32_t>(last_ + 1), ui::kGetFileKeys);
        } else {
          ui::key_not_defined(ui_);
        }
        break;
      case ui::KEY_F6:
        pending = enter_serial();
        prompt_.forget();  // the serial number's edit may have shown help
        break;
      case ui::KEY_F7:
        read_from_radio();
        break;
      case ui::KEY_F8:
        if (choose()) return;
        break;
      default:
        ui::status(ui_, ui::kStatusNotValidEntry);
        screen.beep();
        break;
    }
  }
}
}  // namespace

void archive_select_screen(ArchiveContext& ctx, std::string& file_name) {
  SelectScreen(ctx, file_name).run();
}

}  // namespace orvk20::archive
