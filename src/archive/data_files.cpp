/*
 * Reads and writes the data files block by block under a progress bar, and keeps a failure from
 * damaging what was there. A read gathers the image in a local copy and hands it over only after
 * its checks. A save writes under an unfinished name, reads the file back, and only then renames
 * it into place, so the real name does not stand for a half-written file.
 */
#include "archive/data_files.h"

#include <vector>

#include "archive/archive_paths.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/progress_bar.h"

namespace orvk20::archive {

namespace {
constexpr std::size_t kBlock = 256;
// 512 / 256 gives 2 blocks. The image size must stay a multiple of kBlock, or the division would
// drop the tail.
constexpr int kBlocks = static_cast<int>(codeplug::kImageSize / kBlock);
constexpr int kReadingArchive = 25;
constexpr int kSavingArchive = 26;
constexpr int kPleaseWait = 10;
// "Current File: " takes 14 of these characters, so at most 26 of the path are shown.
constexpr std::size_t kCurrentFileText = 40;

// The new file's name until it is complete: "$" as its first letter, which no
// record's file name can have.
constexpr char kUnfinishedLetter = '$';

// Writes every block under the progress bar, then reads the file back.
bool write_checked(ui::Ui& ui, platform::OpenFile& file, const codeplug::codeplug_image& image) {
  ui::Screen& screen = ui.screen;
  ui::ProgressBar bar(screen);
  bar.progress_bar_start();
  // The numbers are written over this text: it starts at column 22, which puts the xx at column 46
  // and the total at 52. A change of wording moves both.
  screen.write_at(22, 11, "Saving Data File Block  xx of   .");
  screen.write_at(52, 11, ui::encint(kBlocks, 2, '0'));
  ui::status(ui, kSavingArchive);
  for (int block = 0; block < kBlocks; ++block) {
    screen.write_at(46, 11, ui::encint(block + 1, 2, '0'));
    bar.progress_bar_update(block + 1, kBlocks);
    if (file.write_at(block * kBlock, std::span(image).subspan(block * kBlock, kBlock)) != 0) return false;
  }
  // The data is synced before it is read back, and the size is compared too, since reading 512
  // bytes would not reveal extra ones.
  if (file.sync() != 0 || file.size() != codeplug::kImageSize) return false;
  codeplug::codeplug_image back;
  std::size_t got = 0;
  return file.read_at(0, back, got) == 0 && got == back.size() && back == image;
}
}  // namespace

int archive_file_get(ArchiveContext& ctx, std::string_view path, codeplug::codeplug_image& buffer,
                     std::uint64_t& size) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  screen.color_text();
  screen.clear_window();
  ui::funkey(ui, ui::kTransferKeys);
  ui::heading(screen, 21, 2, "GET CODEPLUG DATA FROM ARCHIVE FILE", 34);
  ui::status(ui, kReadingArchive);
  ui::message(ui, kPleaseWait);
  int error = 0;
  const auto file = screen.platform().files().open(path, platform::OpenMode::read, error);
  if (!file) return kGetNotOpened;
  size = file->size();
  // Tested before any block is read, so the loop below can expect every block to be full.
  if (size != codeplug::kImageSize) return kGetWrongSize;
  ui::ProgressBar bar(screen);
  bar.progress_bar_start();
  screen.write_at(22, 8, "Getting Data File Block  xx of   .");
  screen.write_at(53, 8, ui::encint(kBlocks, 2, '0'));
  codeplug::codeplug_image image;
  for (int block = 0; block < kBlocks; ++block) {
    screen.write_at(47, 8, ui::encint(block + 1, 2, '0'));
    bar.progress_bar_update(block + 1, kBlocks);
    std::size_t got = 0;
    // A short read counts as a failure, just like an error.
    if (file->read_at(block * kBlock, std::span(image).subspan(block * kBlock, kBlock), got) != 0 || got != kBlock) {
      return kGetNotOpened;
    }
  }
  bar.progress_bar_update(kBlocks, kBlocks);
  // The size is already known to be right, so a failure here can only be the serial number.
  if (check_data_file(image) != DataFileCheck::ok) return kGetInvalidSerial;
  buffer = image;
  return kGetRead;
}

int archive_file_save(ArchiveContext& ctx, std::string_view path, const codeplug::codeplug_image& buffer,
                      bool keep_previous) {
  ui::Ui& ui = ctx.ui;
  platform::Files& files = ui.screen.platform().files();
  const std::string unfinished = with_first_letter(path, kUnfinishedLetter);
  const std::string previous = with_first_letter(path, kPreviousLetter);
  // Clears away what an interrupted save may have left under this name.
  files.remove(unfinished);
  int error = 0;
  bool written = false;
  // The file lives only inside this block, so it is closed before the renames and the removal
  // below.
  if (auto file = files.open(unfinished, platform::OpenMode::create, error)) {
    ui::funkey(ui, ui::kTransferKeys);
    written = write_checked(ui, *file, buffer);
  }
  bool moved = false;
  if (written && keep_previous && files.exists(path)) {
    // If the old file cannot be moved aside, written turns false: the new one is dropped and the
    // old one stays under its name.
    moved = written = files.rename(path, previous) == 0;
  }
  if (written && files.rename(unfinished, path) != 0) {
    written = false;
    // Puts the old file back under its name, but only if this call moved it.
    if (moved) files.rename(previous, path);
  }
  if (!written) files.remove(unfinished);
  return written ? 0 : 1;
}

// Replaces the first status line and keeps the second, then waits a second so that the path can be
// read.
void show_current_file(ArchiveContext& ctx, std::string_view path) {
  ui::Ui& ui = ctx.ui;
  const std::string line = ("Current File: " + std::string(path)).substr(0, kCurrentFileText);
  ui::show_status_lines(ui, line, ui.status_line2, ui.screen.colors().status_color);
  ui.screen.delay(1000);
}

}  // namespace orvk20::archive
