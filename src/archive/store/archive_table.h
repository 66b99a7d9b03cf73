#pragma once
// The archive table on disk: created, opened with its checks, read a page or
// a record at a time, searched by serial number, grown by add and changed by
// update. Several programs may share one table: add and update hold a lock on
// the file from reading the record count to writing it, and a save holds it
// from the look-up to its record.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archive/store/dbf_layout.h"
#include "platform/files.h"
#include "platform/outcome.h"

namespace orvk20::archive {

inline constexpr std::size_t kPageEntries = 40;
using ArchivePage = std::array<archive_entry, kPageEntries>;

// archive_db_open's codes
inline constexpr int kDbOpened = 0;
inline constexpr int kDbNotOpened = 1;
inline constexpr int kDbInvalid = 3;
// archive_db_add, archive_db_update and archive_db_save, beside their own codes
inline constexpr int kDbLocked = 4;
// archive_db_save: the radio's record holds a file name not to be used
inline constexpr int kDbUnusableName = 5;
// archive_db_save: the data file was not written, so neither was the record
inline constexpr int kDbDataNotSaved = 6;
// archive_db_save: the data file was written, its record was not
inline constexpr int kDbRecordNotSaved = 7;

// How long add, update and save wait for another program's lock on the table.
inline constexpr std::chrono::milliseconds kLockWait{3000};

struct ArchiveDb {
  std::unique_ptr<platform::OpenFile> file;
  std::uint32_t record_count = 0;
  std::chrono::milliseconds lock_wait = kLockWait;
};

enum class TableCreation { made, existed };

// Writes a new, empty table where no file is, or into an empty file (a
// creation that did not finish): made; existed when a table or another file
// is there (which is left as it is). Fails when the table cannot be made,
// with why when the system said.
platform::Result<TableCreation> archive_db_create(platform::Files& files, std::string_view path);
// Opens the table, whose record count is then db.record_count. Fails with
// kDbNotOpened when the file cannot be opened or its header read (and why,
// when the system said), or is empty (archive_db_create makes it a table);
// with kDbInvalid when it is not a table of ours, which is closed again and
// never written. Opened for reading only, add and update fail.
platform::Outcome archive_db_open(ArchiveDb& db, platform::Files& files, std::string_view path,
                                  platform::OpenMode mode = platform::OpenMode::read_write);
// The same checks on a file opened already, which the table keeps when they pass.
platform::Outcome archive_db_open_file(ArchiveDb& db, std::unique_ptr<platform::OpenFile> file);
// Records first, first + 1, ... up to 40 and the last one; how many were read.
std::size_t archive_db_read_page(ArchiveDb& db, std::uint32_t first, ArchivePage& page);
std::optional<archive_entry> archive_db_read_record(ArchiveDb& db, std::uint32_t index);
// 0 and the first record with the serial number, or 1 when none has it.
int archive_db_find_serial(ArchiveDb& db, std::string_view serial, std::string& file_name, std::uint32_t& index);
// 0, 1 for a record that is not there, 2 when reading fails.
int archive_db_read_filename(ArchiveDb& db, std::uint32_t index, std::string& file_name);
int archive_db_read_customer(ArchiveDb& db, std::uint32_t index, std::string& customer);
// Add and update fail with a code (kDbLocked, or another that is not 0) and,
// for a write that failed, the table's own words for the status area
// ("Record was not added!!!!!").
// Appends the entry under the file name made from letter and its serial
// number, which is also stored into the entry.
platform::Outcome archive_db_add(ArchiveDb& db, archive_entry& entry, char letter);
// Date (YYYYMMDD) and customer of record index.
platform::Outcome archive_db_update(ArchiveDb& db, std::uint32_t index, std::string_view date,
                                    std::string_view customer);
// Writes the radio's data file, named as given; fails with why when it is not
// whole on disk.
using DataFileWriter = std::function<platform::Outcome(const std::string& file_name)>;
// The radio saved under one hold of the lock, so that saves of one radio by
// several programs follow each other and make one record: the look-up of the
// entry's serial number, then write_data with the data file's name, then the
// date and customer of the first record with the serial number updated
// (existed) or the entry added. entry.file_name becomes the data file's name,
// made from the serial number with kDataLetter; a record that names another
// file (kDbUnusableName, entry.file_name: the name it holds) is left as it
// is and nothing is written. Fails with kDbLocked, kDbUnusableName,
// kDbDataNotSaved (and why from write_data), kDbRecordNotSaved (and the
// words of the failed add or update), or 1 when the table could not be read (nothing written).
platform::Outcome archive_db_save(ArchiveDb& db, archive_entry& entry, bool& existed, const DataFileWriter& write_data);
void archive_db_close(ArchiveDb& db);

}  // namespace orvk20::archive
