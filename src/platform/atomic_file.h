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

// A new, empty file beside `path` (in the same folder), open for writing,
// under a name the program never shows; -1 with errno when none can be made.
int open_temporary_beside(const std::string& path, std::string& temporary);

// Gives a whole file, made with open_temporary_beside and made durable, a
// name of its own: `wanted`, or when that is taken `wanted` with "-2", "-3",
// ... before its extension. Never replaces a file. Returns 0 with the name
// in `published`, or the errno of the failure (the temporary file stays).
int publish_new_file(const std::string& temporary, const std::string& wanted, std::string& published);

// Writes every byte to `fd`, through short writes and interruptions; 0 or the errno.
int write_all(int fd, std::span<const std::uint8_t> bytes);

// Makes the entries of the folder that holds `path` durable.
void sync_folder_of(const std::string& path);

}  // namespace orvk20::platform
