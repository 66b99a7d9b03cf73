#pragma once
// ORVK20.HLP: a five-digit header giving where the index ends, index records
// of topic (5 digits), text offset (6) and line count (2), a closing record
// whose offset ends the last text, then the texts with CR LF line ends. A line
// that starts with "." ends a page and is not shown. Nothing in the file is
// trusted: every offset and count is checked against the file itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvk20::print {

inline constexpr std::size_t kHelpHeaderChars = 5;
inline constexpr std::size_t kHelpRecordChars = 13;
inline constexpr int kHelpPageLines = 15;
// What a line of the work window shows without scrolling it.
inline constexpr std::size_t kHelpLineChars = 77;
// The largest file the six-digit offsets can address.
inline constexpr std::size_t kHelpFileMax = 999999;

struct HelpRecord {
  int topic = 0;
  std::size_t offset = 0;
  int lines = 0;
};

enum class HelpLookup { found, unreadable_header, no_topic };

struct HelpTopic {
  HelpLookup lookup = HelpLookup::no_topic;
  std::size_t start = 0;
  std::size_t end = 0;
  int lines = 0;
};

HelpTopic find_help_topic(std::span<const std::uint8_t> file, int topic);

// Whether the file is whole: its header, an index of at least one topic and
// the closing record, and texts that run forwards from the index's end to
// inside the file. A damaged or cut-off copy is passed over for the next one.
bool help_file_whole(std::span<const std::uint8_t> file);

using HelpPage = std::vector<std::string>;

// The pages a topic shows: at most 15 lines each, each line cut to what the
// window shows and with control characters as blanks. The text ends at the
// index's line count or at the next topic, whichever comes first; a last page
// with no page break after it is a page like the others.
std::vector<HelpPage> help_pages(std::span<const std::uint8_t> file, const HelpTopic& topic);

// The page counter's page count: one page per 15 lines, not counting the
// page break that ends the last page.
int help_page_count(int lines);

}  // namespace orvk20::print
