#pragma once
// Whether the bytes of a data file are a codeplug that GET may load.
#include <cstdint>
#include <span>

namespace orvk20::archive {

enum class DataFileCheck { ok, wrong_size, invalid_serial };
DataFileCheck check_data_file(std::span<const std::uint8_t> bytes);

}  // namespace orvk20::archive
