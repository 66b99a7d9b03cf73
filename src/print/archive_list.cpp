/*
 * Lets the user choose an archive, then change it, print its list or leave. Printing waits until
 * the key loop is over, while the archive is still open, and reads the table one page of entries
 * at a time, so that each read fills one printed page. A printer error stops it early. The labels
 * of the function keys are borrowed for the screen and put back on the way out, before the outcome
 * of the print is shown.
 */
#include "print/archive_list.h"

#include <cctype>
#include <optional>
#include <string>

#include "archive/archive_setup.h"
#include "archive/store/archive_paths.h"
#include "print/screen_print.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::print {

namespace {
constexpr int kListKeys = 2;
// Signed, so that the index of the last entry can be -1 for an empty table.
constexpr std::int64_t kPerPage = static_cast<std::int64_t>(archive::kPageEntries);

struct Column {
  int column;
  std::string_view heading;
  int dashes;
};
// The order is that of the fields in print_entry, and the dashes are as many as the heading has
// characters.
constexpr Column kColumns[] = {{3, "SERIAL #", 8}, {22, "MODEL #", 7}, {42, "CUSTOMER", 8}, {62, "DATE", 4}};

// Table fields come from a file: what a printer would take for control codes goes as text.
std::string plain(std::string_view text) {
  std::string out;
  for (char c : text) {
    const std::uint8_t p = printable(static_cast<std::uint8_t>(c));
    // A space in place of a dropped character keeps the length of the field.
    out += p == 0 ? ' ' : static_cast<char>(p);
  }
  return out;
}

// The folder an archive path names, in full as DOS names it: an empty path
// is the current drive's root ("C:\"), "A:" is "A:\", "ARCH" is "C:\ARCH".
std::string dos_folder(std::string_view typed, char current_drive) {
  // For text that is all blanks the search gives npos, and npos + 1 wraps to 0, which leaves an
  // empty folder.
  std::string folder(typed.substr(0, typed.find_last_not_of(' ') + 1));
  if (const std::optional<std::string> directory = archive::archive_directory(typed)) folder = *directory;
  char drive = current_drive;
  // A folder of "b:ARCH" splits into drive 'b' and "ARCH", gains its backslash and comes out as
  // "B:\ARCH".
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = folder[0];
    folder.erase(0, 2);
  }
  if (folder.empty() || folder.front() != '\\') folder.insert(0, "\\");
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive)))) + ":" + folder;
}

void print_entry(PrinterLayer& p, const archive::archive_entry& entry) {
  const std::string fields[] = {plain(entry.serial), plain(entry.model), plain(entry.customer), plain(entry.date)};
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    p.print_tab(kColumns[i].column);
    p.print_text(fields[i]);
  }
  p.print_newline(1);
}
}  // namespace

void print_archive_list(PrintContext& print, archive::ArchiveDb& db, std::uint32_t record_count,
                        std::string_view archive_path, int key_set) {
  PrinterLayer& p = print.printer;
  if (print_start(print.ui, p)) {
    // The index of the last entry, not the count: exactly kPerPage entries end at kPerPage - 1 and
    // make one page, and one more entry makes two.
    const std::int64_t last = static_cast<std::int64_t>(record_count) - 1;
    // Truncating division: an empty table (last -1) still prints its one page.
    const int pages = static_cast<int>(last / kPerPage + 1);
    // Taken once, so that all pages carry the same time.
    const platform::DateTime now = print_time(print.ui);
    const std::string folder = dos_folder(archive_path, print.ui.screen.platform().files().current_drive());
    archive::ArchivePage page;
    std::int64_t first = 0;
    int page_number = 1;
    do {
      // An empty table is not read at all; its page has the headings and no entries.
      const std::size_t read =
          record_count == 0 ? 0 : archive::archive_db_read_page(db, static_cast<std::uint32_t>(first), page);
      p.print_header(print.facts, now, false, "", "ARCHIVE FILE LIST");
      p.print_text("Archive Path: " + plain(folder));
      p.print_newline(2);
      for (const Column& c : kColumns) {
        p.print_tab(c.column);
        p.print_text(c.heading);
      }
      p.print_newline(1);
      for (const Column& c : kColumns) {
        p.print_tab(c.column);
        p.print_repeat(c.dashes, '-');
      }
      p.print_newline(1);
      // The last page may hold fewer entries than the others, so the count read is the bound.
      for (std::size_t i = 0; i < read && p.print_status == 0; ++i) print_entry(p, page[i]);
      p.print_page_end(page_number, pages);
      first += kPerPage;
      ++page_number;
    } while (first <= last && p.print_status == 0);
  }
  // Runs even when print_start refused, so the key set is passed on either way.
  print_finish(print.ui, p, key_set);
}

ui::Leave archive_list(PrintContext& print, archive::ArchiveContext& archive, int key_set) {
  ui::Ui& ui = print.ui;
  // Saved before set_lines replaces them, for the end of the function.
  const std::string labels1 = ui.labels.line1(kListKeys);
  const std::string labels2 = ui.labels.line2(kListKeys);
  ui.labels.set_lines(kListKeys, "        CHANGE                                            PRINT           ABORT",
                      "        ARCHIVE                                          ARCHIVE               ");
  std::string saved_path;
  ui::enter(ui, saved_path, ":ARCHIVE FILE", kListKeys);
  std::string path = archive.archive_path;
  archive::ArchiveDb db;
  // Stays -1 until an archive is chosen.
  std::int64_t last = -1;
  bool open = archive::choose_archive(archive, archive::ArchiveCaller::list, path, true, db, last);
  bool print_it = false;
  ui::Leave leave = ui::Leave::stay;
  // A choice that opens nothing skips or ends the loop, and the function then returns stay.
  while (open && !print_it && leave == ui::Leave::stay) {
    const ui::KeyCode key = ui.screen.keyin();
    switch (key) {
      case ui::KEY_F2:
        // The old archive is closed before db is used again. If no other is opened, open turns
        // false and the close at the end is left out.
        archive::archive_db_close(db);
        open = archive::choose_archive(archive, archive::ArchiveCaller::list, path, false, db, last);
        break;
      case ui::KEY_F8:
        // Ends the loop with leave still at stay, so the caller is not told to go up a level after
        // printing.
        print_it = true;
        break;
      case ui::KEY_F10:
        ui::exitrt(ui);
        leave = ui::Leave::one_level;
        break;
      case ui::KEY_ESC:
        ui::exitrt(ui);
        leave = ui::Leave::every_level;
        break;
      default:
        ui::status(ui, ui::kStatusNotValidEntry);
        ui.screen.beep();
        break;
    }
  }
  // Turns the last index back into a count: -1 gives 0, and the empty list is printed.
  if (print_it) print_archive_list(print, db, static_cast<std::uint32_t>(last + 1), path, key_set);
  if (open) archive::archive_db_close(db);
  ui.labels.set_lines(kListKeys, labels1, labels2);
  ui::exit(ui, saved_path, key_set);
  // Leaving the screen cleared the status area.
  if (print_it) show_print_outcome(ui, print.printer);
  return leave;
}

}  // namespace orvk20::print
