// The driver and protocol on a real pseudo-terminal against orvk20-radiosim, in real time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "bus_fixture.h"
#include "platform/host_clock.h"
#include "platform/linux_serial.h"
#include "radio/bus/block_transfer.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/sim_process.h"

namespace orvk20::radio {
namespace {

// The first entry is the device under test. The second names a path that does not exist, so no
// real port can be opened by mistake. The caller keeps the returned owner alive while a driver
// works on it.
std::unique_ptr<platform::SerialPorts> ports_on(const std::string& com1) {
  return platform::make_linux_serial_ports({com1, "/nonexistent/com2", ""}).ports;
}

// Member order matters: the simulator must run before ports can ask for its path, the driver needs
// ports and clock, and the protocol needs the driver and display. Destruction runs the other way,
// so the simulator outlives its users.
struct OnPty {
  explicit OnPty(std::vector<std::string> args) : sim(ORVK20_RADIOSIM, std::move(args)) {}
  radiosim::SimulatorProcess sim;
  platform::HostClock clock;
  std::unique_ptr<platform::SerialPorts> ports = ports_on(sim.path());
  BusDriver driver{*ports, clock, [] { return 1; }};
  testing::RecordingDisplay display;
  BusProtocol bus{driver, display};
};

TEST(RadiosimPty, ReadsMemoryAtTheFastSpeed) {
  OnPty p({});
  ASSERT_FALSE(p.sim.path().empty());
  ASSERT_EQ(p.bus.bus_connect_for_read(), 0);
  const auto image = radiosim::builtin_image();
  // Two blocks of eight bytes are read, at 0xE8 and 0xF0.
  for (std::uint16_t offset = 0xE8; offset < 0xF8; offset += 8) {
    std::array<std::uint8_t, 8> block{};
    ASSERT_EQ(p.bus.bus_read_memory(offset, block), 0);
    EXPECT_TRUE(std::equal(image.begin() + offset, image.begin() + offset + 8, block.begin()));
  }
  EXPECT_EQ(p.bus.bus_disconnect(), 0);
}

// Several radios at once, each on its own device, one of them unplugged from the start.
TEST(RadiosimPty, SeveralRadiosEachOnItsOwnDevice) {
  const std::string lowband = std::string(ORVK20_SAMPLES) + "/lowband.dta";
  // The options describe four radios in order: 0 holds the low-band sample, 1 is unplugged, and
  // --count 2 makes 2 and 3, which hold the built-in image. The final 4 matches the number of
  // paths expected.
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM,
                                 {"--image", lowband, "--radio", "--unplugged", "--radio", "--count", "2"}, 4);
  ASSERT_EQ(sim.paths().size(), 4u);
  for (const std::string& path : sim.paths()) ASSERT_FALSE(path.empty());
  // The unplugged radio still has its place and a name in paths(), so the indexes of the radios
  // after it do not shift.
  EXPECT_FALSE(std::filesystem::exists(sim.paths()[1])) << "unplugged";

  std::ifstream in(lowband, std::ios::binary);
  codeplug::codeplug_image first_memory{};
  in.read(reinterpret_cast<char*>(first_memory.data()), first_memory.size());
  const auto builtin = radiosim::builtin_image();
  const codeplug::codeplug_image blank(builtin);
  // All at once, as a clone reads them.
  std::vector<std::jthread> readers;
  for (const std::size_t radio : {0u, 2u, 3u}) {
    // Each thread builds its own ports, clock, driver and protocol and only reads what it shares.
    // The index is captured by value because the loop moves on; the references stay good because
    // readers is declared last, and its jthreads join before the other locals go.
    readers.emplace_back([&, radio] {
      SCOPED_TRACE(radio);
      const auto ports = ports_on(sim.paths()[radio]);
      platform::HostClock clock;
      BusDriver driver{*ports, clock, [] { return 1; }};
      testing::RecordingDisplay display;
      BusProtocol bus{driver, display};
      SilentProgress quiet;
      NoHistory no_history;
      codeplug::codeplug_image image{};
      // A failed ASSERT returns from this lambda only, so the other radios are still read and
      // checked.
      ASSERT_EQ(upload(bus, image, quiet, no_history).status, 0);
      EXPECT_EQ(image, radio == 0 ? first_memory : blank);
    });
  }
}

TEST(RadiosimPty, APortThatFailedIsOpenedAfreshByTheNextOperation) {
  const std::string link =
      (std::filesystem::temp_directory_path() / ("radiosim-link-" + std::to_string(::getpid()))).string();
  // Held by pointer so that the simulator can be ended and replaced while the driver, ports and
  // link name stay the same.
  auto sim = std::make_unique<radiosim::SimulatorProcess>(ORVK20_RADIOSIM, std::vector<std::string>{"--link", link});
  ASSERT_FALSE(sim->path().empty());
  platform::HostClock clock;
  const auto ports = ports_on(link);
  BusDriver driver{*ports, clock, [] { return 1; }};
  testing::RecordingDisplay display;
  BusProtocol bus{driver, display};
  ASSERT_EQ(bus.bus_comm_test(), 0);

  sim.reset();  // the interface box unplugged
  EXPECT_NE(bus.bus_comm_test(), 0);

  // The link name is the same but a new process stands behind it, so a handle kept from the first
  // one would be of no use.
  sim = std::make_unique<radiosim::SimulatorProcess>(ORVK20_RADIOSIM, std::vector<std::string>{"--link", link});
  ASSERT_FALSE(sim->path().empty());
  struct : TransferProgress {
    void before_block(int, int) override {}
    void after_block(int, int) override {}
  } quiet;
  struct : History {
    platform::Outcome keep(const codeplug::codeplug_image&, std::string_view) override { return {}; }
  } no_history;
  codeplug::codeplug_image image{};
  EXPECT_EQ(upload(bus, image, quiet, no_history).status, 0) << "plugged back in, without a restart";
  const auto memory = radiosim::builtin_image();
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
}

TEST(RadiosimPty, FaultsComeThrough) {
  struct Case {
    std::vector<std::string> args;
    BusStatus status;
  };
  // With --nak 1 the stop still ends in 0; a missing echo gives 5 and a garbled one 6.
  for (const Case& c : {Case{{"--nak", "1"}, 0}, Case{{"--no-echo"}, 5}, Case{{"--garble-echo", "100"}, 6}}) {
    OnPty p(c.args);
    p.bus.bus_set_slow();
    EXPECT_EQ(p.bus.bus_stop(), c.status) << c.args[0];
  }
}

TEST(RadiosimPty, ProgrammingIsPersisted) {
  const auto file = std::filesystem::temp_directory_path() / ("radiosim-" + std::to_string(::getpid()) + ".dta");
  {
    const auto image = radiosim::builtin_image();
    // The stream is a temporary, closed and flushed at the end of this statement, before the
    // simulator opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  }
  {
    OnPty p({"--persist", "--image", file.string()});
    p.bus.bus_connect_for_write();
    const std::array<std::uint8_t, 1> byte = {0x42};
    ASSERT_EQ(p.bus.bus_write_memory(0x10, byte), 0);
    p.bus.bus_disconnect();
    // The process has to end before the file is read back below.
    const int status = p.sim.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::ifstream in(file, std::ios::binary);
  in.seekg(0x10);
  // A file that is too short fails here too, since get() then returns end-of-file.
  EXPECT_EQ(in.get(), 0x42);
  std::filesystem::remove(file);
}

TEST(RadiosimPty, StopsCleanlyAndRemovesItsLink) {
  const auto link = std::filesystem::temp_directory_path() / ("radiosim-link-" + std::to_string(::getpid()));
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM, {"--link", link.string()});
  EXPECT_EQ(std::filesystem::read_symlink(link), sim.path());
  const int status = sim.stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // symlink_status looks at the link itself. Following it would report a leftover link as absent
  // once its target is gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

}  // namespace
}  // namespace orvk20::radio
