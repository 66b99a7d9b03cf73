#pragma once
// The one way this program and its tools replace a file: a crash, a full disk
// or a power cut in the middle leaves either the old content or the new.
#include <cstdint>
#include <span>
#include <string>

#include "platform/outcome.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

// Each fails with the errno of the step that failed and its text.

// Writes the bytes to a new file in the same folder, makes them durable,
// renames it over `path` and makes the rename durable. An existing file keeps
// its permissions; a new one gets those the umask allows. Nothing is left
// behind by a failure.
Outcome replace_file(const std::string& path, std::span<const std::uint8_t> bytes);

// A new, empty file beside `path` (in the same folder), open for writing,
// under a name the program never shows.
struct TemporaryFile {
  UniqueFd fd;
  std::string path;
};
Result<TemporaryFile> open_temporary_beside(const std::string& path);

// Gives a whole file, made with open_temporary_beside and made durable, a
// name of its own: `wanted`, or when that is taken `wanted` with "-2", "-3",
// ... before its extension. Never replaces a file. The name it was given; a
// failure leaves the temporary file.
Result<std::string> publish_new_file(const std::string& temporary, const std::string& wanted);

// Writes every byte to `fd`, through short writes and interruptions.
Outcome write_all(int fd, std::span<const std::uint8_t> bytes);

// Makes the entries of the folder that holds `path` durable.
void sync_folder_of(const std::string& path);

}  // namespace orvk20::platform
