#pragma once
// What a PDF file holds, read with poppler's command-line tools: the page
// count and the text of each page.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace orvk20::testing {

inline bool pdf_tools_installed() {
  return std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") == 0;
}

inline std::string command_output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  ::pclose(pipe);
  return out;
}

struct PdfContent {
  int pages = -1;
  std::string text;  // pdftotext -layout: a form feed after each page
};

inline PdfContent read_pdf(const std::string& path) {
  PdfContent content;
  const std::string info = command_output("pdfinfo '" + path + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  if (at != std::string::npos) content.pages = std::stoi(info.substr(at + 6));
  content.text = command_output("pdftotext -layout -enc UTF-8 '" + path + "' - 2>/dev/null");
  return content;
}

// Text as its words: per page (split at form feeds), each line that holds
// any, its words one blank apart. What a PDF's text extraction keeps of a
// page whatever its guess at the blanks between words.
inline std::vector<std::vector<std::string>> page_words(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  auto end_line = [&] {
    std::istringstream words(line);
    std::string word;
    std::string joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) pages.back().push_back(joined);
    line.clear();
  };
  for (char c : text) {
    if (c == '\f') {
      end_line();
      pages.emplace_back();
    } else if (c == '\n' || c == '\r') {
      end_line();
    } else {
      line += c;
    }
  }
  end_line();
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace orvk20::testing
