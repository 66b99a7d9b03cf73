// Writes archive tables the way SAVE does, for a reader outside the program to
// check: DIR/EMPTY, DIR/ONE (a radio saved twice), DIR/MANY (41 radios) and
// DIR/CHARS (customers holding every printable character).
#include <filesystem>
#include <iostream>
#include <string>

#include "archive/store/archive_paths.h"
#include "archive/store/archive_table.h"
#include "platform/host_files.h"

namespace {

using namespace orvk20;

// Keeps serials at ten digits and dates at two-digit months and days: 7 gives "07".
std::string two_digits(int n) {
  return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

bool save(archive::ArchiveDb& db, const std::string& serial, const std::string& model, const std::string& date,
          const std::string& customer) {
  archive::archive_entry entry{serial, model, "", date, customer};
  bool existed = false;
  // The tables alone: no data files.
  return static_cast<bool>(
      archive::archive_db_save(db, entry, existed, [](const std::string&) { return platform::Outcome(); }));
}

bool open_new(platform::Files& files, const std::string& folder, archive::ArchiveDb& db) {
  const std::string table = "C:\\" + folder + "\\ORVK20M.DBF";
  return archive::archive_db_create(files, table) == archive::TableCreation::made &&
         archive::archive_db_open(db, files, table);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Deletes everything below DIR, so the argument must name a folder with nothing to keep.
  std::filesystem::remove_all(dir);
  for (const char* folder : {"EMPTY", "ONE", "MANY", "CHARS"}) std::filesystem::create_directories(dir / folder);
  platform::CriticalErrors critical;
  platform::HostFiles files(platform::DriveMap(dir.string()), critical);
  archive::ArchiveDb db;
  // From here the first failure skips the remaining steps, and main ends with 1.
  bool ok = open_new(files, "EMPTY", db);

  ok = ok && open_new(files, "ONE", db) && save(db, "2731234567", "H01KJH7AA3DK", "01-01-2024", "ACME") &&
       save(db, "2731234567", "H01KJH7AA3DK", "02-28-2025", "NEW OWNER");

  ok = ok && open_new(files, "MANY", db);
  for (int n = 0; ok && n < 41; ++n) {
    // The remainders keep every date valid: months stay within 1 to 12 and days within 1 to 28.
    // Radio 40 gets 05-13-2024.
    ok = save(db, "27300000" + two_digits(n), "MODEL " + std::to_string(n),
              two_digits(1 + n % 12) + "-" + two_digits(1 + n % 28) + "-2024", "CUSTOMER " + std::to_string(n));
  }

  // 0x20 to 0x7E and the code page's 0x80 to 0xFE, 15 to a customer.
  std::string printable;
  // The counter is an int because a char may be signed and could not reach 0xFE.
  for (int c = 0x20; c <= 0xFE; ++c) {
    if (c != 0x7F) printable += static_cast<char>(c);
  }
  ok = ok && open_new(files, "CHARS", db);
  // The 222 characters make 15 customers, the last one with 12 characters.
  for (std::size_t at = 0, n = 0; ok && at < printable.size(); at += 15, ++n) {
    ok = save(db, "27399999" + two_digits(static_cast<int>(n)), "M", "12-31-1999", printable.substr(at, 15));
  }
  archive::archive_db_close(db);
  if (!ok) std::cerr << "a table could not be written\n";
  return ok ? 0 : 1;
}
