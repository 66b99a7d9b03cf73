#include "platform/host_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvk20::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Drive C is a scratch directory; drive A is a removable drive whose medium
// (its directory) is not there until a test puts it in.
class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orvk20-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "c");
    files_.emplace(*DriveMap::parse("C=" + c().string() + ";A=" + a().string() + ":removable", root_.string()),
                   critical_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(c() / "Locked", fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  fs::path c() const { return root_ / "c"; }
  fs::path a() const { return root_ / "a"; }
  static void put(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in a directory, to see that no temporary file was left behind.
  static std::vector<std::string> names(const fs::path& directory) {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(directory)) {
      result.push_back(entry.path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
  }

  fs::path root_;
  CriticalErrors critical_;
  std::optional<HostFiles> files_;
};

TEST_F(HostFilesTest, ResolvesDosPathsInsideTheDrive) {
  put(c() / "Archive" / "orvk20m.dbf", "table");
  fs::create_directory_symlink("/etc", c() / "ETC");
  struct Case {
    const char* dos;
    std::optional<std::string> host;  // relative to drive C; nothing: rejected
  } cases[] = {
      {"C:\\ORVK20.CFG", "ORVK20.CFG"},
      {"C:\\ARCHIVE\\ORVK20M.DBF", "Archive/orvk20m.dbf"},
      {"c:\\archive\\new.dta", "Archive/NEW.DTA"},
      {"C:\\NEWDIR\\X.DTA", "NEWDIR/X.DTA"},
      {"C:ORVK20.CFG", "ORVK20.CFG"},  // drive-relative: the root is every drive's directory
      {"C:\\ARCHIVE\\..\\X", "X"},
      {"C:\\.\\X", "X"},
      {"C:\\", ""},
      {"C:", ""},
      {"C:\\ARCHIVE\\", "Archive"},
      {"C:\\NAME.", "NAME"},
      {"C:\\..\\..\\etc\\passwd", std::nullopt},
      {"..\\x", std::nullopt},
      {"C:\\ARCHIVE\\..\\..\\X", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"C:\\ETC\\PASSWD", std::nullopt},  // a symbolic link out of the drive
      {"C:\\ARCHIVE\\\\X", std::nullopt},
      {"\\\\SERVER\\SHARE", std::nullopt},
      {"C:\\LONGFILENAME.TXT", std::nullopt},
      {"C:\\A.TEXT", std::nullopt},
      {"C:\\A.B.C", std::nullopt},
      {"C:\\*.DBF", std::nullopt},
      {"C:\\A B", std::nullopt},
      {"C:\\\xC7"
       "A",
       std::nullopt},
      {"Q:\\X", std::nullopt},
  };
  for (const Case& k : cases) {
    std::optional<std::string> host = files_->host_path(k.dos);
    if (!k.host) {
      EXPECT_FALSE(host) << k.dos << " -> " << host.value_or("");
    } else {
      EXPECT_EQ(host, k.host->empty() ? c().string() : (c() / *k.host).string()) << k.dos;
    }
  }
}

TEST_F(HostFilesTest, PathsWithoutADriveAreInTheStartDirectory) {
  // The start directory is outside every drive here, as with a drive map.
  EXPECT_EQ(files_->host_path("orvk20.cfg"), (root_ / "ORVK20.CFG").string());
  EXPECT_EQ(files_->host_path("HISTORY\\X.DTA"), (root_ / "HISTORY" / "X.DTA").string());
  EXPECT_EQ(files_->host_path("\\ORVK20.CFG"), (c() / "ORVK20.CFG").string());
  EXPECT_FALSE(files_->host_path("..\\X"));
  ASSERT_EQ(files_->write("ORVK20.CFG", bytes_of("cfg")), dos_error::kNone);
  EXPECT_EQ(content(root_ / "ORVK20.CFG"), "cfg");
}

TEST_F(HostFilesTest, PrefersTheUpperCaseNameWhenBothSpellingsExist) {
  put(c() / "data.dta", "lower");
  put(c() / "DATA.DTA", "upper");
  EXPECT_EQ(files_->read("C:\\Data.Dta", 100).bytes, bytes_of("upper"));
}

TEST_F(HostFilesTest, ReadGivesAtMostMaxBytes) {
  put(c() / "Orvk20.cfg", "0123456789");
  EXPECT_EQ(files_->read("C:\\ORVK20.CFG", 4).bytes, bytes_of("0123"));
  ReadResult whole = files_->read("C:\\orvk20.CFG", 100);
  EXPECT_EQ(whole.error, dos_error::kNone);
  EXPECT_EQ(whole.bytes, bytes_of("0123456789"));
}

TEST_F(HostFilesTest, FailuresHaveTheirDosCodes) {
  put(c() / "ARCHIVE" / "X.DTA", "x");
  struct Case {
    const char* dos;
    int error;
  } cases[] = {
      {"C:\\MISSING.DTA", dos_error::kFileNotFound},
      {"C:\\NODIR\\X.DTA", dos_error::kPathNotFound},
      {"C:\\ARCHIVE\\X.DTA\\Y", dos_error::kPathNotFound},
      {"C:\\ARCHIVE", dos_error::kAccessDenied},  // a directory is no file
      {"C:\\..\\X.DTA", dos_error::kPathNotFound},
      {"C:\\TOOLONGNAME", dos_error::kPathNotFound},
      {"Q:\\X.DTA", dos_error::kInvalidDrive},
  };
  for (const Case& k : cases) {
    ReadResult r = files_->read(k.dos, 10);
    EXPECT_EQ(r.error, k.error) << k.dos;
    EXPECT_TRUE(r.bytes.empty()) << k.dos;
  }
  EXPECT_EQ(files_->write("C:\\NODIR\\X.DTA", bytes_of("x")), dos_error::kPathNotFound);
  EXPECT_EQ(files_->write("C:\\ARCHIVE", bytes_of("x")), dos_error::kAccessDenied);
  EXPECT_EQ(files_->write("Q:\\X.DTA", bytes_of("x")), dos_error::kInvalidDrive);
  EXPECT_EQ(names(c()), std::vector<std::string>{"ARCHIVE"});
}

TEST_F(HostFilesTest, WriteReplacesTheWholeFileUnderItsExistingName) {
  put(c() / "Archive" / "k20.dta", "old content that is longer");
  fs::permissions(c() / "Archive" / "k20.dta", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(files_->write("C:\\ARCHIVE\\K20.DTA", bytes_of("new")), dos_error::kNone);
  EXPECT_EQ(content(c() / "Archive" / "k20.dta"), "new");
  EXPECT_EQ(fs::status(c() / "Archive" / "k20.dta").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(files_->write("C:\\ARCHIVE\\new.dta", bytes_of("")), dos_error::kNone);
  EXPECT_EQ(names(c() / "Archive"), (std::vector<std::string>{"NEW.DTA", "k20.dta"}));
}

TEST_F(HostFilesTest, ReadOnlyFileIsNotReplaced) {
  put(c() / "ORVK20.CFG", "old");
  fs::permissions(c() / "ORVK20.CFG", fs::perms::owner_read);
  EXPECT_EQ(files_->write("C:\\ORVK20.CFG", bytes_of("new")), dos_error::kAccessDenied);
  EXPECT_EQ(content(c() / "ORVK20.CFG"), "old");
}

TEST_F(HostFilesTest, WriteIntoReadOnlyDirectoryLeavesTheOldContent) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  put(c() / "Locked" / "ORVK20.CFG", "old");
  fs::permissions(c() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(files_->write("LOCKED\\ORVK20.CFG", bytes_of("new")), dos_error::kAccessDenied);
  EXPECT_EQ(content(c() / "Locked" / "ORVK20.CFG"), "old");
}

// A file-size limit makes the write fail half-way, as a full disk does.
TEST_F(HostFilesTest, WriteThatRunsOutOfRoomLeavesTheOldContent) {
  put(c() / "ORVK20.DBF", "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int error = files_->write("ORVK20.DBF", Bytes(100000, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, dos_error::kDiskFull);
  EXPECT_EQ(content(c() / "ORVK20.DBF"), "old");
  EXPECT_EQ(names(c()), std::vector<std::string>{"ORVK20.DBF"});
}

TEST_F(HostFilesTest, FreeSpaceIsWhatTheFileSystemReports) {
  FreeSpace space = files_->free_space("C:\\");
  EXPECT_EQ(space.error, dos_error::kNone);
  EXPECT_GT(space.bytes, 0u);
  EXPECT_EQ(files_->free_space("C:\\NODIR").error, dos_error::kPathNotFound);
  EXPECT_EQ(files_->free_space("Q:").error, dos_error::kInvalidDrive);
}

// Drive A's medium is missing: every operation meets "not ready".
class CriticalErrorTest : public HostFilesTest {
 protected:
  void answer(std::vector<CriticalAnswer> answers) {
    answers_ = std::move(answers);
    critical_.set_handler([this](const CriticalError& error) {
      seen_.push_back(error);
      CriticalAnswer next = answers_.at(seen_.size() - 1);
      if (next == CriticalAnswer::retry && seen_.size() == answers_.size() - 1) {
        put(a() / "RADIO.DTA", "on the disk");  // the technician inserts the disk
      }
      return next;
    });
  }
  std::vector<CriticalAnswer> answers_;
  std::vector<CriticalError> seen_;
};

TEST_F(CriticalErrorTest, WithoutHandlerTheOperationFails) {
  EXPECT_EQ(files_->read("A:\\RADIO.DTA", 100).error, dos_error::kNotReady);
  EXPECT_EQ(files_->write("A:\\RADIO.DTA", bytes_of("x")), dos_error::kNotReady);
  EXPECT_EQ(files_->free_space("A:\\").error, dos_error::kNotReady);
}

TEST_F(CriticalErrorTest, RetryRepeatsTheOperation) {
  // Retry twice; the disk is in before the second retry.
  answer({CriticalAnswer::retry, CriticalAnswer::retry, CriticalAnswer::fail});
  ReadResult r = files_->read("a:radio.dta", 100);
  EXPECT_EQ(r.error, dos_error::kNone);
  EXPECT_EQ(r.bytes, bytes_of("on the disk"));
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].code, dos_error::kNotReady);
  EXPECT_EQ(seen_[0].locus, 2);  // block device
  EXPECT_GT(seen_[0].error_class, 0);
  EXPECT_GT(seen_[0].action, 0);
}

TEST_F(CriticalErrorTest, FailAndQuitGiveTheCodeToTheCaller) {
  for (CriticalAnswer last : {CriticalAnswer::fail, CriticalAnswer::quit}) {
    seen_.clear();
    answer({CriticalAnswer::retry, last, CriticalAnswer::fail});  // never inserted in time
    EXPECT_EQ(files_->write("A:\\RADIO.DTA", bytes_of("x")), dos_error::kNotReady);
    EXPECT_EQ(seen_.size(), 2u);
  }
}

}  // namespace
}  // namespace orvk20::platform
