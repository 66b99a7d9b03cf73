// The Linux serial port on a pseudo-terminal: the master side plays the line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux_serial.h"
#include "platform/linux_serial_termios2.h"

namespace orvk20::platform {
namespace {

using namespace std::chrono_literals;

// Plays both ends of one serial line. `master` is a plain descriptor for the far end, `slave` is
// the device path given to the ports as COM1. `port` stays null until open_com1() has run, so a
// test that talks to the port calls that first.
struct SerialLinuxTest : ::testing::Test {
  int master = -1;
  std::string slave;
  std::string trace_file;
  std::unique_ptr<SerialPorts> ports;
  SerialPort* port = nullptr;

  void SetUp() override {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname() hands back static storage, so the name is copied into a string at once.
    slave = ::ptsname(master);
    trace_file = (std::filesystem::temp_directory_path() / ("serial-trace-" + std::to_string(::getpid()))).string();
    std::filesystem::remove(trace_file);
    // COM1 is the pseudo-terminal, COM2 a device that does not exist, which OpenFailuresSayWhy
    // needs, and the last entry is the trace.
    LinuxSerial serial = make_linux_serial_ports({slave, "/nonexistent/ttyS1", trace_file});
    ASSERT_TRUE(serial.trace) << serial.trace.reason();
    ports = std::move(serial.ports);
  }
  void TearDown() override {
    ports.reset();
    // Still -1 if no terminal was had, and -1 again after the test that hangs up the line itself,
    // so the descriptor is not closed twice.
    if (master >= 0) ::close(master);
    std::filesystem::remove(trace_file);
  }
  void open_com1() {
    PortProblem problem;
    port = ports->open(1, problem);
    ASSERT_NE(port, nullptr) << problem.text();
  }
  std::string from_master() {
    char buf[64];
    // The master blocks, so this waits if nothing was sent. Call it after a send; it takes at most
    // 64 bytes.
    const auto n = ::read(master, buf, sizeof buf);
    return n > 0 ? std::string(buf, n) : "";
  }
};

TEST_F(SerialLinuxTest, SpeedsAreSetOnTheDevice) {
  open_com1();
  // 952 and 7680 have no Bxxx constant in termios, so they prove that arbitrary rates work.
  for (const std::uint32_t baud : {952u, 7680u, 9600u}) {
    port->set_line({baud, 7, Parity::even, 1});
    // On Linux, settings asked for on the master are those of the slave device.
    EXPECT_EQ(tty::speed(master), baud);
  }
  EXPECT_TRUE(port->fault().empty());
}

TEST_F(SerialLinuxTest, CharactersBothWaysMaskedToTheDataBits) {
  open_com1();
  port->set_line({952, 7, Parity::even, 1});
  port->send(0x04);
  EXPECT_EQ(from_master(), "\x04");
  // 0xFF arrives doubled from the line discipline and is one character here.
  ASSERT_EQ(::write(master,
                    "\xb1\xff"
                    "2",
                    3),
            3);
  ASSERT_TRUE(port->wait_readable(1s));
  std::string got;
  // The characters may come in more than one portion, so this goes on until there are three or a
  // second passes with nothing.
  while (got.size() < 3 && port->wait_readable(1s))
    while (auto c = port->receive()) {
      got += static_cast<char>(c->ch);
      EXPECT_EQ(c->line_status, 0);
    }
  // With 7 data bits the top bit goes: 0xB1 becomes 0x31, which is '1', and 0xFF becomes 0x7F. The
  // literal is split because "\x7f2" would be read as one escape.
  EXPECT_EQ(got,
            "1\x7f"
            "2");
}

TEST_F(SerialLinuxTest, WaitEndsAtItsTimeOut) {
  open_com1();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(port->wait_readable(30ms));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 30ms);
  EXPECT_LT(took, 1s);
  EXPECT_FALSE(port->receive());
}

TEST_F(SerialLinuxTest, OpenFailuresSayWhy) {
  PortProblem problem;
  EXPECT_EQ(ports->open(2, problem), nullptr);
  EXPECT_EQ(problem.reason, "No such file or directory");
  EXPECT_EQ(problem.device, "/nonexistent/ttyS1");
  EXPECT_EQ(problem.text(), "/nonexistent/ttyS1: No such file or directory");

  // A regular file can be opened but refuses terminal requests, so this failure comes after the
  // open.
  const auto file = std::filesystem::temp_directory_path() / ("not-a-tty-" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  auto other = make_linux_serial_ports({file.string(), "", ""}).ports;
  EXPECT_EQ(other->open(1, problem), nullptr);
  EXPECT_EQ(problem.reason, "Inappropriate ioctl for device");
  EXPECT_EQ(problem.device, file.string());
  std::filesystem::remove(file);
}

// A FIFO as the trace would block the start of the program until a reader came.
TEST(SerialTrace, OnlyARegularFileIsATrace) {
  const auto fifo = std::filesystem::temp_directory_path() / ("trace-fifo-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  LinuxSerial serial = make_linux_serial_ports({"", "", fifo.string()});
  EXPECT_EQ(serial.trace.reason(), fifo.string() + ": not a regular file");
  std::filesystem::remove(fifo);
}

TEST_F(SerialLinuxTest, SettingsComeBackAfterwards) {
  {
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    // Starts from 2400 8N2, which differs from what the test sets later, so a restore that did
    // nothing would show.
    ASSERT_EQ(tty::set_raw_line(fd, {2400, 8, Parity::none, 2}), 0);
    ::close(fd);
  }
  tty::Saved before{};
  ASSERT_EQ(tty::save(master, before), 0);
  // Has to come before set_line(), or the changed settings would be the ones saved.
  ports->save_state();
  open_com1();
  port->set_line({952, 7, Parity::even, 1});
  ports->restore_state();
  tty::Saved after{};
  ASSERT_EQ(tty::save(master, after), 0);
  // Both blocks start zeroed, so bytes that save() leaves alone compare equal too.
  EXPECT_EQ(std::memcmp(before.bytes, after.bytes, sizeof before.bytes), 0);
  EXPECT_EQ(tty::speed(master), 2400u);

  // Also once the port is closed again.
  port->set_line({952, 7, Parity::even, 1});
  ports->close(1);
  ports->restore_state();
  EXPECT_EQ(tty::speed(master), 2400u);
}

// The claim that keeps other programs off the port ends with the run, even before the port closes.
TEST_F(SerialLinuxTest, RestoringLetsGoOfTheExclusiveClaim) {
  // Opened before the claim, which would keep it out.
  const int other = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0) << std::strerror(errno);
  ports->save_state();
  open_com1();
  int exclusive = 0;
  // The exclusive flag belongs to the terminal, not to a descriptor, so `other` sees the claim
  // made through the port.
  ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 1);
  ports->restore_state();
  ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0) << "the port is still claimed";
  ::close(other);
}

TEST_F(SerialLinuxTest, VanishedLineIsAFaultNotABusyLoop) {
  open_com1();
  ::close(master);
  master = -1;
  const auto start = std::chrono::steady_clock::now();
  const auto cpu = std::clock();
  EXPECT_FALSE(port->wait_readable(200ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  // std::clock() counts processor time. Polling a hung-up line returns at once, so a loop without
  // a pause would burn near 200 ms here; the limit is 50 ms.
  EXPECT_LT(std::clock() - cpu, CLOCKS_PER_SEC / 20);
  EXPECT_EQ(port->fault().text(), slave + ": Input/output error");
}

TEST_F(SerialLinuxTest, TraceRecordsSettingsAndCharacters) {
  open_com1();
  port->set_line({952, 7, Parity::even, 1});
  port->send(0x04);
  ASSERT_EQ(::write(master, "1", 1), 1);
  ASSERT_TRUE(port->wait_readable(1s));
  port->receive();
  // The port is still open, so the trace has to reach the file as it is written, not at the close.
  std::ifstream in(trace_file);
  std::stringstream all;
  all << in.rdbuf();
  const auto text = all.str();
  for (const char* expected : {"COM1 OPEN ", "COM1 LINE 952 7E1\n", "COM1 TX 04\n", "COM1 RX 31\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  // Each line starts with the date and the time to the microsecond.
  EXPECT_EQ(text.find_first_of(" "), 10u);
  // The date fills 0 to 9 and the time 11 to 18; the point at 19 and six digits lead to the blank
  // at 26.
  EXPECT_EQ(text[19], '.');
  EXPECT_EQ(text[26], ' ');
}

}  // namespace
}  // namespace orvk20::platform
