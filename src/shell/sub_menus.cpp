/*
 * Runs the CHANGE/VIEW, PRINT and SETUP menus, which share one loop shape. Each calls enter, then
 * repeats choose until its Leave value is no longer stay, and finally calls exit with the path
 * that enter was given. choose answers help and the leave keys itself, so the switch in each menu
 * sees only that menu's own keys. A screen's answer passes through after_level_below, and anything
 * but stay ends the menu too.
 */
#include "shell/sub_menus.h"

#include <array>
#include <optional>
#include <string_view>

#include "print/config_print.h"
#include "screens/advanced_paging_screen.h"
#include "screens/channel_screen.h"
#include "screens/ptt_encoding_screen.h"
#include "screens/radio_wide_screen.h"
#include "setup/setup_screens.h"
#include "shell/print_hooks.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/popwarn.h"

namespace orvk20::shell {

namespace {
using namespace ui;

constexpr int kChangeViewHelp = 4000;
constexpr int kPrintHelp = 5000;
constexpr int kSetupHelp = 9000;

using MenuLines = std::array<std::string, 10>;

// Shows one pass of a sub-menu and reads its key. Help, F10 and Esc are
// answered here (`leave` says how far the menu is left); any other key is the
// menu's own and comes back.
std::optional<KeyCode> choose(Ui& ui, std::string_view title, const MenuLines& lines, int help_topic, int key_set,
                              Leave& leave) {
  const KeyCode key = seltext(ui, {std::string(title), lines});
  const std::optional<Leave> common = help_or_leave(ui, key, help_topic, key_set);
  // An empty result means the key is none of the common ones. A filled one is help, with stay, or
  // a way out of the menu.
  if (!common) return key;
  leave = *common;
  // Help keeps the menu open, so exitrt is called only when the menu is really left.
  if (leave != Leave::stay) exitrt(ui);
  return std::nullopt;
}

const MenuLines kPrintLines = {"F1  - HELP", "F2  - RADIO CONFIGURATION: All Parameters",
                               "F3  -",      "F4  -",
                               "F5  -",      "F6  - ARCHIVE FILES For A Specified Disk",
                               "F7  -",      "F8  -",
                               "F9  -",      "F10 - EXIT/Return To MAIN Menu"};

const MenuLines kSetupLines = {"F1  - HELP",
                               "F2  -",
                               "F3  - PC CONFIGURATION:  Drives, Paths, Ports, Etc.",
                               "F4  -",
                               "F5  -",
                               "F6  -",
                               "F7  - SCREEN COLOR Configuration",
                               "F8  -",
                               "F9  -",
                               "F10 - EXIT/Return To MAIN Menu"};

// The CHANGE/VIEW key labels follow the radio's options.
void fill_change_view_labels(KeyLabels& labels, const codeplug::radio_data& d) {
  // A talkback radio gets no CHANNEL, ADV or PTT label, whatever its option flags say.
  if (codeplug::talkback_radio(d)) {
    labels.fill(kChangeViewKeys, {{"HELP", 1}, {"RADIO", 9, "WIDE", 9}, {"EXIT", 76}});
    return;
  }
  // The none label keeps the list at a fixed length while an option the radio lacks shows nothing.
  KeyLabel help{"HELP", 1}, radio{"RADIO", 9, "WIDE", 9}, channel{"CHANNEL", 33, "CONFIG", 33},
      adv{"ADV", 43, "DP II", 42}, ptt{"PTT", 51, "ENCODE", 50}, exit{"EXIT", 76}, none{};
  labels.fill(kChangeViewKeys,
              {help, radio, channel, d.opt_advanced_paging ? adv : none, d.opt_ptt_encoding ? ptt : none, exit});
}
}  // namespace

void codeplug_must_be_read(App& app, const char* before_what, int key_set) {
  // The answer is not used: the pop-up only informs, and the caller goes on with its menu loop.
  popwarn(app.ui, "A CodePlug Must Be READ", "Via GET/SAVE Function", before_what, "", kPopwarnContinue, key_set);
}

Leave editmenu(App& app, int caller_key_set) {
  Ui& ui = app.ui;
  // A reference, not a copy, so each pass of the loop builds its menu lines from the options as
  // they then stand.
  const codeplug::radio_data& d = app.session->data;
  // Label sets are shared, so the texts that fill_change_view_labels overwrites are copied first
  // and put back at the end.
  const std::string saved_labels1 = ui.labels.line1(kChangeViewKeys);
  const std::string saved_labels2 = ui.labels.line2(kChangeViewKeys);
  fill_change_view_labels(ui.labels, d);
  std::string saved_path;
  enter(ui, saved_path, "CHANGE/VIEW", kChangeViewKeys);
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    const bool talkback = codeplug::talkback_radio(d);
    MenuLines lines;
    if (talkback) {
      lines[1] = "F2  - RADIO-WIDE Configuration";
    } else if (d.opt_advanced_paging) {
      // The F2 and F6 lines depend on each other. With advanced paging, F2 names only the Time Out
      // Timer and F6 offers Dual-Page II; without it, F2 names both and F6 is blank and answers as
      // not defined.
      lines[1] = "F2  - RADIO-WIDE Configuration: Time Out Timer";
    } else {
      lines[1] = "F2  - RADIO-WIDE Configuration: Time Out Timer, Dual-Page II";
    }
    lines[2] = "F3  - ";
    lines[3] = "F4  - ";
    lines[4] = talkback ? "F5  - " : "F5  - CHANNEL Configuration: Squelch Type and Codes";
    lines[5] = d.opt_advanced_paging ? "F6  - ADVANCED Dual-Page II" : "F6  - ";
    lines[6] = d.opt_ptt_encoding ? "F7  - PTT Encoding: DTMF ANI, 5 Tone Encoder" : "F7  - ";
    lines[7] = "F8  - ";
    lines[8] = "F9  - ";
    lines[9] = "F10 - EXIT/Return to MAIN Menu";
    const std::optional<KeyCode> key =
        choose(ui, "CHANGE/VIEW CODEPLUG MENU", lines, kChangeViewHelp, kChangeViewKeys, leave);
    // choose has already set leave: after help it is still stay and the menu is shown again,
    // otherwise the loop ends here.
    if (!key) continue;
    switch (*key) {
      case KEY_F2:
        leave = after_level_below(screens::p_config(ui, *app.session, kChangeViewKeys));
        break;
      case KEY_F5:
        // The tests on F5, F6 and F7 must match the conditions that built the menu lines above, or
        // a key would work without being offered, or be offered without working.
        if (!talkback)
          leave = after_level_below(screens::p_mode(ui, *app.session, kChangeViewKeys));
        else
          key_not_defined(ui);
        break;
      case KEY_F6:
        if (d.opt_advanced_paging)
          leave = after_level_below(screens::advdp2(ui, *app.session, kChangeViewKeys));
        else
          key_not_defined(ui);
        break;
      case KEY_F7:
        if (d.opt_ptt_encoding)
          leave = after_level_below(screens::pttenc(ui, *app.session, kChangeViewKeys));
        else
          key_not_defined(ui);
        break;
      default:
        key_not_defined(ui);
        break;
    }
  }
  exit(ui, saved_path, caller_key_set);
  // Comes after the loop and exit, once the CHANGE/VIEW labels are no longer needed.
  ui.labels.set_lines(kChangeViewKeys, saved_labels1, saved_labels2);
  return leave;
}

Leave prntmenu(App& app, int caller_key_set) {
  Ui& ui = app.ui;
  std::string saved_path;
  enter(ui, saved_path, "PRINT", kPrintKeys);
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    const std::optional<KeyCode> key = choose(ui, "PRINT MENU", kPrintLines, kPrintHelp, kPrintKeys, leave);
    if (!key) continue;
    switch (*key) {
      case KEY_F2:
        // Only the configuration printout needs a codeplug; the archive file list on F6 can be had
        // without one.
        if (!app.session->codeplug_loaded()) {
          codeplug_must_be_read(app, "Before Printing.", kPrintKeys);
        } else {
          print::PrintContext print = print_context(app);
          print::print_configuration(print, *app.session, kPrintKeys);
          // Clears what the printout left in the window before the menu is shown again.
          ui.screen.clear_window();
        }
        break;
      case KEY_F6:
        leave = after_level_below(print_archive_files(app, kPrintKeys));
        ui.screen.clear_window();
        break;
      default:
        key_not_defined(ui);
        break;
    }
  }
  exit(ui, saved_path, caller_key_set);
  return leave;
}

Leave other(App& app, int caller_key_set) {
  Ui& ui = app.ui;
  // Fills the SETUP label set before enter is given that set to show.
  ui.labels.f9lines();
  std::string saved_path;
  enter(ui, saved_path, "SETUP", kSetupKeys);
  // Built from the platform, configuration and bus test only. On a first run mainmenu calls this
  // menu before the session exists, so nothing here may use app.session.
  setup::SetupContext setup{ui, app.platform.files(), app.config, app.bus_test};
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    const std::optional<KeyCode> key =
        choose(ui, "TUNEWRIGHT CONFIGURATION MENU", kSetupLines, kSetupHelp, kSetupKeys, leave);
    if (!key) continue;
    switch (*key) {
      case KEY_F3:
        leave = after_level_below(setup::driveadj(setup, kSetupKeys));
        break;
      case KEY_F7:
        leave = after_level_below(setup::coloradj(setup, app.platform.video().monochrome(), kSetupKeys));
        break;
      default:
        key_not_defined(ui);
        break;
    }
  }
  exit(ui, saved_path, caller_key_set);
  return leave;
}

}  // namespace orvk20::shell
