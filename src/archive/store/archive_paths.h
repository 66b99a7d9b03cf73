#pragma once
// DOS path rules of the archive: the directory a technician types, the table
// and data files in it, and the names of the data files. Pure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvk20::archive {

// Set in the current-file name before a dialog runs; still there afterwards
// means nothing was chosen.
inline constexpr std::string_view kFileNameTemplate = "OR1xxxxx.DTA";
inline constexpr char kDataLetter = 'D';
inline constexpr char kPreviousLetter = 'B';
inline constexpr std::size_t kDataFileSize = 512;
// A save needs the data file's size and this much more free.
inline constexpr std::uint64_t kSpaceMargin = 60;

// The archive directory as typed (trailing blanks are padding), made ready to
// be checked: "A:" becomes "A:\", a trailing "\" after a folder name goes.
// Nothing when it holds "/", which DOS paths do not use.
std::optional<std::string> archive_directory(std::string_view typed);
// An empty directory or "\" exists without being looked at.
bool directory_taken_as_existing(std::string_view directory);
// A file in a directory that archive_directory gave; an empty directory is
// the current one.
std::string file_in(std::string_view directory, std::string_view name);
// The drive a typed path is on: the letter before ":", or the current drive.
char path_drive(std::string_view typed, char current_drive);

// letter, serial characters 1 to 7, ".", characters 8 to 10 (serial padded
// with blanks to 10).
std::string data_file_name(std::string_view serial, char letter);
// The file beside: the same path with another first letter of the file name.
std::string with_first_letter(std::string_view path, char letter);
// The data file a record names, used only when it is exactly the name made
// from the record's serial number with kDataLetter and a plain 8.3 name of
// letters and digits; nothing otherwise.
std::optional<std::string> record_data_file_name(std::string_view serial, std::string_view stored);

}  // namespace orvk20::archive
