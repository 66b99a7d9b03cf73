/*
 * Finds a topic in the help file's index and cuts its text into pages. All numbers pass through
 * digits_at and index entries through record_at, which give nullopt for anything malformed or out
 * of bounds. find_help_topic turns an entry and its successor into a text range, and help_pages
 * splits that range. Nothing is kept between calls, so the caller passes the same file bytes to
 * both.
 */
#include "print/pages/help_file.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace orvk20::print {

namespace {
std::optional<std::size_t> digits_at(std::span<const std::uint8_t> file, std::size_t at, std::size_t count) {
  // Testing the position first keeps the subtraction from wrapping below zero.
  if (at > file.size() || file.size() - at < count) return std::nullopt;
  std::size_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t c = file[at + i];
    // A blank or a sign makes the whole number unreadable; "01300" gives 1300.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The record at `at` when it lies wholly inside the index.
std::optional<HelpRecord> record_at(std::span<const std::uint8_t> file, std::size_t at, std::size_t index_end) {
  if (at + kHelpRecordChars > index_end) return std::nullopt;
  const auto topic = digits_at(file, at, 5);
  const auto offset = digits_at(file, at + 5, 6);
  const auto lines = digits_at(file, at + 11, 2);
  if (!topic || !offset || !lines) return std::nullopt;
  return HelpRecord{static_cast<int>(*topic), *offset, static_cast<int>(*lines)};
}

std::string shown_line(std::string_view raw) {
  std::string line(raw.substr(0, kHelpLineChars));
  for (char& c : line) {
    // Compared unsigned, so that characters from 128 up are not taken for control characters where
    // char is signed.
    const auto u = static_cast<std::uint8_t>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return line;
}
}  // namespace

HelpTopic find_help_topic(std::span<const std::uint8_t> file, int topic) {
  HelpTopic result;
  const auto header = digits_at(file, 0, kHelpHeaderChars);
  if (!header) {
    result.lookup = HelpLookup::unreadable_header;
    return result;
  }
  const std::size_t index_end = std::min(*header, file.size());
  for (std::size_t at = kHelpHeaderChars;; at += kHelpRecordChars) {
    const auto record = record_at(file, at, index_end);
    // The end of the index or an unreadable record stops the search, and the result stays
    // no_topic.
    if (!record) return result;
    if (record->topic != topic) continue;
    // A text ends where the next record's text begins. The closing record has no successor, so it
    // is never found as a topic.
    const auto next = record_at(file, at + kHelpRecordChars, index_end);
    // A text lies after the index, inside the file, and does not run backwards.
    if (!next || record->offset < index_end || next->offset < record->offset || next->offset > file.size()) {
      return result;
    }
    return {HelpLookup::found, record->offset, next->offset, record->lines};
  }
}

bool help_file_whole(std::span<const std::uint8_t> file) {
  const auto header = digits_at(file, 0, kHelpHeaderChars);
  if (!header || *header > file.size()) return false;
  std::size_t records = 0;
  std::size_t previous = *header;
  for (std::size_t at = kHelpHeaderChars; at + kHelpRecordChars <= *header; at += kHelpRecordChars, ++records) {
    const auto record = record_at(file, at, *header);
    if (!record || record->offset < previous) return false;
    previous = record->offset;
  }
  // Two records are the least: one topic and the closing record. With a header of 31 they stand at
  // 5 and 18.
  return records >= 2 && previous <= file.size();
}

std::vector<HelpPage> help_pages(std::span<const std::uint8_t> file, const HelpTopic& topic) {
  std::vector<HelpPage> pages;
  if (topic.lookup != HelpLookup::found || topic.end > file.size() || topic.start > topic.end) return pages;
  const std::string_view text(reinterpret_cast<const char*>(file.data()) + topic.start, topic.end - topic.start);
  HelpPage page;
  int counted = 0;
  std::size_t at = 0;
  while (at < text.size() && counted < topic.lines) {
    std::size_t eol = text.find('\n', at);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view raw = text.substr(at, eol - at);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    at = eol + 1;
    // Page break lines count too, as the index's line count is compared with all lines read.
    ++counted;
    if (!raw.empty() && raw.front() == '.') {
      // A break right after a full page finds the page empty and adds no blank one.
      if (!page.empty()) pages.push_back(std::move(page));
      page.clear();
      continue;
    }
    page.push_back(shown_line(raw));
    if (page.size() == kHelpPageLines) {
      // The clear after the move matters, since a moved-from vector has no specified content.
      pages.push_back(std::move(page));
      page.clear();
    }
  }
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

int help_page_count(int lines) {
  // 16 lines give (15 + 14) / 15 = 1 page, 17 lines give 2.
  return lines <= 1 ? 0 : (lines - 1 + kHelpPageLines - 1) / kHelpPageLines;
}

}  // namespace orvk20::print
