// Unpack-plus-pack round trips per second on one core, on varied images.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "codeplug/pack.h"
#include "codeplug/unpack.h"

namespace {

using namespace orvk20::codeplug;

std::vector<codeplug_image> images() {
  // The fixed seed gives the same images in every run, so results can be compared.
  std::mt19937 rng(1);
  std::vector<codeplug_image> all(64);
  for (codeplug_image& image : all) {
    for (auto& byte : image) byte = static_cast<std::uint8_t>(rng());
    // Random bytes would hardly ever form a serial number that p_unpk accepts, and a refused image
    // would leave nothing to pack.
    std::copy_n("2730000000", kSerialLength, image.begin() + offset::serial_number);
  }
  return all;
}

void BM_UnpackPack(benchmark::State& state) {
  std::vector<codeplug_image> all = images();
  std::size_t i = 0;
  for (auto _ : state) {
    // Packing writes back into the same image, so after 64 rounds the loop works on images it has
    // packed before.
    codeplug_image& image = all[i++ % all.size()];
    radio_data data;
    radio_header header;
    p_unpk(image, data, header);
    p_pack(image, data, header);
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("round trips");
}
BENCHMARK(BM_UnpackPack);

}  // namespace
