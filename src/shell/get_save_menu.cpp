#include "shell/get_save_menu.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>

#include "archive/archive_transfers.h"
#include "radio/read_program.h"
#include "radio/transfer_popups.h"
#include "ui/error_number.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/popwarn.h"

namespace orvk20::shell {

namespace {
using namespace radio;

constexpr int kGetSaveHelp = 3000;

// All 0xFF, but packing goes onto the image last read or got, so that the
// bytes the radio data does not own stay as the radio had them.
void refill(codeplug::codeplug_image& image, const std::optional<codeplug::codeplug_image>& base) {
  if (base) {
    image = *base;
  } else {
    image.fill(0xFF);
  }
}

const ui::MenuRecord kGetSaveMenu = {
    "GET / SAVE MENU",
    {"F1  - HELP", "F2  - READ Data From Radio Codeplug (Requires LKU)",
     "F3  - GET Codeplug Data From Archive Disk File", "F4  -", "F5  -", "F6  -",
     "F7  - SAVE Codeplug Data To Archive File Disk", "F8  - PROGRAM Data Into Radio Codeplug (Requires LKU)", "F9  - ",
     "F10 - EXIT/Return To MAIN Menu"}};

void blink_program_prompt(ui::Ui& ui) {
  ui::Screen& screen = ui.screen;
  ui.message_line1 = "Press F8 AGAIN To Program Radio";
  ui.message_line2.clear();
  // The prompt goes straight into the message window. The attribute and the work window are put
  // back afterwards, or the next text would land there in the prompt's colours.
  const std::uint8_t attr = screen.attribute();
  screen.window(ui::kMessageWindow);
  screen.color(screen.colors().message_color + 16, screen.colors().background_color);
  screen.clear_window();
  screen.goto_xy(1, 1);
  screen.write_text(ui.message_line1);
  screen.set_attribute(attr);
  screen.window(ui::kWorkWindow);
}

void program_action(TransferContext& ctx, codeplug::codeplug_image& image) {
  ui::Ui& ui = ctx.ui;
  if (!rx_frequency_warning(ui, ctx.session.data, RxWording::save)) return;
  std::string saved_path;
  ui::enter(ui, saved_path, ":PROGRAM CODEPLUG", ui::kTransferKeys);
  ui::heading(ui.screen, 29, "PROGRAM RADIO CODEPLUG");
  refill(image, ctx.session.base_image);
  ProgramResult result;
  if (ctx.session.codeplug_loaded()) {
    pack_from_session(ctx, image);
    ui::message(ui, ui::kPromptPleaseWait);
    result = program_codeplug(ctx, image);
    if (result.status != 0) {
      ui::show_error_number(ui, result.status, ui::kTransferKeys);
    } else if (result.written) {
      ctx.session.codeplug_state = codeplug::CP_LOADED;
    }
    program_outcome_warning(ui, result.outcome, ui::kTransferKeys);
  } else {
    no_codeplug_data(ui, ui::kTransferKeys);
  }
  ui::exit(ui, saved_path, ui::kGetSaveKeys);
  program_status(ui, result);
}

void get_archive_action(TransferContext& ctx, archive::ArchiveContext& archive, codeplug::codeplug_image& image) {
  ui::Ui& ui = ctx.ui;
  std::string saved_path;
  ui::enter(ui, saved_path, ":GET FILE", ui::kGetFileKeys);
  // The short circuit asks about losing changes only when there are some. Unless that is accepted
  // and a file is got, nothing is unpacked into the session.
  if (!ctx.session.codeplug_modified() || changes_may_be_lost(ui, ui::kGetFileKeys)) {
    if (archive::get_archive_file(archive, image)) {
      unpack_into_session(ctx, image);
      if (model_number_blank(ctx.session.data)) {
        model_number_blank_warning(ui, BlankModelCase::after_load, ui::kGetFileKeys);
      }
    }
  }
  ui::exit(ui, saved_path, ui::kGetSaveKeys);
}

void save_archive_action(TransferContext& ctx, archive::ArchiveContext& archive, codeplug::codeplug_image& image) {
  ui::Ui& ui = ctx.ui;
  refill(image, ctx.session.base_image);
  std::string saved_path;
  ui::enter(ui, saved_path, ":SAVE FILE", ui::kSaveFileKeys);
  if (!ctx.session.codeplug_loaded()) {
    no_codeplug_data(ui, ui::kSaveFileKeys);
  } else if (rx_frequency_warning(ui, ctx.session.data, RxWording::archive)) {
    pack_from_session(ctx, image);
    // The state changes only once the file is saved; after a failed save the session keeps the
    // state it had.
    if (archive::save_archive_file(archive, image)) ctx.session.codeplug_state = codeplug::CP_LOADED;
  }
  ui::exit(ui, saved_path, ui::kGetSaveKeys);
}

// The first F8 arms PROGRAM; true when armed.
bool arm_program(TransferContext& ctx) {
  ui::Ui& ui = ctx.ui;
  // Both checks come before the prompt, so the second F8 is offered only for a loaded codeplug
  // that has a model number.
  if (!ctx.session.codeplug_loaded()) {
    ui.screen.beep();
    no_codeplug_data(ui, ui::kGetSaveKeys);
    return false;
  }
  if (model_number_blank(ctx.session.data)) {
    model_number_blank_warning(ui, BlankModelCase::program, ui::kGetSaveKeys);
    return false;
  }
  blink_program_prompt(ui);
  ui::status(ui, 0);
  ui.screen.beep();
  return true;
}
}  // namespace

std::function<std::int16_t(std::string& serial)> radio_serial_reader(radio::BusProtocol& bus) {
  return [&bus](std::string& serial) {
    const radio::BusRead<std::string> read = bus.read_radio_serial();
    serial = read.value;
    return static_cast<std::int16_t>(read.status);
  };
}

void get_save_menu(radio::TransferContext& ctx, setup::Config& config, ArchiveListPrinter print_list,
                   int caller_key_set) {
  ui::Ui& ui = ctx.ui;
  archive::ArchiveContext archive{
      ui, ctx.session, config.archive_path, config.backup_path, radio_serial_reader(ctx.bus), std::move(print_list)};
  ui.labels.f3lines();
  std::string saved_path;
  ui::enter(ui, saved_path, "GET/SAVE", ui::kGetSaveKeys);
  // The image that READ fills and PROGRAM packs into.
  std::unique_ptr<codeplug::codeplug_image> buffer(new (std::nothrow) codeplug::codeplug_image);
  if (buffer) {
    refill(*buffer, std::nullopt);
  } else {
    ui::popwarn(ui, "You Do Not Have Enough Memory", "To Run This Application", "", "", ui::kPopwarnContinue,
                ui::kGetSaveKeys);
  }

  std::int16_t status = 0;
  bool armed = false;
  ui::Leave leave = ui::Leave::stay;
  while (buffer && leave == ui::Leave::stay) {
    ui::KeyCode key;
    if (armed) {
      key = ui.screen.keyin();
      armed = key == ui::KEY_F8;
    } else {
      key = ui::seltext(ui, kGetSaveMenu);
    }
    if (const std::optional<ui::Leave> common = ui::help_or_leave(ui, key, kGetSaveHelp, ui::kGetSaveKeys)) {
      leave = *common;
      if (leave != ui::Leave::stay) ui::exitrt(ui);
      continue;
    }
    switch (key) {
      case ui::KEY_F2:
        read_codeplug(ctx, *buffer, status);
        if (model_number_blank(ctx.session.data)) {
          model_number_blank_warning(ui, BlankModelCase::after_load, ui::kGetSaveKeys);
        }
        break;
      case ui::KEY_F3:
        get_archive_action(ctx, archive, *buffer);
        break;
      case ui::KEY_F7:
        if (model_number_blank(ctx.session.data)) {
          model_number_blank_warning(ui, BlankModelCase::save, ui::kGetSaveKeys);
        } else {
          save_archive_action(ctx, archive, *buffer);
        }
        break;
      case ui::KEY_F8:
        if (armed) {
          ui::message(ui, 0);
          program_action(ctx, *buffer);
          armed = false;
        } else {
          armed = arm_program(ctx);
        }
        break;
      default:
        ui::key_not_defined(ui);
        break;
    }
  }
  buffer.reset();
  ui.labels.p_lines();
  ui::exit(ui, saved_path, caller_key_set);
}

}  // namespace orvk20::shell
