#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "setup/setup_screens.h"
#include "ui/form.h"
#include "ui/furniture.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::setup {

namespace {
using namespace ui;

constexpr int kFields = 7;
constexpr int kMonitorField = 1;
constexpr int kPromptUpDownEnable = 5;
constexpr int kColors = 16;
constexpr int kBackgrounds = 8;  // the blink bit takes the upper eight

constexpr std::array<const char*, kColors> kColorNames = {
    "     Black", "      Blue", "     Green", "      Cyan", "       Red", "   Magenta", "     Brown", "   Lt Gray",
    "   Dk Gray", "   Lt Blue", "  Lt Green", "   Lt Cyan", "    Lt Red", "Lt Magenta", "    Yellow", "     White"};
constexpr const char* kColorName = "Color";
constexpr const char* kMonoName = " Mono";

// The colour role each of fields 2 to 7 edits.
std::uint8_t& role_of(ColorRoles& colors, int field) {
  switch (field) {
    case 2:
      return colors.text_color;
    case 3:
      return colors.status_color;
    case 4:
      return colors.message_color;
    case 5:
      return colors.highlight_color;
    case 6:
      return colors.background_color;
    default:
      return colors.outline_color;
  }
}

int range_of(int field) {
  return field == 6 ? kBackgrounds : kColors;
}

using Form = std::array<form_field, kFields>;

// Fields count from 1, as the form functions number them.
form_field& field(Form& fields, int n) {
  return fields[static_cast<std::size_t>(n - 1)];
}

Form build_form() {
  Form fields{};
  const std::array<const char*, kFields> labels = {"MONITOR TYPE", "Text",       "Status Line",   "Message Line",
                                                   "Highlight",    "Background", "Screen Outline"};
  for (int n = 1; n <= kFields; ++n) {
    form_field& f = field(fields, n);
    f.label = labels[n - 1];
    // The two widths line up the right ends of the values: 4 + 27 + 5 characters of monitor type
    // and 5 + 21 + 10 characters of colour name both come to 36.
    f.label.resize(n == kMonitorField ? 27 : 21, ' ');
    f.column = n == kMonitorField ? 4 : 5;
    f.row = 4 + n;
    f.layout = kLayoutBeside;
    f.typing_allowed = false;
    f.upper_case = true;
    f.prompt_no = kPromptUpDownEnable;
    f.help_no = 9700 + n;
  }
  return fields;
}

void set_values(Form& fields, ColorRoles& colors, bool mono) {
  field(fields, kMonitorField).value = mono ? kMonoName : kColorName;
  for (int n = 2; n <= kFields; ++n) {
    field(fields, n).access = mono ? kAccessHidden : kAccessSelectable;
    // The modulo keeps a byte taken from the configuration inside the 16 names: 31 shows as entry
    // 15. Hidden fields are filled too, so their values are current when they become selectable
    // again.
    field(fields, n).value = kColorNames[role_of(colors, n) % kColors];
  }
}

// Every change shows at once on the whole screen, furniture included.
void draw_screen(Ui& ui, Form& fields, int current) {
  Screen& screen = ui.screen;
  screen.color_text();
  screen.window(kFullScreenWindow);
  screen.clear_window();
  screen.window(kWorkWindow);
  show_status_lines(ui, ui.status_line1, "Status Lines", screen.colors().status_color);
  message(ui, kPromptUpDownEnable);
  model(ui);
  wrtpath(ui);
  outline(ui);
  screen.color_text();
  heading(screen, 32, "CONFIGURE SCREEN");
  screen.color(screen.colors().background_color, screen.colors().background_color);
  screen.set_border();
  dispform(ui, fields, 1, kFields, false);
  const form_field& f = field(fields, current);
  screen.goto_xy(f.column + static_cast<int>(f.label.size()), f.row);
  funkey(ui, ui::kColorKeys);
}
}  // namespace

Leave coloradj(SetupContext& setup, bool monochrome_monitor, int caller_key_set) {
  Ui& ui = setup.ui;
  Config& config = setup.config;
  std::string saved_path;
  enter(ui, saved_path, ":SCREEN", ui::kColorKeys);
  bool mono = monochrome_monitor;
  auto fields = build_form();
  set_values(fields, config.colors, mono);
  int current = kMonitorField;
  draw_screen(ui, fields, current);
  FormPrompt prompt;
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    KeyCode key = KEY_NONE;
    if (field(fields, current).access == kAccessSelectable) {
      std::string text = field(fields, current).value;
      editform(ui, prompt, fields, current, key, text);
    }
    status(ui, 0);
    dispform(ui, fields, current, current, true);
    if (const std::optional<Leave> common = help_or_leave(ui, key, field(fields, current).help_no, ui::kColorKeys)) {
      leave = *common;
      if (leave == Leave::stay) {
        prompt.forget();  // help drew over it
      } else {
        exitrt(ui);
      }
      continue;
    }
    const bool up = key == KEY_UP;
    switch (key) {
      case KEY_UP:
      case KEY_DOWN:
        if (current == kMonitorField) {
          mono = field(fields, kMonitorField).value == kColorName;
          defaults(config, mono ? kDefaultsMonochrome : kDefaultsColor, mono);
        } else {
          std::uint8_t& role = role_of(config.colors, current);
          const int range = range_of(current);
          role = static_cast<std::uint8_t>((role % range + (up ? 1 : range - 1)) % range);
        }
        set_values(fields, config.colors, mono);
        draw_screen(ui, fields, current);
        break;
      case KEY_ENTER:
      case KEY_TAB:
        colsel_next(fields, current, kFields);
        break;
      case KEY_BACKTAB:
        colsel_prev(fields, current, kFields);
        break;
      case KEY_HOME:
        current = kMonitorField;
        colsel_next(fields, current, kFields);
        break;
      case KEY_F5:
        print_screen(ui, false, ui::kColorKeys);
        break;
      case KEY_F8:
        current = kMonitorField;
        colsel_next(fields, current, kFields);
        save_and_tell(setup);
        break;
      case KEY_F9:
        current = 0;
        defaults(config, kDefaultsMonochrome, true);
        mono = true;
        set_values(fields, config.colors, mono);
        colsel_next(fields, current, kFields);
        draw_screen(ui, fields, current);
        break;
      default:
        status(ui, kStatusNotValidEntry);
        ui.screen.beep();
        break;
    }
  }
  exit(ui, saved_path, caller_key_set);
  return leave;
}

}  // namespace orvk20::setup
