/*
 * Turns argv into named options and operands by running getopt_long over tables built from one
 * option list, and lays out that same list as help text. Parsing records options in the order
 * given, so lookups can take the last value or all of them. Errors are thrown as UsageError, with
 * required options checked by a separate call after parsing. The recorded names are views into the
 * option table's text, which has to outlive the parsed result.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>

namespace orvk20::tools {

bool CommandLine::has(std::string_view name) const {
  return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
}

std::string CommandLine::value(std::string_view name, std::string_view otherwise) const {
  // Searched from the back, so --log=a --log=b gives b.
  for (auto g = given.rbegin(); g != given.rend(); ++g)
    if (g->first == name) return g->second;
  return std::string(otherwise);
}

std::vector<std::string> CommandLine::values(std::string_view name) const {
  std::vector<std::string> all;
  for (const auto& [n, v] : given)
    if (n == name) all.push_back(v);
  return all;
}

namespace {

std::string spelled(const Option& o) {
  return "--" + std::string(o.name) + (o.value.empty() ? "" : "=" + std::string(o.value));
}

}  // namespace

CommandLine parse_command_line(int argc, char* const* argv, std::span<const Option> options, bool stop_at_operand) {
  // getopt_long wants NUL-ended names; the table's views are kept alive here.
  std::vector<std::string> names;
  // Growth would move the strings and leave the name pointers in `longs` dangling, so all the room
  // is taken up front.
  names.reserve(options.size());
  std::vector<option> longs;
  // ':' first: a missing value is told apart from an unknown option; '+' stops at the first operand.
  std::string letters = stop_at_operand ? "+:" : ":";
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& o = options[i];
    names.emplace_back(o.name);
    // Option i comes back as 256 + i, or as its letter.
    longs.push_back({names.back().c_str(), o.value.empty() ? no_argument : required_argument, nullptr,
                     o.letter ? o.letter : static_cast<int>(256 + i)});
    if (o.letter) letters += std::string(1, o.letter) + (o.value.empty() ? "" : ":");
  }
  longs.push_back({nullptr, 0, nullptr, 0});

  CommandLine line;
  opterr = 0;
  optind = 0;  // GNU getopt starts afresh
  for (;;) {
    const int c = ::getopt_long(argc, argv, letters.c_str(), longs.data(), nullptr);
    if (c == -1) break;
    // The word getopt stopped at: optind has moved past it.
    const std::string word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    // Maps a getopt code back to its table entry: 258 is options[2], while a value below 256 is
    // looked up as a letter and gives end() if no entry has it.
    const auto by_value = [&](int v) {
      return v >= 256 ? options.begin() + (v - 256)
                      : std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.letter == v; });
    };
    if (c == '?') {
      if (word.starts_with("--")) {
        // For a long flag given a value, getopt leaves that option's code in optopt; for an
        // unknown or ambiguous name it leaves 0.
        if (optopt != 0 && by_value(optopt) != options.end())
          throw UsageError(spelled(*by_value(optopt)) + " takes no value");
        throw UsageError("unknown or ambiguous option " + word.substr(0, word.find('=')));
      }
      throw UsageError("unknown option -" + std::string(1, static_cast<char>(optopt)));
    }
    if (c == ':') {
      const auto o =
          optopt != 0 ? by_value(optopt) : std::find_if(options.begin(), options.end(), [&](const Option& o) {
            return word.starts_with("--" + std::string(o.name));
          });
      throw UsageError(o == options.end() ? word + " needs a value"
                                          : "--" + std::string(o->name) + " needs " + std::string(o->value));
    }
    const auto o = by_value(c);
    line.given.emplace_back(o->name, o->value.empty() ? "" : optarg);
  }
  // By now getopt has moved the operands behind the options, or stopped at the first one, so the
  // rest of argv is operands.
  for (int i = optind; i < argc; ++i) line.operands.emplace_back(argv[i]);
  return line;
}

void require(const CommandLine& line, std::span<const Option> options) {
  for (const Option& o : options)
    if (o.required && !line.has(o.name)) throw UsageError(spelled(o) + " is required");
}

std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
  std::string out;
  std::string line;
  const auto flush = [&] {
    out += std::string(indent, ' ') + line + '\n';
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    // The 1 is the blank before the word. A word too long for the width still gets a line of its
    // own, since an empty line is not flushed.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) flush();
    line += (line.empty() ? "" : " ") + std::string(word);
  }
  if (!line.empty()) flush();
  return out;
}

std::string described(std::string_view head, std::string_view text, std::size_t column) {
  if (text.empty()) return std::string(head) + '\n';
  if (head.size() + 2 > column) return std::string(head) + '\n' + wrapped(text, column);
  // wrapped() starts with `column` blanks, and cutting head.size() of them puts the text beside
  // the head. With column 24 and a 10-character head, 14 blanks remain; the test above leaves at
  // least two.
  return std::string(head) + wrapped(text, column).substr(head.size());
}

std::string options_help(std::span<const Option> options, std::size_t column) {
  std::string out;
  for (const Option& o : options) {
    const std::string head = std::string("  ") + (o.letter ? std::string("-") + o.letter + ", " : "    ") + "--" +
                             std::string(o.name) + (o.value.empty() ? "" : "=" + std::string(o.value));
    out += described(head, std::string(o.help) + (o.required ? " (required)" : ""), column);
  }
  return out;
}

}  // namespace orvk20::tools
