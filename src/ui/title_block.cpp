/*
 * Draws the frame, the title block with model and menu path, the page counter and the key bar. The
 * drawing functions each pick a fixed window, write at 1-based positions inside it and end with
 * the work window selected. funkey and wrtpath restore the caller's attribute, while outline and
 * model leave colours of their own set. wrtpath and page_no share the path window, on rows 2 and
 * 1.
 */
#include "ui/furniture.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kPathShown = 39;
// "Page = " and " of " with two numbers of up to ten digits.
constexpr std::size_t kPageCounterWidth = 31;

// Two digits with a leading zero, more when the number needs them.
std::string page_digits(int n) {
  const std::string digits = std::to_string(n);
  return digits.size() < 2 ? "0" + digits : digits;
}

namespace dbl {
constexpr char kHorizontal = static_cast<char>(205), kVertical = static_cast<char>(186);
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kLeftJoint = 204, kTopJoint = 203, kRightJoint = 185,
                       kBottomJoint = 202;
}  // namespace dbl
constexpr char kSingleHorizontal = static_cast<char>(196);

// An ordinary write, so not for the bottom right cell of a window, where it would scroll; that
// cell needs write_corner.
void put(Screen& screen, int column, int row, std::uint8_t ch) {
  screen.goto_xy(column, row);
  screen.write_text(std::string(1, static_cast<char>(ch)));
}
}  // namespace

void funkey(Ui& ui, int set) {
  Screen& screen = ui.screen;
  screen.window(kKeyBarWindow);
  std::uint8_t attr = screen.attribute();
  screen.color_reverse();
  screen.clear_window();
  screen.goto_xy(1, 1);
  screen.write_text(ui.labels.header());
  screen.goto_xy(1, 2);
  screen.write_text(ui.labels.line1(set));
  screen.goto_xy(1, 3);
  screen.write_text(ui.labels.line2(set));
  // The bar's last cell is filled through write_corner, because an ordinary write there would
  // scroll the bar.
  if (set == 3) screen.write_corner('S');
  screen.set_attribute(attr);
  screen.window(kWorkWindow);
}

void outline(Ui& ui) {
  Screen& screen = ui.screen;
  const ColorRoles& colors = screen.colors();
  screen.color(colors.outline_color, colors.background_color);
  screen.clear_window();
  screen.window(kFullScreenWindow);
  // The rules go first and the corners and joints are then written over them; column 80 gets its
  // character only from put.
  std::string horizontal(79, dbl::kHorizontal);
  screen.goto_xy(1, 1);
  screen.write_text(horizontal);
  screen.goto_xy(1, 6);
  screen.write_text(horizontal);
  put(screen, 1, 1, dbl::kTopLeft);
  put(screen, 80, 1, dbl::kTopRight);
  put(screen, 1, 6, dbl::kLeftJoint);
  put(screen, 41, 1, dbl::kTopJoint);
  put(screen, 80, 6, dbl::kRightJoint);
  put(screen, 41, 6, dbl::kBottomJoint);
  for (int row = 2; row <= 5; ++row) {
    for (int column : {1, 41, 80}) put(screen, column, row, dbl::kVertical);
  }
  for (int row = 7; row <= 21; ++row) {
    for (int column : {1, 80}) put(screen, column, row, dbl::kVertical);
  }
  screen.goto_xy(2, 22);
  screen.write_text(std::string(78, kSingleHorizontal));
  put(screen, 1, 22, 211);
  put(screen, 80, 22, 189);
  screen.color(colors.title_color, colors.background_color);
  screen.goto_xy(2, 2);
  screen.write_text(kTitleLine);
  screen.window(kWorkWindow);
}

void model(Ui& ui) {
  Screen& screen = ui.screen;
  const ColorRoles& colors = screen.colors();
  screen.window(kModelWindow);
  screen.color(colors.title_color, colors.background_color);
  screen.clear_window();
  screen.goto_xy(1, 1);
  screen.write_text(ui.product_name);
  // Written after the product name, so a name longer than 15 characters is overwritten from column
  // 16 on.
  screen.goto_xy(16, 1);
  screen.write_text("Model: ");
  // Before the session exists the pointer is null and the label stands alone.
  if (ui.model_number) screen.write_text(*ui.model_number);
  screen.color_text();
  screen.window(kWorkWindow);
}

void wrtpath(Ui& ui) {
  Screen& screen = ui.screen;
  screen.window(kPathWindow);
  std::uint8_t attr = screen.attribute();
  screen.color(screen.colors().status_color, screen.colors().background_color);
  // This clears row 1 as well, so the page counter has to be drawn again by page_no after a new
  // path.
  screen.clear_window();
  std::string_view path = ui.menu_path;
  // Keeps the tail, the levels entered last: of 45 characters the first 6 are dropped.
  if (path.size() > kPathShown) path = path.substr(path.size() - kPathShown);
  screen.goto_xy(1, 2);
  // A path that fills the row must not scroll the window on its last cell.
  if (path.size() == kPathShown) {
    screen.write_text(path.substr(0, kPathShown - 1));
    screen.write_corner(static_cast<std::uint8_t>(path.back()));
  } else {
    screen.write_text(path);
  }
  screen.set_attribute(attr);
  screen.window(kWorkWindow);
}

void page_no(Ui& ui, int page, int pages) {
  Screen& screen = ui.screen;
  screen.window(kPathWindow);
  screen.goto_xy(1, 1);
  if (pages > 1) {
    // Padded, so that a longer counter shown before leaves nothing behind.
    std::string counter = "Page = " + page_digits(page) + " of " + page_digits(pages);
    // Page 3 of 12 gives "Page = 03 of 12", 15 characters, and 16 blanks follow.
    counter.resize(kPageCounterWidth, ' ');
    screen.write_text(counter);
  } else {
    // One page or none: blanks wipe the counter of a longer list shown before.
    screen.write_text(std::string(kPageCounterWidth, ' '));
    show_message_lines(ui, "Press F10 To Return To Menu", "");
  }
  screen.window(kWorkWindow);
}

}  // namespace orvk20::ui
