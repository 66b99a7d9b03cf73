// SAVE and GET through the archive screens on the test platform: keys in,
// table and data files out.
#include "archive/archive_transfers.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/store/dbf_layout.h"
#include "support/ui_fixture.h"

namespace orvk20::archive {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kF10 = 68, kPgUp = 73, kPgDn = 81;

// The fill goes into every byte first and the ten serial digits are written over it, so images
// made with 0x01 and 0x02 differ everywhere but in the serial number. A test can then tell from a
// file's bytes which save it came from, while both images belong to one radio.
codeplug::codeplug_image image_with(std::uint8_t fill) {
  codeplug::codeplug_image image;
  image.fill(fill);
  const std::string serial = "2731234567";
  std::copy(serial.begin(), serial.end(), image.begin() + codeplug::offset::serial_number);
  return image;
}

// Shorter text gets trailing blanks and longer text is cut, since resize works both ways. The
// default width of 64 is the one used for the two path fields; records pass 16 for the model and
// 15 for the customer.
std::string padded(std::string_view text, std::size_t width = 64) {
  std::string p(text);
  p.resize(width, ' ');
  return p;
}

// A test queues its keys first and then calls SAVE or GET, which takes them in that order from the
// scripted keyboard. When the program asks for one key more than was queued, ScriptExhausted is
// thrown with the screen as it stood. The helpers save and get count that as a failure, while
// where_it_waits expects it and hands the screen back.
class ArchiveTransfers : public testing::UiFixture {
 protected:
  // Serial and model must agree with kRecord and image_with, because the expected tables are
  // compared byte for byte. ARCH and BACK start out empty, so a test that needs an existing
  // archive puts the table there itself.
  ArchiveTransfers() {
    session.header.serial_number = "2731234567";
    session.header.model_number = "H01KJH7AA3DK";
    fs::create_directory(dir() / "ARCH");
    fs::create_directory(dir() / "BACK");
  }

  fs::path dir() const { return platform.directory(); }
  // A file that cannot be opened reads as no bytes. A comparison with table_of or bytes_of then
  // fails, as neither gives an empty result, so a missing file needs no check of its own.
  Bytes content(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // An existing file is replaced, not appended to. The temporary stream is flushed and closed at
  // the end of the statement, so the next line already finds the bytes on disk.
  void put(const fs::path& file, const Bytes& bytes) const {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static Bytes bytes_of(const codeplug::codeplug_image& image) { return Bytes(image.begin(), image.end()); }
  // The records follow the header with no gap and no end mark: 194 bytes for an empty table, 194 +
  // 62 = 256 for one record. Their text is copied unchecked, so each literal has to be exactly 62
  // characters long or everything after it is out of step.
  static Bytes table_of(std::initializer_list<std::string_view> records) {
    const TableHeader h = table_header(static_cast<std::uint32_t>(records.size()));
    Bytes bytes(h.begin(), h.end());
    for (std::string_view r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
  }
  void type(std::string_view text) { platform.keyboard().type_text(text); }
  void enter() { platform.keyboard().type(13); }

  // Catching the exception here puts the waiting screen into the failure message. The false
  // returned then looks like a refusal, but the failure is already recorded, so a test that
  // expects false cannot pass by running out of keys.
  bool save(const codeplug::codeplug_image& image) {
    try {
      return save_archive_file(ctx, image);
    } catch (const platform::ScriptExhausted& stop) {
      ADD_FAILURE() << "waiting for a key:\n" << stop.screen;
      return false;
    }
  }
  // The screen on which the program waits for a key the script lacks.
  template <typename Run>
  static std::string where_it_waits(Run run) {
    // The exception leaves the dialog at the key request, so nothing the program does after that
    // key is carried out. A run that returns by itself is a failure and yields an empty text.
    try {
      run();
    } catch (const platform::ScriptExhausted& stop) {
      return stop.screen;
    }
    ADD_FAILURE() << "did not wait for a key";
    return {};
  }
  bool get(codeplug::codeplug_image& image) {
    try {
      return get_archive_file(ctx, image);
    } catch (const platform::ScriptExhausted& stop) {
      ADD_FAILURE() << "waiting for a key:\n" << stop.screen;
      return false;
    }
  }

  codeplug::CodeplugSession session;
  std::string archive_path = padded("C:\\ARCH");
  std::string backup_path = padded("C:\\BACK");
  // Tests assign archive_path and backup_path after the fixture is built and the next call works
  // with the new values, so the context has to refer to these members, not hold copies. It comes
  // last because members are initialised in the order of their declaration.
  ArchiveContext ctx{ui, session, archive_path, backup_path, {}, {}};
};

// The record the save dialog writes for the radio on the virtual clock's day.
const std::string kRecord = " 2731234567H01KJH7AA3DK    D2731234.56720240101ACME           ";

TEST_F(ArchiveTransfers, FirstSaveCreatesArchiveAndBackup) {
  fkey(2);  // create the archive table
  type("ACME");
  fkey(8);  // save the record
  fkey(8);  // make the backup
  fkey(2);  // create the backup table
  const codeplug::codeplug_image image = image_with(0x11);
  EXPECT_TRUE(save(image));
  EXPECT_EQ(content(dir() / "ARCH" / "ORVK20M.DBF"), table_of({kRecord}));
  // The data file's name is D, the first seven serial digits, a dot and the last three: 2731234567
  // gives D2731234.567.
  EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image));
  // The B file takes the data file that a save replaces, and a first save replaces none.
  EXPECT_FALSE(fs::exists(dir() / "ARCH" / "B2731234.567"));
  // The backup's record carries the customer typed for the archive.
  EXPECT_EQ(content(dir() / "BACK" / "ORVK20M.DBF"), table_of({kRecord}));
  EXPECT_EQ(content(dir() / "BACK" / "D2731234.567"), bytes_of(image));
}

// The fill bytes trace the versions. D starts with 0x01 and B with 0x00; the first save leaves
// 0x02 in D and 0x01 in B, the second leaves 0x03 in D and 0x02 in B. One earlier version is kept,
// so 0x00 and 0x01 are gone at the end.
TEST_F(ArchiveTransfers, SavingAgainKeepsTheVersionBeforeTheLast) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({" 2731234567H01KJH7AA3DK    D2731234.56719930310OLD OWNER      "}));
  put(dir() / "ARCH" / "D2731234.567", bytes_of(image_with(0x01)));
  put(dir() / "ARCH" / "B2731234.567", bytes_of(image_with(0x00)));
  for (const std::uint8_t version : {0x02, 0x03}) {
    fkey(8);   // keep the stored customer
    fkey(10);  // no backup
    EXPECT_TRUE(save(image_with(version))) << int{version};
  }
  EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image_with(0x03)));
  EXPECT_EQ(content(dir() / "ARCH" / "B2731234.567"), bytes_of(image_with(0x02)));
  // Of the record only the date changes, from 19930310 to the virtual clock's day. The customer
  // stays because F8 was pressed without typing over it.
  EXPECT_EQ(content(dir() / "ARCH" / "ORVK20M.DBF"),
            table_of({" 2731234567H01KJH7AA3DK    D2731234.56720240101OLD OWNER      "}));
}

// A save that ended before its rename left its new file behind: the next save
// writes its own and removes the leftover once the data file is whole.
TEST_F(ArchiveTransfers, LeftoverOfAnUnfinishedSaveIsNeitherReusedNorKept) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  put(dir() / "ARCH" / "D2731234.567", bytes_of(image_with(0x01)));
  // As many as a run of crashes may leave, up to one for each name a save can take.
  for (const int leftovers : {1, 3, 11}) {
    SCOPED_TRACE(leftovers);
    // The prefix grows with the count: 1 leaves the $ name, 3 leaves $, 0 and 1, and 11 leaves
    // every name in the list, so the save finds none of them free.
    for (const char letter : std::string_view("$0123456789").substr(0, leftovers)) {
      // A hundred bytes of 0x77 match neither the size nor the content of an image, so a leftover
      // taken for the new data file would show in the comparison of D.
      put(dir() / "ARCH" / (letter + std::string("2731234.567")), Bytes(100, 0x77));
    }
    fkey(8);
    fkey(10);  // no backup
    EXPECT_TRUE(save(image_with(0x02)));
    EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image_with(0x02)));
    EXPECT_EQ(content(dir() / "ARCH" / "B2731234.567"), bytes_of(image_with(0x01)));
    // The three entries are the table, D and B. The count is the same for 1, 3 and 11 leftovers,
    // which shows that all of them were removed and not just the one whose name was needed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "ARCH"), fs::directory_iterator()), 3);
    // D goes back to 0x01 for the next round. Otherwise it would still hold 0x02, the next save
    // would move that to B, and the check for 0x01 there would fail.
    put(dir() / "ARCH" / "D2731234.567", bytes_of(image_with(0x01)));
  }
}

TEST_F(ArchiveTransfers, FailedWriteLosesNothing) {
  const Bytes table = table_of({kRecord});
  put(dir() / "ARCH" / "ORVK20M.DBF", table);
  put(dir() / "ARCH" / "D2731234.567", bytes_of(image_with(0x01)));
  // The previous version cannot be kept.
  fs::create_directory(dir() / "ARCH" / "B2731234.567");
  fkey(8);
  // The single F8 confirms the save; the failure message then waits for a key that is not in the
  // script, which is how its screen is caught.
  const std::string failure = where_it_waits([&] { save_archive_file(ctx, image_with(0x02)); });
  EXPECT_NE(failure.find("File D2731234.567 Was NOT Saved."), std::string::npos) << failure;
  EXPECT_EQ(failure.find("Archive Updated OK."), std::string::npos) << failure;
  EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image_with(0x01)));
  EXPECT_EQ(content(dir() / "ARCH" / "ORVK20M.DBF"), table);
  // Table, D and the folder standing in B's place make three. The new data was to reach D through
  // a file of another name, so a fourth entry would be that file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "ARCH"), fs::directory_iterator()), 3);
}

TEST_F(ArchiveTransfers, DiskFullPartWayThroughTheDataFileLosesNothing) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  put(dir() / "ARCH" / "D2731234.567", bytes_of(image_with(0x01)));
  put(dir() / "ARCH" / "B2731234.567", bytes_of(image_with(0x00)));
  // Room for the first block and part of the second.
  platform.files().fill_disk_after(300);
  fkey(8);
  const std::string failure = where_it_waits([&] { save_archive_file(ctx, image_with(0x02)); });
  EXPECT_NE(failure.find("File D2731234.567 Was NOT Saved."), std::string::npos) << failure;
  EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image_with(0x01)));
  // B still holds 0x00, so the old data file is not moved there until the new one has been written
  // in full. With the moves done first, running out of room would cost the oldest version.
  EXPECT_EQ(content(dir() / "ARCH" / "B2731234.567"), bytes_of(image_with(0x00)));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "ARCH"), fs::directory_iterator()), 3);
}

// The data file is in, its record is not: the table's own text says why, in
// the status area.
TEST_F(ArchiveTransfers, RecordThatCannotBeAddedIsToldInTheStatusArea) {
  // On a floppy, so that no backup screen follows.
  const fs::path floppy = dir() / "floppy";
  fs::create_directory(floppy);
  platform.use_drives(
      *platform::DriveMap::parse("C=" + dir().string() + ";A=" + floppy.string() + ":removable", dir()));
  archive_path = padded("A:");
  put(floppy / "ORVK20M.DBF", table_of({}));
  // The data file's 512 bytes fit and 20 more do, which is too few for a 62-byte record. The
  // failure therefore falls in the table after the data file is complete.
  platform.files().fill_disk_after(512 + 20);
  fkey(8);
  ::testing::internal::CaptureStdout();
  // SAVE reports true although the record is missing, because the result follows the data file.
  // Standard output is captured to prove that the table's message goes to the status area and does
  // not write across the screen.
  EXPECT_TRUE(save(image_with(0x02)));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // The arguments of text are the row, the first column and the last column, both included: 42 to
  // 61 holds the 20 characters of this message.
  EXPECT_EQ(text(4, 42, 61), "Archive NOT Updated.");
  EXPECT_EQ(text(5, 42, 66), "Record was not added!!!!!");
  EXPECT_EQ(content(floppy / "D2731234.567"), bytes_of(image_with(0x02)));
  const Bytes after = content(floppy / "ORVK20M.DBF");
  // Part of the record may remain at the end of the table, so just the first 194 bytes are
  // compared. They must equal an empty table's header: a count of 1 would promise a record that is
  // not whole.
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 194), table_of({}));
}

// A data file needs its 512 bytes and 60 more.
TEST_F(ArchiveTransfers, SaveNeedsRoomForTheDataFileAndItsMargin) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  platform.files().set_free_space('C', 571);
  // No key is queued, so the refusal has to come before the first question. With 571 bytes free
  // the save is one byte short of 512 + 60 = 572.
  const std::string refused = where_it_waits([&] { save_archive_file(ctx, image_with(0x02)); });
  EXPECT_NE(refused.find("Insufficient Disk Space:"), std::string::npos) << refused;
  EXPECT_FALSE(fs::exists(dir() / "ARCH" / "D2731234.567"));

  // The drive letter is given in lower case here and in upper case above; both set the room on the
  // same drive.
  platform.files().set_free_space('c', 572);
  fkey(8);
  fkey(10);  // no backup
  EXPECT_TRUE(save(image_with(0x02)));
  EXPECT_EQ(content(dir() / "ARCH" / "D2731234.567"), bytes_of(image_with(0x02)));
}

TEST_F(ArchiveTransfers, RecordWithUnsafeFileNameIsNeitherUpdatedNorWritten) {
  // The name fills its 12-byte field and the serial matches the radio being saved, so SAVE reaches
  // this record as one to update. Followed as a path, the name would lead out of ARCH into the
  // folder above.
  const Bytes table = table_of({" 2731234567H01KJH7AA3DK    ..\\ORVK20.CF20240101ACME           "});
  put(dir() / "ARCH" / "ORVK20M.DBF", table);
  fkey(8);
  EXPECT_FALSE(save(image_with(0x02)));
  EXPECT_EQ(content(dir() / "ARCH" / "ORVK20M.DBF"), table);
  // The table is the one entry, so no data file was begun, under its final name or a temporary
  // one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "ARCH"), fs::directory_iterator()), 1);
}

TEST_F(ArchiveTransfers, GetReadsTheChosenRadio) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  const codeplug::codeplug_image stored = image_with(0x42);
  put(dir() / "ARCH" / "D2731234.567", bytes_of(stored));
  fkey(8);
  // The buffer starts with 0xFF so that a byte GET fails to fill differs from the stored 0x42.
  codeplug::codeplug_image buffer = image_with(0xFF);
  EXPECT_TRUE(get(buffer));
  EXPECT_EQ(buffer, stored);
  EXPECT_EQ(text(14, 23, 56), "Getting Data File Block  02 of 02.");
}

// Help opens the section topic on Shift-F1 and the screen's own on F1; it
// tells them apart by the key that called it.
TEST_F(ArchiveTransfers, HelpKnowsWhichHelpKeyCalledIt) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  std::vector<std::pair<int, ui::KeyCode>> asked;
  // The hook receives the key before the topic, while the list keeps the topic first, as the pairs
  // below expect.
  ui.hooks.help = [&](ui::KeyCode key, int topic, int) { asked.emplace_back(topic, key); };
  key(84);  // Shift-F1 on the selection screen
  fkey(1);
  fkey(6);  // the serial-number entry
  key(84);
  fkey(10);
  fkey(10);
  codeplug::codeplug_image buffer = image_with(0xFF);
  get(buffer);
  // A plain EXPECT would go on after a failure and read past the end of the list, so the size is
  // asserted before the three entries are indexed.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[0], std::make_pair(3300, ui::KEY_SHIFT_F1));
  EXPECT_EQ(asked[1], std::make_pair(3300, ui::KEY_F1));
  EXPECT_EQ(asked[2], std::make_pair(3302, ui::KEY_SHIFT_F1));
}

TEST_F(ArchiveTransfers, GetRefusesAFileThatIsNotACodeplug) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({kRecord}));
  // The file has 700 bytes where an image has 512. The full comparison with the copy taken before
  // the call shows that GET puts nothing into the caller's buffer when it refuses a file.
  put(dir() / "ARCH" / "D2731234.567", Bytes(700, 0x42));
  fkey(8);
  fkey(2);
  codeplug::codeplug_image buffer = image_with(0xFF);
  const codeplug::codeplug_image before = buffer;
  EXPECT_FALSE(get(buffer));
  EXPECT_EQ(buffer, before);
}

TEST_F(ArchiveTransfers, PagingAHundredRadios) {
  std::vector<std::string> records;
  for (int n = 0; n < 100; ++n) {
    // Single digits get a leading zero so that every serial has ten characters: 5 gives
    // 2730000005. The last two digits are then the radio's index, which makes the first cell show
    // where the page begins.
    const std::string s = "27300000" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    records.push_back(" " + s + padded("M", 16) + "D" + s.substr(0, 7) + "." + s.substr(7) + "20240101" +
                      padded("", 15));
  }
  TableHeader h = table_header(100);
  Bytes table(h.begin(), h.end());
  for (const std::string& r : records) table.insert(table.end(), r.begin(), r.end());
  put(dir() / "ARCH" / "ORVK20M.DBF", table);
  // The list's first cell is at column 5, row 13 of the screen.
  const auto first_cell = [&] { return text(13, 5, 14); };
  key(kPgUp);
  key(kF10);
  codeplug::codeplug_image buffer{};
  EXPECT_FALSE(get(buffer));
  // A page holds 40 radios and PgUp moves on by 39, so the last radio of one page leads the next:
  // from 0 to 39. The screen keeps the list after F10, which lets the cell be read once GET has
  // returned.
  EXPECT_EQ(first_cell(), "2730000039");

  key(kPgUp);
  key(kPgUp);
  key(kPgUp);  // beeps
  key(kF10);
  // The keys are queued but not yet read, so this is the count before the beep under test.
  const int beeps = platform.beeps();
  EXPECT_FALSE(get(buffer));
  // Each GET begins at the first radio again. Two steps lead to 39 and 78; a third would start at
  // 117, beyond the last index of 99, so it beeps and the page stays.
  EXPECT_EQ(first_cell(), "2730000078");
  EXPECT_EQ(platform.beeps(), beeps + 1);

  key(kPgDn);  // from the first page: beeps
  key(kF10);
  EXPECT_FALSE(get(buffer));
  EXPECT_EQ(platform.beeps(), beeps + 2);
}

// Nothing on the selection screen scrolls, however the list is paged, and the
// counter shows archives of more than 99 pages.
TEST_F(ArchiveTransfers, SelectionScreenStaysInPlaceOverManyPages) {
  constexpr int kRecords = 4000;  // 100 pages of 40
  TableHeader h = table_header(kRecords);
  Bytes table(h.begin(), h.end());
  // The index is filled up to seven digits behind 273, so 39 gives 2730000039 and the serials rise
  // with the index.
  const auto serial = [](int n) {
    const std::string digits = std::to_string(n);
    return "273" + std::string(7 - digits.size(), '0') + digits;
  };
  for (int n = 0; n < kRecords; ++n) {
    const std::string s = serial(n);
    const std::string r = " " + s + padded("MODEL " + std::to_string(n), 16) + "D" + s.substr(0, 7) + "." +
                          s.substr(7) + "20240101" + padded("OWNER " + std::to_string(n), 15);
    table.insert(table.end(), r.begin(), r.end());
  }
  put(dir() / "ARCH" / "ORVK20M.DBF", table);
  ui.screen.window(ui::kWorkWindow);  // as the GET/SAVE menu leaves it

  struct Case {
    std::vector<std::string> keys;  // "PgUp", "PgDn", or a serial number to find with F6
    int first;                      // the radio in the first cell
    const char* counter;
  };
  // PgUp adds 39, so three of them from 0 lead to 117, and a serial found with F6 becomes the
  // first cell. The total depends on where the page starts: one PgUp gives 101 pages for the same
  // 4000 radios.
  const Case cases[] = {
      {{}, 0, "Page = 01 of 100"},
      {{"PgUp"}, 39, "Page = 02 of 101"},
      {{"PgUp", "PgUp", "PgUp"}, 117, "Page = 03 of 100"},
      {{"PgUp", "PgUp", serial(3990)}, 3990, "Page = 100 of 100"},
      {{serial(3990), "PgDn", "PgUp", "PgDn", "PgDn"}, 3909, "Page = 98 of 100"},
      {{"PgUp", serial(2000), "PgUp", serial(39), "PgDn"}, 0, "Page = 01 of 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    for (const std::string& k : c.keys) {
      if (k == "PgUp" || k == "PgDn") {
        key(k == "PgUp" ? kPgUp : kPgDn);
      } else {
        fkey(6);
        type(k);
        enter();
      }
    }
    // No F10 is queued, so the run stops on the selection screen itself after the case's last key,
    // and the cells are read as a technician would see them.
    const std::string shown = where_it_waits([&] {
      codeplug::codeplug_image buffer{};
      get_archive_file(ctx, buffer);
    });
    EXPECT_EQ(text(4, 2, 1 + static_cast<int>(std::string_view(c.counter).size())), c.counter);
    EXPECT_EQ(text(7, 2, 15), "Archive Path: ");
    EXPECT_EQ(text(8, 2, 79), std::string(78, ' '));
    EXPECT_EQ(text(9, 31, 50), "RADIO SERIAL NUMBERS");
    EXPECT_EQ(text(10, 31, 50), std::string(20, '\xC4'));
    EXPECT_EQ(text(11, 3, 12), "Model #:  ");
    EXPECT_EQ(text(11, 13, 28), padded("MODEL " + std::to_string(c.first), 16));
    EXPECT_EQ(text(11, 31, 41), "Customer:  ");
    EXPECT_EQ(text(11, 42, 56), padded("OWNER " + std::to_string(c.first), 15));
    EXPECT_EQ(text(13, 5, 14), serial(c.first));
    // The fortieth cell is filled when 39 more radios follow the first. From 3990 that would be
    // 4029, past the end of the table, so the cell is left unchecked there.
    if (c.first + 39 < kRecords) {
      EXPECT_EQ(text(20, 65, 74), serial(c.first + 39));
    }
    // One radio's line, in one place.
    std::size_t lines = 0;
    // A screen that had scrolled would carry an older copy of the model line in another row, and
    // the count would be 2.
    for (std::size_t at = shown.find("Model #:"); at != std::string::npos; at = shown.find("Model #:", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << shown;
  }
}

TEST_F(ArchiveTransfers, SaveOnARemovableDriveMakesNoBackup) {
  const std::string floppy = (dir() / "floppy").string();
  platform.use_drives(*platform::DriveMap::parse("C=" + dir().string() + ";A=" + floppy + ":removable", dir()));
  archive_path = padded("A:");
  // The disk goes in when the technician is asked for it.
  int asked = 0;
  // The floppy's folder does not exist yet, so the first access to A: fails as not ready. The
  // handler makes the folder and answers retry, after which the same operation goes through.
  platform.set_critical_handler([&](const platform::CriticalError& e) {
    ++asked;
    EXPECT_EQ(e.code, platform::dos_error::kNotReady);
    fs::create_directory(floppy);
    return platform::CriticalAnswer::retry;
  });
  fkey(2);  // create the table
  type("ACME");
  fkey(8);  // save; no backup procedure follows
  EXPECT_TRUE(save(image_with(0x11)));
  // How often the program touches the drive before the disk is in is left open; the test needs the
  // question to have come at least once.
  EXPECT_GE(asked, 1);
  EXPECT_EQ(content(fs::path(floppy) / "ORVK20M.DBF"), table_of({kRecord}));
  EXPECT_EQ(content(fs::path(floppy) / "D2731234.567"), bytes_of(image_with(0x11)));
}

// A backup into the archive's own folder would copy each file onto itself.
TEST_F(ArchiveTransfers, NoBackupIntoTheArchiveFolder) {
  struct Case {
    const char* archive;
    const char* backup;
  };
  // The last pair names one folder in two spellings, differing in case and in the closing
  // backslash, so comparing the path texts as they stand would miss it.
  const Case cases[] = {{"", ""}, {"C:\\ARCH", "C:\\ARCH"}, {"C:\\ARCH", "c:\\arch\\"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup);
    archive_path = padded(c.archive);
    backup_path = padded(c.backup);
    const fs::path folder = std::string_view(c.archive).empty() ? dir() : dir() / "ARCH";
    // The table of the previous case is removed so that every round is asked to create one and
    // uses up the same two keys.
    fs::remove(folder / "ORVK20M.DBF");
    fkey(2);  // create the table
    fkey(8);  // save; no backup procedure follows
    EXPECT_TRUE(save(image_with(0x11)));
    EXPECT_NE(screen().find("Backup Path Is The Archive Path:"), std::string::npos) << screen();
    EXPECT_NE(screen().find("No Backup Copy Was Made."), std::string::npos) << screen();
    EXPECT_EQ(screen().find("FILE BACKUP PROCEDURE"), std::string::npos) << screen();
    // One header and one record, 256 bytes. A backup written into the same folder could have added
    // a second record or emptied the table.
    EXPECT_EQ(content(folder / "ORVK20M.DBF").size(), 194u + 62);
    EXPECT_EQ(content(folder / "D2731234.567"), bytes_of(image_with(0x11)));
  }
}

TEST_F(ArchiveTransfers, DecliningCreationCreatesNothing) {
  fkey(10);  // no new table
  fkey(10);  // and leave the path line
  EXPECT_FALSE(save(image_with(0x11)));
  EXPECT_FALSE(fs::exists(dir() / "ARCH" / "ORVK20M.DBF"));
  // The path line was opened and left with F10, so the stored path must keep its value and its
  // full width of 64.
  EXPECT_EQ(archive_path, padded("C:\\ARCH"));
}

TEST_F(ArchiveTransfers, PathWithSlashesIsRefusedWithTheReason) {
  archive_path = padded("C:/ARCH");
  fkey(10);
  EXPECT_FALSE(save(image_with(0x11)));
  EXPECT_NE(screen().find("DOS Paths Use \"\\\" Between Names,"), std::string::npos) << screen();
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_FALSE(fs::exists(dir() / "ARCH" / "ORVK20M.DBF"));
}

TEST_F(ArchiveTransfers, OnlyAMissingTableIsOfferedForCreation) {
  // There, but not a file that opens: never replaced by a new table.
  fs::create_directory(dir() / "ARCH" / "ORVK20M.DBF");
  // F10 is the one key needed. An offer to create the table would take F2 as consent, and
  // accepting it here would put a new table where something already stands.
  fkey(10);
  EXPECT_FALSE(save(image_with(0x11)));
  EXPECT_NE(screen().find("Archive File Not Readable"), std::string::npos) << screen();
  EXPECT_EQ(screen().find("Continue to Create New"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir() / "ARCH" / "ORVK20M.DBF"));
}

TEST_F(ArchiveTransfers, GetRefusesAnEmptyArchive) {
  const TableHeader h = table_header(0);
  // The header is valid and counts no records, so the refusal comes from the empty list and not
  // from a damaged table.
  put(dir() / "ARCH" / "ORVK20M.DBF", Bytes(h.begin(), h.end()));
  fkey(10);
  codeplug::codeplug_image buffer{};
  EXPECT_FALSE(get(buffer));
  EXPECT_NE(screen().find("Empty Archive File"), std::string::npos);
}

TEST_F(ArchiveTransfers, SerialTypedWithF6FindsTheFirstOfTwo) {
  const std::string r0 = " 2730000000" + padded("M", 16) + "D2730000.000" + "20240101" + padded("", 15);
  const std::string r1 = " 2730000001" + padded("M", 16) + "D2730000.001" + "20240101" + padded("FIRST", 15);
  const std::string r2 = " 2730000001" + padded("M", 16) + "D2730000.991" + "20240101" + padded("SECOND", 15);
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({r0, r1, r2}));
  // Two records share the serial, but just the first one's data file exists. Had F6 stopped at the
  // second, GET would have looked for D2730000.991 and found nothing.
  put(dir() / "ARCH" / "D2730000.001", bytes_of(image_with(0x21)));
  fkey(6);
  type("2730000001");
  enter();
  fkey(8);
  codeplug::codeplug_image buffer{};
  EXPECT_TRUE(get(buffer));
  EXPECT_EQ(buffer, image_with(0x21));
}

TEST_F(ArchiveTransfers, GetRefusesARecordWithAnUnsafeFileName) {
  put(dir() / "ARCH" / "ORVK20M.DBF", table_of({" 2731234567H01KJH7AA3DK    ..\\ORVK20.CF20240101ACME           "}));
  fkey(8);
  // Here the message waits for a key after F8, so the screen is caught at that point; SAVE returns
  // false for the same record without asking for another key.
  const std::string refused = where_it_waits([&] {
    codeplug::codeplug_image buffer{};
    get_archive_file(ctx, buffer);
  });
  EXPECT_NE(refused.find("Record Holds No Usable File Name:"), std::string::npos) << refused;
}

}  // namespace
}  // namespace orvk20::archive
