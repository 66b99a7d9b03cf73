// Writes an archive table ORVK20M.DBF of N radios into a folder, for the
// printing benchmark. Usage: orvk20_make_archive DIR N
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/store/archive_table.h"

namespace {

// Counts up from 2730000000. The padding length is unsigned, so n must have at most seven digits.
std::string serial_of(unsigned long n) {
  std::string digits = std::to_string(n);
  return "273" + std::string(7 - digits.size(), '0') + digits;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvk20;
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvk20_make_archive DIR N\n");
    return 2;
  }
  // Text that is not a number gives 0, and the table then consists of its header alone.
  const auto records = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  std::ofstream out(std::filesystem::path(argv[1]) / std::string(archive::kTableName), std::ios::binary);
  const archive::TableHeader header = archive::table_header(records);
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  std::vector<char> chunk;
  for (std::uint32_t n = 0; n < records; ++n) {
    const std::string serial = serial_of(n);
    // The file name splits the serial number after seven digits: 2730000005 gives D2730000.005.
    // Customers repeat every 997 records, so record 997 is CUSTOMER 0 again.
    const archive::archive_entry e{serial, "H01KJH7AA3DK", "D" + serial.substr(0, 7) + "." + serial.substr(7),
                                   "03-10-1993", "CUSTOMER " + std::to_string(n % 997)};
    const archive::TableRecord r = archive::encode_record(e);
    chunk.insert(chunk.end(), r.begin(), r.end());
    // The last record forces out a chunk that has not reached the limit.
    if (chunk.size() > (1 << 16) || n + 1 == records) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  // A stream that has failed stays failed, so one test here covers the open and the earlier
  // writes.
  return out ? 0 : 1;
}
