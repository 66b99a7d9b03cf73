// A whole READ and a whole PROGRAM against orvk20-radiosim on a pseudo-terminal
// with wire timing: wall and processor time beside the protocol's own minimum
// for the connection, its block exchanges and the final reset.
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/support/bus_bench.h"
#include "radio/bus/block_transfer.h"

namespace {

using namespace orvk20;

// Characters of request and reply of the exchanges a transfer is made of.
constexpr std::size_t kShortFrame = 13;
constexpr std::size_t kSetSpeedRequest = 17;
constexpr std::size_t kReadReply = 31;
// The counts fit two characters for each data byte on top of the 13 of a short frame: 13 + 2 * 17
// = 47 here, and 13 + 2 * 9 = 31 for the read reply.
constexpr std::size_t kWriteRequest = 47;

// The speed change itself is still counted at the slow speed, because the line becomes fast only
// after it. The blocks and the closing exchange then count at the fast one.
double read_minimum() {
  return bench::exchange_minimum(radio::BUS_SLOW_BAUD, kShortFrame, kShortFrame) +
         bench::exchange_minimum(radio::BUS_SLOW_BAUD, kSetSpeedRequest, kShortFrame) +
         radio::kReadBlocks * bench::exchange_minimum(radio::BUS_FAST_BAUD, kShortFrame, kReadReply) +
         bench::exchange_minimum(radio::BUS_FAST_BAUD, kShortFrame, kShortFrame);
}

// Unlike a READ, the blocks and the closing exchange stay at the slow speed even though a speed
// request is part of the connection.
double program_minimum() {
  return bench::exchange_minimum(radio::BUS_SLOW_BAUD, kShortFrame, kShortFrame) +
         bench::exchange_minimum(radio::BUS_SLOW_BAUD, kSetSpeedRequest, kShortFrame) +
         radio::kProgramBlocks * bench::exchange_minimum(radio::BUS_SLOW_BAUD, kWriteRequest, kShortFrame) +
         bench::exchange_minimum(radio::BUS_SLOW_BAUD, kShortFrame, kShortFrame);
}

// Runs the transfer once, with no repeats or averaging. The processor clock is read outside the
// wall clock at both ends, so its span encloses the wall time. A transfer with a nonzero status
// prints no timing, since its duration would not compare with the minimum.
bool measure(const char* name, double minimum, const std::function<radio::BusStatus()>& transfer) {
  const double cpu_start = bench::cpu_seconds();
  const auto start = std::chrono::steady_clock::now();
  const radio::BusStatus status = transfer();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = bench::cpu_seconds() - cpu_start;
  if (status != 0) {
    std::fprintf(stderr, "%s: bus status %u\n", name, status);
    return false;
  }
  std::printf("%-8s wall %8.3f s, minimum %8.3f s, over %5.2f %%, processor %6.3f s = %5.2f %% of wall\n", name, wall,
              minimum, (wall / minimum - 1) * 100, cpu, cpu / wall * 100);
  return true;
}

}  // namespace

int main() {
  bench::SimulatedBus line;
  if (!line.started()) {
    std::fprintf(stderr, "orvk20_bench_transfers: the simulator did not start\n");
    return 1;
  }
  radio::BusProtocol& bus = line.bus;
  radio::SilentProgress progress;
  radio::NoHistory history;
  // Both transfers share this image: READ fills it from the simulated radio and PROGRAM sends that
  // content back.
  codeplug::codeplug_image image{};

  std::printf(
      "whole transfers against orvk20-radiosim --wire-timing "
      "(targets: within 5 %% of the minimum, processor under 5 %% of wall)\n");
  // The order matters, and a failed READ skips PROGRAM, so an image that was only partly read is
  // not sent.
  const bool ok =
      measure("READ", read_minimum(), [&] { return radio::upload(bus, image, progress, history).status; }) &&
      measure("PROGRAM", program_minimum(), [&] { return radio::download(bus, image, progress, history).status; });
  return ok ? 0 : 1;
}
