// Builds ORVK20.HLP from the help sources: `orvk20-helpbuild OUT SOURCE...`.
//
// A source holds topics. "@topic NNNN TITLE" starts one; the lines after it are
// its text, at most 76 printable ASCII characters each; "@page" starts a new
// screen page. Every page shows the title on its first row and up to 14 text
// lines; a longer text runs on to further pages by itself.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLineMax = 76;
constexpr std::size_t kPageRows = 15;
constexpr std::size_t kTextRows = kPageRows - 1;
constexpr int kLinesMax = 99;
constexpr std::size_t kOffsetMax = 999999;

struct Topic {
  std::string title;
  std::vector<std::vector<std::string>> pages;  // text lines of each page
  std::string where;
};

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void check_line(const std::string& line, const std::string& where) {
  if (line.size() > kLineMax) throw SourceError(where + ": line longer than 76 characters");
  for (char c : line) {
    if (c < 32 || c > 126) throw SourceError(where + ": not a printable ASCII character");
  }
  // A line starting with "." is a page break in the help file.
  if (!line.empty() && line[0] == '.') throw SourceError(where + ": a text line may not start with \".\"");
}

void read_source(const std::string& path, std::map<int, Topic>& topics) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot be read");
  Topic* current = nullptr;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("@topic ", 0) == 0) {
      std::istringstream fields(line.substr(7));
      int id = 0;
      fields >> id;
      std::string title;
      std::getline(fields >> std::ws, title);
      if (id <= 0 || id > 99999 || title.empty()) throw SourceError(where + ": expected @topic NUMBER TITLE");
      check_line(title, where);
      if (topics.count(id)) throw SourceError(where + ": topic " + std::to_string(id) + " given twice");
      current = &topics[id];
      current->title = title;
      current->where = where;
      current->pages.emplace_back();
    } else if (!current) {
      if (!line.empty()) throw SourceError(where + ": text before the first @topic");
    } else if (line == "@page") {
      current->pages.emplace_back();
    } else {
      check_line(line, where);
      if (current->pages.back().size() == kTextRows) current->pages.emplace_back();
      current->pages.back().push_back(line);
    }
  }
}

// The topic's lines in the file: every page but the last filled to 15 rows,
// the last one ended by a page break when it is shorter.
std::vector<std::string> file_lines(const Topic& topic) {
  std::vector<std::vector<std::string>> pages;
  for (const auto& page : topic.pages) {
    std::vector<std::string> rows = page;
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    if (!rows.empty()) pages.push_back(rows);
  }
  if (pages.empty()) throw SourceError(topic.where + ": topic has no text");
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    lines.push_back(topic.title);
    lines.insert(lines.end(), pages[p].begin(), pages[p].end());
    const bool last = p + 1 == pages.size();
    if (!last) lines.resize(lines.size() + kTextRows - pages[p].size());
  }
  if ((lines.size() % kPageRows) != 0) lines.push_back(".");
  if (static_cast<int>(lines.size()) > kLinesMax) throw SourceError(topic.where + ": topic longer than 99 lines");
  return lines;
}

std::string digits(std::size_t value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - text.size(), '0') + text;
}

std::string build(const std::map<int, Topic>& topics) {
  std::string index;
  std::string texts;
  const std::size_t index_end = 5 + 13 * (topics.size() + 1);
  for (const auto& [id, topic] : topics) {
    const std::vector<std::string> lines = file_lines(topic);
    index += digits(id, 5) + digits(index_end + texts.size(), 6) + digits(lines.size(), 2);
    for (const std::string& line : lines) texts += line + "\r\n";
  }
  if (index_end + texts.size() > kOffsetMax) throw SourceError("help file larger than its offsets can address");
  index += digits(0, 5) + digits(index_end + texts.size(), 6) + digits(0, 2);
  return digits(index_end, 5) + index + texts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: orvk20-helpbuild OUT SOURCE...\n";
    return 2;
  }
  try {
    std::map<int, Topic> topics;
    for (int i = 2; i < argc; ++i) read_source(argv[i], topics);
    const std::string file = build(topics);
    const std::string out = argv[1];
    const std::string partial = out + ".part";
    std::ofstream(partial, std::ios::binary) << file;
    if (std::rename(partial.c_str(), out.c_str()) != 0) throw SourceError(out + ": cannot be written");
  } catch (const SourceError& e) {
    std::cerr << "orvk20-helpbuild: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
