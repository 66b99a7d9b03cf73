// orvk20-codeplug archive list, find and export: the archive table of a folder
// read with the program's own table code.
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>

#include "archive/store/archive_table.h"
#include "archive/store/dbf_layout.h"
#include "command.h"
#include "csv.h"
#include "platform/cp437.h"
#include "platform/host_files.h"

namespace orvk20::codeplug_tool {
namespace {

// Drops trailing blanks only. Text that is empty or all blanks finds no last character and gives
// an empty string.
std::string trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The table of the folder, opened for reading; refused when it does not open.
struct OpenTable {
  explicit OpenTable(const std::string& directory) : files(platform::DriveMap(directory), fail_them) {
    const platform::Outcome opened = archive::archive_db_open(db, files, archive::kTableName, platform::OpenMode::read);
    if (opened.code() == archive::kDbInvalid)
      throw Refused(directory + ": " + std::string(archive::kTableName) + " is not a valid archive table");
    if (!opened) throw Refused(directory + ": " + std::string(archive::kTableName) + ": " + opened.reason());
  }
  // Without a screen to ask, a critical error fails the operation.
  const platform::CriticalErrors fail_them;
  platform::HostFiles files;
  archive::ArchiveDb db;
};

// The table holds its text in code page 437, as the DOS program wrote it.
std::string utf8_of(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) out += platform::cp437_to_utf8(static_cast<std::uint8_t>(c));
  return out;
}

// True when the user's locale writes UTF-8; LC_CTYPE only, so that numbers keep their form.
bool utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
}

// A list line in columns, translated for a UTF-8 locale (after padding, which counts characters).
class ListLines {
 public:
  void heading() const { print("#", {"SERIAL", "MODEL", "FILENAME", "DATE", "CUSTOMER"}); }
  void line(std::uint32_t index, const archive::archive_entry& e) const { print(std::to_string(index + 1), e); }

 private:
  void print(std::string_view number, const archive::archive_entry& e) const {
    const auto column = [](std::string_view text, std::size_t width) {
      std::string c(text);
      c.resize(width, ' ');
      return c + "  ";
    };
    const std::string row = trimmed(column(number, 8) + column(e.serial, 10) + column(e.model, 16) +
                                    column(e.file_name, 12) + column(e.date, 10) + e.customer);
    std::cout << (utf8_ ? utf8_of(row) : row) << '\n';
  }
  bool utf8_ = utf8_locale();
};

// Calls each(index, entry) for every record, a page at a time.
template <class Each>
void for_each_record(OpenTable& table, Each each) {
  archive::ArchivePage page;
  for (std::uint32_t first = 0; first < table.db.record_count; first += archive::kPageEntries) {
    const std::size_t n = archive::archive_db_read_page(table.db, first, page);
    if (n == 0) throw Refused("the archive table could not be read past record " + std::to_string(first));
    for (std::size_t i = 0; i < n; ++i) each(first + static_cast<std::uint32_t>(i), page[i]);
  }
}

}  // namespace

int archive_list(const CommandLine& line) {
  OpenTable table(line.operands[0]);
  const ListLines lines;
  lines.heading();
  for_each_record(table, [&](std::uint32_t index, const archive::archive_entry& e) { lines.line(index, e); });
  return 0;
}

int archive_find(const CommandLine& line) {
  OpenTable table(line.operands[0]);
  const std::string& wanted = line.operands[1];
  std::string name;
  std::uint32_t index = 0;
  const std::string serial = wanted + std::string(wanted.size() < 10 ? 10 - wanted.size() : 0, ' ');
  if (archive::archive_db_find_serial(table.db, serial, name, index) != 0)
    throw Refused(wanted + ": no radio with this serial number in the archive");
  const ListLines lines;
  lines.heading();
  lines.line(index, *archive::archive_db_read_record(table.db, index));
  return 0;
}

int archive_export(const CommandLine& line) {
  std::string encoding = line.value("encoding", "utf-8");
  std::transform(encoding.begin(), encoding.end(), encoding.begin(), [](unsigned char c) { return std::tolower(c); });
  if (encoding != "utf-8" && encoding != "utf8" && encoding != "cp437")
    throw UsageError("--encoding: '" + line.value("encoding") + "' is neither utf-8 nor cp437");
  const bool utf8 = encoding != "cp437";
  const bool iso_dates = line.has("iso-dates");
  const auto text = [&](std::string_view field) { return csv_field(utf8 ? utf8_of(trimmed(field)) : trimmed(field)); };
  const auto date = [&](const std::string& entry_date) {
    if (!iso_dates) return text(entry_date);
    const std::string stored = archive::stored_date(entry_date);  // YYYYMMDD
    if (std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
    // A date never written is blank; anything else is given as the table holds it.
    return stored.find_first_not_of(' ') == std::string::npos ? std::string() : text(entry_date);
  };

  OpenTable table(line.operands[0]);
  std::cout << "serial,model,filename,date,customer\r\n";
  for_each_record(table, [&](std::uint32_t, const archive::archive_entry& e) {
    std::cout << text(e.serial) << ',' << text(e.model) << ',' << text(e.file_name) << ',' << date(e.date) << ','
              << text(e.customer) << "\r\n";
  });
  return 0;
}

}  // namespace orvk20::codeplug_tool
