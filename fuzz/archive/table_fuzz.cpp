// Opens any bytes as an archive table. A refused table must never be written;
// an accepted one must read to its record count, find its first serial
// number, and still open after an add and an update, one record longer.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "archive/store/archive_table.h"

namespace {

using namespace orvk20;
using namespace orvk20::archive;

// Aborts so that the fuzzer records the input as a crash. Unlike assert, it also works in builds
// that define NDEBUG.
void check(bool ok) {
  if (!ok) std::abort();
}

// Works on the caller's vector by reference, so the bytes can be compared or opened again after
// the database has let go of the file. The vector must outlive this object.
class MemoryFile : public platform::OpenFile {
 public:
  explicit MemoryFile(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  int read_at(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    // Reading past the end is a short read and no error: 20 bytes asked at offset 500 of a
    // 512-byte file give 12, and at offset 512 or beyond 0.
    got = offset >= bytes_.size() ? 0 : std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
    // The offset is clamped because even a copy of no bytes needs an iterator inside the vector.
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(offset, bytes_.size())), got,
                out.begin());
    return 0;
  }
  int write_at(std::uint64_t offset, std::span<const std::uint8_t> in) override {
    // Writing beyond the end grows the file, and resize fills a gap before the offset with zeros.
    if (offset + in.size() > bytes_.size()) bytes_.resize(offset + in.size());
    std::copy(in.begin(), in.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return 0;
  }
  std::uint64_t size() override { return bytes_.size(); }
  int sync() override { return 0; }
  int lock(std::chrono::milliseconds) override { return 0; }
  void unlock() override {}

 private:
  std::vector<std::uint8_t>& bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  ArchiveDb db;
  if (!archive_db_open_file(db, std::make_unique<MemoryFile>(file))) {
    archive_entry entry{"2731234567", "M", "", "01-02-2003", "C"};
    check(!archive_db_add(db, entry, 'D') && !archive_db_update(db, 0, "20030102", "C"));
    // Compares with the untouched input, so a refused add or update that changed even one byte is
    // caught.
    check(file == std::vector<std::uint8_t>(data, data + size));
    return 0;
  }
  const std::uint32_t count = db.record_count;
  check(table_size_fits(count, size));
  ArchivePage page;
  // The last page may be short: with pages of 40, a table of 45 records gives 40 and then 5.
  for (std::uint32_t first = 0; first < count; first += kPageEntries) {
    check(archive_db_read_page(db, first, page) == std::min<std::uint32_t>(kPageEntries, count - first));
  }
  check(archive_db_read_page(db, count, page) == 0);
  std::string name;
  std::uint32_t index = 0;
  if (count > 0) {
    const auto first = archive_db_read_record(db, 0);
    // Index 0 is required even if the serial number occurs again later, so the search must return
    // the first match.
    check(first && archive_db_find_serial(db, first->serial, name, index) == 0 && index == 0);
  }
  check(archive_db_read_filename(db, count, name) == 1);

  archive_entry added{"2731234567", "H01KJH7AA3DK", "", "01-02-2003", "ACME"};
  check(archive_db_add(db, added, 'D') && added.file_name == "D2731234.567");
  // The record just added has index count, the old record count. The next index is past the end
  // and must be refused.
  check(static_cast<bool>(archive_db_update(db, count, "20240229", "UPDATED")));
  check(!archive_db_update(db, count + 1, "20240229", "NONE"));
  // Closed before the file is opened again, so the checks below see only what reached the bytes.
  archive_db_close(db);

  check(archive_db_open_file(db, std::make_unique<MemoryFile>(file)) && db.record_count == count + 1);
  const auto last = archive_db_read_record(db, count);
  // The update passed the date as 20240229 and it reads back as 02-29-2024. The customer comes
  // back padded with spaces to the field's width.
  check(last && last->serial == "2731234567" && last->date == "02-29-2024" && last->customer == "UPDATED        ");
  return 0;
}
