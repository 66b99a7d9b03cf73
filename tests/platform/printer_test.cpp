/*
 * Runs the host's printers and the test platform's own through whole jobs, and checks the status
 * bytes, the output and the calls to the critical-error handler. Jobs go in character by character
 * through print, and end_job or abandon_job closes them. Faults come from real objects where
 * possible: a FIFO, /dev/full, a pseudo-terminal, a file-size limit. Both fixtures work in a
 * scratch folder removed after each test, and the PDF tests add a clock that stands still. The
 * time limit on a command is tested on a virtual clock that the give-up check moves.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/host_clock.h"
#include "platform/host_printer.h"
#include "platform/host_printer_command.h"
#include "platform/host_printer_pdf.h"
#include "platform/test_platform.h"
#include "platform/virtual_clock.h"
#include "support/pdf_reader.h"
#include "support/unprivileged.h"

namespace orvk20::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The print layer's view of a status: 0 printing, below 0x20 not ready or a
// printer error, 0x20 and up out of paper.
constexpr std::uint8_t kPrintMask = 0x29;

class HostPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_scratch_directory("orvk20-printer");
    critical_.set_handler([this](const CriticalError& error) {
      asked_.push_back(error.code);
      // Answers retry to the first retries_ questions of a test and fail after that: with retries_
      // 2, the counts 1 and 2 are below 3 and retry, the third fails. With the default 0 the first
      // question already fails.
      return asked_.size() < retries_ + 1 ? CriticalAnswer::retry : CriticalAnswer::fail;
    });
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const char* name) const { return (dir_ / name).string(); }
  static std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Prints the text as one job; the status of the job's end.
  static std::uint8_t job(Printer& printer, std::string_view text) {
    // The status of each print is dropped, so a fault must still show in end_job. The cast keeps
    // bytes such as 0x82 in range where char is signed.
    for (char c : text) printer.print(static_cast<std::uint8_t>(c));
    return printer.end_job();
  }

  fs::path dir_;
  CriticalErrors critical_;
  std::vector<int> asked_;
  std::size_t retries_ = 0;
  HostClock clock_;
};

TEST_F(HostPrinterTest, StatusBitsAreTheBiosOnes) {
  using namespace printer_status;
  EXPECT_EQ(kReady, 0x90);
  EXPECT_EQ(kReady & kPrintMask, 0);
  EXPECT_EQ(kNotReady & kPrintMask, 0x08);
  EXPECT_EQ(kFailed & kPrintMask, 0x08);
  EXPECT_EQ(kBusyTimeOut & kPrintMask, 0x01);
  EXPECT_EQ(kPaperOut & kPrintMask, 0x28);
}

TEST_F(HostPrinterTest, EachJobIsAppendedToTheFile) {
  FilePrinter printer(file("ORVK20.PRN"), critical_);
  EXPECT_EQ(printer.status(), printer_status::kReady);  // a file that is not there yet can be made
  EXPECT_EQ(job(printer, "first\r\n\f"), printer_status::kReady);
  std::string big(100000, 'x');
  EXPECT_EQ(job(printer, big), printer_status::kReady);
  EXPECT_EQ(content(file("ORVK20.PRN")), "first\r\n\f" + big);
  EXPECT_EQ(printer.end_job(), printer_status::kReady);  // no job open
  EXPECT_TRUE(asked_.empty());
}

TEST_F(HostPrinterTest, APrinterThatCannotBeOpenedIsNotReady) {
  // Nobody reads the FIFO, so an open that waits for a reader would hang here instead of failing.
  ASSERT_EQ(mkfifo(file("FIFO").c_str(), 0666), 0);
  fs::create_directory(dir_ / "folder");
  for (std::string target : {file("nodir/ORVK20.PRN"), file("folder"), file("FIFO")}) {
    FilePrinter printer(target, critical_);
    EXPECT_EQ(printer.status() & kPrintMask, printer_status::kIoError) << target;
    EXPECT_EQ(printer.print('x'), printer_status::kNotReady) << target;
    EXPECT_EQ(printer.end_job(), printer_status::kNotReady) << target;
  }
  EXPECT_FALSE(fs::exists(dir_ / "nodir"));
  EXPECT_TRUE(asked_.empty());
}

TEST_F(HostPrinterTest, AFileThatCannotBeWrittenIsNotReady) {
  std::ofstream(file("RO.PRN")) << "old";
  fs::permissions(file("RO.PRN"), fs::perms::owner_read);
  // Root may write a file whatever its mode, so the printer runs as an unprivileged user. Both
  // statuses are returned and checked outside.
  const auto [status, job_status] = test::as_unprivileged_user(dir_, [&] {
    FilePrinter printer(file("RO.PRN"), critical_);
    const std::uint8_t before = printer.status();
    return std::array{before, job(printer, "x")};
  });
  EXPECT_EQ(status, printer_status::kNotReady);
  EXPECT_EQ(job_status, printer_status::kNotReady);
  EXPECT_EQ(content(file("RO.PRN")), "old");
}

TEST_F(HostPrinterTest, ACommandGetsTheWholeJobOnItsInputOnceItEnds) {
  CommandPrinter printer("cat > '" + file("out") + "'", clock_);
  EXPECT_EQ(printer.status(), printer_status::kReady);
  std::string text = "line\r\n\f";
  text += std::string(200000, 'y');  // more than a pipe holds
  for (char c : text) printer.print(static_cast<std::uint8_t>(c));
  EXPECT_FALSE(fs::exists(file("out"))) << "the command starts only with the whole job";
  EXPECT_EQ(printer.end_job(), printer_status::kReady);
  EXPECT_EQ(content(file("out")), text);  // the command has ended when end_job returns
  EXPECT_EQ(printer.failure_text(), "");
}

TEST_F(HostPrinterTest, AJobStoppedByTheTechnicianNeverReachesTheCommand) {
  CommandPrinter printer("cat > '" + file("out") + "'", clock_);
  for (char c : std::string("half a job\f")) printer.print(static_cast<std::uint8_t>(c));
  EXPECT_EQ(printer.abandon_job(), printer_status::kReady);
  EXPECT_FALSE(fs::exists(file("out")));
  EXPECT_EQ(job(printer, "next"), printer_status::kReady);
  EXPECT_EQ(content(file("out")), "next");
}

TEST_F(HostPrinterTest, AFailingCommandIsAnIoErrorAndSaysWhy) {
  struct Case {
    std::string command;
    // What failure_text must give: the first line of the command's error output without the blanks
    // around it. The bytes C3 A9 become 0x82, and the three bytes of the euro sign become a single
    // "?".
    std::string said;
  } cases[] = {
      {"false", ""},
      {"exit 3", ""},
      {"/nonexistent/lp", "sh: 1: /nonexistent/lp: not found"},
      {"echo '  lp: scheduler is not running  ' >&2; echo 'second line' >&2; exit 1", "lp: scheduler is not running"},
      // UTF-8 in the screen's code page; what it lacks is "?".
      {"printf 'lp: d\303\251marr\303\251 \342\202\254\n' >&2; exit 1", "lp: d\x82marr\x82 ?"},
      {"kill -KILL $$", ""},
  };
  for (const Case& k : cases) {
    CommandPrinter printer(k.command, clock_);
    // A nonzero exit, a command not found and death by a signal all give the same status, with an
    // empty text when nothing was written to the error output.
    EXPECT_EQ(job(printer, "zzz"), printer_status::kFailed) << k.command;
    EXPECT_EQ(printer.failure_text(), k.said) << k.command;
  }
  CommandPrinter quiet("echo 'not a failure' >&2", clock_);
  EXPECT_EQ(job(quiet, "x"), printer_status::kReady);
  EXPECT_EQ(quiet.failure_text(), "");
  EXPECT_TRUE(asked_.empty());
}

// The pid a command wrote to a file, once it is there.
pid_t written_pid(const std::string& path) {
  // Up to 500 tries 10 ms apart, about 5 s. The shell creates the file before it writes the
  // number, so an empty file is a reason to try again; 0 tells the caller that no pid came.
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Ended: no such process, or one that only waits to be reaped.
bool gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The process name stands in parentheses and may itself contain one, so the last is sought. For
  // "123 (sleep) Z 1" the three characters from there are ") Z", a zombie.
  const std::size_t end_of_name = line.rfind(')');
  return end_of_name != std::string::npos && line.compare(end_of_name, 3, ") Z") == 0;
}

// A command that never ends and never reads is given the time allowed on
// the program's clock, then ended with whatever it started.
TEST_F(HostPrinterTest, ACommandThatNeverEndsTimesOutAndIsEnded) {
  VirtualClock clock;
  // The shell stays in wait while its background child sleeps, and $! is the child's pid, not the
  // shell's. Ending only the shell would leave the sleeper running and fail the last check.
  CommandPrinter printer("sleep 100000 & echo $! > '" + file("pid") + "'; wait", clock, std::chrono::seconds(30));
  int asked = 0;
  printer.set_give_up_check([&] {
    ++asked;
    // Each check moves the clock by 1 s, so the 30 s are used up after 30 checks without being
    // waited for in real time.
    clock.advance(std::chrono::seconds(1));
    return false;
  });
  EXPECT_EQ(job(printer, std::string(200000, 'x')), printer_status::kBusyTimeOut);
  EXPECT_EQ(asked, 30);
  const pid_t sleeper = written_pid(file("pid"));
  ASSERT_GT(sleeper, 0);
  // The sleeper is the shell's child, not the test's, and may take a moment to vanish after the
  // job has returned, so it is polled for about 1 s.
  for (int i = 0; i < 100 && !gone(sleeper); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(gone(sleeper)) << "the command's process group is ended";
}

TEST_F(HostPrinterTest, GivingUpEndsTheCommandAtOnce) {
  VirtualClock clock;
  // exec puts sleep in the shell's place under the same pid, so $$ names the sleeper itself, which
  // must be gone once the job has returned, with no polling.
  CommandPrinter printer("echo $$ > '" + file("pid") + "'; exec sleep 100000", clock);
  int asked = 0;
  printer.set_give_up_check([&] { return ++asked == 3; });
  EXPECT_EQ(job(printer, "x"), printer_status::kBusyTimeOut);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(clock.monotonic(), Clock::Duration{});
  const pid_t sleeper = written_pid(file("pid"));
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(gone(sleeper));
}

// What the handlers of a terminating signal call: the command running now ends.
TEST_F(HostPrinterTest, TheCommandRunningWhenTheProgramEndsIsEnded) {
  CommandPrinter printer("sleep 100000", clock_);
  int asked = 0;
  printer.set_give_up_check([&] {
    // The check itself keeps answering false, so the job ends because its command died: kFailed,
    // not the kBusyTimeOut that giving up yields.
    if (++asked == 2) end_running_print_command();
    return false;
  });
  EXPECT_EQ(job(printer, "x"), printer_status::kFailed);
  end_running_print_command();  // none running: nothing happens
}

// /dev/full is a character device that is always full: a printer out of
// paper, through the critical-error handler, which may have it retried.
TEST_F(HostPrinterTest, AFullDeviceIsOutOfPaper) {
  FilePrinter printer("/dev/full", critical_);
  EXPECT_EQ(printer.status(), printer_status::kReady);
  retries_ = 2;
  EXPECT_EQ(job(printer, "x"), printer_status::kPaperOut);
  EXPECT_EQ(asked_, (std::vector<int>{28, 28, 28}));
}

// A pseudo-terminal is a character device whose buffer fills when nobody
// reads it: a busy printer, waited for while it takes bytes.
TEST_F(HostPrinterTest, ABusyDeviceIsWaitedForThenTimesOut) {
  // The other end can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal from
  // becoming the controlling one of the test.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  // Held open, so that the reader never meets a line without its other end.
  int held = open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  FilePrinter printer(device, critical_, std::chrono::seconds(30));
  EXPECT_EQ(printer.status(), printer_status::kReady);

  std::size_t received = 0;
  // Drains the device while the job prints. This thread alone uses received until join, so it is
  // compared only after that. Terminal output processing leaves 'x' unchanged, so the counts match
  // byte for byte.
  std::thread reader([&] {
    char chunk[4096];
    while (received < 100000) {
      ssize_t n = read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      received += static_cast<std::size_t>(n);
    }
  });
  EXPECT_EQ(job(printer, std::string(100000, 'x')), printer_status::kReady);
  reader.join();
  EXPECT_EQ(received, 100000u);

  FilePrinter impatient(device, critical_, std::chrono::milliseconds(100));
  std::uint8_t last = printer_status::kReady;
  // The reader has gone, so the buffer fills and print times out. The bound of 4194304 characters
  // ends the loop should the device keep taking them.
  for (int i = 0; i < (1 << 22) && last == printer_status::kReady; ++i) last = impatient.print('y');
  EXPECT_EQ(last & kPrintMask, printer_status::kTimeOut);
  EXPECT_EQ(impatient.end_job(), printer_status::kBusyTimeOut);
  close(held);
  close(master);
}

// A file-size limit fails the write as a full disk does.
TEST_F(HostPrinterTest, AFullDiskIsOutOfPaper) {
  FilePrinter printer(file("ORVK20.PRN"), critical_);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // A write past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error. So it is ignored before the limit is set and restored after the
  // limit is lifted.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::uint8_t last = printer_status::kReady;
  for (int i = 0; i < 20000 && last == printer_status::kReady; ++i) last = printer.print('p');
  // Kept now and checked once the limit is lifted, since the limit holds for the whole process,
  // test output to a file included.
  std::uint8_t end = printer.end_job();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(last, printer_status::kPaperOut);
  EXPECT_EQ(end, printer_status::kPaperOut);
  EXPECT_EQ(end & kPrintMask, 0x28);
  // One question for the whole job: once it has failed, end_job repeats the result without asking
  // again.
  EXPECT_EQ(asked_, std::vector<int>{28});
  EXPECT_EQ(fs::file_size(file("ORVK20.PRN")), 4096u);
  // The next job starts afresh.
  EXPECT_EQ(job(printer, "ok"), printer_status::kReady);
}

using testing::PdfContent;
using testing::read_pdf;

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
  std::sort(found.begin(), found.end());
  return found;
}

class PdfPrinterTest : public HostPrinterTest {
 protected:
  void SetUp() override {
    // The base comes first, so that dir_ exists for TearDown, which runs for a skipped test too.
    HostPrinterTest::SetUp();
    if (!testing::pdf_tools_installed()) GTEST_SKIP() << "poppler-utils is not installed";
    fs::create_directory(dir_ / "pdf");
  }
  // Hides the host clock of the base. It stands still at 09:07:30, which makes names such as
  // ORVK20-20240305-090730.pdf predictable and gives two jobs the same second.
  VirtualClock clock_{{2024, 3, 5, 9, 7, 30, 0}};
};

TEST_F(PdfPrinterTest, EachJobIsAFileOfItsOwnWithAPagePerFormFeed) {
  PdfPrinter printer(file("pdf"), critical_, clock_);
  EXPECT_EQ(printer.status(), printer_status::kReady);
  // Two form feeds make two pages. This job gets the plain name and the next one gets -2, which
  // sorts first because '-' comes before '.'.
  EXPECT_EQ(job(printer, "  first page\r\n\r\n  line 3\r\n\f  second\r\n\f"), printer_status::kReady);
  EXPECT_EQ(job(printer, "  another job\r\n\f"), printer_status::kReady);
  EXPECT_EQ(job(printer, "\f\f"), printer_status::kReady);  // no page: no file
  // Named by the time; never over a file that is there.
  EXPECT_EQ(files_in(dir_ / "pdf"),
            (std::vector<fs::path>{"ORVK20-20240305-090730-2.pdf", "ORVK20-20240305-090730.pdf"}));
  const PdfContent first = read_pdf(file("pdf/ORVK20-20240305-090730.pdf"));
  EXPECT_EQ(first.pages, 2);
  EXPECT_EQ(first.text, "first page\n\nline 3\n\fsecond\n\f");
  EXPECT_EQ(read_pdf(file("pdf/ORVK20-20240305-090730-2.pdf")).pages, 1);
}

TEST_F(PdfPrinterTest, CodePage437IsDrawnAsItsGlyphs) {
  PdfPrinter printer(file("pdf"), critical_, clock_);
  // Box drawing, shading, accents, Greek.
  EXPECT_EQ(job(printer, "\xDA\xC4\xBF \xB1\xB2 \x82\x94 \xE0\xE1\r\n\xC0\xC4\xD9\f"), printer_status::kReady);
  ASSERT_EQ(files_in(dir_ / "pdf").size(), 1u);
  EXPECT_EQ(read_pdf((dir_ / "pdf" / files_in(dir_ / "pdf")[0]).string()).text, "┌─┐ ▒▓ éö αß\n└─┘\n\f");
}

TEST_F(PdfPrinterTest, AFullPageOfEightyColumnsAndSixtyOneLinesIsOneSheet) {
  PdfPrinter printer(file("pdf"), critical_, clock_);
  std::string page;
  std::string expected;
  for (int line = 1; line <= 61; ++line) {
    // One digit, 78 dashes and a bar are 80 columns. The changing digit shows a lost or swapped
    // line, the bar a cut right edge.
    std::string text = std::to_string(line % 10) + std::string(78, '-') + "|";
    page += text + "\r\n";
    expected += text + "\n";
  }
  EXPECT_EQ(job(printer, page + "\f"), printer_status::kReady);
  const PdfContent content = read_pdf((dir_ / "pdf" / files_in(dir_ / "pdf")[0]).string());
  EXPECT_EQ(content.pages, 1);
  EXPECT_EQ(content.text, expected + "\f");
}

TEST_F(PdfPrinterTest, AStoppedJobLeavesNoFile) {
  PdfPrinter printer(file("pdf"), critical_, clock_);
  for (char c : std::string("  half\r\n\f  a job")) printer.print(static_cast<std::uint8_t>(c));
  EXPECT_EQ(files_in(dir_ / "pdf").size(), 1u) << "the job's temporary file";
  EXPECT_EQ(printer.abandon_job(), printer_status::kReady);
  EXPECT_TRUE(files_in(dir_ / "pdf").empty());
}

TEST_F(PdfPrinterTest, AFolderThatCannotBeWrittenIsNotReady) {
  std::ofstream(file("plain")) << "x";
  for (std::string folder : {file("missing"), file("plain")}) {
    PdfPrinter printer(folder, critical_, clock_);
    EXPECT_EQ(printer.status(), printer_status::kNotReady) << folder;
    EXPECT_EQ(job(printer, "x\f"), printer_status::kNotReady) << folder;
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// The file is written when the job ends; a disk that fills up then leaves no
// file, neither whole nor half.
TEST_F(PdfPrinterTest, AFullDiskIsOutOfPaperAndLeavesNothing) {
  PdfPrinter printer(file("pdf"), critical_, clock_);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Must stay below the size of a one-page PDF, or the write would succeed.
  small.rlim_cur = 2048;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::uint8_t end = job(printer, "  a page\r\n\f");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(end, printer_status::kPaperOut);
  EXPECT_EQ(asked_, std::vector<int>{28});
  EXPECT_TRUE(files_in(dir_ / "pdf").empty());
  EXPECT_EQ(job(printer, "  again\r\n\f"), printer_status::kReady);
  EXPECT_EQ(files_in(dir_ / "pdf").size(), 1u);
}

TEST_F(PdfPrinterTest, TheTargetChoosesThePrinter) {
  // The start of the target decides: "pdf:" is followed by a folder, a bar by a command, and a
  // plain path means a file. The cast gives null for a printer of another class.
  EXPECT_NE(dynamic_cast<PdfPrinter*>(make_host_printer("pdf:" + file("pdf"), critical_, clock_).get()), nullptr);
  EXPECT_NE(dynamic_cast<CommandPrinter*>(make_host_printer("|lp -d Q", critical_, clock_).get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinter*>(make_host_printer(file("ORVK20.PRN"), critical_, clock_).get()), nullptr);
}

TEST(TestPrinter, KeepsJobsAndPlaysTheConditionsItIsGiven) {
  TestPlatform platform;
  std::vector<int> asked;
  platform.set_critical_handler([&](const CriticalError& error) {
    asked.push_back(error.code);
    return asked.size() == 1 ? CriticalAnswer::retry : CriticalAnswer::fail;
  });
  TestPrinter& printer = platform.printer();
  EXPECT_EQ(printer.status(), printer_status::kReady);
  for (char c : std::string("ab")) EXPECT_EQ(printer.print(static_cast<std::uint8_t>(c)), printer_status::kReady);
  EXPECT_EQ(printer.end_job(), printer_status::kReady);

  // Two more characters are taken before the paper runs out. '3' raises both questions; '4' fails
  // without a new one, so asked stays at two entries.
  printer.set_condition(TestPrinter::Condition::out_of_paper, 2);
  EXPECT_EQ(printer.print('1'), printer_status::kReady);
  EXPECT_EQ(printer.print('2'), printer_status::kReady);
  EXPECT_EQ(printer.print('3'), printer_status::kPaperOut);  // asked twice: retry, then fail
  EXPECT_EQ(printer.print('4'), printer_status::kPaperOut);
  EXPECT_EQ(printer.end_job(), printer_status::kPaperOut);
  EXPECT_EQ(asked, (std::vector<int>{28, 28}));
  EXPECT_EQ(printer.jobs(), (std::vector<Bytes>{{'a', 'b'}, {'1', '2'}}));

  printer.set_condition(TestPrinter::Condition::not_ready);
  EXPECT_EQ(printer.status(), printer_status::kNotReady);
  printer.set_condition(TestPrinter::Condition::failing);
  EXPECT_EQ(printer.print('x'), printer_status::kFailed);
  EXPECT_EQ(printer.end_job(), printer_status::kFailed);
}

// One handler for the whole platform: the files ask the same one.
TEST(TestPlatformCriticalErrors, FilesAndPrinterShareTheHandler) {
  TestPlatform platform;
  std::vector<int> asked;
  platform.set_critical_handler([&](const CriticalError& error) {
    asked.push_back(error.code);
    return CriticalAnswer::fail;
  });
  std::string floppy = platform.directory() + "/floppy";
  // The test does not create the floppy folder, so the removable drive A: is not ready, and the
  // read asks with code 21 before the printer asks with 28.
  platform.use_drives(
      *DriveMap::parse("C=" + platform.directory() + ";A=" + floppy + ":removable", platform.directory()));
  EXPECT_EQ(platform.files().read("A:\\X.DTA", 10).error, dos_error::kNotReady);
  platform.printer().set_condition(TestPrinter::Condition::out_of_paper);
  EXPECT_EQ(platform.printer().print('x'), printer_status::kPaperOut);
  EXPECT_EQ(asked, (std::vector<int>{21, 28}));
}

}  // namespace
}  // namespace orvk20::platform
