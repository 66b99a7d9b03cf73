#include "archive/store/archive_table.h"

#include <algorithm>
#include <vector>

#include "archive/store/archive_paths.h"

namespace orvk20::archive {

namespace {

using platform::OpenFile;

// Records read at a time by the search: large enough that a table is read at
// the speed of the disk, small enough that memory does not grow with it.
constexpr std::uint32_t kChunkRecords = 1024;

// The only file calls of the table; each is all or nothing.
bool read_exact(OpenFile& file, std::uint64_t at, std::span<std::uint8_t> out) {
  std::size_t got = 0;
  return file.read_at(at, out, got) == platform::dos_error::kNone && got == out.size();
}
bool write_all(OpenFile& file, std::uint64_t at, std::span<const std::uint8_t> bytes) {
  return file.write_at(at, bytes) == platform::dos_error::kNone;
}

using platform::Outcome;

// A failure the table has no words of its own for.
Outcome failure(int code) {
  return Outcome::failed({}, code);
}

// The header as it is now on disk, if it is still one of ours and the file
// holds its records.
std::optional<TableHeader> current_header(OpenFile& file) {
  TableHeader h;
  if (!read_exact(file, 0, h) || !header_valid(h)) return std::nullopt;
  if (!table_size_fits(header_record_count(h), file.size())) return std::nullopt;
  return h;
}

bool read_records(ArchiveDb& db, std::uint32_t first, std::uint32_t count, std::vector<std::uint8_t>& out) {
  out.resize(std::size_t{count} * kRecordLength);
  return read_exact(*db.file, record_position(first), out);
}

std::span<const std::uint8_t> record_in(const std::vector<std::uint8_t>& chunk, std::uint32_t i) {
  return std::span(chunk).subspan(std::size_t{i} * kRecordLength, kRecordLength);
}

// The first record from index on with the serial number, up to the count
// the table holds; 0, or 1 when none has it.
int find_serial(ArchiveDb& db, std::string_view serial, std::string& file_name, std::uint32_t& index) {
  const SerialKey key(serial);
  std::vector<std::uint8_t> chunk;
  while (index < db.record_count) {
    const std::uint32_t count = std::min(kChunkRecords, db.record_count - index);
    if (!read_records(db, index, count, chunk)) return 1;
    for (std::uint32_t i = 0; i < count; ++i, ++index) {
      if (key.matches(&chunk[std::size_t{i} * kRecordLength + field(Field::serial).offset])) {
        file_name = field_text(record_in(chunk, i), Field::filename);
        return 0;
      }
    }
  }
  return 1;
}

int read_field(ArchiveDb& db, std::uint32_t index, Field f, std::string& text) {
  if (!db.file || index >= db.record_count) return 1;
  std::vector<std::uint8_t> bytes(field(f).length);
  if (!read_exact(*db.file, record_position(index) + field(f).offset, bytes)) return 2;
  text = std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  return 0;
}

// Holds the table's lock for the life of the guard.
class TableLock {
 public:
  TableLock(OpenFile& file, std::chrono::milliseconds wait)
      : file_(file), held_(file.lock(wait) == platform::dos_error::kNone) {}
  ~TableLock() {
    if (held_) file_.unlock();
  }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;
  bool held() const { return held_; }

 private:
  OpenFile& file_;
  bool held_;
};

// Appends the record under the table's lock, the header as read under it.
Outcome add_record(ArchiveDb& db, TableHeader& header, archive_entry& entry, char letter) {
  const std::uint32_t old = header_record_count(header);
  if (old == UINT32_MAX) return failure(1);
  archive_entry added = entry;
  added.file_name = data_file_name(entry.serial, letter);
  // The record first, and durable before the count that claims it: a failure
  // or a crash in between leaves the count, and so the table, as it was.
  if (!write_all(*db.file, record_position(old), encode_record(added)) || db.file->sync() != 0) {
    return Outcome::failed("Record was not added!!!!!", 1);
  }
  set_header_record_count(header, old + 1);
  if (!write_all(*db.file, 4, std::span(header).subspan(4, 4))) return Outcome::failed("Header Not Updated!!!!!", 2);
  entry.file_name = added.file_name;
  db.record_count = old + 1;
  if (const int error = db.file->sync()) return failure(error);
  return {};
}

// Date and customer of a record the table holds, under its lock.
Outcome update_record(ArchiveDb& db, std::uint32_t index, std::string_view date, std::string_view customer) {
  const auto put = [&](Field f, std::string_view text) {
    const std::string fixed = fixed_width(text, field(f).length);
    return write_all(*db.file, record_position(index) + field(f).offset,
                     std::span(reinterpret_cast<const std::uint8_t*>(fixed.data()), fixed.size()));
  };
  if (!put(Field::datepgm, date)) return Outcome::failed("Date Field not updated!!!!!", 1);
  if (!put(Field::customer, customer)) return Outcome::failed("Customer field not updated!!!!!", 1);
  return db.file->sync() == platform::dos_error::kNone ? Outcome() : failure(1);
}

}  // namespace

platform::Result<TableCreation> archive_db_create(platform::Files& files, std::string_view path) {
  // Made only where no file is, in one step: a table another program made
  // meanwhile is kept as it is.
  auto opened = files.open(path, platform::OpenMode::create_new);
  const bool made = static_cast<bool>(opened);
  if (!made && opened.code() != platform::dos_error::kFileExists) {
    return platform::Outcome::failed("File not created: " + opened.reason(), opened.code());
  }
  // An empty file is a table whose header is not in yet: another program's
  // creation under way, or one that a crash ended.
  if (!made) opened = files.open(path, platform::OpenMode::read_write);
  if (!opened) return TableCreation::existed;
  std::unique_ptr<platform::OpenFile> file = std::move(*opened);
  {
    // Whoever holds the lock first writes the header, which a program opening
    // the table waits for.
    TableLock lock(*file, kLockWait);
    if (!lock.held() || file->size() != 0) return TableCreation::existed;
    const TableHeader header = table_header(0);
    if (write_all(*file, 0, header) && file->sync() == platform::dos_error::kNone) {
      return made ? TableCreation::made : TableCreation::existed;
    }
  }
  // A table cut short would be refused as damaged; it holds nothing yet.
  file.reset();
  if (made) files.remove(path);
  return platform::Outcome::failed("");
}

platform::Outcome archive_db_open(ArchiveDb& db, platform::Files& files, std::string_view path,
                                  platform::OpenMode mode) {
  archive_db_close(db);
  auto file = files.open(path, mode);
  if (!file) return platform::Outcome::failed(file.reason(), kDbNotOpened);
  return archive_db_open_file(db, std::move(*file));
}

platform::Outcome archive_db_open_file(ArchiveDb& db, std::unique_ptr<platform::OpenFile> file) {
  archive_db_close(db);
  TableHeader header;
  std::size_t got = 0;
  {
    // Another program's add between its record and its count would look like
    // a damaged table. A file opened for reading only cannot be locked.
    TableLock lock(*file, db.lock_wait);
    if (file->read_at(0, header, got) != platform::dos_error::kNone) return platform::Outcome::failed("", kDbNotOpened);
    // An empty file is a table not made yet (archive_db_create finishes it);
    // too short to hold a header is not a table of ours.
    if (got == 0) return platform::Outcome::failed("", kDbNotOpened);
    if (got != header.size() || !current_header(*file)) return platform::Outcome::failed("", kDbInvalid);
  }
  db.file = std::move(file);
  db.record_count = header_record_count(header);
  return {};
}

std::size_t archive_db_read_page(ArchiveDb& db, std::uint32_t first, ArchivePage& page) {
  if (!db.file || first >= db.record_count) return 0;
  const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPageEntries, db.record_count - first));
  std::vector<std::uint8_t> chunk;
  if (!read_records(db, first, count, chunk)) return 0;
  for (std::uint32_t i = 0; i < count; ++i) page[i] = decode_record(record_in(chunk, i));
  return count;
}

std::optional<archive_entry> archive_db_read_record(ArchiveDb& db, std::uint32_t index) {
  std::vector<std::uint8_t> chunk;
  if (!db.file || index >= db.record_count || !read_records(db, index, 1, chunk)) return std::nullopt;
  return decode_record(record_in(chunk, 0));
}

int archive_db_find_serial(ArchiveDb& db, std::string_view serial, std::string& file_name, std::uint32_t& index) {
  index = 0;
  if (!db.file) return 1;
  // Another program may have added records since the table was opened.
  if (const auto header = current_header(*db.file)) db.record_count = header_record_count(*header);
  return find_serial(db, serial, file_name, index);
}

int archive_db_read_filename(ArchiveDb& db, std::uint32_t index, std::string& file_name) {
  return read_field(db, index, Field::filename, file_name);
}

int archive_db_read_customer(ArchiveDb& db, std::uint32_t index, std::string& customer) {
  return read_field(db, index, Field::customer, customer);
}

Outcome archive_db_add(ArchiveDb& db, archive_entry& entry, char letter) {
  if (!db.file) return failure(1);
  TableLock lock(*db.file, db.lock_wait);
  if (!lock.held()) return failure(kDbLocked);
  auto header = current_header(*db.file);
  return header ? add_record(db, *header, entry, letter) : failure(1);
}

Outcome archive_db_update(ArchiveDb& db, std::uint32_t index, std::string_view date, std::string_view customer) {
  if (!db.file) return failure(1);
  TableLock lock(*db.file, db.lock_wait);
  if (!lock.held()) return failure(kDbLocked);
  const auto header = current_header(*db.file);
  if (!header || index >= header_record_count(*header)) return failure(1);
  return update_record(db, index, date, customer);
}

Outcome archive_db_save(ArchiveDb& db, archive_entry& entry, bool& existed, const DataFileWriter& write_data) {
  existed = false;
  if (!db.file) return failure(1);
  TableLock lock(*db.file, db.lock_wait);
  if (!lock.held()) return failure(kDbLocked);
  auto header = current_header(*db.file);
  if (!header) return failure(1);
  db.record_count = header_record_count(*header);
  std::string stored;
  std::uint32_t index = 0;
  existed = find_serial(db, entry.serial, stored, index) == 0;
  if (existed) {
    std::string serial;
    if (read_field(db, index, Field::serial, serial) != 0) return failure(1);
    const std::optional<std::string> name = record_data_file_name(serial, stored);
    entry.file_name = name.value_or(stored);
    if (!name) return failure(kDbUnusableName);
  } else {
    entry.file_name = data_file_name(entry.serial, kDataLetter);
  }
  if (const Outcome written = write_data(entry.file_name); !written) {
    return Outcome::failed(written.reason(), kDbDataNotSaved);
  }
  const Outcome written = existed ? update_record(db, index, stored_date(entry.date), entry.customer)
                                  : add_record(db, *header, entry, kDataLetter);
  if (!written) return Outcome::failed(written.reason(), kDbRecordNotSaved);
  return {};
}

void archive_db_close(ArchiveDb& db) {
  db.file.reset();
  db.record_count = 0;
}

}  // namespace orvk20::archive
