// Bus exchanges against orvk20-radiosim on a pseudo-terminal with wire timing:
// the wall time of each exchange against the protocol's own minimum for it,
// and the processor time against the wall time.
#include <chrono>
#include <cstdio>

#include "bench/support/bus_bench.h"

namespace {

using namespace orvk20;
using bench::cpu_seconds;
using std::chrono::duration;

// One row of the measurement: the line speed, the arguments passed on to bus_exchange, and the
// frame lengths. The lengths serve only to work out the minimum time, so they must agree with what
// the opcode and length really put on the wire.
struct Exchange {
  const char* name;
  std::uint16_t baud;
  std::uint8_t n, opcode, length;
  std::uint16_t address;
  std::size_t request_chars, reply_chars;
};

}  // namespace

int main() {
  bench::SimulatedBus line;
  if (!line.started()) {
    std::fprintf(stderr, "orvk20_bench_radio: the simulator did not start\n");
    return 1;
  }
  radio::BusDriver& driver = line.driver;
  radio::BusProtocol& bus = line.bus;

  const Exchange exchanges[] = {
      {"OP_STOP at 952", radio::BUS_SLOW_BAUD, 0, radio::OP_STOP, 0, 0, 13, 13},
      {"OP_READ_MEMORY 8 bytes at 7680", radio::BUS_FAST_BAUD, 0, radio::OP_READ_MEMORY, 9, 0xB600, 13, 31},
      {"OP_WRITE_MEMORY 16 bytes at 952", radio::BUS_SLOW_BAUD, 17, radio::OP_WRITE_MEMORY, 17, 0xB600, 47, 13},
  };
  constexpr int RUNS = 8;
  std::printf("%-34s %6s %10s %10s %8s %8s\n", "exchange", "runs", "wall ms", "min ms", "over %", "cpu %");
  double total_wall = 0, total_cpu = 0;
  for (const auto& e : exchanges) {
    // The radio is told to change speed while the line is still slow, so this comes before the
    // driver's own line is switched below.
    if (e.baud == radio::BUS_FAST_BAUD) {
      bus.bus_set_slow();
      bus.bus_set_radio_fast();
    }
    driver.bus_set_line(e.baud, radio::BUS_LINE_7E1);
    // For the write, 47 + 13 characters of ten bits at 952 baud take about 630 ms, before the
    // quiet times are added.
    const double minimum = bench::exchange_minimum(e.baud, e.request_chars, e.reply_chars);
    double worst = 0, sum = 0;
    // Processor time is taken once around all the runs and set against the sum of their wall
    // times.
    const double cpu_start = cpu_seconds();
    for (int i = 0; i < RUNS; ++i) {
      // Starts zeroed in each run, so nothing a reply left behind reaches the next exchange.
      radio::BusData data{};
      const auto start = std::chrono::steady_clock::now();
      const radio::BusStatus status = bus.bus_exchange(e.n, e.opcode, e.length, e.address, data);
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
    // Ends the fast session, so that the next row can begin with the radio at the slow speed
    // again.
    if (e.baud == radio::BUS_FAST_BAUD) bus.bus_disconnect();
  }
  std::printf(
      "processor time %.3f s over %.3f s wall: %.2f %% (targets: within 5 %% of the minimum, "
      "processor under 5 %%)\n",
      total_cpu, total_wall, total_cpu / total_wall * 100);
  return 0;
}
