/*
 * Shows help topics page by page in a region opened over the work area. help keeps what it must
 * restore, then loops on a key code; show_topic displays one topic and returns the code that tells
 * the loop what to show next, or KEY_F10 to leave. The help file is read again for each topic
 * shown. The Viewer carries the caller's key set and the version data flag from one topic to the
 * next.
 */
#include "print/help_viewer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "codeplug/models.h"
#include "print/pages/help_file.h"
#include "print/screen_print.h"
#include "ui/furniture.h"
#include "ui/menu.h"
#include "ui/messages.h"

namespace orvk20::print {

namespace {
using namespace ui;

constexpr int kKeyboardHelp = 1300;
constexpr int kOtherHelp = 1901;
constexpr int kPagesPerSheet = 3;
// The page table reaches back no further than the fifteenth page.
constexpr std::size_t kPageTable = 15;
// The work area, columns 2 to 79 and rows 7 to 21.
constexpr Rect kWorkArea{1, 6, 78, 20};

// other_help asks for the version data on top of the next page drawn. F9 sets it, and any other
// extended key clears it.
struct Viewer {
  HelpContext& context;
  int caller_key_set;
  bool other_help = false;
};

// help_file_whole goes along as the check on what is read, and any read error comes back as
// nullopt.
std::optional<std::vector<std::uint8_t>> load_help_file(Ui& ui) {
  platform::ReadResult read = ui.screen.platform().files().read_data_file(kHelpFileName, kHelpFileMax, help_file_whole);
  if (read.error != platform::dos_error::kNone) return std::nullopt;
  return std::move(read.bytes);
}

void draw_page(Screen& screen, const HelpPage& page) {
  screen.clear_window();
  for (std::size_t i = 0; i < page.size(); ++i) {
    screen.goto_xy(1, static_cast<int>(i) + 1);
    screen.write_text(page[i]);
  }
}

// Writes over a page already in the window, so it has to follow draw_page, which clears everything
// first.
void version_block(Viewer& v) {
  Ui& ui = v.context.print.ui;
  const HeaderFacts& facts = v.context.print.facts;
  Screen& screen = ui.screen;
  screen.color_text();
  screen.write_at(22, 5, v.context.kit_number_text);
  screen.write_at(22, 6, facts.version_text);
  screen.write_at(22, 7, v.context.version_date);
  screen.write_at(60, 3, facts.model_number);
  screen.write_at(60, 4, facts.serial_number);
  screen.write_at(60, 5, facts.software);
  screen.write_at(60, 7, codeplug::band_label(facts.model_number));
}

// Every page of the topic through the screen print, three to a sheet; on the
// second and third page of a sheet the repeated heading row is left out.
void print_topic(Viewer& v, const std::vector<HelpPage>& pages) {
  Screen& screen = v.context.print.ui.screen;
  // Rounds up: 7 pages give (7 + 2) / 3 = 3 sheets.
  const int sheets = static_cast<int>((pages.size() + kPagesPerSheet - 1) / kPagesPerSheet);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    draw_page(screen, pages[p]);
    const std::size_t on_sheet = p % kPagesPerSheet;
    if (on_sheet != 0) screen.write_at(1, 1, std::string(kHelpLineChars, ' '));
    // A sheet also ends with the topic. Of 7 pages, the one at index 6 is both first and last on
    // sheet 3.
    const bool last = on_sheet == kPagesPerSheet - 1 || p + 1 == pages.size();
    prntscrn(v.context.print, false, on_sheet == 0, last, static_cast<int>(p / kPagesPerSheet) + 1, sheets,
             v.caller_key_set);
    // After a failure or an abort the remaining pages are not drawn or sent.
    if (v.context.print.printer.print_status != 0) break;
  }
  // prntscrn was given the caller's key set, so the help keys are shown again here.
  funkey(v.context.print.ui, ui::kHelpKeys);
}

// The result is a request to the loop in help, not always the key pressed: Shift-F1 gives KEY_F1,
// which shows the topic help was called for. A missing file or unreadable header closes help with
// KEY_F10, while a topic without pages gives KEY_NONE, on which help waits for another key.
KeyCode show_topic(Viewer& v, int topic) {
  Ui& ui = v.context.print.ui;
  Screen& screen = ui.screen;
  const std::optional<std::vector<std::uint8_t>> file = load_help_file(ui);
  if (!file) {
    status(ui, kStatusHelpFileNotFound, true, true);
    return KEY_F10;
  }
  const HelpTopic found = find_help_topic(*file, topic);
  if (found.lookup == HelpLookup::unreadable_header) {
    status(ui, kStatusNoHelp);
    return KEY_F10;
  }
  const std::vector<HelpPage> pages = help_pages(*file, found);
  if (pages.empty()) {
    status(ui, kStatusNoHelp);
    return KEY_NONE;
  }
  message(ui, kPromptHelpPages);
  status(ui, 0);
  screen.set_current_window(kWorkArea);
  // Page breaks can make more pages than the line count suggests. 20 lines count as 2 pages, but
  // split by breaks into 3 short ones the counter must show 3.
  const int page_count = std::max(help_page_count(found.lines), static_cast<int>(pages.size()));
  std::size_t page = 0;
  for (;;) {
    draw_page(screen, pages[page]);
    page_no(ui, static_cast<int>(page) + 1, page_count);
    if (v.other_help) version_block(v);
    bool turned = false;
    while (!turned) {
      // An extended key arrives as a zero followed by its scan code. Anything else is an ordinary
      // character and only beeps.
      if (screen.read_char() != 0) {
        screen.beep();
        continue;
      }
      const std::uint8_t code = screen.read_char();
      // Cleared before the key is known to be valid. After a wrong key the version data stays on
      // the screen, as nothing is redrawn, but the next page comes without it.
      if (code != platform::scan::kF1 + 8) v.other_help = false;
      turned = true;
      switch (code) {
        case platform::scan::kPgDn:
          // PgDn on the last page leaves this topic and returns to the one help was called for.
          if (++page == pages.size()) return KEY_F1;
          break;
        case platform::scan::kPgUp:
          // From index 17 this goes to 14, from 14 to 13, and at 0 it stays.
          page = page >= kPageTable ? kPageTable - 1 : (page == 0 ? 0 : page - 1);
          break;
        case platform::scan::kHome:
          page = 0;
          break;
        case platform::scan::kF1:
          return KEY_SHIFT_F1;
        case platform::scan::kShiftF1:
          return KEY_F1;
        case platform::scan::kF1 + 1:
          return KEY_F2;
        case platform::scan::kF1 + 8:
          v.other_help = true;
          return KEY_F9;
        case platform::scan::kF10:
          return KEY_F10;
        case platform::scan::kF1 + 4:
          print_topic(v, pages);
          // Printing drew the pages in this same window, so the display starts over at the first.
          page = 0;
          break;
        default:
          screen.beep();
          turned = false;
          break;
      }
    }
  }
}
}  // namespace

void help(HelpContext& context, KeyCode called_by, int topic, int key_set) {
  Ui& ui = context.print.ui;
  Screen& screen = ui.screen;
  const bool from_shift_f1 = called_by == KEY_SHIFT_F1;
  // The section is the topic's hundred: 1234 gives 1200.
  const int section = topic / 100 * 100;
  // The message lines and the help key labels are copied before anything below overwrites them.
  const std::string message1 = ui.message_line1;
  const std::string message2 = ui.message_line2;
  const std::string labels1 = ui.labels.line1(ui::kHelpKeys);
  const std::string labels2 = ui.labels.line2(ui::kHelpKeys);
  ui.labels.fill(ui::kHelpKeys, {{"MORE", 1, "HELP", 1},
                                 {"KEYBOARD", 8, "HELP", 10},
                                 {"PRINT", 34, "HELP", 35},
                                 {"OTHER", 66, "HELP", 67},
                                 {"EXIT", 76, "HELP", 76}});
  ui.popup.open_region(kWorkArea.left, kWorkArea.top, kWorkArea.right + 1, kWorkArea.bottom + 1);
  screen.color_text();
  std::string saved_path;
  enter(ui, saved_path, ":HELP", ui::kHelpKeys);
  status(ui, kStatusPleaseWait, false, true);

  Viewer viewer{context, key_set};
  // Called by Shift-F1, help opens with the section; the topic itself is then reached with F1.
  KeyCode key = from_shift_f1 ? KEY_SHIFT_F1 : show_topic(viewer, topic);
  for (bool open = true; open;) {
    switch (key) {
      case KEY_SHIFT_F1:
        key = show_topic(viewer, section);
        break;
      case KEY_F1:
        key = show_topic(viewer, topic);
        break;
      case KEY_F2:
        key = show_topic(viewer, kKeyboardHelp);
        break;
      case KEY_F9:
        key = show_topic(viewer, kOtherHelp);
        break;
      case KEY_F10:
      case KEY_ESC:
        // Esc leaves help alone, as F10 does: carried on, it would unwind the levels beneath and
        // end the program from the main menu without asking about unsaved changes.
        exitrt(ui);
        open = false;
        break;
      // Reached with KEY_NONE from a topic without pages. The key read here goes through the same
      // switch, so the other help topics can still be chosen.
      default:
        screen.beep();
        key = screen.keyin();
        break;
    }
  }

  // The labels go back before exit is given the caller's key set, and the message lines come last,
  // once the region is closed.
  ui.labels.set_lines(ui::kHelpKeys, labels1, labels2);
  exit(ui, saved_path, key_set);
  screen.set_current_window(kWorkArea);
  ui.popup.close_region();
  show_message_lines(ui, message1, message2);
}

}  // namespace orvk20::print
