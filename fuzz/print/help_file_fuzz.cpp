// Any bytes as ORVK20.HLP: lookups end, stay inside the file, and give pages
// the work window can show; a file taken as whole has a readable header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "print/pages/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvk20::print;
  const std::span<const std::uint8_t> file(data, size);
  const bool whole = help_file_whole(file);
  for (int topic : {0, 1000, 1300, 1901, 4203, 99999}) {
    const HelpTopic found = find_help_topic(file, topic);
    if (found.lookup == HelpLookup::found && (found.start > found.end || found.end > size)) std::abort();
    if (whole && found.lookup == HelpLookup::unreadable_header) std::abort();
    for (const HelpPage& page : help_pages(file, found)) {
      if (page.empty() || page.size() > static_cast<std::size_t>(kHelpPageLines)) std::abort();
      for (const std::string& line : page) {
        if (line.size() > kHelpLineChars) std::abort();
        for (char c : line) {
          if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
        }
      }
    }
  }
  return 0;
}
