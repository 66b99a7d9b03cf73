/*
 * Brings the program up, runs the main menu and shuts down again. Start-up goes in a fixed order:
 * save the serial port state, load or default the configuration, show the title page, run SETUP if
 * no configuration could be loaded, then allocate the session. The menu loop passes each chosen
 * key to dispatch until confirm_exit accepts the exit. Everything shares App, and the session
 * exists only from allocate_records on, so what runs earlier has to do without it.
 */
#include "shell/main_menu.h"

#include <new>
#include <optional>

#include "shell/get_save_menu.h"
#include "shell/handlers.h"
#include "shell/print_hooks.h"
#include "shell/sub_menus.h"
#include "shell/title_page.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/popwarn.h"

namespace orvk20::shell {

namespace {
using namespace ui;

constexpr int kMainMenuHelp = 1000;

void clear_full_screen(App& app) {
  Screen& screen = app.ui.screen;
  screen.window(kFullScreenWindow);
  screen.color_text();
  screen.clear_window();
  screen.set_border();
}

void draw_frame(App& app) {
  outline(app.ui);
  model(app.ui);
}

// The work areas; false when memory cannot be had, after telling the technician.
bool allocate_records(App& app) {
  // A failed nothrow allocation leaves the session null, which the test below catches without an
  // exception.
  app.session.reset(new (std::nothrow) codeplug::CodeplugSession());
  if (app.session) {
    // The screen library keeps a pointer into the session's header; replacing app.session later
    // means setting it again.
    app.ui.model_number = &app.session->header.model_number;
    return true;
  }
  popwarn(app.ui, "You Do Not Have Enough Memory", "To Run This Application", "", "", kPopwarnContinue, kMainKeys);
  return false;
}

// The texts only describe the keys. A new entry also needs its case in dispatch, or the key is
// answered as not defined.
const MenuRecord kMainMenu = {
    "MAIN MENU",
    {"F1  - HELP", "F2  -", "F3  - GET/SAVE/Program Codeplug Data From/To Disk/Codeplug",
     "F4  - CHANGE/VIEW/Create Radio Codeplug Data", "F5  - PRINT Codeplug Data", "F6  -", "F7  -", "F8  -",
     "F9  - SETUP Computer Configuration", "F10 - EXIT Radio Programmer Program, Return to DOS"}};

// True when the technician chose to leave the program.
bool confirm_exit(App& app) {
  KeyCode answer;
  if (app.session->codeplug_modified()) {
    answer = popwarn(app.ui, "!!! WARNING !!!", "Codeplug Modifications Have", "NOT Been PROGRAMMED or SAVED",
                     "And Will Be Lost.", kPopwarnContinueQuit, kMainKeys);
  } else {
    answer = popwarn(app.ui, "Press F10 to Exit to DOS or", "Press F2 to Continue.", "", "", kPopwarnContinueQuit,
                     kMainKeys);
  }
  return answer == KEY_F10;
}

// Answers the key chosen from the main menu; true when the program is to end.
// What a sub-menu answers is not looked at: an Esc that left every level below
// stops here.
bool dispatch(App& app, KeyCode key) {
  Ui& ui = app.ui;
  if (const std::optional<Leave> common = help_or_leave(ui, key, kMainMenuHelp, kMainKeys)) {
    // Help comes back as Leave::stay and short-circuits, so only a real leave key brings up the
    // exit question.
    return *common != Leave::stay && confirm_exit(app);
  }
  switch (key) {
    case KEY_F3: {
      radio::TransferContext transfers{app.platform, ui, *app.session, app.radio.bus, kRuntimeErrorExitStatus};
      get_save_menu(transfers, app.config, archive_list_printer(app), kMainKeys);
      break;
    }
    case KEY_F4:
      // A session object exists here, but it may hold no codeplug yet; editmenu is entered only
      // once one is loaded.
      if (!app.session->codeplug_loaded()) {
        codeplug_must_be_read(app, "Before CHANGE/VIEW.", kMainKeys);
      } else {
        editmenu(app, kMainKeys);
      }
      break;
    case KEY_F5:
      prntmenu(app, kMainKeys);
      break;
    case KEY_F9:
      other(app, kMainKeys);
      prepare_run_time_error_screen(app);  // in the colours SETUP left
      // SETUP may have chosen the other port.
      app.radio.driver.bus_set_line(radio::SETUP_BAUD, radio::SETUP_LINE_8N1);
      break;
    default:
      key_not_defined(ui);
      break;
  }
  return false;
}
}  // namespace

void mainmenu(App& app) {
  Ui& ui = app.ui;
  Screen& screen = ui.screen;
  platform::Platform& platform = app.platform;

  platform.serial_ports().save_state();
  app.config.com_port = 1;
  ui.labels.p_lines();
  screen.cursor_visible(false);
  install_critical_handler(app);
  // The platform's own setting is kept so that both the normal end and the out-of-memory path can
  // put it back.
  const bool break_checking = platform.break_checking();
  platform.set_break_checking(false);

  const bool monochrome = platform.video().monochrome();
  const bool loaded = setup::load_config(platform.files(), app.config);
  // Only the colours are needed for the title page; the full defaults follow after it, just before
  // SETUP opens.
  if (!loaded) setup::defaults(app.config, setup::kDefaultsColors, monochrome);
  clear_full_screen(app);
  titlepg(app);
  if (!loaded) {
    setup::defaults(app.config, setup::kDefaultsAll, monochrome);
    clear_full_screen(app);
    draw_frame(app);
    other(app, kMainKeys);
  }
  prepare_run_time_error_screen(app);
  ui.status_line1.clear();
  ui.status_line2.clear();
  ui.message_line1.clear();
  ui.message_line2.clear();
  clear_full_screen(app);
  draw_frame(app);
  if (!allocate_records(app)) {
    platform.set_break_checking(break_checking);
    platform.terminate(kRuntimeErrorExitStatus);
  }

  std::string saved_path;
  enter(ui, saved_path, "", kMainKeys);
  for (bool leave = false; !leave;) {
    // Each pass starts from an empty path, whatever the last sub-menu left there.
    ui.menu_path.clear();
    leave = dispatch(app, seltext(ui, kMainMenu));
  }

  exit(ui, saved_path, kMainKeys);
  screen.window(kFullScreenWindow);
  screen.color_text();
  screen.clear_window();
  platform.serial_ports().restore_state();
  screen.cursor_visible(true);
  platform.set_break_checking(break_checking);
}

}  // namespace orvk20::shell
