#pragma once
// Command lines by getopt_long's rules, from a table of options: options and
// operands in any order, --opt=value, -- ends the options, - is an operand.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvk20::tools {

struct Option {
  std::string_view name;   // the long name, without "--"
  char letter;             // the short name, or 0
  std::string_view value;  // the value's name in the help ("DEV"); empty for a flag
  std::string_view help;
  bool required = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::vector<std::string> operands;
  // Each option as given, in order: its name and its value (empty for a flag).
  std::vector<std::pair<std::string_view, std::string>> given;

  bool has(std::string_view name) const;
  // The value given last, or `otherwise`.
  std::string value(std::string_view name, std::string_view otherwise = {}) const;
  // Every value of an option given more than once, in order.
  std::vector<std::string> values(std::string_view name) const;
};

// Parses argv[1..argc) against `options`; throws UsageError for an unknown
// option or a missing or unexpected value. With `stop_at_operand`, the first
// operand and all after it are operands.
CommandLine parse_command_line(int argc, char* const* argv, std::span<const Option> options,
                               bool stop_at_operand = false);

// Throws UsageError for a required option left out (checked apart, so that
// --help needs none).
void require(const CommandLine& line, std::span<const Option> options);

// "  -p, --port=DEV  help", one option a line or more, the help from `column`
// on, wrapped to fit 80 columns.
std::string options_help(std::span<const Option> options, std::size_t column = 24);

// `head`, then `text` wrapped from `column` on (on the next line when `head`
// reaches it).
std::string described(std::string_view head, std::string_view text, std::size_t column);

// `text` in lines of at most `width` columns, each after `indent` blanks (79:
// an 80-column terminal that wraps at its last column keeps them whole).
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width = 79);

}  // namespace orvk20::tools
