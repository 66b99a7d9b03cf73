// SAVE's file work without a screen: what it writes, what it refuses, and
// what other programs saving at once, or a kill at any moment, leave behind.
#include "archive/store/radio_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "archive/store/archive_paths.h"
#include "platform/test_platform.h"
#include "save_images.h"

namespace orvk20::archive {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::mark_of;
using testing::marked_image;
using testing::SaveMark;

const std::string kSerial = "2731234567";

// A missing file gives no bytes, and an empty result is not a whole save, so callers see absence
// as a failed comparison.
Bytes content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file of a folder with its bytes.
std::map<std::string, Bytes> folder(const fs::path& dir) {
  std::map<std::string, Bytes> files;
  // Comparing two of these maps shows files added, removed or changed, which is how the refusal
  // tests prove that nothing was written.
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = content(entry.path());
  return files;
}

// The serial is inserted as it is and has to be ten characters; fixed_width brings the other texts
// to their widths for 62 in total. The old date and customer make an updated record differ from
// the one put here.
std::string record(const std::string& serial, std::string_view file_name) {
  return " " + serial + fixed_width("H01KJH7AA3DK", 16) + fixed_width(file_name, 12) + "19930310" +
         fixed_width("OLD OWNER", 15);
}

std::string table(std::initializer_list<std::string> records) {
  const TableHeader h = table_header(static_cast<std::uint32_t>(records.size()));
  std::string bytes(h.begin(), h.end());
  for (const std::string& r : records) bytes += r;
  return bytes;
}

class RadioSaveTest : public ::testing::Test {
 protected:
  fs::path dir() const { return platform.directory(); }
  // Model, customer and date are the same for each save, so two saves of one radio differ in their
  // image alone. The date 2025-03-01 appears in the record as 20250301.
  RadioSaveResult save(const codeplug::codeplug_image& image) {
    RadioSave how;
    how.model = "H01KJH7AA3DK";
    how.customer = "ACME";
    how.today = {2025, 3, 1};
    return save_radio_to_folder(platform.files(), "", image, how, true);
  }
  platform::TestPlatform platform;
};

TEST_F(RadioSaveTest, NewRadioThenTheSameAgain) {
  const auto first = marked_image(kSerial, {1, 0});
  RadioSaveResult saved = save(first);
  ASSERT_TRUE(saved.saved()) << saved.reason;
  EXPECT_FALSE(saved.existed);
  EXPECT_EQ(saved.file_name, "D2731234.567");
  const std::string added = " 2731234567H01KJH7AA3DK    D2731234.56720250301ACME           ";
  const std::string one = table({added});
  EXPECT_EQ(content(dir() / "ORVK20M.DBF"), Bytes(one.begin(), one.end()));
  EXPECT_EQ(content(dir() / "D2731234.567"), Bytes(first.begin(), first.end()));

  const auto second = marked_image(kSerial, {2, 0});
  saved = save(second);
  ASSERT_TRUE(saved.saved()) << saved.reason;
  EXPECT_TRUE(saved.existed);
  EXPECT_EQ(content(dir() / "D2731234.567"), Bytes(second.begin(), second.end()));
  EXPECT_EQ(content(dir() / "B2731234.567"), Bytes(first.begin(), first.end()));
  // Table, D and B remain, so the second save left no temporary file.
  EXPECT_EQ(folder(dir()).size(), 3u);
}

// A record that names any file but the radio's own data file makes the save
// write nothing at all.
TEST_F(RadioSaveTest, RecordNamingAnotherFileIsRefusedAndNothingIsWritten) {
  for (const char* name : {"ORVK20M.DBF", "ORVK20.CFG", "D2739999.999", "B2731234.567", "D2731234.56"}) {
    SCOPED_TRACE(name);
    // The first record belongs to another radio and names that radio's proper file. The save has
    // to find its own record by serial in second place and then judge the name stored there.
    put(dir() / "ORVK20M.DBF", table({record("2739999999", "D2739999.999"), record(kSerial, name)}));
    put(dir() / "ORVK20.CFG", "configuration");
    put(dir() / "D2739999.999", "another radio");
    const auto before = folder(dir());
    const RadioSaveResult saved = save(marked_image(kSerial, {1, 0}));
    EXPECT_EQ(saved.outcome, SaveOutcome::unusable_file_name);
    // The name is reported as the record holds it, filled to 12 characters, while the reason tells
    // the name that was expected.
    EXPECT_EQ(saved.file_name, fixed_width(name, 12));
    EXPECT_NE(saved.reason.find("D2731234.567"), std::string::npos) << saved.reason;
    EXPECT_EQ(folder(dir()), before);
  }
}

TEST_F(RadioSaveTest, FullDiskWritesNoRecord) {
  put(dir() / "ORVK20M.DBF", table({}));
  // The image needs 512 bytes and 300 fit. The table is already in place, so the room runs out in
  // the data file, which is written before the record.
  platform.files().fill_disk_after(300);
  const auto before = folder(dir());
  const RadioSaveResult saved = save(marked_image(kSerial, {1, 0}));
  EXPECT_EQ(saved.outcome, SaveOutcome::data_file_not_saved);
  EXPECT_FALSE(saved.reason.empty());
  EXPECT_EQ(folder(dir()), before);
}

TEST_F(RadioSaveTest, CodeplugWithoutAValidSerialNumberIsNotSaved) {
  put(dir() / "ORVK20M.DBF", table({}));
  const auto before = folder(dir());
  // The serial has the right length but a blank among its digits, so a check of the length would
  // let it through.
  EXPECT_EQ(save(marked_image("27312 4567", {1, 0})).outcome, SaveOutcome::invalid_serial);
  EXPECT_EQ(folder(dir()), before);
}

TEST_F(RadioSaveTest, BackupOnlyFromAFixedDiskAndNeverIntoTheArchiveItself) {
  fs::create_directory(dir() / "ARCH");
  fs::create_directory(dir() / "BACK");
  // D: is laid over the folder that C:\ARCH names, so the two paths share no text and still mean
  // one place. D:\ARCH is then a folder inside it and counts as different. A: is removable, which
  // rules out a backup when the archive is there but not when the backup goes there.
  platform.use_drives(*platform::DriveMap::parse(
      "C=" + dir().string() + ";D=" + (dir() / "ARCH").string() + ";A=" + (dir() / "BACK").string() + ":removable",
      dir()));
  struct Case {
    const char* archive;
    const char* backup;
    BackupPlan plan;
  };
  const Case cases[] = {
      {"", "", BackupPlan::same_folder},
      {"C:\\ARCH", "C:\\BACK", BackupPlan::make},
      {"C:\\ARCH", "c:\\arch\\", BackupPlan::same_folder},
      {"C:\\ARCH", "D:", BackupPlan::same_folder},  // another drive over the same folder
      {"C:\\ARCH", "D:\\ARCH", BackupPlan::make},
      {"C:\\ARCH", "A:", BackupPlan::make},
      {"A:", "C:\\ARCH", BackupPlan::archive_not_on_fixed_disk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backup_plan(platform.files(), c.archive, c.backup), c.plan) << c.archive << " / " << c.backup;
  }
}

// A program started apart from the test, its standard output read at the end.
struct Child {
  pid_t pid = -1;
  int out = -1;
  // Set once the exit status has been collected. Waiting again for the same process would fail, so
  // running and finish both look at it first.
  bool ended = false;
  int status = 0;

  static Child start(const std::vector<std::string>& args) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(pipe_ends[1], 1);
      ::close(pipe_ends[0]);
      ::close(pipe_ends[1]);
      // execv wants writable char pointers closed by a null pointer. The strings belong to args,
      // which outlives the call.
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipe_ends[1]);
    // The write end is closed in the parent by now. While any process held it open, the read loop
    // in finish would not come to an end after the child had gone.
    return {pid, pipe_ends[0]};
  }
  bool running() {
    // With WNOHANG the call returns 0 while the child runs and its process number once it has
    // ended, so polling does not block.
    if (!ended) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    return !ended;
  }
  // Its lines, once it has ended.
  std::vector<std::string> finish() {
    std::string text;
    char buffer[4096];
    // The pipe is emptied before the wait. A child that had filled it would stand still in its
    // write, and waiting for it first would block both sides.
    for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out);
    // This blocks until the child ends, unless running has already collected its status.
    if (!ended) ::waitpid(pid, &status, 0);
    ended = true;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

std::vector<std::string> child_args(const fs::path& dir, int writer, std::uint32_t first, std::uint32_t count,
                                    const std::vector<std::string>& serials) {
  std::vector<std::string> args = {ORVK20_SAVE_CHILD, dir.string(), std::to_string(writer), std::to_string(first),
                                   std::to_string(count)};
  args.insert(args.end(), serials.begin(), serials.end());
  return args;
}

std::optional<SaveMark> mark_in(const fs::path& file, const std::string& serial) {
  return mark_of(content(file), serial);
}

// Two programs save one radio with different data a hundred times each: every
// save reported is true, the data file is whole and there at every instant.
TEST_F(RadioSaveTest, TwoProgramsSavingOneRadioAtOnce) {
  constexpr std::uint32_t kSaves = 100;
  // Both make the table too, at the same moment.
  std::vector<Child> children;
  for (int writer = 1; writer <= 2; ++writer) {
    children.push_back(Child::start(child_args(dir(), writer, 0, kSaves, {kSerial})));
  }
  const fs::path data = dir() / "D2731234.567";
  bool seen = false;
  int looks = 0;
  // Both children are polled in each round, and the loop ends once neither runs. The file may be
  // replaced between the check that it exists and the reading of its mark; that is harmless
  // because either version must be whole.
  for (;;) {
    const bool first_running = children[0].running();
    if (!children[1].running() && !first_running) break;
    const bool there = fs::exists(data);
    // Before the first save the file may be absent. After it has been seen once, each save has to
    // replace it in a single step, so even a moment without it is an error.
    if (seen) {
      EXPECT_TRUE(there) << "the data file went missing";
    }
    if (there) {
      seen = true;
      ++looks;
      EXPECT_TRUE(mark_in(data, kSerial)) << "a data file that is not one save's";
    }
    if (::testing::Test::HasFailure()) break;
  }
  // Three lists let the writers' own numbers 1 and 2 serve as the index; list 0 stays empty.
  std::vector<std::vector<std::uint32_t>> reported(3);
  for (int writer = 1; writer <= 2; ++writer) {
    Child& child = children[writer - 1];
    for (const std::string& line : child.finish()) {
      EXPECT_EQ(line.rfind("OK ", 0), 0u) << "writer " << writer << ": " << line;
      // A line such as "OK 17" yields 17. Other lines have failed the check above and are not
      // parsed, since stoul would throw on text.
      if (line.rfind("OK ", 0) == 0) reported[writer].push_back(std::stoul(line.substr(3)));
    }
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);
    ASSERT_EQ(reported[writer].size(), kSaves);
  }
  // The last save of all is in D; the one before it, of either program, in B.
  const auto d = mark_in(data, kSerial);
  const auto b = mark_in(dir() / "B2731234.567", kSerial);
  ASSERT_TRUE(d && b);
  EXPECT_EQ(d->number, kSaves - 1);
  const int other = d->writer == 1 ? 2 : 1;
  // Saves run one after another, so B holds the one just before D. If writer 2 finished its save
  // 99 and writer 1 then made its own, D is 99 of 1 and B is 99 of 2. If writer 1 made its last
  // two saves in a row, B is 98 of 1.
  EXPECT_TRUE((*b == SaveMark{kSaves - 1, static_cast<std::uint8_t>(other)}) || (*b == SaveMark{kSaves - 2, d->writer}))
      << b->number << " of " << int{b->writer};
  // Without a single look at the file while the writers ran, the checks in the loop would have
  // proved nothing.
  EXPECT_GT(looks, 0);
  // One record, and nothing else left behind.
  ArchiveDb db;
  ASSERT_TRUE(archive_db_open(db, platform.files(), "ORVK20M.DBF"));
  // Both programs found no table at the start, yet a single record must result: neither table
  // creation nor the adding of the radio may happen twice.
  EXPECT_EQ(db.record_count, 1u);
  EXPECT_EQ(folder(dir()).size(), 3u);
}

// A program saving radios, new and archived, killed at many moments: the
// table always opens, every radio saved before is there, every data file whole.
TEST_F(RadioSaveTest, KilledAtAnyMomentLosesNothingSavedBefore) {
  const std::vector<std::string> serials = {"2731000001", "2731000002", "2731000003", "2731000004", "2731000005"};
  std::map<std::string, std::uint32_t> last_reported;
  // The fixed seed repeats the same delays in every run, although where the child stands when it
  // is killed still depends on the machine.
  std::mt19937 random(20270102);
  int saves = 0;
  for (std::uint32_t round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    // Each round's saves are numbered above the last round's.
    Child child = Child::start(child_args(dir(), 1, round * 1000, 1000, serials));
    ::usleep(std::uniform_int_distribution<int>(0, 30'000)(random));
    ::kill(child.pid, SIGKILL);
    for (const std::string& line : child.finish()) {
      ASSERT_EQ(line.rfind("OK ", 0), 0u) << line;
      const std::uint32_t n = std::stoul(line.substr(3));
      // Save n belongs to serial n modulo 5: number 3002 is the third save of round 3 and goes to
      // 2731000003. Numbers rise throughout, so the last one stored for a serial is its highest.
      last_reported[serials[n % serials.size()]] = n;
      ++saves;
    }

    ArchiveDb db;
    if (!fs::exists(dir() / "ORVK20M.DBF")) continue;  // killed before the first table was made
    const platform::Outcome opened = archive_db_open(db, platform.files(), "ORVK20M.DBF");
    ASSERT_TRUE(opened) << opened.reason();
    const std::uint32_t count = db.record_count;
    ArchivePage page;
    const std::size_t listed = archive_db_read_page(db, 0, page);
    // Five radios at most are in the table and one page takes them all, so the list and the
    // header's count can be compared directly.
    ASSERT_EQ(listed, count);
    for (std::size_t i = 0; i < listed; ++i) {
      const std::string& serial = page[i].serial;
      const auto mark = mark_in(dir() / page[i].file_name, serial);
      ASSERT_TRUE(mark) << serial << ": a listed radio without its whole data file";
      // The number in the file must lead back to the serial of its record, which shows that no
      // radio received another one's data.
      EXPECT_EQ(serials[mark->number % serials.size()], serial);
      const auto reported = last_reported.find(serial);
      if (reported != last_reported.end()) {
        // The file may be newer than the last report, since the kill can fall after the data was
        // replaced and before the line was written. Older would mean that a reported save was
        // lost.
        EXPECT_GE(mark->number, reported->second) << serial;
      }
    }
    for (const auto& [serial, n] : last_reported) {
      std::string name;
      std::uint32_t index = 0;
      // A result of 0 means found. The loop above sees just what the table lists, so a reported
      // radio that had dropped out of it shows up here.
      EXPECT_EQ(archive_db_find_serial(db, serial, name, index), 0) << serial << " saved before is gone";
    }
  }
  // If every child were killed before its first report, the loops would have nothing to compare
  // and the test would pass without testing anything.
  EXPECT_GT(saves, 0) << "no save finished before its kill: the rounds are too short";
  RecordProperty("saves", saves);
}

}  // namespace
}  // namespace orvk20::archive
