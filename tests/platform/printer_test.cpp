/*
 * Bytes are printed one at a time and a job is closed with end_job, whose status tells how the
 * whole job went. The host printer is tried against real targets: plain files, commands on a pipe,
 * a full device, a pseudo-terminal and a file cut short by a size limit. Conditions such as a lack
 * of paper go through a shared critical-error handler, which answers retry or fail, and the tests
 * record each code it was asked about. The test printer plays the same conditions on demand.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/host_printer.h"
#include "platform/test_platform.h"

namespace orvk20::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The print layer's view of a status: 0 printing, below 0x20 not ready or a
// printer error, 0x20 and up out of paper.
constexpr std::uint8_t kPrintMask = 0x29;

// Gives each test a scratch directory of its own and a handler that logs every question. Printers
// are built inside the tests with critical_, so they are gone before the fixture and its handler
// are.
class HostPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_scratch_directory("orvk20-printer");
    // The code is logged before the count is compared. With retries_ at 2 the sizes 1 and 2 answer
    // retry and size 3 answers fail, so three codes are logged; with the default 0 the first
    // question already fails.
    critical_.set_handler([this](const CriticalError& error) {
      asked_.push_back(error.code);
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
    // The statuses of the single bytes are dropped here, so a failure in mid-job has to show in
    // the status of end_job.
    for (char c : text) printer.print(static_cast<std::uint8_t>(c));
    return printer.end_job();
  }

  fs::path dir_;
  CriticalErrors critical_;
  std::vector<int> asked_;
  // Set this before printing; the handler reads it at each question, and asked_ is not cleared
  // between jobs of one test.
  std::size_t retries_ = 0;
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
  HostPrinter printer(file("ORVK20.PRN"), critical_);
  EXPECT_EQ(printer.status(), printer_status::kReady);  // a file that is not there yet can be made
  EXPECT_EQ(job(printer, "first\r\n\f"), printer_status::kReady);
  std::string big(100000, 'x');
  EXPECT_EQ(job(printer, big), printer_status::kReady);
  EXPECT_EQ(content(file("ORVK20.PRN")), "first\r\n\f" + big);
  // Ending again with nothing printed must neither report an error nor add to the file.
  EXPECT_EQ(printer.end_job(), printer_status::kReady);  // no job open
  EXPECT_TRUE(asked_.empty());
}

TEST_F(HostPrinterTest, APrinterThatCannotBeOpenedIsNotReady) {
  ASSERT_EQ(mkfifo(file("FIFO").c_str(), 0666), 0);
  fs::create_directory(dir_ / "folder");
  // The three targets fail in different ways: a missing parent folder, a directory, and a FIFO
  // without a reader. An ordinary blocking open of that FIFO for writing would hang the test.
  for (std::string target : {file("nodir/ORVK20.PRN"), file("folder"), file("FIFO")}) {
    HostPrinter printer(target, critical_);
    EXPECT_EQ(printer.status() & kPrintMask, printer_status::kIoError) << target;
    EXPECT_EQ(printer.print('x'), printer_status::kNotReady) << target;
    EXPECT_EQ(printer.end_job(), printer_status::kNotReady) << target;
  }
  // Neither the status query nor the printing may create the missing parent folder.
  EXPECT_FALSE(fs::exists(dir_ / "nodir"));
  EXPECT_TRUE(asked_.empty());
}

TEST_F(HostPrinterTest, AFileThatCannotBeWrittenIsNotReady) {
  // Root passes the permission check whatever the mode bits say, so the file would be writable and
  // the test would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  std::ofstream(file("RO.PRN")) << "old";
  fs::permissions(file("RO.PRN"), fs::perms::owner_read);
  HostPrinter printer(file("RO.PRN"), critical_);
  EXPECT_EQ(printer.status(), printer_status::kNotReady);
  EXPECT_EQ(job(printer, "x"), printer_status::kNotReady);
  EXPECT_EQ(content(file("RO.PRN")), "old");
}

TEST_F(HostPrinterTest, ACommandGetsTheJobOnItsInput) {
  HostPrinter printer("|cat > '" + file("out") + "'", critical_);
  EXPECT_EQ(printer.status(), printer_status::kReady);
  std::string text = "line\r\n\f";
  text += std::string(20000, 'y');
  EXPECT_EQ(job(printer, text), printer_status::kReady);
  // An exact match also shows that the earlier status query put nothing into the command's output.
  EXPECT_EQ(content(file("out")), text);  // the command has ended when end_job returns
}

TEST_F(HostPrinterTest, AFailingCommandIsAnIoError) {
  struct Case {
    std::string command;
    std::size_t bytes;
  } cases[] = {
      {"|false", 10},
      {"|exit 3", 10},
      {"|/nonexistent/lp", 10},
      {"|true", 1 << 20},  // gone before the job is sent: no SIGPIPE may end the program
  };
  for (const Case& k : cases) {
    HostPrinter printer(k.command, critical_);
    std::uint8_t last = printer_status::kReady;
    for (std::size_t i = 0; i < k.bytes; ++i) last = printer.print('z');
    std::uint8_t end = printer.end_job();
    // Whether the failure is already seen while printing depends on buffering and on when the
    // command exits, so both results are allowed here. Only the end of the job must report it in
    // every case.
    EXPECT_TRUE(last == printer_status::kReady || last == printer_status::kFailed) << k.command;
    EXPECT_EQ(end, printer_status::kFailed) << k.command;
    EXPECT_EQ(end & kPrintMask, printer_status::kIoError) << k.command;
  }
  EXPECT_TRUE(asked_.empty());
}

// /dev/full is a character device that is always full: a printer out of
// paper, through the critical-error handler, which may have it retried.
TEST_F(HostPrinterTest, AFullDeviceIsOutOfPaper) {
  HostPrinter printer("/dev/full", critical_);
  EXPECT_EQ(printer.status(), printer_status::kReady);
  retries_ = 2;
  EXPECT_EQ(job(printer, "x"), printer_status::kPaperOut);
  // One question for the first failure and one for each of the two retries.
  EXPECT_EQ(asked_, (std::vector<int>{28, 28, 28}));
}

// A pseudo-terminal is a character device whose buffer fills when nobody
// reads it: a busy printer, waited for while it takes bytes.
TEST_F(HostPrinterTest, ABusyDeviceIsWaitedForThenTimesOut) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // Copied into a string at once, because ptsname returns a pointer to storage that a later call
  // may overwrite.
  const std::string device = ptsname(master);
  // Held open, so that the reader never meets a line without its other end.
  int held = open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  HostPrinter printer(device, critical_, std::chrono::seconds(30));
  EXPECT_EQ(printer.status(), printer_status::kReady);

  // Written by the reader thread alone and read here only after join, so it needs no lock or
  // atomic.
  std::size_t received = 0;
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

  // From here on nobody reads the master, so the device fills up and the short limit of 100 ms
  // decides the outcome.
  HostPrinter impatient(device, critical_, std::chrono::milliseconds(100));
  std::uint8_t last = printer_status::kReady;
  // The bound of 4,194,304 bytes makes the test fail instead of running on forever if no time-out
  // is ever reported.
  for (int i = 0; i < (1 << 22) && last == printer_status::kReady; ++i) last = impatient.print('y');
  EXPECT_EQ(last & kPrintMask, printer_status::kTimeOut);
  EXPECT_EQ(impatient.end_job(), printer_status::kBusyTimeOut);
  close(held);
  close(master);
}

// A file-size limit fails the write as a full disk does.
TEST_F(HostPrinterTest, AFullDiskIsOutOfPaper) {
  HostPrinter printer(file("ORVK20.PRN"), critical_);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. An unprivileged process can raise it again up to the hard
  // limit, but could not raise a lowered hard limit.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the write
  // fail with an error the printer can report.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::uint8_t last = printer_status::kReady;
  for (int i = 0; i < 20000 && last == printer_status::kReady; ++i) last = printer.print('p');
  std::uint8_t end = printer.end_job();
  // Limit and signal handler are put back before the checks, so that a failed check cannot leave
  // them in force, and the next job below has room to print.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(last, printer_status::kPaperOut);
  EXPECT_EQ(end, printer_status::kPaperOut);
  EXPECT_EQ(end & kPrintMask, 0x28);
  // The failing print and the end of the job together ask only once: after the answer fail, the
  // job keeps its status without a new question.
  EXPECT_EQ(asked_, std::vector<int>{28});
  // The part that fitted under the limit stays in the file.
  EXPECT_EQ(fs::file_size(file("ORVK20.PRN")), 4096u);
  // The next job starts afresh.
  EXPECT_EQ(job(printer, "ok"), printer_status::kReady);
}

TEST(TestPrinter, KeepsJobsAndPlaysTheConditionsItIsGiven) {
  TestPlatform platform;
  std::vector<int> asked;
  platform.set_critical_handler([&](const CriticalError& error) {
    asked.push_back(error.code);
    // The first question is answered with retry and the second with fail, so a single failing byte
    // logs the code twice.
    return asked.size() == 1 ? CriticalAnswer::retry : CriticalAnswer::fail;
  });
  TestPrinter& printer = platform.printer();
  EXPECT_EQ(printer.status(), printer_status::kReady);
  for (char c : std::string("ab")) EXPECT_EQ(printer.print(static_cast<std::uint8_t>(c)), printer_status::kReady);
  EXPECT_EQ(printer.end_job(), printer_status::kReady);

  // The 2 is the number of bytes still accepted before the condition strikes, hence '1' and '2'
  // succeed and '3' does not.
  printer.set_condition(TestPrinter::Condition::out_of_paper, 2);
  EXPECT_EQ(printer.print('1'), printer_status::kReady);
  EXPECT_EQ(printer.print('2'), printer_status::kReady);
  EXPECT_EQ(printer.print('3'), printer_status::kPaperOut);  // asked twice: retry, then fail
  EXPECT_EQ(printer.print('4'), printer_status::kPaperOut);
  EXPECT_EQ(printer.end_job(), printer_status::kPaperOut);
  EXPECT_EQ(asked, (std::vector<int>{28, 28}));
  // The broken job is kept with the two bytes it accepted; the refused '3' and '4' are not in it.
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
  platform.use_drives(
      *DriveMap::parse("C=" + platform.directory() + ";A=" + floppy + ":removable", platform.directory()));
  // Nothing in this test creates the floppy folder, so reading from the removable drive acts like
  // a drive without a disk: the handler is asked with 21 and the read ends as not ready.
  EXPECT_EQ(platform.files().read("A:\\X.DTA", 10).error, dos_error::kNotReady);
  platform.printer().set_condition(TestPrinter::Condition::out_of_paper);
  EXPECT_EQ(platform.printer().print('x'), printer_status::kPaperOut);
  // Both codes in one list, in the order of the calls, show that the two parts ask the same
  // handler.
  EXPECT_EQ(asked, (std::vector<int>{21, 28}));
}

}  // namespace
}  // namespace orvk20::platform
