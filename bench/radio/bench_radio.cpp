// Bus exchanges against orvk20-radiosim on a pseudo-terminal with wire timing:
// the wall time of each exchange against the protocol's own minimum for it,
// and the processor time against the wall time.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/linux_serial.h"
#include "radio/bus_protocol.h"
#include "tools/radiosim/sim_process.h"

namespace {

using namespace orvk20;
using std::chrono::duration;

struct SteadyClock final : platform::Clock {
  platform::DateTime now() override { return {}; }
  Duration monotonic() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  void sleep_for(Duration d) override { std::this_thread::sleep_for(d); }
};

struct NoDisplay final : radio::BusDisplay {
  void status_message(int, bool) override {}
  void status_lines(std::string_view, std::string_view) override {}
  void message_lines(std::string_view, std::string_view) override {}
  void beep() override {}
  void port_problem(std::string_view) override {}
};

double cpu_seconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Exchange {
  const char* name;
  std::uint16_t baud;
  std::uint8_t n, opcode, length;
  std::uint16_t address;
  std::size_t request_chars, reply_chars;
};

}  // namespace

int main() {
  radiosim::SimulatorProcess sim(ORVK20_RADIOSIM, {"--wire-timing"});
  if (sim.path().empty()) {
    std::fprintf(stderr, "orvk20_bench_radio: the simulator did not start\n");
    return 1;
  }
  SteadyClock clock;
  std::string trace_error;
  auto ports = platform::make_linux_serial_ports({sim.path(), "/nonexistent", ""}, trace_error);
  radio::BusDriver driver(*ports, clock, [] { return 1; });
  NoDisplay display;
  radio::BusProtocol bus(driver, display);

  const Exchange exchanges[] = {
      {"OP_STOP at 952", radio::BUS_SLOW_BAUD, 0, radio::OP_STOP, 0, 0, 13, 13},
      {"OP_READ_MEMORY 8 bytes at 7680", radio::BUS_FAST_BAUD, 0, radio::OP_READ_MEMORY, 9, 0xB600, 13, 31},
      {"OP_WRITE_MEMORY 16 bytes at 952", radio::BUS_SLOW_BAUD, 17, radio::OP_WRITE_MEMORY, 17, 0xB600, 47, 13},
  };
  constexpr int RUNS = 8;
  std::printf("%-34s %6s %10s %10s %8s %8s\n", "exchange", "runs", "wall ms", "min ms", "over %", "cpu %");
  double total_wall = 0, total_cpu = 0;
  for (const auto& e : exchanges) {
    if (e.baud == radio::BUS_FAST_BAUD) {
      bus.bus_set_slow();
      bus.bus_set_radio_fast();
    }
    driver.bus_set_line(e.baud, radio::BUS_LINE_7E1);
    const auto& t = driver.timing();
    const double char_time = 10.0 / e.baud;  // 7E1 on the wire
    const double minimum = duration<double>(radio::BusDriver::ticks(28, t.half_bit_count)).count() +
                           static_cast<double>(e.request_chars + e.reply_chars) * char_time +
                           duration<double>(radio::BusDriver::ticks(50, t.char_count)).count();
    double worst = 0, sum = 0;
    const double cpu_start = cpu_seconds();
    for (int i = 0; i < RUNS; ++i) {
      bus.bus_data.fill(0);
      radio::BusStatus status = 0;
      const auto start = std::chrono::steady_clock::now();
      bus.bus_exchange(e.n, e.opcode, e.length, e.address, bus.bus_data, status);
      const double wall = duration<double>(std::chrono::steady_clock::now() - start).count();
      if (status != 0) {
        std::fprintf(stderr, "%s: bus status %u\n", e.name, status);
        return 1;
      }
      sum += wall;
      worst = std::max(worst, wall);
    }
    const double cpu = cpu_seconds() - cpu_start;
    total_wall += sum;
    total_cpu += cpu;
    std::printf("%-34s %6d %10.2f %10.2f %8.2f %8.2f   (worst %.2f ms)\n", e.name, RUNS, sum / RUNS * 1e3,
                minimum * 1e3, (sum / RUNS / minimum - 1) * 100, cpu / sum * 100, worst * 1e3);
    if (e.baud == radio::BUS_FAST_BAUD) bus.bus_disconnect();
  }
  std::printf("processor time %.3f s over %.3f s wall: %.2f %% (targets: within 5 %% of the minimum, "
              "processor under 5 %%)\n",
              total_cpu, total_wall, total_cpu / total_wall * 100);
  return 0;
}
