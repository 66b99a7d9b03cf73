/*
 * Reads a data file into memory block by block while the screen shows how far it is, and draws the
 * same kind of progress for a save. A read fills a local image, and the caller's buffer is
 * assigned only after the length, the blocks and the content check have passed. SaveProgress keeps
 * its bar from one call to the next.
 */
#include "archive/data_files.h"

#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::archive {

namespace {
constexpr std::size_t kBlock = 256;
// 512 / 256 gives 2 blocks. The division drops a remainder, so the image size must stay a multiple
// of kBlock or its tail would go unread.
constexpr int kBlocks = static_cast<int>(codeplug::kImageSize / kBlock);
constexpr std::size_t kCurrentFileText = 40;
}  // namespace

int archive_file_get(ArchiveContext& ctx, std::string_view path, codeplug::codeplug_image& buffer,
                     std::uint64_t& size) {
  ui::Ui& ui = ctx.ui;
  ui::Screen& screen = ui.screen;
  screen.color_text();
  screen.clear_window();
  ui::funkey(ui, ui::kTransferKeys);
  ui::heading(screen, 21, 2, "GET CODEPLUG DATA FROM ARCHIVE FILE", 34);
  ui::status(ui, ui::kStatusReadingArchive);
  ui::message(ui, ui::kPromptPleaseWait);
  const auto opened = screen.platform().files().open(path, platform::OpenMode::read);
  if (!opened) return kGetNotOpened;
  platform::OpenFile& file = **opened;
  size = file.size();
  if (size != codeplug::kImageSize) return kGetWrongSize;
  ui::ProgressBar bar(screen);
  bar.progress_bar_start();
  screen.write_at(22, 8, "Getting Data File Block  xx of   .");
  screen.write_at(53, 8, ui::encint(kBlocks, 2, '0'));
  codeplug::codeplug_image image;
  for (int block = 0; block < kBlocks; ++block) {
    // Blocks count from 0 for offsets and from 1 on the screen: the second pass reads at 256 and
    // shows 02.
    screen.write_at(47, 8, ui::encint(block + 1, 2, '0'));
    bar.progress_bar_update(block + 1, kBlocks);
    std::size_t got = 0;
    // A short read without an error code fails too, or the image would be left partly unfilled.
    if (file.read_at(block * kBlock, std::span(image).subspan(block * kBlock, kBlock), got) != 0 || got != kBlock) {
      return kGetNotOpened;
    }
  }
  bar.progress_bar_update(kBlocks, kBlocks);
  if (check_data_file(image) != DataFileCheck::ok) return kGetInvalidSerial;
  buffer = image;
  return kGetRead;
}

void SaveProgress::operator()(int block, int blocks) {
  ui::Screen& screen = ui_.screen;
  // Block 1 draws the fixed text once; later calls overwrite only the number and the bar.
  if (block == 1) {
    ui::funkey(ui_, ui::kTransferKeys);
    bar_.progress_bar_start();
    screen.write_at(22, 11, "Saving Data File Block  xx of   .");
    screen.write_at(52, 11, ui::encint(blocks, 2, '0'));
    ui::status(ui_, ui::kStatusSavingArchive);
  }
  screen.write_at(46, 11, ui::encint(block, 2, '0'));
  bar_.progress_bar_update(block, blocks);
}

void show_current_file(ArchiveContext& ctx, std::string_view path) {
  ui::Ui& ui = ctx.ui;
  // The label takes 14 of the 40 characters, so a path is cut after 26.
  const std::string line = ("Current File: " + std::string(path)).substr(0, kCurrentFileText);
  ui::show_status_lines(ui, line, ui.status_line2, ui.screen.colors().status_color);
  ui.screen.delay(1000);
}

}  // namespace orvk20::archive
