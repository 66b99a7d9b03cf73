#pragma once
// The data files: the 512-byte codeplug of one radio each, read and written a
// block at a time under the progress bar. A save writes the new file beside
// the old one and only then makes the old one the "B" file, so that a failed
// write loses nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "archive/archive_context.h"
#include "archive/data_file_check.h"
#include "codeplug/image.h"

namespace orvk20::archive {

// archive_file_get
inline constexpr int kGetRead = 0;
inline constexpr int kGetNotOpened = 1;
inline constexpr int kGetWrongSize = 2;
inline constexpr int kGetInvalidSerial = 3;

// Reads the data file at the DOS path into buffer, which changes only when
// the file is a codeplug; size is the file's length.
int archive_file_get(ArchiveContext& ctx, std::string_view path, codeplug::codeplug_image& buffer, std::uint64_t& size);
// Writes the codeplug to the DOS path; with keep_previous the file that was
// there becomes its "B" twin. 0, or 1 when nothing was changed on disk.
int archive_file_save(ArchiveContext& ctx, std::string_view path, const codeplug::codeplug_image& buffer,
                      bool keep_previous);
// "Current File: " and the path in the status area, for a second.
void show_current_file(ArchiveContext& ctx, std::string_view path);

}  // namespace orvk20::archive
