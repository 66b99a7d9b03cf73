/*
 * Checks file access through DOS paths on real host directories, with errors reported as DOS
 * codes. Each test gets a scratch directory that is also the program's start directory; drive C is
 * a folder in it and removable drive A has no folder until a test creates one. The tests prepare
 * files directly on the host, act through HostFiles, then look at the host again, so they see the
 * spelling, permissions and leftovers as well as the returned code. Operations on the empty drive
 * A go through CriticalErrors, whose handler may ask for a retry.
 */
#include "platform/host_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/test_platform.h"
#include "support/unprivileged.h"

namespace orvk20::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The file, or nothing and the DOS error code of why not.
std::unique_ptr<OpenFile> open_file(Files& files, std::string_view dos, OpenMode mode, int& error) {
  // A failed open becomes a null pointer with its reason in error, so a test can assert on the
  // pointer and print the code. The handle has to be moved out because a unique_ptr cannot be
  // copied.
  Result<std::unique_ptr<OpenFile>> opened = files.open(dos, mode);
  error = opened.code();
  return opened ? std::move(*opened) : nullptr;
}

// The length comes from the view, so no terminator is added and an empty text gives an empty
// buffer.
Bytes bytes_of(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Drive C is a scratch directory; drive A is a removable drive whose medium
// (its directory) is not there until a test puts it in.
class HostFilesTest : public ::testing::Test {
 protected:
  // The start directory is the parent of both drive folders and so lies on no drive, which makes C
  // the current drive. The folder for A is named in the map but deliberately not created.
  void SetUp() override {
    root_ = make_scratch_directory("orvk20-files");
    fs::create_directory(root_ / "c");
    files_.emplace(*DriveMap::parse("C=" + c().string() + ";A=" + a().string() + ":removable", root_.string()),
                   critical_);
  }
  // A directory without write permission keeps its entries from being deleted, so Locked is opened
  // up before the tree is removed. Most tests have no such folder; the error code overloads let
  // that pass without throwing.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(c() / "Locked", fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  fs::path c() const { return root_ / "c"; }
  fs::path a() const { return root_ / "a"; }
  // Missing parent folders are made too, so writing a file to drive A also creates its directory,
  // which is how a disk is put in. The stream is a temporary and closes at the end of the
  // statement, so the text is on the host when put returns.
  static void put(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as empty, just like an empty file, so tests use names()
  // where presence itself matters.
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
    // Directory order is unspecified. Sorting by character value puts capitals first, so NEW.DTA
    // comes before k20.dta.
    std::sort(result.begin(), result.end());
    return result;
  }

  // files_ is declared after critical_ and is therefore destroyed first. A handler set on
  // critical_ after SetUp still reaches files_, which the critical error tests rely on.
  fs::path root_;
  CriticalErrors critical_;
  std::optional<HostFiles> files_;
};

TEST_F(HostFilesTest, ResolvesDosPathsInsideTheDrive) {
  put(c() / "Archive" / "orvk20m.dbf", "table");
  // ETC and PW point outside the scratch tree and UP points to the parent of drive C; Inside is
  // relative and stays on the drive. The links are judged by where they lead, not by being links.
  fs::create_directory_symlink("/etc", c() / "ETC");
  fs::create_directory_symlink("Archive", c() / "Inside");
  fs::create_directory_symlink("..", c() / "UP");
  fs::create_symlink("/etc/passwd", c() / "PW");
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
      {"C:\\PW", std::nullopt},
      {"C:\\UP\\X", std::nullopt},
      {"C:\\INSIDE\\ORVK20M.DBF", "Inside/orvk20m.dbf"},  // a link that stays inside
      {"C:\\INSIDE\\..\\..\\X", std::nullopt},
      {"\\ARCHIVE\\X", "Archive/X"},  // rooted: on the current drive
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
  // Existing names keep their host spelling and the rest become upper case: c:\archive\new.dta
  // finds Archive and yields Archive/NEW.DTA. Going above the root is rejected rather than stopped
  // at the root, and nothing has to exist for a path to be resolved, as NEWDIR shows.
  for (const Case& k : cases) {
    std::optional<std::string> host = files_->host_path(k.dos);
    if (!k.host) {
      EXPECT_FALSE(host) << k.dos << " -> " << host.value_or("");
    } else {
      // The drive root is compared on its own because appending an empty path would add a trailing
      // slash.
      EXPECT_EQ(host, k.host->empty() ? c().string() : (c() / *k.host).string()) << k.dos;
    }
  }
}

TEST_F(HostFilesTest, PathsWithoutADriveAreInTheStartDirectory) {
  // The start directory is outside every drive here, as with a drive map.
  EXPECT_EQ(files_->host_path("orvk20.cfg"), (root_ / "ORVK20.CFG").string());
  // HISTORY does not exist here; resolving a path neither needs nor creates the folder.
  EXPECT_EQ(files_->host_path("HISTORY\\X.DTA"), (root_ / "HISTORY" / "X.DTA").string());
  // A leading backslash means the root of the current drive, so this file is on C and not in the
  // start directory.
  EXPECT_EQ(files_->host_path("\\ORVK20.CFG"), (c() / "ORVK20.CFG").string());
  EXPECT_FALSE(files_->host_path("..\\X"));
  ASSERT_EQ(files_->write("ORVK20.CFG", bytes_of("cfg")), dos_error::kNone);
  EXPECT_EQ(content(root_ / "ORVK20.CFG"), "cfg");
}

TEST_F(HostFilesTest, PrefersTheUpperCaseNameWhenBothSpellingsExist) {
  put(c() / "data.dta", "lower");
  put(c() / "DATA.DTA", "upper");
  // The requested spelling matches neither file exactly, so only the preference decides. This
  // needs a host file system that tells upper and lower case apart.
  EXPECT_EQ(files_->read("C:\\Data.Dta", 100).bytes, bytes_of("upper"));
}

TEST_F(HostFilesTest, ReadGivesAtMostMaxBytes) {
  put(c() / "Orvk20.cfg", "0123456789");
  // A longer file is cut to the limit; the caller gets the first 4 of its 10 bytes.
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
  // A missing last name is "file not found". A missing folder, a file used as a folder, a climb
  // above the root and a name that is too long are all "path not found".
  for (const Case& k : cases) {
    ReadResult r = files_->read(k.dos, 10);
    EXPECT_EQ(r.error, k.error) << k.dos;
    EXPECT_TRUE(r.bytes.empty()) << k.dos;
  }
  EXPECT_EQ(files_->write("C:\\NODIR\\X.DTA", bytes_of("x")), dos_error::kPathNotFound);
  EXPECT_EQ(files_->write("C:\\ARCHIVE", bytes_of("x")), dos_error::kAccessDenied);
  EXPECT_EQ(files_->write("Q:\\X.DTA", bytes_of("x")), dos_error::kInvalidDrive);
  // The failed writes may not create NODIR or leave a temporary file behind.
  EXPECT_EQ(names(c()), std::vector<std::string>{"ARCHIVE"});
}

TEST_F(HostFilesTest, WriteReplacesTheWholeFileUnderItsExistingName) {
  put(c() / "Archive" / "k20.dta", "old content that is longer");
  // Owner-only permissions differ from what a new file usually gets, so the check after the write
  // shows that the old mode is carried over.
  fs::permissions(c() / "Archive" / "k20.dta", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(files_->write("C:\\ARCHIVE\\K20.DTA", bytes_of("new")), dos_error::kNone);
  EXPECT_EQ(content(c() / "Archive" / "k20.dta"), "new");
  EXPECT_EQ(fs::status(c() / "Archive" / "k20.dta").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Writing no bytes still creates the file, and a new name is stored in upper case.
  ASSERT_EQ(files_->write("C:\\ARCHIVE\\new.dta", bytes_of("")), dos_error::kNone);
  EXPECT_EQ(names(c() / "Archive"), (std::vector<std::string>{"NEW.DTA", "k20.dta"}));
}

TEST_F(HostFilesTest, ReadOnlyFileIsNotReplaced) {
  put(c() / "ORVK20.CFG", "old");
  fs::permissions(c() / "ORVK20.CFG", fs::perms::owner_read);
  // The folder is writable, and there a rename could replace the file whatever its own mode is.
  // The refusal therefore has to come from looking at the file's permissions.
  EXPECT_EQ(files_->write("C:\\ORVK20.CFG", bytes_of("new")), dos_error::kAccessDenied);
  EXPECT_EQ(content(c() / "ORVK20.CFG"), "old");
}

TEST_F(HostFilesTest, WriteIntoReadOnlyDirectoryLeavesTheOldContent) {
  put(c() / "Locked" / "ORVK20.CFG", "old");
  // The folder can still be listed and entered, but no name in it can be added or replaced.
  fs::permissions(c() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Permission bits do not hold back root, so the write runs as an ordinary user even when the
  // tests are run by root.
  EXPECT_EQ(test::as_unprivileged_user(root_, [&] { return files_->write("C:\\LOCKED\\ORVK20.CFG", bytes_of("new")); }),
            dos_error::kAccessDenied);
  EXPECT_EQ(content(c() / "Locked" / "ORVK20.CFG"), "old");
}

// A file-size limit makes the write fail half-way, as a full disk does.
TEST_F(HostFilesTest, WriteThatRunsOutOfRoomLeavesTheOldContent) {
  put(c() / "ORVK20.DBF", "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered. The hard limit stays, so the old value can be restored without
  // privileges.
  rlimit small = saved;
  small.rlim_cur = 4096;
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write call returns an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int error = files_->write("C:\\ORVK20.DBF", Bytes(100000, 'n'));
  // The limit and the signal apply to the whole process, so both are put back before the checks
  // and whatever those may write.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, dos_error::kDiskFull);
  EXPECT_EQ(content(c() / "ORVK20.DBF"), "old");
  // The partly written data must be gone, not left under another name.
  EXPECT_EQ(names(c()), std::vector<std::string>{"ORVK20.DBF"});
}

TEST_F(HostFilesTest, FreeSpaceIsWhatTheFileSystemReports) {
  FreeSpace space = files_->free_space("C:\\");
  EXPECT_EQ(space.error, dos_error::kNone);
  EXPECT_GT(space.bytes, 0u);
  // A missing folder on a good drive and an unmapped letter are told apart, as they are for files.
  EXPECT_EQ(files_->free_space("C:\\NODIR").error, dos_error::kPathNotFound);
  EXPECT_EQ(files_->free_space("Q:").error, dos_error::kInvalidDrive);
}

// Drive A's medium is missing: every operation meets "not ready".
class CriticalErrorTest : public HostFilesTest {
 protected:
  // Call n of the handler gets answer n. The disk goes in when the answer before the last is
  // reached and is a retry: with retry, retry, fail that is the second call, and the closing fail
  // is there only as a guard. More calls than answers make at() throw.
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
  // Its size also selects the next answer, so it must be cleared before a new list of answers is
  // used.
  std::vector<CriticalError> seen_;
};

TEST_F(CriticalErrorTest, WithoutHandlerTheOperationFails) {
  // With nobody to ask, the error goes straight to the caller as "not ready".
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
  // Two questions were asked, so the second retry found the disk and the closing fail was not
  // used.
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].code, dos_error::kNotReady);
  EXPECT_EQ(seen_[0].locus, 2);  // block device
  EXPECT_GT(seen_[0].error_class, 0);
  EXPECT_GT(seen_[0].action, 0);
}

TEST_F(CriticalErrorTest, FailAndQuitGiveTheCodeToTheCaller) {
  // The caller sees the same code for quit as for fail. The second answer is not a retry, so the
  // disk stays out.
  for (CriticalAnswer last : {CriticalAnswer::fail, CriticalAnswer::quit}) {
    seen_.clear();
    answer({CriticalAnswer::retry, last, CriticalAnswer::fail});  // never inserted in time
    EXPECT_EQ(files_->write("A:\\RADIO.DTA", bytes_of("x")), dos_error::kNotReady);
    EXPECT_EQ(seen_.size(), 2u);
  }
}

TEST_F(HostFilesTest, StatRenameAndRemove) {
  put(c() / "Archive" / "k20.dta", "abc");
  put(c() / "Archive" / "NEW.DTA", "new");
  std::optional<FileInfo> file = files_->stat("C:\\ARCHIVE\\K20.DTA");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size, 3u);
  EXPECT_FALSE(file->is_directory);
  ASSERT_TRUE(files_->stat("c:\\archive"));
  EXPECT_TRUE(files_->stat("c:\\archive")->is_directory);
  EXPECT_TRUE(files_->exists("C:\\Archive\\K20.dta"));
  EXPECT_FALSE(files_->exists("C:\\ARCHIVE\\MISSING.DTA"));
  // An unmapped drive gives an empty result here, since stat has no error code to return.
  EXPECT_FALSE(files_->stat("Q:\\X"));

  // To a new name: the upper-case DOS name; over an existing one: replaced.
  EXPECT_EQ(files_->rename("C:\\ARCHIVE\\K20.DTA", "C:\\ARCHIVE\\bk20.dta"), dos_error::kNone);
  // BK20.DTA exists from the rename before, so this one replaces it; the single name left and the
  // content "new" show which file survived.
  EXPECT_EQ(files_->rename("C:\\ARCHIVE\\NEW.DTA", "C:\\ARCHIVE\\BK20.DTA"), dos_error::kNone);
  EXPECT_EQ(names(c() / "Archive"), std::vector<std::string>{"BK20.DTA"});
  EXPECT_EQ(content(c() / "Archive" / "BK20.DTA"), "new");

  struct Case {
    const char* from;
    const char* to;
    int error;
  } cases[] = {
      {"C:\\ARCHIVE\\GONE.DTA", "C:\\ARCHIVE\\X.DTA", dos_error::kFileNotFound},
      {"C:\\ARCHIVE\\BK20.DTA", "Q:\\X.DTA", dos_error::kInvalidDrive},
      {"C:\\ARCHIVE\\BK20.DTA", "A:\\X.DTA", dos_error::kNotReady},  // no disk in A
      {"C:\\ARCHIVE\\BK20.DTA", "C:\\..\\X.DTA", dos_error::kPathNotFound},
      {"C:\\ARCHIVE\\BK20.DTA", "C:\\NODIR\\X.DTA", dos_error::kPathNotFound},
  };
  // The code follows whichever side is at fault: a missing source first, then four bad targets.
  // The content check below shows that the source survives the failed renames.
  for (const Case& k : cases) EXPECT_EQ(files_->rename(k.from, k.to), k.error) << k.from << " -> " << k.to;
  EXPECT_EQ(content(c() / "Archive" / "BK20.DTA"), "new");

  EXPECT_EQ(files_->remove("C:\\ARCHIVE\\BK20.DTA"), dos_error::kNone);
  EXPECT_EQ(files_->remove("C:\\ARCHIVE\\BK20.DTA"), dos_error::kFileNotFound);
  // Only files can be removed; a folder is refused and stays.
  EXPECT_EQ(files_->remove("C:\\ARCHIVE"), dos_error::kAccessDenied);
  EXPECT_TRUE(fs::is_directory(c() / "Archive"));
}

TEST_F(HostFilesTest, OpenFileReadsAndWritesAnywhere) {
  fs::create_directory(c() / "Archive");
  int error = -1;
  // The name is new, so the file is created as ORVK20M.DBF although the path spells it in lower
  // case.
  std::unique_ptr<OpenFile> table = open_file(*files_, "C:\\ARCHIVE\\orvk20m.dbf", OpenMode::create, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(names(c() / "Archive"), std::vector<std::string>{"ORVK20M.DBF"});
  EXPECT_EQ(table->write_at(0, bytes_of("header")), dos_error::kNone);
  EXPECT_EQ(table->write_at(10, bytes_of("rec")), dos_error::kNone);  // past the end: a gap of zeros
  // Writing at 0 replaces one byte and cuts nothing off: "header" becomes "Header" and the rest
  // stays.
  EXPECT_EQ(table->write_at(0, bytes_of("H")), dos_error::kNone);
  EXPECT_EQ(table->sync(), dos_error::kNone);
  EXPECT_EQ(table->size(), 13u);
  // 6 bytes of header, 4 zeros and 3 bytes of record make 13. The length is passed because a
  // string built from the literal alone would stop at the first zero.
  EXPECT_EQ(content(c() / "Archive" / "ORVK20M.DBF"), std::string("Header\0\0\0\0rec", 13));

  Bytes out(10, 0xEE);
  std::size_t got = 99;
  // Only bytes 11 and 12 are left, so got is 2 and the read still succeeds. Starting got at 99
  // shows that it is set even when nothing is read.
  EXPECT_EQ(table->read_at(11, out, got), dos_error::kNone);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), bytes_of("ec"));
  EXPECT_EQ(table->read_at(100, out, got), dos_error::kNone);
  EXPECT_EQ(got, 0u);
  // Dropping the handle closes the file before it is opened again for reading.
  table.reset();

  std::unique_ptr<OpenFile> reader = open_file(*files_, "c:\\archive\\ORVK20M.DBF", OpenMode::read, error);
  ASSERT_TRUE(reader);
  // A handle opened for reading must refuse to write; the particular code is left open.
  EXPECT_NE(reader->write_at(0, bytes_of("x")), dos_error::kNone);
  // Exclusive creation never touches a file that is there, in any spelling.
  EXPECT_FALSE(open_file(*files_, "C:\\ARCHIVE\\orvk20M.dbf", OpenMode::create_new, error));
  EXPECT_EQ(error, dos_error::kFileExists);
  EXPECT_EQ(content(c() / "Archive" / "ORVK20M.DBF"), std::string("Header\0\0\0\0rec", 13));
  std::unique_ptr<OpenFile> fresh = open_file(*files_, "C:\\ARCHIVE\\NEW.DBF", OpenMode::create_new, error);
  ASSERT_TRUE(fresh) << error;
  EXPECT_EQ(fresh->write_at(0, bytes_of("new")), dos_error::kNone);
  EXPECT_EQ(content(c() / "Archive" / "NEW.DBF"), "new");
  std::unique_ptr<OpenFile> again = open_file(*files_, "C:\\ARCHIVE\\ORVK20M.DBF", OpenMode::create, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 0u);  // create empties an existing file

  struct Case {
    const char* dos;
    OpenMode mode;
    int error;
  } cases[] = {
      {"C:\\ARCHIVE\\MISSING.DBF", OpenMode::read, dos_error::kFileNotFound},
      {"C:\\ARCHIVE\\MISSING.DBF", OpenMode::read_write, dos_error::kFileNotFound},
      {"C:\\NODIR\\X.DBF", OpenMode::create, dos_error::kPathNotFound},
      {"C:\\ARCHIVE", OpenMode::read, dos_error::kAccessDenied},
      {"A:\\X.DBF", OpenMode::create, dos_error::kNotReady},
      {"C:\\..\\X.DBF", OpenMode::create, dos_error::kPathNotFound},
      {"C:\\NODIR\\X.DBF", OpenMode::create_new, dos_error::kPathNotFound},
      {"A:\\X.DBF", OpenMode::create_new, dos_error::kNotReady},
  };
  for (const Case& k : cases) {
    // Reset for each case so that a code left by the one before cannot pass for this one.
    error = -1;
    EXPECT_FALSE(open_file(*files_, k.dos, k.mode, error)) << k.dos;
    EXPECT_EQ(error, k.error) << k.dos;
  }
}

// A FIFO or device in a file's place must never block the program.
TEST_F(HostFilesTest, OnlyRegularFilesAreOpened) {
  // Opening a FIFO for reading normally waits for a writer. There is none, so an open that waited
  // would hang the test here.
  ASSERT_EQ(mkfifo((c() / "ORVK20.CFG").c_str(), 0666), 0);
  fs::create_directory(c() / "DIR.DBF");
  for (const char* dos : {"C:\\ORVK20.CFG", "C:\\DIR.DBF"}) {
    EXPECT_EQ(files_->read(dos, 100).error, dos_error::kAccessDenied) << dos;
    for (OpenMode mode : {OpenMode::read, OpenMode::read_write, OpenMode::create}) {
      int error = -1;
      EXPECT_FALSE(open_file(*files_, dos, mode, error)) << dos;
      EXPECT_EQ(error, dos_error::kAccessDenied) << dos;
    }
    EXPECT_EQ(files_->write(dos, bytes_of("x")), dos_error::kAccessDenied) << dos;
  }
  // The refused write must not have put a regular file in the FIFO's place.
  EXPECT_EQ(fs::status(c() / "ORVK20.CFG").type(), fs::file_type::fifo);
}

// Locks are the open file's own, so two opens in one process exclude each
// other as two programs on a shared folder do.
TEST_F(HostFilesTest, LockIsExclusiveBetweenOpensAndProcesses) {
  put(c() / "ORVK20M.DBF", "table");
  int error = 0;
  std::unique_ptr<OpenFile> first = open_file(*files_, "C:\\ORVK20M.DBF", OpenMode::read_write, error);
  std::unique_ptr<OpenFile> second = open_file(*files_, "C:\\ORVK20M.DBF", OpenMode::read_write, error);
  ASSERT_TRUE(first && second);
  // A wait of 0 tries once. The 30 ms below also run out, because the holder is in the same thread
  // and cannot let go meanwhile.
  EXPECT_EQ(first->lock(std::chrono::milliseconds(0)), dos_error::kNone);
  EXPECT_EQ(second->lock(std::chrono::milliseconds(30)), dos_error::kLockViolation);
  first->unlock();
  EXPECT_EQ(second->lock(std::chrono::milliseconds(0)), dos_error::kNone);
  // Both handles are unlocked before the fork, so the child can take the lock at its first try.
  second->unlock();

  // Another process holds the lock until told to let go: refused, then had
  // by waiting while it lets go.
  int ready[2];
  // Through ready the child reports that it has tried the lock; through go the parent tells it to
  // finish. Without this exchange the order of the two processes would be left to chance.
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CriticalErrors none;
    // The handles inherited through fork share the parent's open files and their locks. The child
    // needs an open of its own to be a rival.
    HostFiles own(files_->drives(), none);
    int e = 0;
    std::unique_ptr<OpenFile> held = open_file(own, "C:\\ORVK20M.DBF", OpenMode::read_write, e);
    // L means locked and x means failed, so a child that could not get the lock is noticed by the
    // parent instead of leaving it waiting.
    char mark = held && held->lock(std::chrono::milliseconds(0)) == dos_error::kNone ? 'L' : 'x';
    [[maybe_unused]] ssize_t n = write(ready[1], &mark, 1);
    n = read(go[0], &mark, 1);
    // The lock is held a little longer after the signal, so the parent is likely to find it taken
    // and to get it by waiting.
    usleep(50'000);
    // Ending the process releases the lock. _exit skips the destructors and exit handlers, which
    // belong to the parent's test run.
    _exit(0);
  }
  char mark = 0;
  ASSERT_EQ(read(ready[0], &mark, 1), 1);
  EXPECT_EQ(mark, 'L');
  EXPECT_EQ(first->lock(std::chrono::milliseconds(20)), dos_error::kLockViolation);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  // The 30 seconds are only an upper bound; the lock should be had soon after the child ends.
  EXPECT_EQ(first->lock(std::chrono::seconds(30)), dos_error::kNone);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

TEST_F(HostFilesTest, DriveInformation) {
  DriveInfo c_drive = files_->drive_info('c');
  EXPECT_EQ(c_drive.error, dos_error::kNone);
  EXPECT_FALSE(c_drive.removable);
  EXPECT_TRUE(c_drive.disk_present);
  // Other programs may use the disk between the two measurements, so a difference of up to 1 MiB
  // is accepted.
  EXPECT_NEAR(static_cast<double>(c_drive.free_bytes), static_cast<double>(fs::space(c()).available), 1 << 20);

  DriveInfo a_drive = files_->drive_info('A');  // no disk, no handler
  EXPECT_EQ(a_drive.error, dos_error::kNotReady);
  EXPECT_TRUE(a_drive.removable);
  EXPECT_FALSE(a_drive.disk_present);
  // Creating the folder puts the disk in. The next call must see it, so the state is looked up
  // again and not remembered.
  fs::create_directory(a());
  a_drive = files_->drive_info('A');
  EXPECT_EQ(a_drive.error, dos_error::kNone);
  EXPECT_TRUE(a_drive.disk_present);

  EXPECT_EQ(files_->drive_info('Q').error, dos_error::kInvalidDrive);
  EXPECT_EQ(files_->current_drive(), 'C');
}

TEST_F(HostFilesTest, DataFilesComeFromTheStartDirectoryThenTheDataFolders) {
  CriticalErrors none;
  // The folders are searched in this order after the start directory. The first one does not exist
  // and must simply be passed over.
  HostFiles files(files_->drives(), none,
                  {(root_ / "none").string(), (root_ / "d1").string(), (root_ / "d2").string()});
  // Accepts whatever is found, so only the order of the folders decides. Each copy added below has
  // a higher rank than the one before and must win at once.
  const auto any = [](std::span<const std::uint8_t>) { return true; };
  EXPECT_EQ(files.read_data_file("ORVK20.HLP", 100, any).error, dos_error::kFileNotFound);
  put(root_ / "d2" / "ORVK20.HLP", "second");
  EXPECT_EQ(files.read_data_file("ORVK20.HLP", 100, any).bytes, bytes_of("second"));
  put(root_ / "d1" / "ORVK20.HLP", "first");
  EXPECT_EQ(files.read_data_file("ORVK20.HLP", 100, any).bytes, bytes_of("first"));
  put(root_ / "Orvk20.hlp", "start");
  // The start directory comes before the data folders, the name is matched in either case and the
  // limit of 3 cuts "start" to "sta".
  EXPECT_EQ(files.read_data_file("orvk20.hlp", 3, any).bytes, bytes_of("sta"));
  put(root_ / "d1" / "OTHER.HLP", "x");
  // The file exists at both places named, but a data file is asked for by name alone; a path to it
  // counts as not found.
  EXPECT_EQ(files.read_data_file("..\\d1\\OTHER.HLP", 100, any).error, dos_error::kFileNotFound);
  EXPECT_EQ(files.read_data_file("d1/OTHER.HLP", 100, any).error, dos_error::kFileNotFound);
}

TEST_F(HostFilesTest, ADamagedDataFileGivesWayToTheNextCopy) {
  CriticalErrors none;
  HostFiles files(files_->drives(), none, {(root_ / "d1").string(), (root_ / "d2").string()});
  // Stands in for a real integrity check: a copy is whole when it has exactly 5 bytes. "cut" has 3
  // and "damaged" has 7, while "whole" and "local" pass.
  const auto whole = [](std::span<const std::uint8_t> bytes) { return bytes.size() == 5; };
  put(root_ / "ORVK20.HLP", "cut");
  put(root_ / "d1" / "ORVK20.HLP", "damaged");
  // No whole copy: the first one found, as it is.
  ReadResult read = files.read_data_file("ORVK20.HLP", 100, whole);
  EXPECT_EQ(read.error, dos_error::kNone);
  EXPECT_EQ(read.bytes, bytes_of("cut"));
  put(root_ / "d2" / "ORVK20.HLP", "whole");
  // Two damaged copies of higher rank are passed over. Once the start directory has a whole copy
  // it wins again.
  EXPECT_EQ(files.read_data_file("ORVK20.HLP", 100, whole).bytes, bytes_of("whole"));
  put(root_ / "ORVK20.HLP", "local");
  EXPECT_EQ(files.read_data_file("ORVK20.HLP", 100, whole).bytes, bytes_of("local"));
}

// HISTORY may be a link that leads within the start directory, never one that leads out of it.
TEST_F(HostFilesTest, KeptCopiesStayInTheStartDirectory) {
  // This directory is separate from the fixture's scratch tree, so TearDown does not remove it and
  // the test has to do so itself.
  const fs::path outside = make_scratch_directory("orvk20-outside");
  fs::create_directories(c() / "kept");
  fs::create_directory_symlink(outside, c() / "out");
  struct Case {
    const char* what;
    std::optional<fs::path> link_to;  // none: HISTORY is made as a folder
    const char* why;
    fs::path kept_in;
  };
  // Relative links count from the start directory, where HISTORY is, so c/kept leads to drive C's
  // folder. Chains are followed to the end: c/out lies inside but leads out, and is refused.
  const Case cases[] = {
      {"no HISTORY yet", std::nullopt, "", root_ / "HISTORY"},
      {"a link within", c() / "kept", "", c() / "kept"},
      {"a relative link within", fs::path("c") / "kept", "", c() / "kept"},
      {"a link out", outside, "HISTORY links out of the start folder", {}},
      {"a link to a link out", c() / "out", "HISTORY links out of the start folder", {}},
      {"a relative link to a link out", fs::path("c") / "out", "HISTORY links out of the start folder", {}},
  };
  const Bytes image = bytes_of("image");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Removing a link leaves its target alone, so the copy in kept must be deleted separately.
    // Otherwise the file from one case could satisfy the next.
    fs::remove_all(root_ / "HISTORY");
    fs::remove_all(c() / "kept" / "X.DTA");
    if (k.link_to) fs::create_directory_symlink(*k.link_to, root_ / "HISTORY");
    // An empty reason means the copy was made.
    EXPECT_EQ(files_->keep_copy("HISTORY", "X.DTA", image).reason(), k.why);
    if (!k.kept_in.empty()) {
      EXPECT_EQ(content(k.kept_in / "X.DTA"), "image");
    }
    // Checked in each case, so a refusal that came only after writing through the link would be
    // noticed.
    EXPECT_TRUE(fs::is_empty(outside));
  }
  fs::remove_all(outside);
}

TEST_F(CriticalErrorTest, ADriveWithoutItsDiskAsksForItEverywhere) {
  // No handler is set yet, so these operations fail at the first try.
  EXPECT_FALSE(files_->stat("A:\\RADIO.DTA"));
  int error = 0;
  EXPECT_FALSE(open_file(*files_, "A:\\RADIO.DTA", OpenMode::read, error));
  EXPECT_EQ(error, dos_error::kNotReady);
  EXPECT_EQ(files_->remove("A:\\RADIO.DTA"), dos_error::kNotReady);

  answer({CriticalAnswer::retry, CriticalAnswer::fail});  // the disk is in at the retry
  DriveInfo drive = files_->drive_info('A');
  EXPECT_EQ(drive.error, dos_error::kNone);
  EXPECT_TRUE(drive.disk_present);
  // One question was enough: the retry found the folder that the handler had made.
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].code, dos_error::kNotReady);
}

}  // namespace
}  // namespace orvk20::platform
