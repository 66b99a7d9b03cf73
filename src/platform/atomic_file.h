#pragma once
// The one way this program and its tools replace a file: a crash, a full disk
// or a power cut in the middle leaves either the old content or the new.
#include <cstdint>
#include <span>
#include <string>

namespace orvk20::platform {

// Writes the bytes to a new file in the same folder, makes them durable,
// renames it over `path` and makes the rename durable. An existing file keeps
// its permissions; a new one gets those the umask allows. Returns 0, or the
// errno of the step that failed (nothing is left behind then).
int replace_file(const std::string& path, std::span<const std::uint8_t> bytes);

// Makes the entries of the folder that holds `path` durable.
void sync_folder_of(const std::string& path);

}  // namespace orvk20::platform
