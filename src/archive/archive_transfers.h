#pragma once
// GET and SAVE between the codeplug and the archive: choosing the radio's
// data file through the selection screen or the save dialog, and moving its
// 512 bytes, with the backup copy when the archive is on a fixed disk.
#include "archive/archive_context.h"
#include "codeplug/image.h"

namespace orvk20::archive {

// The packed codeplug into the archive (and the backup); true when the
// archive's data file was written.
bool save_archive_file(ArchiveContext& ctx, const codeplug::codeplug_image& buffer);
// The chosen radio's data file into buffer; true when it was read. Nothing
// changes otherwise.
bool get_archive_file(ArchiveContext& ctx, codeplug::codeplug_image& buffer);

}  // namespace orvk20::archive
