/*
 * Carries out DOS file operations on host files. An operation on a path goes through attempt,
 * which resolves the path to a host path, hands that to the operation's lambda and lets
 * with_retries deal with failures. Resolving checks the components as 8.3 names, matches them to
 * the entries the folders hold and confines the outcome to its root. The lambdas return a DOS code
 * and leave any other result in variables of the enclosing method. drive_info and the data-folder
 * part of read_data_file bypass attempt, as they start from a host folder.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "codeplug/text.h"
#include "platform/atomic_file.h"
#include "platform/dos_error_text.h"
#include "platform/host_errors.h"
#include "platform/host_open_file.h"
#include "platform/regular_file.h"

namespace orvk20::platform {

namespace fs = std::filesystem;

namespace {

// What a DOS path came to. error must be looked at first: after rejected(), drive is null and host
// is empty.
struct Resolution {
  int error = dos_error::kNone;
  const Drive* drive = nullptr;
  bool on_drive = false;  // false: in the start directory
  std::string host;
};

Resolution rejected(int error) {
  Resolution r;
  r.error = error;
  return r;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (codeplug::upcase(a[i]) != codeplug::upcase(b[i])) return false;
  }
  return true;
}

// The ranges are spelled out, so the locale has no say. Wildcards, spaces, bytes above 127 and '/'
// are refused; the last keeps one DOS component from becoming two host folders.
bool valid_name_char(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// An 8.3 name in upper case, or nothing. "NAME." is DOS's spelling of "NAME".
std::optional<std::string> dos_name(std::string_view component) {
  std::size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  // Only the first dot splits the name, so a second one lands in the extension and is refused:
  // "A.B.C" has the extension "B.C", short enough, but '.' is no valid character. ".CFG" fails for
  // its empty base.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
  std::string name;
  for (char c : base) {
    if (!valid_name_char(c)) return std::nullopt;
    name += codeplug::upcase(c);
  }
  if (!ext.empty()) name += '.';
  for (char c : ext) {
    if (!valid_name_char(c)) return std::nullopt;
    name += codeplug::upcase(c);
  }
  return name;
}

// The entry of the directory that is this DOS name, ignoring case; the
// upper-case name itself is preferred when both spellings exist.
std::optional<std::string> existing_entry(const fs::path& directory, const std::string& name) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing still counts as an
  // existing entry.
  if (fs::symlink_status(directory / name, ec).type() != fs::file_type::not_found && !ec) {
    return name;
  }
  std::optional<std::string> found;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Directory order is arbitrary; taking the smallest spelling makes the choice repeatable:
    // "Readme.txt" wins over "readme.txt".
    if (same_name(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

// Compares component by component, so "/srv/a" does not contain "/srv/ab". Both paths must be
// canonical already, or ".." and links would mislead it.
bool contains(const fs::path& root, const fs::path& path) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

// Works in three steps: choose the drive and root, reduce the text to a list of DOS names, then
// walk the list on the host. "X.DAT" starts in the start directory, "\X.DAT" and "C:X.DAT" in a
// drive's directory.
Resolution resolve(const DriveMap& drives, std::string_view dos_path) {
  char letter = drives.current_drive();
  // The program's current directory is the one it was started in, wherever
  // the drive map puts the drives: ORVK20.CFG lives there.
  bool in_start_directory = !dos_path.starts_with('\\');
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    letter = dos_path[0];
    dos_path.remove_prefix(2);
    in_start_directory = false;
  }
  Resolution result;
  result.on_drive = !in_start_directory;
  result.drive = drives.drive(letter);
  if (!result.drive) return rejected(dos_error::kInvalidDrive);

  // The current directory of every other drive is its root.
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= dos_path.size()) {
    std::size_t end = std::min(dos_path.find('\\', start), dos_path.size());
    std::string_view part = dos_path.substr(start, end - start);
    // An empty part is allowed at the ends, as in "\DIR\", but not between, as in "A\\B". An empty
    // path thus gives no names and stands for the root itself.
    bool edge = start == 0 || end == dos_path.size();
    start = end + 1;
    if (part.empty()) {
      if (edge) continue;
      return rejected(dos_error::kPathNotFound);
    }
    if (part == ".") continue;
    if (part == "..") {
      // ".." is settled on the names alone, and climbing above the root is an error instead of
      // staying there.
      if (names.empty()) return rejected(dos_error::kPathNotFound);
      names.pop_back();
      continue;
    }
    std::optional<std::string> name = dos_name(part);
    if (!name) return rejected(dos_error::kPathNotFound);
    names.push_back(*name);
  }

  fs::path root(in_start_directory ? drives.start_directory() : result.drive->directory);
  fs::path host = root;
  bool existing = true;
  for (const std::string& name : names) {
    // After the first missing component nothing below it can exist, so the remaining names are
    // taken as they are without searching.
    std::optional<std::string> entry = existing ? existing_entry(host, name) : std::nullopt;
    existing = entry.has_value();
    host /= entry.value_or(name);
  }

  // A symbolic link inside the drive must not lead out of it either.
  std::error_code ec;
  // The weak form accepts a tail that does not exist yet, which a file about to be created needs.
  fs::path real_root = fs::weakly_canonical(root, ec);
  fs::path real_host = ec ? fs::path() : fs::weakly_canonical(host, ec);
  if (ec || !contains(real_root, real_host)) return rejected(dos_error::kAccessDenied);

  result.host = host.string();
  return result;
}

// The bytes are cleared on failure, so a retried read never leaves an earlier attempt's content
// beside an error code.
int read_into(const std::string& host, std::size_t max_bytes, std::vector<std::uint8_t>& bytes) {
  Result<std::vector<std::uint8_t>> read = read_regular_file(host, max_bytes);
  if (!read) {
    bytes.clear();
    return missing_or(read.code(), host);
  }
  bytes = std::move(*read);
  return dos_error::kNone;
}

// Renaming over a file needs write permission on the folder, not on the file, so the file's own
// kind and permissions have to be checked here first.
int replace(const std::string& host, std::span<const std::uint8_t> bytes) {
  struct stat old {};
  bool exists = ::stat(host.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return dos_error::kAccessDenied;
  // No write bit is DOS's read-only attribute, which holds for root too.
  if (exists && (old.st_mode & 0222) == 0) return dos_error::kAccessDenied;
  if (exists && ::access(host.c_str(), W_OK) != 0) return dos_code(errno);
  return missing_or(replace_file(host, bytes).code(), host);
}

// A removable drive whose folder is missing has no disk in it.
Resolution resolve_ready(const DriveMap& drives, std::string_view dos_path) {
  Resolution r = resolve(drives, dos_path);
  if (!r.error && r.on_drive && r.drive->removable && !fs::is_directory(r.drive->directory)) {
    r.error = dos_error::kNotReady;
  }
  return r;
}

int free_bytes(const std::string& host, std::uint64_t& bytes) {
  struct statvfs info {};
  if (::statvfs(host.c_str(), &info) != 0) return errno == ENOENT ? dos_error::kPathNotFound : dos_code(errno);
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
  // 4096 give 4096000 bytes. The cast comes first to multiply in 64 bits.
  bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  return dos_error::kNone;
}

}  // namespace

HostFiles::HostFiles(DriveMap drives, const CriticalErrors& critical, std::vector<std::string> data_folders)
    : drives_(std::move(drives)), critical_(critical), data_folders_(std::move(data_folders)) {}

std::optional<std::string> HostFiles::host_path(std::string_view dos_path) const {
  Resolution r = resolve(drives_, dos_path);
  if (r.error) return std::nullopt;
  return r.host;
}

// The path is resolved anew on each try, so a disk put in while the handler was asking is found.
// The operation may therefore run more than once and must bear repeating.
int HostFiles::attempt(std::string_view dos_path, const std::function<int(const std::string&)>& operation) {
  return with_retries(critical_, [&] {
    Resolution r = resolve_ready(drives_, dos_path);
    return r.error ? r.error : operation(r.host);
  });
}

bool HostFiles::exists(std::string_view dos_path) {
  return stat(dos_path).has_value();
}

// Every failure, not just a missing file, comes back as nothing, and exists() then answers false.
std::optional<FileInfo> HostFiles::stat(std::string_view dos_path) {
  FileInfo found;
  int code = attempt(dos_path, [&](const std::string& host) {
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0) return dos_code(errno);
    found.size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    found.is_directory = S_ISDIR(info.st_mode);
    return dos_error::kNone;
  });
  if (code) return std::nullopt;
  return found;
}

int HostFiles::rename(std::string_view from, std::string_view to) {
  return attempt(from, [&](const std::string& host_from) {
    Resolution target = resolve_ready(drives_, to);
    if (target.error) return target.error;
    if (::rename(host_from.c_str(), target.host.c_str()) != 0) {
      // ENOENT may concern either side; when the source is still there, the target's folder must
      // be the missing part.
      return missing_or(errno, fs::exists(host_from) ? target.host : host_from);
    }
    sync_folder_of(target.host);
    // A move between folders changes two directories, and each needs its own sync.
    if (fs::path(target.host).parent_path() != fs::path(host_from).parent_path()) sync_folder_of(host_from);
    return dos_error::kNone;
  });
}

int HostFiles::remove(std::string_view dos_path) {
  return attempt(dos_path, [&](const std::string& host) {
    return ::unlink(host.c_str()) == 0 ? dos_error::kNone : missing_or(errno, host);
  });
}

ReadResult HostFiles::read(std::string_view dos_path, std::size_t max_bytes) {
  ReadResult result;
  result.error = attempt(dos_path, [&](const std::string& host) { return read_into(host, max_bytes, result.bytes); });
  return result;
}

int HostFiles::write(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
  return attempt(dos_path, [&](const std::string& host) { return replace(host, bytes); });
}

Result<std::unique_ptr<OpenFile>> HostFiles::open(std::string_view dos_path, OpenMode mode) {
  const bool creating = mode == OpenMode::create || mode == OpenMode::create_new;
  int flags = O_RDWR;
  if (mode == OpenMode::read) flags = O_RDONLY;
  if (mode == OpenMode::create) flags |= O_CREAT | O_TRUNC;
  if (mode == OpenMode::create_new) flags |= O_CREAT | O_EXCL;
  UniqueFd fd;
  // The descriptor is handed out through fd because the lambda can return only a code. Creating
  // syncs the folder too, or the new name could be lost in a power cut.
  const int error = attempt(dos_path, [&](const std::string& host) {
    Result<UniqueFd> opened = open_regular_file(host, flags);
    if (!opened) return missing_or(opened.code(), host);
    fd = std::move(*opened);
    if (creating) sync_folder_of(host);
    return dos_error::kNone;
  });
  if (error) return Outcome::failed(dos_error_text(error), error);
  return open_host_file(std::move(fd), critical_);
}

FreeSpace HostFiles::free_space(std::string_view dos_directory) {
  FreeSpace result;
  result.error = attempt(dos_directory, [&](const std::string& host) { return free_bytes(host, result.bytes); });
  return result;
}

DriveInfo HostFiles::drive_info(char drive_letter) {
  DriveInfo info;
  const Drive* drive = drives_.drive(drive_letter);
  if (!drive) {
    info.error = dos_error::kInvalidDrive;
    return info;
  }
  info.removable = drive->removable;
  // Paths without a drive are in the start directory, the current directory
  // of the current drive: its space is theirs.
  bool current = drives_.drive(drives_.current_drive()) == drive;
  const std::string& folder = current ? drives_.start_directory() : drive->directory;
  info.error = with_retries(critical_, [&] {
    if (!fs::is_directory(folder)) return dos_error::kNotReady;
    return free_bytes(folder, info.free_bytes);
  });
  // Other failures, such as denied access, still count as a disk being present.
  info.disk_present = info.error != dos_error::kNotReady;
  return info;
}

// Only the start directory's copy goes through read and so may reach the critical-error handler.
// Data folders are tried with the exact upper-case name, without a search for other spellings.
ReadResult HostFiles::read_data_file(std::string_view name, std::size_t max_bytes, const DataFileCheck& usable) {
  auto missing = [](int error) { return error == dos_error::kFileNotFound || error == dos_error::kPathNotFound; };
  ReadResult first{dos_error::kFileNotFound, {}};
  std::optional<std::string> file = dos_name(name);
  if (!file) return first;
  // Candidate 0 is the start directory, through the drive map; the others are data folders.
  for (std::size_t candidate = 0; candidate <= data_folders_.size(); ++candidate) {
    ReadResult result;
    if (candidate == 0) {
      result = read(*file, max_bytes);
    } else {
      result.error = read_into((fs::path(data_folders_[candidate - 1]) / *file).string(), max_bytes, result.bytes);
    }
    if (missing(result.error)) continue;
    if (result.error == dos_error::kNone && usable(result.bytes)) return result;
    // kFileNotFound in first marks that nothing has been kept yet. Missing copies were skipped
    // above, so once a damaged or unreadable copy is stored the mark is gone and later ones cannot
    // displace it.
    if (first.error == dos_error::kFileNotFound) first = std::move(result);
  }
  return first;
}

}  // namespace orvk20::platform
