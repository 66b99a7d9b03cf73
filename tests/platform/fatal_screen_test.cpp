#include "platform/fatal_screen.h"

#include <gtest/gtest.h>

namespace orvk20::platform {
namespace {

// Codes that show what they do: <column,row> for a move, [fg/bg] for a style.
TerminalCodes plain_codes() {
  TerminalCodes codes;
  codes.depth = ColourDepth::sixteen;
  codes.move = [](int column, int row) { return "<" + std::to_string(column) + "," + std::to_string(row) + ">"; };
  codes.style = [](const TerminalStyle& s) {
    return "[" + std::to_string(s.foreground) + "/" + std::to_string(s.background) + "]";
  };
  codes.glyph = [](std::uint8_t ch) { return ch == 0xC4 ? std::string("-") : std::string(1, static_cast<char>(ch)); };
  codes.begin = "{hide}";
  codes.end = "{clear}";
  return codes;
}

// A box of 8 x 3 at column 2, row 5: a line, the code row and the message row.
FatalScreen small_box() {
  FatalScreen s;
  s.left = 2;
  s.top = 5;
  s.width = 8;
  s.height = 3;
  const std::string rows[] = {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", "Code    ", "        "};
  for (const auto& row : rows)
    for (const char ch : row) s.cells.push_back({static_cast<std::uint8_t>(ch), 0x4E});  // yellow on red
  s.cells[8] = {'C', 0x4F};                                                              // one cell in another colour
  s.code_column = 7;
  s.code_row = 6;
  s.code_width = 3;
  s.message_row = 7;
  s.message_centre = 6;
  s.message_left = 3;
  s.message_right = 8;
  s.exit_status = 3;
  return s;
}

TEST(FatalScreen, CodeAndMessageArePutIntoThePreparedBytes) {
  struct Case {
    int code;
    std::string_view message;
    std::string code_cells, message_row;
  };
  // Red is ANSI 1, yellow 11, bright white 15. The message starts at column
  // 6 - length / 2 and is cut to columns 3 to 8; column 2 keeps its blank.
  const Case cases[] = {
      {216, "Oops", "216", "  Oops  "},
      {7, "Fault", "  7", "  Fault "},
      {99, "Far Too Long", " 99", "  Too L "},
      {0, "", "  0", "        "},
  };
  FatalScreenBytes bytes(small_box(), plain_codes());
  for (const Case& c : cases) {
    const std::string expected =
        "{hide}<2,5>[11/1]--------<2,6>[15/1]C[11/1]ode " + c.code_cells + "<2,7>" + c.message_row;
    EXPECT_EQ(bytes.fill(c.code, c.message), expected) << c.code;
  }
  EXPECT_EQ(bytes.end(), "{clear}");
  EXPECT_EQ(bytes.exit_status(), 3);
}

}  // namespace
}  // namespace orvk20::platform
