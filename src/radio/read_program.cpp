#include "radio/read_program.h"

#include <string>

#include "codeplug/pack.h"
#include "codeplug/radio_identity.h"
#include "codeplug/unpack.h"
#include "radio/bus/block_transfer.h"
#include "radio/screen_bus_display.h"
#include "radio/transfer_popups.h"
#include "ui/error_number.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/popwarn.h"
#include "ui/progress_bar.h"

namespace orvk20::radio {

namespace {
constexpr int kCodecPauseMs = 1000;
constexpr int kLineRow = 8;

// The block counter line and the bar; PROGRAM moves the bar before each block is sent.
struct CounterLine {
  std::string_view text;
  int column;
  int block_column;
  int total_column;
  bool bar_before_block;
};
// The columns follow from the text: xx starts at offset 24, so its column is 23 + 24 = 47, and the
// total at offset 30 gives 53. For the program line, 21 + 28 = 49 and 21 + 34 = 55. A change of
// wording or start column means working out both again.
constexpr CounterLine kReadLine{"Reading Codeplug Block  xx of   .", 23, 47, 53, false};
constexpr CounterLine kProgramLine{"Programming Codeplug Block  xx of xx.", 21, 49, 55, true};

class ScreenProgress final : public TransferProgress {
 public:
  ScreenProgress(ui::Screen& screen, const CounterLine& line, int total) : screen_(screen), line_(line), bar_(screen) {
    bar_.progress_bar_start();
    write_at(line_.column, line_.text);
    // Goes after the line's text, which would otherwise overwrite the number.
    write_at(line_.total_column, ui::encint(static_cast<unsigned>(total), 2, ' '));
  }
  void before_block(int block, int total) override {
    write_at(line_.block_column, ui::encint(static_cast<unsigned>(block), 2, ' '));
    if (line_.bar_before_block) bar_.progress_bar_update(block, total);
  }
  void after_block(int block, int total) override {
    // Stays 0 until the first after_block call; program_codeplug uses it to work out how far the
    // radio was written.
    last_block_ = block;
    if (!line_.bar_before_block) bar_.progress_bar_update(block, total);
  }
  int last_block() const { return last_block_; }

 private:
  void write_at(int column, std::string_view text) {
    screen_.goto_xy(column, kLineRow);
    screen_.write_text(text);
  }
  ui::Screen& screen_;
  // Held by reference, so the line must outlive this object, as the two constants above do.
  const CounterLine& line_;
  ui::ProgressBar bar_;
  int last_block_ = 0;
};

// The one pause of a decoding or an encoding, so that the message can be read.
void decoding_message(TransferContext& ctx) {
  ScreenBusDisplay(ctx.ui).status_message(ui::kStatusDecoding, true);
  ctx.ui.screen.delay(kCodecPauseMs);
}

[[noreturn]] void invalid_serial_stop(TransferContext& ctx) {
  ui::Screen& screen = ctx.ui.screen;
  screen.window(ui::kFullScreenWindow);
  screen.color_text();
  screen.clear_window();
  ui::popwarn(ctx.ui, "The Serial Number Of This Radio Is", "Not Valid.  Program Cannot Continue.", "", "",
              ui::kPopwarnContinue, ui::kPopupKeys);
  ui::status(ctx.ui, 0);
  platform::SerialPorts& ports = ctx.platform.serial_ports();
  ports.close(ctx.bus.driver().bus_port());
  ports.restore_state();
  screen.cursor_visible(true);
  screen.window(ui::kFullScreenWindow);
  screen.clear_window();
  ctx.platform.terminate(ctx.halt_exit_status);
}

// READs the radio (kept in HISTORY) and gives `to_write`, the packed codeplug,
// the radio's identity; the session then holds it as that radio's. False when
// the READ failed, with its status in `result`.
bool keep_radio_identity(TransferContext& ctx, codeplug::codeplug_image& to_write, ProgramResult& result) {
  codeplug::codeplug_image radio_image;
  {
    ScreenProgress progress(ctx.ui.screen, kReadLine, kReadBlocks);
    HistoryFolder history(ctx.platform.files(), ctx.platform.clock());
    const TransferEnd end = upload(ctx.bus, radio_image, progress, history);
    result.status = static_cast<std::int16_t>(end.status);
    result.history = end.history;
  }
  if (result.status != 0) return false;
  codeplug::CodeplugSession& session = ctx.session;
  codeplug::RadioCodeplug radio = codeplug::settings_onto_radio(radio_image, to_write, session.data, session.header);
  session.data = radio.data;
  session.header = radio.header;
  session.base_image = radio.image;
  // Neither programmed nor saved under this serial number yet.
  session.codeplug_state = codeplug::CP_CHANGED;
  to_write = radio.image;
  return true;
}
}  // namespace

void unpack_into_session(TransferContext& ctx, const codeplug::codeplug_image& image) {
  codeplug::CodeplugSession& session = ctx.session;
  decoding_message(ctx);
  if (codeplug::p_unpk(image, session.data, session.header) == codeplug::UnpackStatus::invalid_serial) {
    invalid_serial_stop(ctx);
  }
  session.base_image = image;
  session.codeplug_state = codeplug::CP_LOADED;
  ui::model(ctx.ui);
  ui::status(ctx.ui, 0);
}

void pack_from_session(TransferContext& ctx, codeplug::codeplug_image& image) {
  decoding_message(ctx);
  codeplug::p_pack(image, ctx.session.data, ctx.session.header);
  ui::status(ctx.ui, 0);
}

void read_codeplug(TransferContext& ctx, codeplug::codeplug_image& image, std::int16_t& status) {
  ui::Ui& ui = ctx.ui;
  std::string saved_path;
  ui::enter(ui, saved_path, ":READ CODEPLUG", ui::kTransferKeys);
  ui::heading(ui.screen, 30, "READ RADIO CODEPLUG");
  TransferEnd end;
  if (!ctx.session.codeplug_modified() || changes_may_be_lost(ui, ui::kTransferKeys)) {
    ui::message(ui, ui::kPromptPleaseWait);
    {
      ScreenProgress progress(ui.screen, kReadLine, kReadBlocks);
      HistoryFolder history(ctx.platform.files(), ctx.platform.clock());
      end = upload(ctx.bus, image, progress, history);
    }
    status = static_cast<std::int16_t>(end.status);
    if (status != 0) {
      ui::show_error_number(ui, status, ui::kTransferKeys);
    } else {
      unpack_into_session(ctx, image);
      if (end.reset != 0) not_restarted_warning(ui, TransferKind::read, ui::kTransferKeys);
    }
  }
  ui::exit(ui, saved_path, ui::kGetSaveKeys);
  history_not_kept(ui, end.history);
}

ProgramResult program_codeplug(TransferContext& ctx, const codeplug::codeplug_image& image) {
  ProgramResult result;
  const Compatibility check = check_compatibility(ctx.bus, ctx.session.data);
  if (!check.ok()) {
    if (check.status != 0) {
      result.status = static_cast<std::int16_t>(check.status);
      return result;
    }
    ui::popwarn(ctx.ui, "!!! WARNING !!!", "Radio Cannot Be Programmed Due To", "Model/Option Incompatibilities", "",
                ui::kPopwarnContinue, ui::kPopupKeys);
    ctx.bus.bus_disconnect();
    return result;
  }
  const BusRead<std::string> serial_read = read_serial_number(ctx.bus);
  if (serial_read.status != 0) {
    result.status = static_cast<std::int16_t>(serial_read.status);
    return result;
  }
  const std::string& radio_serial = serial_read.value;
  codeplug::codeplug_image to_write = image;
  const std::string codeplug_serial = codeplug::image_serial_number(image);
  if (codeplug::identity_differs(radio_serial, codeplug_serial)) {
    switch (identity_question(ctx.ui, radio_serial, codeplug_serial, ui::kTransferKeys)) {
      case IdentityChoice::abort:
        ctx.bus.bus_disconnect();
        result.status = kSerialMismatchError;
        return result;
      case IdentityChoice::keep_radio:
        if (!keep_radio_identity(ctx, to_write, result)) return result;
        break;
      case IdentityChoice::write_codeplug:
        break;
    }
  }
  ScreenProgress progress(ctx.ui.screen, kProgramLine, kProgramBlocks);
  HistoryFolder history(ctx.platform.files(), ctx.platform.clock());
  const TransferEnd end = download(ctx.bus, to_write, progress, history);
  result.status = static_cast<std::int16_t>(end.status);
  result.written = end.status == 0;
  result.outcome = program_outcome(end, progress.last_block());
  // A copy missing from the READ that kept the radio's identity is still told.
  if (!end.history) result.history = end.history;
  return result;
}

void history_not_kept(ui::Ui& ui, const platform::Outcome& history) {
  if (!history)
    ui::show_status_lines(ui, "History Copy Not Kept:", history.reason(), ui.screen.colors().highlight_color);
}

void program_status(ui::Ui& ui, const ProgramResult& result) {
  if (result.outcome != ProgramOutcome::programmed) {
    history_not_kept(ui, result.history);
  } else if (result.history) {
    ui::show_status_lines(ui, "Radio Programmed OK.", "", ui.screen.colors().status_color);
  } else {
    ui::show_status_lines(ui, "Programmed OK. History Copy Not Kept:", result.history.reason(),
                          ui.screen.colors().highlight_color);
  }
}

}  // namespace orvk20::radio
