// An archive of 1,000,000 records (and one of 100,000): open it and find a
// serial number near its end, open it and read its last page, beside one
// sequential read of the whole file; and the peak memory after each size.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "archive/store/archive_table.h"
#include "platform/host_files.h"

namespace {

using namespace orvk20;
namespace fs = std::filesystem;

// Pads the number to seven digits behind a fixed 273, so record 5 becomes 2730000005 and no two
// records share a serial number. n must stay below 10,000,000: with eight digits the unsigned 7 -
// digits.size() would wrap round to a huge length.
std::string serial_of(std::uint32_t n) {
  std::string digits = std::to_string(n);
  return "273" + std::string(7 - digits.size(), '0') + digits;
}

// Written a chunk at a time, so that making the table costs no memory either.
void make_table(const fs::path& file, std::uint32_t records) {
  std::ofstream out(file, std::ios::binary);
  const archive::TableHeader header = archive::table_header(records);
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  std::vector<char> chunk;
  for (std::uint32_t n = 0; n < records; ++n) {
    const archive::archive_entry e{serial_of(n), "H01KJH7AA3DK",
                                   "D" + serial_of(n).substr(0, 7) + "." + serial_of(n).substr(7), "03-10-1993",
                                   "CUSTOMER"};
    const archive::TableRecord r = archive::encode_record(e);
    chunk.insert(chunk.end(), r.begin(), r.end());
    // A chunk goes out once it passes 65,536 bytes. The second condition writes the remainder
    // after the last record, which would otherwise be lost.
    if (chunk.size() > (1 << 16) || n + 1 == records) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
}

// The best of a few runs, in milliseconds.
double best_ms(const std::function<bool()>& run) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // A failed run ends the measurement at once. -1 cannot be mistaken for a time, since the
    // steady clock never runs backwards.
    if (!run()) return -1;
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// On Linux ru_maxrss is the high-water mark of the whole process in kilobytes. It never falls, so
// a figure also includes whatever earlier measurements needed.
long peak_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool measure(platform::Files& files, const fs::path& directory, std::uint32_t records) {
  const std::string name = "T" + std::to_string(records / 1000) + ".DBF";
  make_table(directory / name, records);
  const std::string wanted = serial_of(records - 10);

  const double sequential = best_ms([&] {
    auto opened = files.open(name, platform::OpenMode::read);
    if (!opened) return false;
    platform::OpenFile& file = **opened;
    std::vector<std::uint8_t> chunk(64 * archive::kRecordLength * 16);
    std::uint64_t at = 0;
    // got starts at 1 only to enter the loop. A read error or a read of no bytes ends it, and the
    // comparison with the file size then tells a complete read from a broken one.
    for (std::size_t got = 1; got > 0 && file.read_at(at, chunk, got) == 0;) at += got;
    return at == file.size();
  });
  // The database object is local to the run, so all five runs pay for opening the table again.
  const double find = best_ms([&] {
    archive::ArchiveDb db;
    std::string file_name;
    std::uint32_t index = 0;
    return archive::archive_db_open(db, files, name) &&
           archive::archive_db_find_serial(db, wanted, file_name, index) == 0 && index == records - 10;
  });
  const double last_page = best_ms([&] {
    archive::ArchiveDb db;
    archive::ArchivePage page;
    // Rounds down to the start of the last page of 40: for 100,000 records, 99,999 / 40 * 40 =
    // 99,960.
    return archive::archive_db_open(db, files, name) &&
           archive::archive_db_read_page(db, (db.record_count - 1) / 40 * 40, page) > 0;
  });
  if (sequential < 0 || find < 0 || last_page < 0) {
    std::fprintf(stderr, "bench_archive: a table of %u records did not read\n", records);
    return false;
  }
  std::printf(
      "%8u records (%5.1f MB): sequential read %7.2f ms; open + find near the end %7.2f ms = %4.2f x the read "
      "(target < 2 x and < 50 ms); open + last page %6.3f ms; peak resident %ld kB\n",
      records, static_cast<double>(fs::file_size(directory / name)) / 1e6, sequential, find, find / sequential,
      last_page, peak_kb());
  // Reached only on success. After a failure the table stays until main removes the whole
  // directory.
  fs::remove(directory / name);
  return true;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "orvk20-bench-archive-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the string must be writable, and afterwards it
  // holds the real directory name.
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path directory = pattern;
  const platform::CriticalErrors fail_them;
  platform::HostFiles files(platform::DriveMap(directory.string()), fail_them);
  std::printf("archive table, peak resident %ld kB before\n", peak_kb());
  // The smaller table goes first because peak memory cannot fall: the other way round, its figure
  // would show the larger table's peak.
  const bool ok = measure(files, directory, 100'000) && measure(files, directory, 1'000'000);
  fs::remove_all(directory);
  return ok ? 0 : 1;
}
