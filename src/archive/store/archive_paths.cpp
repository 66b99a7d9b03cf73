/*
 * Turns typed directories and stored serial numbers into DOS paths and file names by string work
 * alone, without touching a disk. archive_directory comes first, and file_in then joins a name to
 * its result.
 */
#include "archive/store/archive_paths.h"

#include <cctype>

#include "archive/store/dbf_layout.h"

namespace orvk20::archive {

namespace {
std::string_view without_trailing_blanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool letters_and_digits(std::string_view text) {
  for (const char c : text) {
    const bool ascii_alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ascii_alnum) return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> archive_directory(std::string_view typed) {
  std::string path(without_trailing_blanks(typed));
  if (path.find('/') != std::string::npos) return std::nullopt;
  // In DOS "A:" alone means the drive's current directory; the added "\" makes it the root.
  if (path.size() == 2 && path[1] == ':') {
    path += '\\';
  } else if (path.size() >= 2 && path.back() == '\\' && path[path.size() - 2] != ':') {
    // "C:\ARC\" becomes "C:\ARC", while "A:\" keeps its "\" because ":" stands before it.
    path.pop_back();
  }
  return path;
}

bool directory_taken_as_existing(std::string_view directory) {
  return directory.empty() || directory == "\\";
}

std::string file_in(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path.append(name);
}

char path_drive(std::string_view typed, char current_drive) {
  if (typed.size() >= 2 && typed[1] == ':') {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
  }
  return current_drive;
}

std::string data_file_name(std::string_view serial, char letter) {
  const std::string s = fixed_width(serial, 10);
  // Serial "1234567890" with letter D gives "D1234567.890".
  return letter + s.substr(0, 7) + "." + s.substr(7, 3);
}

std::string with_first_letter(std::string_view path, char letter) {
  std::string beside(path);
  // ":" ends the directory part as well, so "A:D1234567.890" with B becomes "A:B1234567.890". A
  // path ending in a separator has no name and comes back unchanged.
  const auto name = beside.find_last_of("\\:");
  const std::size_t first = name == std::string::npos ? 0 : name + 1;
  if (first < beside.size()) beside[first] = letter;
  return beside;
}

std::optional<std::string> record_data_file_name(std::string_view serial, std::string_view stored) {
  const std::string name = data_file_name(serial, kDataLetter);
  if (stored != name) return std::nullopt;
  const std::string_view plain(name);
  // Matching the serial is not enough, since the serial itself may hold "\" or blanks. The dot at
  // index 8 is skipped; serial "123" is refused for its padding.
  if (!letters_and_digits(plain.substr(0, 8)) || !letters_and_digits(plain.substr(9))) return std::nullopt;
  return name;
}

}  // namespace orvk20::archive
