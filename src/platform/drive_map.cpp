/*
 * Turns a drive setting, or just the start directory, into a table from upper-case letters to host
 * directories. Directories are normalised on the way in, so later prefix tests can compare plain
 * text. Parsing is all or nothing: one bad entry discards the whole map.
 */
#include "platform/drive_map.h"

#include <cctype>
#include <filesystem>

#include "codeplug/text.h"

namespace orvk20::platform {

namespace {
constexpr std::string_view kRemovable = ":removable";

std::string normal_directory(std::string_view text) {
  std::string dir = std::filesystem::path(text).lexically_normal().string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Matches whole components: "/srv/a" holds "/srv/a" and "/srv/a/b" but not "/srv/ab". The root is
// tested apart because it already ends in the slash.
bool inside(const std::string& directory, const std::string& path) {
  if (!path.starts_with(directory)) return false;
  return path.size() == directory.size() || directory == "/" || path[directory.size()] == '/';
}
}  // namespace

DriveMap::DriveMap(std::string start_directory) : start_directory_(normal_directory(start_directory)) {
  drives_['C'] = Drive{start_directory_, false};
}

// Entries are "L=/absolute/dir" or "L=/absolute/dir:removable", separated by
// ';'. A colon is accepted only before "removable", so a typo never silently
// becomes part of a directory name.
std::optional<DriveMap> DriveMap::parse(std::string_view setting, std::string start_directory) {
  DriveMap map(std::move(start_directory));
  // The constructor has entered C as the start directory; only drives the setting names may
  // remain.
  map.drives_.clear();
  while (!setting.empty()) {
    std::size_t end = setting.find(';');
    std::string_view entry = setting.substr(0, end);
    setting = end == std::string_view::npos ? std::string_view{} : setting.substr(end + 1);
    if (entry.empty()) continue;
    if (entry.size() < 3 || entry[1] != '=' || !std::isalpha(static_cast<unsigned char>(entry[0]))) {
      return std::nullopt;
    }
    char letter = codeplug::upcase(entry[0]);
    std::string_view dir = entry.substr(2);
    bool removable = dir.ends_with(kRemovable);
    if (removable) dir.remove_suffix(kRemovable.size());
    if (dir.empty() || dir.front() != '/' || dir.find(':') != std::string_view::npos) {
      return std::nullopt;
    }
    // emplace refuses a letter already present, so "C=/a;c=/b" is malformed rather than the last
    // one winning.
    if (!map.drives_.emplace(letter, Drive{normal_directory(dir), removable}).second) {
      return std::nullopt;
    }
  }
  if (map.drives_.empty()) return std::nullopt;
  map.current_ = map.drives_.contains('C') ? 'C' : map.drives_.begin()->first;
  // The drive the program was started on, the deepest where drives nest.
  std::size_t deepest = 0;
  for (const auto& [letter, drive] : map.drives_) {
    // With C=/srv, D=/srv/data and a start in /srv/data/x, the lengths 4 and 9 make D current.
    // Equal directories keep the earlier letter.
    if (inside(drive.directory, map.start_directory_) && drive.directory.size() > deepest) {
      deepest = drive.directory.size();
      map.current_ = letter;
    }
  }
  return map;
}

const Drive* DriveMap::drive(char letter) const {
  auto it = drives_.find(codeplug::upcase(letter));
  return it == drives_.end() ? nullptr : &it->second;
}

}  // namespace orvk20::platform
