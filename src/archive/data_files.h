#pragma once
// The data files on the screen: the 512-byte codeplug of one radio each, read
// a block at a time under the progress bar, and the progress of a save (whose
// file work is radio_save's).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "archive/archive_context.h"
#include "archive/store/data_file_check.h"
#include "codeplug/image.h"
#include "ui/progress_bar.h"

namespace orvk20::archive {

// archive_file_get
inline constexpr int kGetRead = 0;
inline constexpr int kGetNotOpened = 1;
inline constexpr int kGetWrongSize = 2;
inline constexpr int kGetInvalidSerial = 3;

// Reads the data file at the DOS path into buffer, which changes only when
// the file is a codeplug; size is the file's length.
int archive_file_get(ArchiveContext& ctx, std::string_view path, codeplug::codeplug_image& buffer, std::uint64_t& size);
// The progress of a data file being saved, block by block, as
// RadioSave::progress calls it.
class SaveProgress {
 public:
  explicit SaveProgress(ui::Ui& ui) : ui_(ui), bar_(ui.screen) {}
  void operator()(int block, int blocks);

 private:
  ui::Ui& ui_;
  ui::ProgressBar bar_;
};
// "Current File: " and the path in the status area, for a second.
void show_current_file(ArchiveContext& ctx, std::string_view path);

}  // namespace orvk20::archive
