// orvk20-codeplug archive list, find and export: the archive table of a folder
// read with the program's own table code.
#include <iostream>
#include <string>

#include "archive/archive_table.h"
#include "command.h"
#include "platform/host_files.h"

namespace orvk20::codeplug_tool {
namespace {

std::string trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The table of the folder, opened for reading; refused when it does not open.
struct OpenTable {
  explicit OpenTable(const std::string& directory) : files(platform::DriveMap(directory), fail_them) {
    std::string message;
    switch (archive::archive_db_open(db, files, archive::kTableName, count, message, platform::OpenMode::read)) {
      case archive::kDbOpened:
        return;
      case archive::kDbInvalid:
        throw Refused(directory + ": " + std::string(archive::kTableName) + " is not a valid archive table");
      default:
        throw Refused(directory + ": " + std::string(archive::kTableName) + ": " + message);
    }
  }
  // Without a screen to ask, a critical error fails the operation.
  const platform::CriticalErrors fail_them;
  platform::HostFiles files;
  archive::ArchiveDb db;
  std::uint32_t count = 0;
};

void print_row(std::string_view number, const archive::archive_entry& e) {
  const auto column = [](std::string_view text, std::size_t width) {
    std::string c(text);
    c.resize(width, ' ');
    return c + "  ";
  };
  std::cout << trimmed(column(number, 8) + column(e.serial, 10) + column(e.model, 16) + column(e.file_name, 12) +
                       column(e.date, 10) + e.customer)
            << '\n';
}

void print_heading() {
  print_row("#", {"SERIAL", "MODEL", "FILENAME", "DATE", "CUSTOMER"});
}
void print_line(std::uint32_t index, const archive::archive_entry& e) {
  print_row(std::to_string(index + 1), e);
}

std::string csv_field(std::string_view text) {
  const std::string t = trimmed(text);
  if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
  std::string quoted = "\"";
  for (const char c : t) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Calls each(index, entry) for every record, a page at a time.
template <class Each>
void for_each_record(OpenTable& table, Each each) {
  archive::ArchivePage page;
  for (std::uint32_t first = 0; first < table.count; first += archive::kPageEntries) {
    const std::size_t n = archive::archive_db_read_page(table.db, first, page);
    if (n == 0) throw Refused("the archive table could not be read past record " + std::to_string(first));
    for (std::size_t i = 0; i < n; ++i) each(first + static_cast<std::uint32_t>(i), page[i]);
  }
}

}  // namespace

int archive_list(const CommandLine& line) {
  OpenTable table(line.operands[0]);
  print_heading();
  for_each_record(table, print_line);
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
  print_heading();
  print_line(index, *archive::archive_db_read_record(table.db, index));
  return 0;
}

int archive_export(const CommandLine& line) {
  OpenTable table(line.operands[0]);
  std::cout << "serial,model,filename,date,customer\r\n";
  for_each_record(table, [](std::uint32_t, const archive::archive_entry& e) {
    std::cout << csv_field(e.serial) << ',' << csv_field(e.model) << ',' << csv_field(e.file_name) << ','
              << csv_field(e.date) << ',' << csv_field(e.customer) << "\r\n";
  });
  return 0;
}

}  // namespace orvk20::codeplug_tool
