/*
 * Exercises the archive table functions on a real ORVK20M.DBF in the test platform's directory and
 * compares the file byte for byte with records built here. The offsets follow one layout: a
 * 194-byte header with the record count at bytes 4 to 7, low byte first, then 62-byte records. The
 * rules under test are that a record counts only once the header's count includes it, that a
 * damaged or locked table is left untouched, and that a save writes the data file before the
 * record.
 */
#include "archive/store/archive_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/test_platform.h"

namespace orvk20::archive {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Ten characters for n up to 9,999,999: 41 gives "2730000041". A larger n would make the fill
// length wrap round.
std::string serial_of(std::uint32_t n) {
  const std::string digits = std::to_string(n);
  return "273" + std::string(7 - digits.size(), '0') + digits;
}

class ArchiveTableTest : public ::testing::Test {
 protected:
  fs::path table_file() const { return fs::path(platform.directory()) / "ORVK20M.DBF"; }
  // A missing file reads as no bytes too, so a test that needs the difference asks fs::exists.
  Bytes content() const {
    std::ifstream in(table_file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opening for output truncates, so the file holds exactly these bytes; the temporary stream
  // closes at the end of the statement, before the code under test opens the file.
  void put(const Bytes& bytes) const {
    std::ofstream(table_file(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A table of `records` radios, record n holding serial_of(n), made apart
  // from the code under test.
  static Bytes table_bytes(std::uint32_t records, std::uint32_t counted) {
    // records and counted may differ, to build a table whose count is ahead of or behind its
    // records.
    const TableHeader h = table_header(counted);
    Bytes bytes(h.begin(), h.end());
    for (std::uint32_t n = 0; n < records; ++n) {
      const std::string s = serial_of(n);
      // Record offsets: 0 a blank, 1 serial number (10), 11 model (16), 27 file name (12), 39 date
      // (8), 47 customer (15), 62 bytes in all. n % 10 keeps the customer at its width.
      const std::string r = " " + s + "MODEL" + std::string(11, ' ') + "D" + s.substr(0, 7) + "." + s.substr(7) +
                            "19930310" + "CUSTOMER " + std::to_string(n % 10) + "     ";
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
  }
  void make_table(std::uint32_t records) const { put(table_bytes(records, records)); }
  // count changes only on a successful open; after a failure it keeps the earlier value.
  int open() {
    const platform::Outcome opened = archive_db_open(db, platform.files(), "ORVK20M.DBF");
    if (opened) count = db.record_count;
    return opened.code();
  }

  // Declared before db, so that db is destroyed while the platform and its files still exist.
  platform::TestPlatform platform;
  ArchiveDb db;
  std::uint32_t count = 0;
};

TEST_F(ArchiveTableTest, CreatedTableIsAnEmptyHeaderAndNeverRemade) {
  ASSERT_EQ(archive_db_create(platform.files(), "ORVK20M.DBF"), TableCreation::made);
  const TableHeader h = table_header(0);
  EXPECT_EQ(content(), Bytes(h.begin(), h.end()));
  EXPECT_EQ(open(), kDbOpened);
  EXPECT_EQ(count, 0u);
  archive_db_close(db);

  // Three records stand in the file when creation is asked for again, under a lower-case name that
  // has to find the same file.
  make_table(3);
  EXPECT_EQ(archive_db_create(platform.files(), "orvk20m.dbf"), TableCreation::existed);
  EXPECT_EQ(content(), table_bytes(3, 3));
}

// A creation that a crash ended before its header left an empty file.
TEST_F(ArchiveTableTest, EmptyFileIsMadeATable) {
  put({});
  EXPECT_EQ(open(), kDbNotOpened);
  // The result is existed even though the header gets written now, because the file itself was
  // already there.
  EXPECT_EQ(archive_db_create(platform.files(), "ORVK20M.DBF"), TableCreation::existed);
  const TableHeader h = table_header(0);
  EXPECT_EQ(content(), Bytes(h.begin(), h.end()));
  EXPECT_EQ(open(), kDbOpened);
}

TEST_F(ArchiveTableTest, CreationCutShortByAFullDiskLeavesNoTable) {
  // The header needs 194 bytes, so the disk fills in the middle of it; the partial file has to be
  // gone afterwards.
  platform.files().fill_disk_after(100);
  EXPECT_FALSE(archive_db_create(platform.files(), "ORVK20M.DBF"));
  EXPECT_FALSE(fs::exists(table_file()));
}

// Files that looked before another program made the table: whatever is
// checked first, the creation itself must not empty it.
class LookedTooEarly : public platform::HostFiles {
 public:
  using HostFiles::HostFiles;
  bool exists(std::string_view) override { return false; }
  std::optional<platform::FileInfo> stat(std::string_view) override { return std::nullopt; }
};

TEST_F(ArchiveTableTest, TableMadeElsewhereDuringCreationIsKept) {
  make_table(3);
  platform::CriticalErrors critical;
  // Both looks deny the table that stands in this same directory, so the creating step itself has
  // to notice it.
  LookedTooEarly files(platform::DriveMap(platform.directory()), critical);
  EXPECT_EQ(archive_db_create(files, "ORVK20M.DBF"), TableCreation::existed);
  EXPECT_EQ(content(), table_bytes(3, 3));
}

TEST_F(ArchiveTableTest, PagesStopAtTheRecordCount) {
  struct Case {
    std::uint32_t records, first;
    std::size_t read;
  };
  // A page holds up to 40 records. With 45 records a page from 40 reads 5, and a start at the
  // count, 41 of 41, reads none.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {40, 0, 40}, {41, 0, 40}, {41, 40, 1}, {45, 40, 5}, {41, 41, 0}};
  for (const Case& c : cases) {
    make_table(c.records);
    ASSERT_EQ(open(), kDbOpened) << c.records;
    EXPECT_EQ(count, c.records);
    ArchivePage page;
    ASSERT_EQ(archive_db_read_page(db, c.first, page), c.read) << c.records << " from " << c.first;
    for (std::size_t i = 0; i < c.read; ++i) EXPECT_EQ(page[i].serial, serial_of(c.first + i));
    if (c.read > 0) {
      EXPECT_EQ(page[0].date, "03-10-1993");
      EXPECT_EQ(page[0].file_name, "D" + serial_of(c.first).substr(0, 7) + "." + serial_of(c.first).substr(7));
    }
  }
}

TEST_F(ArchiveTableTest, CountsBeyondSixteenBits) {
  // 70,000 cut to 16 bits would be 4,464 and the start 65,540 would be 4, so a 16-bit value on the
  // way shows up. The last record of the page is 65,540 + 39 = 65,579.
  make_table(70'000);
  ASSERT_EQ(open(), kDbOpened);
  EXPECT_EQ(count, 70'000u);
  ArchivePage page;
  ASSERT_EQ(archive_db_read_page(db, 65'540, page), 40u);
  EXPECT_EQ(page[39].serial, serial_of(65'579));
  std::string name;
  std::uint32_t index = 0;
  ASSERT_EQ(archive_db_find_serial(db, serial_of(69'999), name, index), 0);
  EXPECT_EQ(index, 69'999u);
}

TEST_F(ArchiveTableTest, FindTakesTheFirstAndStopsAtTheCount) {
  Bytes bytes = table_bytes(3, 3);
  // Record 2 is a second radio 2730000000; one more record lies past the count.
  std::copy_n(bytes.begin() + 194 + 1, 10, bytes.begin() + 194 + 2 * 62 + 1);
  Bytes beyond = table_bytes(4, 3);
  bytes.insert(bytes.end(), beyond.end() - 61, beyond.end());
  put(bytes);
  ASSERT_EQ(open(), kDbOpened);
  std::string name;
  // Starts at a value neither look-up gives, so the 0 expected below must come from the call.
  std::uint32_t index = 99;
  EXPECT_EQ(archive_db_find_serial(db, "2730000000", name, index), 0);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(name, "D2730000.000");
  EXPECT_EQ(archive_db_find_serial(db, serial_of(3), name, index), 1);
  EXPECT_EQ(index, 3u);
  EXPECT_EQ(archive_db_read_filename(db, 3, name), 1);
  EXPECT_EQ(archive_db_read_customer(db, 2, name), 0);
  EXPECT_EQ(name, "CUSTOMER 2     ");
}

TEST_F(ArchiveTableTest, AddWritesTheRecordThenTheCount) {
  make_table(1);
  ASSERT_EQ(open(), kDbOpened);
  // The file name given here is replaced by the one the serial number makes, and the date is
  // stored as 20241231.
  archive_entry entry{"ABCDEFGHIJ", "H01KJH7AA3DK    ", "OR1xxxxx.DTA", "12-31-2024", "ACME RADIO"};
  ASSERT_TRUE(archive_db_add(db, entry, 'D'));
  EXPECT_EQ(entry.file_name, "DABCDEFG.HIJ");
  Bytes want = table_bytes(1, 2);
  const std::string r = " ABCDEFGHIJH01KJH7AA3DK    DABCDEFG.HIJ20241231ACME RADIO     ";
  want.insert(want.end(), r.begin(), r.end());
  EXPECT_EQ(content(), want);
  archive_db_close(db);
  ASSERT_EQ(open(), kDbOpened);
  EXPECT_EQ(count, 2u);
}

TEST_F(ArchiveTableTest, AddAfterAnUnfinishedAddTakesItsPlace) {
  // An add that failed half-way through its record left 30 bytes of it.
  Bytes bytes = table_bytes(1, 1);
  bytes.insert(bytes.end(), 30, 'x');
  put(bytes);
  ASSERT_EQ(open(), kDbOpened);
  EXPECT_EQ(count, 1u);
  archive_entry entry{"ABCDEFGHIJ", "H01KJH7AA3DK    ", "", "12-31-2024", "ACME RADIO"};
  ASSERT_TRUE(archive_db_add(db, entry, 'D'));
  // The 62-byte record covers the 30 stray bytes, so the file ends where a table of two records
  // ends.
  Bytes want = table_bytes(1, 2);
  const std::string r = " ABCDEFGHIJH01KJH7AA3DK    DABCDEFG.HIJ20241231ACME RADIO     ";
  want.insert(want.end(), r.begin(), r.end());
  EXPECT_EQ(content(), want);
}

// A crash after a record and before its count, once or many times over.
TEST_F(ArchiveTableTest, RecordsPastTheCountAreIgnoredAndOverwritten) {
  for (const std::uint32_t past : {1u, 3u, 45u}) {
    Bytes bytes = table_bytes(2 + past, 2);
    bytes.insert(bytes.end(), 20, 'x');
    put(bytes);
    ASSERT_EQ(open(), kDbOpened) << past;
    EXPECT_EQ(count, 2u);
    std::string name;
    std::uint32_t index = 0;
    EXPECT_EQ(archive_db_find_serial(db, serial_of(2), name, index), 1) << past;
    archive_entry entry{"ABCDEFGHIJ", "H01KJH7AA3DK", "", "12-31-2024", "ACME RADIO"};
    ASSERT_TRUE(archive_db_add(db, entry, 'D'));
    const std::string r = " ABCDEFGHIJH01KJH7AA3DK    DABCDEFG.HIJ20241231ACME RADIO     ";
    // Only the count byte and the third record, at 194 + 2 * 62 = 318, change; what lies behind is
    // not cut off.
    Bytes want = bytes;
    want[4] = 3;
    std::copy(r.begin(), r.end(), want.begin() + 194 + 2 * 62);
    EXPECT_EQ(content(), want) << past;
    archive_db_close(db);
    ASSERT_EQ(open(), kDbOpened);
    EXPECT_EQ(count, 3u);
  }
}

// The table's own failure texts are for the status area, not over the screen.
TEST_F(ArchiveTableTest, FailureTextsAreKeptForTheScreen) {
  make_table(1);
  ASSERT_EQ(open(), kDbOpened);
  // 10 bytes do not take a 62-byte record, so the write cannot finish and the count must not move.
  platform.files().fill_disk_after(10);
  archive_entry entry{"ABCDEFGHIJ", "M", "", "12-31-2024", "ACME"};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const platform::Outcome added = archive_db_add(db, entry, 'D');
  EXPECT_EQ(added.code(), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(added.reason(), "Record was not added!!!!!");
  const Bytes one = table_bytes(1, 1);
  const Bytes after = content();
  // Bytes of the broken record may remain after the counted ones, so only the valid table is
  // compared.
  EXPECT_EQ(Bytes(after.begin(), after.begin() + one.size()), one);
  archive_db_close(db);

  fs::remove(table_file());
  platform.files().fill_disk_after(0);
  const auto created = archive_db_create(platform.files(), "NOWHERE\\ORVK20M.DBF");
  EXPECT_FALSE(created);
  EXPECT_EQ(created.reason().rfind("File not created: ", 0), 0u) << created.reason();
}

TEST_F(ArchiveTableTest, UpdateChangesOnlyDateAndCustomer) {
  make_table(3);
  ASSERT_EQ(open(), kDbOpened);
  ASSERT_TRUE(archive_db_update(db, 1, "20240229", "NEW OWNER"));
  Bytes want = table_bytes(3, 3);
  const std::string changed = "20240229NEW OWNER      ";
  // 194 + 62 + 39 = 295 is the date of record 1; the date and the 15-character customer behind it
  // make 23 bytes.
  std::copy(changed.begin(), changed.end(), want.begin() + 194 + 62 + 39);
  EXPECT_EQ(content(), want);
  EXPECT_FALSE(archive_db_update(db, 3, "20240229", "NOBODY"));
  EXPECT_EQ(content(), want);
}

TEST_F(ArchiveTableTest, TrailingEndOfFileByteIsAllowed) {
  Bytes bytes = table_bytes(2, 2);
  // 0x1A is the DOS end-of-file mark, one byte beyond the records. The added record starts on it,
  // so the final size is 194 + 186 = 380, without a mark.
  bytes.push_back(0x1A);
  put(bytes);
  ASSERT_EQ(open(), kDbOpened);
  archive_entry entry{"2739999999", "M", "", "01-01-2025", ""};
  ASSERT_TRUE(archive_db_add(db, entry, 'D'));
  archive_db_close(db);
  ASSERT_EQ(open(), kDbOpened);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(content().size(), 194u + 3 * 62);
}

TEST_F(ArchiveTableTest, DamagedTablesAreRefusedAndNeverWritten) {
  struct Case {
    const char* what;
    Bytes bytes;
    int status;
  };
  const auto with = [](Bytes b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
  };
  const Bytes good = table_bytes(3, 3);
  // DBF layout: 32 bytes of header, then 32 for each field with the type at byte 11 and the length
  // at byte 16, so 128 + 11 is the type of the fourth field and 192 follows the fifth. Header
  // length 0xC1 is 193 instead of 194. Byte 7 is the top byte of the count: 0xFF there gives
  // 4,278,190,083, whose size in 62-byte records does not fit 32 bits.
  const Case cases[] = {
      {"count past the end", table_bytes(3, 4), kDbInvalid},
      {"cut in a record", Bytes(good.begin(), good.end() - 10), kDbInvalid},
      {"header length", with(good, 8, 0xC1), kDbInvalid},
      {"record length", with(good, 10, 0x3F), kDbInvalid},
      {"field renamed", with(good, 64, 'X'), kDbInvalid},
      {"field length", with(good, 96 + 16, 11), kDbInvalid},
      {"field type", with(good, 128 + 11, 'C'), kDbInvalid},
      {"no end of descriptors", with(good, 192, 0), kDbInvalid},
      {"only part of a header", Bytes(good.begin(), good.begin() + 100), kDbInvalid},
      {"empty file", Bytes{}, kDbNotOpened},
      {"huge count", with(good, 7, 0xFF), kDbInvalid},
  };
  for (const Case& c : cases) {
    put(c.bytes);
    EXPECT_EQ(open(), c.status) << c.what;
    // Writes are tried after the refused open as well; both must fail and leave the bytes as they
    // were.
    archive_entry entry{"2739999999", "M", "", "01-01-2025", ""};
    EXPECT_FALSE(archive_db_add(db, entry, 'D')) << c.what;
    EXPECT_FALSE(archive_db_update(db, 0, "20250101", "X")) << c.what;
    EXPECT_EQ(content(), c.bytes) << c.what;
  }
}

TEST_F(ArchiveTableTest, TableDamagedWhileOpenIsNotWritten) {
  make_table(3);
  ASSERT_EQ(open(), kDbOpened);
  // The count of 5 appears while db is already open, so add and update have to check the file
  // again instead of relying on what open read.
  const Bytes damaged = table_bytes(3, 5);
  put(damaged);
  archive_entry entry{"2739999999", "M", "", "01-01-2025", ""};
  EXPECT_FALSE(archive_db_add(db, entry, 'D'));
  EXPECT_FALSE(archive_db_update(db, 0, "20250101", "X"));
  EXPECT_EQ(content(), damaged);
}

TEST_F(ArchiveTableTest, TableLockedElsewhereIsNotWritten) {
  make_table(2);
  ASSERT_EQ(open(), kDbOpened);
  const auto opened = platform.files().open("ORVK20M.DBF", platform::OpenMode::read_write);
  ASSERT_TRUE(opened);
  platform::OpenFile& other = **opened;
  // The other holder is a second open file of this same process, so the lock has to work between
  // open files and not just between processes.
  ASSERT_EQ(other.lock(std::chrono::milliseconds(0)), 0);
  db.lock_wait = std::chrono::milliseconds(50);
  archive_entry entry{"2739999999", "M", "", "01-01-2025", ""};
  EXPECT_EQ(archive_db_add(db, entry, 'D').code(), kDbLocked);
  EXPECT_EQ(archive_db_update(db, 0, "20250101", "X").code(), kDbLocked);
  EXPECT_EQ(content(), table_bytes(2, 2));
  other.unlock();
  EXPECT_TRUE(archive_db_add(db, entry, 'D'));
}

TEST_F(ArchiveTableTest, TwoProgramsSavingAtOnceLoseAndDoubleNothing) {
  ASSERT_EQ(archive_db_create(platform.files(), "ORVK20M.DBF"), TableCreation::made);
  constexpr std::uint32_t kRounds = 150;
  const std::string kShared = "2735555555";
  std::vector<pid_t> children;
  for (std::uint32_t program = 0; program < 2; ++program) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A failed ASSERT would return into the child's copy of the test run, so the child counts
      // failures and reports them through its exit status.
      int failures = 0;
      for (std::uint32_t round = 0; round < kRounds; ++round) {
        ArchiveDb mine;
        std::string name;
        std::uint32_t index = 0;
        // The two programs use separate ranges, 0 to 149 and 1000 to 1149, so only kShared is
        // saved by both.
        const std::string serial = serial_of(program * 1000 + round);
        if (!archive_db_open(mine, platform.files(), "ORVK20M.DBF")) ++failures;
        // 0 means found, which for a serial number not yet added is a failure.
        if (archive_db_find_serial(mine, serial, name, index) == 0) ++failures;
        archive_entry entry{serial, "M", "", "01-01-2025", ""};
        if (!archive_db_add(mine, entry, 'D')) ++failures;
        if (round % 3 == 0 && archive_db_find_serial(mine, serial, name, index) == 0) {
          if (!archive_db_update(mine, index, "20250102", "UPDATED")) ++failures;
        }
        // Both save one radio every round as well.
        archive_entry shared{kShared, "M", "", "01-02-2025", "PROGRAM " + std::to_string(program)};
        bool existed = false;
        if (!archive_db_save(mine, shared, existed, [](const std::string&) { return platform::Outcome(); }) ||
            shared.file_name != "D2735555.555") {
          ++failures;
        }
      }
      // _exit ends the child without running destructors or flushing buffers it copied from the
      // parent, among them the fixture and its platform.
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(open(), kDbOpened);
  // 150 own records from each program and one shared record make 301, although the shared radio
  // was saved 300 times.
  ASSERT_EQ(count, 2 * kRounds + 1);
  std::multiset<std::string> serials;
  ArchivePage page;
  for (std::uint32_t first = 0; first < count; first += 40) {
    const std::size_t n = archive_db_read_page(db, first, page);
    for (std::size_t i = 0; i < n; ++i) serials.insert(page[i].serial);
  }
  for (std::uint32_t program = 0; program < 2; ++program) {
    for (std::uint32_t round = 0; round < kRounds; ++round) {
      EXPECT_EQ(serials.count(serial_of(program * 1000 + round)), 1u) << program << " " << round;
    }
  }
  EXPECT_EQ(serials.count(kShared), 1u);
}

// The data file is written under the lock, after the look-up and before the
// record; a data file that fails leaves the table as it was.
TEST_F(ArchiveTableTest, SaveWritesTheDataFileThenUpdatesTheFirstRecordOrAddsOne) {
  Bytes bytes = table_bytes(2, 2);
  // Record 1 is a second radio 2730000000.
  std::copy_n(bytes.begin() + 194 + 1, 10, bytes.begin() + 194 + 62 + 1);
  put(bytes);
  ASSERT_EQ(open(), kDbOpened);
  std::vector<std::string> written;
  // bytes is captured by reference and has to hold the table as it was before the save, so the
  // test brings it up to date after the first one.
  const auto write = [&](const std::string& name) {
    EXPECT_EQ(content(), bytes) << "the record before its data file";
    written.push_back(name);
    return platform::Outcome();
  };
  // The other model is not stored: the update changes date and customer, in record 0 and not in
  // its double.
  archive_entry known{"2730000000", "OTHER MODEL", "", "02-29-2024", "NEW OWNER"};
  bool existed = false;
  ASSERT_TRUE(archive_db_save(db, known, existed, write));
  EXPECT_TRUE(existed);
  EXPECT_EQ(known.file_name, "D2730000.000");
  const std::string changed = "20240229NEW OWNER      ";
  std::copy(changed.begin(), changed.end(), bytes.begin() + 194 + 39);
  EXPECT_EQ(content(), bytes);

  archive_entry failed{"ABCDEFGHIJ", "H01KJH7AA3DK", "", "12-31-2024", "ACME RADIO"};
  // The data file's failure ends the save with its own code before the table is touched.
  EXPECT_EQ(
      archive_db_save(db, failed, existed, [](const std::string&) { return platform::Outcome::failed("not written"); })
          .code(),
      kDbDataNotSaved);
  EXPECT_EQ(content(), bytes);

  archive_entry added{"ABCDEFGHIJ", "H01KJH7AA3DK", "", "12-31-2024", "ACME RADIO"};
  ASSERT_TRUE(archive_db_save(db, added, existed, write));
  EXPECT_FALSE(existed);
  EXPECT_EQ(added.file_name, "DABCDEFG.HIJ");
  EXPECT_EQ(written, (std::vector<std::string>{"D2730000.000", "DABCDEFG.HIJ"}));
  bytes[4] = 3;  // the record count, little-endian
  const std::string r = " ABCDEFGHIJH01KJH7AA3DK    DABCDEFG.HIJ20241231ACME RADIO     ";
  bytes.insert(bytes.end(), r.begin(), r.end());
  EXPECT_EQ(content(), bytes);
}

TEST_F(ArchiveTableTest, SaveLeavesARecordThatNamesAnotherFile) {
  // Each name fills the 12 bytes at offset 27. The serial number 2730000000 makes D2730000.000, so
  // even the well-formed D2730000.001 is refused.
  for (const std::string name : {"ORVK20M.DBF ", "ORVK20.CFG  ", "D2730000.001", "BACKUP.000  "}) {
    Bytes bytes = table_bytes(1, 1);
    std::copy(name.begin(), name.end(), bytes.begin() + 194 + 27);
    put(bytes);
    ASSERT_EQ(open(), kDbOpened);
    archive_entry entry{serial_of(0), "M", "", "01-01-2025", "X"};
    bool existed = false;
    bool written = false;
    EXPECT_EQ(archive_db_save(db, entry, existed,
                              [&](const std::string&) {
                                written = true;
                                return platform::Outcome();
                              })
                  .code(),
              kDbUnusableName);
    EXPECT_FALSE(written) << name;
    // entry takes the name found in the record, blanks included, although the save is refused.
    EXPECT_EQ(entry.file_name, name);
    EXPECT_EQ(content(), bytes);
  }
}

}  // namespace
}  // namespace orvk20::archive
