#include <array>
#include <optional>
#include <string>

#include "setup/path_check.h"
#include "setup/setup_screens.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::setup {

namespace {
using namespace ui;

constexpr int kEntries = 4;
constexpr int kPortEntry = 4;
constexpr int kStatusPathMissing = 27;
constexpr int kStatusCommsOk = 33;

struct Entry {
  int column;
  int row;
  int width;
  bool typed;
  // Whether the cursor can stop here. The third path is not selectable, so it is shown and saved
  // but cannot be edited.
  bool selectable;
  std::string value;
};

std::string port_text(std::uint16_t port) {
  return port == 2 ? "COM 2" : "COM 1";
}

// The order matters: F8 takes the first three entries as the archive, backup and third path, and
// the port has to be entry kPortEntry.
std::array<Entry, kEntries> entries_of(const Config& config) {
  return {{{13, 6, 64, true, true, config.archive_path},
           {13, 7, 64, true, true, config.backup_path},
           {13, 8, 64, true, false, config.third_path},
           {31, 11, 4, false, true, port_text(config.com_port)}}};
}

std::string padded_path(const std::string& value) {
  // Cut first and then filled, so longer and shorter input both come out at exactly kPathMax
  // characters.
  std::string path = value.substr(0, kPathMax);
  path.resize(kPathMax, ' ');
  return path;
}

void draw_value(Screen& screen, const Entry& entry) {
  screen.color_highlight();
  screen.goto_xy(entry.column, entry.row);
  screen.write_text(entry.value);
  screen.color_text();
}

void draw_screen(Screen& screen, const std::array<Entry, kEntries>& entries) {
  screen.color_text();
  screen.clear_window();
  heading(screen, 31, "CONFIGURE COMPUTER");
  const std::array<std::tuple<int, int, const char*>, 5> labels = {{{4, 5, "DEFAULT PATH NAMES"},
                                                                    {5, 6, "Archive"},
                                                                    {5, 7, "Backup"},
                                                                    {4, 10, "SERIAL PORTS"},
                                                                    {5, 11, "LKU......................."}}};
  for (const auto& [column, row, text] : labels) {
    screen.goto_xy(column, row);
    screen.write_text(text);
  }
  for (const Entry& entry : entries) draw_value(screen, entry);
}

int next_selectable(const std::array<Entry, kEntries>& entries, int current, int step) {
  do {
    // Adding kEntries keeps a backward step from going negative: back from 1 gives 3 % 4 + 1 = 4.
    // Forward from 2 lands on 3, which is not selectable, and goes round again to 4. At least one
    // entry must be selectable for the loop to end.
    current = (current - 1 + step + kEntries) % kEntries + 1;
  } while (!entries[current - 1].selectable);
  return current;
}

// A rejected path drops the key that ended its editing, so the loop beeps and
// the cursor stays; F1 still opens help.
void check_entry(SetupContext& setup, const Entry& entry, KeyCode& key) {
  Ui& ui = setup.ui;
  status(ui, 0);
  const PathVerdict verdict = check_path(setup.files, entry.value);
  if (verdict == PathVerdict::kInvalid) {
    show_status_lines(ui, "Invalid Path.", "", ui.screen.colors().status_color);
  } else if (verdict == PathVerdict::kMissing) {
    status(ui, kStatusPathMissing);
  }
  // F10 and Esc are dropped like the rest, so the screen cannot be left from a rejected path.
  if (verdict != PathVerdict::kAccepted && key != KEY_F1) key = KEY_NONE;
}
}  // namespace

void save_and_tell(SetupContext& setup) {
  Ui& ui = setup.ui;
  const platform::Outcome saved = save_config(setup.files, setup.config);
  if (saved) {
    show_status_lines(ui, "Configuration File Saved.", "", ui.screen.colors().status_color, true);
    return;
  }
  // Stays until the next key acts, so that the technician can read why.
  show_status_lines(ui, "Configuration File NOT Saved.", saved.reason(), ui.screen.colors().status_color);
  ui.screen.beep();
}

Leave driveadj(SetupContext& setup, int caller_key_set) {
  Ui& ui = setup.ui;
  Screen& screen = ui.screen;
  Config& config = setup.config;
  std::string saved_path;
  enter(ui, saved_path, ":COMPUTER", ui::kComputerKeys);
  std::array<Entry, kEntries> entries = entries_of(config);
  draw_screen(screen, entries);
  int current = 1;
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    Entry& entry = entries[current - 1];
    KeyCode key = KEY_NONE;
    edit_tot(ui, entry.value, true, entry.typed, entry.width, entry.column, entry.row, key);
    if (current != kPortEntry) check_entry(setup, entry, key);
    if (const std::optional<Leave> common = help_or_leave(ui, key, 9300 + current, ui::kComputerKeys)) {
      leave = *common;
      if (leave != Leave::stay) exitrt(ui);
      continue;
    }
    switch (key) {
      case KEY_UP:
      case KEY_DOWN:
        if (current != kPortEntry) {
          screen.beep();
          break;
        }
        // The running program uses the other port at once; only F8 writes it.
        config.com_port = config.com_port == 2 ? 1 : 2;
        entry.value = port_text(config.com_port);
        draw_value(screen, entry);
        break;
      case KEY_ENTER:
      case KEY_TAB:
        draw_value(screen, entry);
        current = next_selectable(entries, current, 1);
        break;
      case KEY_BACKTAB:
        draw_value(screen, entry);
        current = next_selectable(entries, current, -1);
        break;
      case KEY_HOME:
        draw_value(screen, entry);
        current = 1;
        break;
      case KEY_F3:
        if (setup.bus_test && setup.bus_test() == 0) status(ui, kStatusCommsOk);
        break;
      case KEY_F5:
        print_screen(ui, false, ui::kComputerKeys);
        break;
      case KEY_F8:
        config.archive_path = padded_path(entries[0].value);
        config.backup_path = padded_path(entries[1].value);
        config.third_path = padded_path(entries[2].value);
        save_and_tell(setup);
        draw_value(screen, entry);
        current = 1;
        break;
      case KEY_F9:
        defaults(config, kDefaultsPathsAndPort, false);
        entries = entries_of(config);
        for (const Entry& e : entries) draw_value(screen, e);
        current = 1;
        break;
      case KEY_NONE:
        screen.beep();
        break;
      default:
        status(ui, kStatusNotValidEntry);
        screen.beep();
        break;
    }
  }
  exit(ui, saved_path, caller_key_set);
  return leave;
}

}  // namespace orvk20::setup
