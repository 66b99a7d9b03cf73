#include "shell/title_page.h"

#include <string_view>

namespace orvk20::shell {

namespace {
constexpr std::string_view kMaker = "KAVENTRA INC.";
constexpr std::string_view kNotice = "Copyright (C) 1993 KAVENTRA INC.  All Rights Reserved.";

void centred(ui::Screen& screen, int row, std::string_view text) {
  screen.goto_xy(1, row);
  screen.write_text(std::string(40 - (text.size() + 1) / 2, ' '));
  screen.write_text(text);
}

// A fixed 69-character line with the word starting in the given column.
std::string fixed_line(std::string_view word, int column) {
  std::string line(69, ' ');
  line.replace(column - 1, word.size(), word);
  return line;
}
}  // namespace

void titlepg(App& app) {
  ui::Screen& screen = app.ui.screen;
  const RunState& run = app.run;
  centred(screen, 9, kMaker);
  screen.goto_xy(1, 17);
  screen.write_text(fixed_line("TUNEWRIGHT", 36));
  screen.goto_xy(1, 18);
  screen.write_text(fixed_line("for the", 37));
  centred(screen, 19, run.product_title);
  screen.goto_xy(1, 21);
  screen.write_text(std::string(15, ' ') + "VERSION " + run.version_text +
                    std::string(32 - run.version_text.size(), ' ') + run.version_date);
  centred(screen, 23, "Press Any Key To Continue");
  // Shorter than the row, so that writing it does not scroll the screen.
  static_assert(kNotice.size() < 80);
  screen.goto_xy(static_cast<int>(80 - kNotice.size()) / 2 + 1, 25);
  screen.write_text(kNotice);

  screen.bufclear();
  screen.read_char();
  if (screen.key_ready()) screen.read_char();
  screen.clear_window();
}

}  // namespace orvk20::shell
