#pragma once
// Which host directory each DOS drive letter is, from ORVK20_DRIVES
// ("C=/srv/orvk20;A=/media/floppy:removable"). Without a map, C is the
// directory the program was started in, a fixed disk and the current drive.
// With one, the current drive is the drive that holds the start directory,
// else C, else the first letter the map names.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvk20::platform {

struct Drive {
  std::string directory;  // host directory, absolute, no trailing slash
  bool removable = false;
};

class DriveMap {
 public:
  // The default map: C is start_directory.
  explicit DriveMap(std::string start_directory);
  // Parses a map; nothing when the text is malformed (the caller reports it).
  static std::optional<DriveMap> parse(std::string_view setting, std::string start_directory);

  const Drive* drive(char letter) const;  // letter in either case
  char current_drive() const { return current_; }
  const std::string& start_directory() const { return start_directory_; }

 private:
  std::map<char, Drive> drives_;
  char current_ = 'C';
  std::string start_directory_;
};

}  // namespace orvk20::platform
