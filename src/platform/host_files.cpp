#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace orvk20::platform {

namespace fs = std::filesystem;

namespace {

struct Resolution {
  int error = dos_error::kNone;
  const Drive* drive = nullptr;
  std::string host;
};

Resolution rejected(int error) {
  Resolution r;
  r.error = error;
  return r;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool valid_name_char(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// An 8.3 name in upper case, or nothing. "NAME." is DOS's spelling of "NAME".
std::optional<std::string> dos_name(std::string_view component) {
  std::size_t dot = component.find('.');
  std::string_view base = component.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : component.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
  std::string name;
  for (char c : base) {
    if (!valid_name_char(c)) return std::nullopt;
    name += upper(c);
  }
  if (!ext.empty()) name += '.';
  for (char c : ext) {
    if (!valid_name_char(c)) return std::nullopt;
    name += upper(c);
  }
  return name;
}

// The entry of the directory that is this DOS name, ignoring case; the
// upper-case name itself is preferred when both spellings exist.
std::optional<std::string> existing_entry(const fs::path& directory, const std::string& name) {
  std::error_code ec;
  if (fs::symlink_status(directory / name, ec).type() != fs::file_type::not_found && !ec) {
    return name;
  }
  std::optional<std::string> found;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (same_name(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

bool contains(const fs::path& root, const fs::path& path) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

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
  result.drive = drives.drive(letter);
  if (!result.drive) return rejected(dos_error::kInvalidDrive);

  // The current directory of every other drive is its root.
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= dos_path.size()) {
    std::size_t end = std::min(dos_path.find('\\', start), dos_path.size());
    std::string_view part = dos_path.substr(start, end - start);
    bool edge = start == 0 || end == dos_path.size();
    start = end + 1;
    if (part.empty()) {
      if (edge) continue;
      return rejected(dos_error::kPathNotFound);
    }
    if (part == ".") continue;
    if (part == "..") {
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
    std::optional<std::string> entry = existing ? existing_entry(host, name) : std::nullopt;
    existing = entry.has_value();
    host /= entry.value_or(name);
  }

  // A symbolic link inside the drive must not lead out of it either.
  std::error_code ec;
  fs::path real_root = fs::weakly_canonical(root, ec);
  fs::path real_host = ec ? fs::path() : fs::weakly_canonical(host, ec);
  if (ec || !contains(real_root, real_host)) return rejected(dos_error::kAccessDenied);

  result.host = host.string();
  return result;
}

int dos_code(int error) {
  switch (error) {
    case 0:
      return dos_error::kNone;
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::kPathNotFound;
    case EROFS:
      return dos_error::kWriteProtected;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return dos_error::kNotReady;
    case EIO:
      return dos_error::kGeneralFailure;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos_error::kDiskFull;
    default:
      return dos_error::kAccessDenied;
  }
}

// ENOENT names the file when its directory exists, otherwise the path.
int missing_or(int error, const std::string& host) {
  if (error == ENOENT && !fs::is_directory(fs::path(host).parent_path())) {
    return dos_error::kPathNotFound;
  }
  return dos_code(error);
}

// The extended error information DOS gave its critical-error handler.
std::optional<CriticalError> critical_error(int code) {
  constexpr int kBlockDevice = 2;
  switch (code) {
    case dos_error::kWriteProtected:
      return CriticalError{code, 11, 7, kBlockDevice};  // media; retry after intervention
    case dos_error::kNotReady:
      return CriticalError{code, 2, 7, kBlockDevice};  // temporary situation
    case dos_error::kGeneralFailure:
      return CriticalError{code, 13, 4, kBlockDevice};  // unknown; abort after clean-up
    default:
      return std::nullopt;
  }
}

int read_into(const std::string& host, std::size_t max_bytes, std::vector<std::uint8_t>& bytes) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return missing_or(errno, host);
  bytes.assign(max_bytes, 0);
  std::size_t done = 0;
  int error = 0;
  while (done < max_bytes) {
    ssize_t n = ::read(fd, bytes.data() + done, max_bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(error ? 0 : done);
  return dos_code(error);
}

int write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

// Opens a new temporary file beside the target; its name is no DOS name, so
// the program never sees it.
int open_temporary(const std::string& host, mode_t mode, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  fs::path directory = fs::path(host).parent_path();
  for (;;) {
    temporary =
        (directory / (".orvk20-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp")).string();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

void sync_directory(const std::string& host) {
  int fd = ::open(fs::path(host).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes a temporary file and renames it over the target, so that a crash or
// a full disk leaves either the old content or the new.
int replace(const std::string& host, std::span<const std::uint8_t> bytes) {
  struct stat old {};
  bool exists = ::stat(host.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return dos_error::kAccessDenied;
  // No write bit is DOS's read-only attribute, which holds for root too.
  if (exists && (old.st_mode & 0222) == 0) return dos_error::kAccessDenied;
  if (exists && ::access(host.c_str(), W_OK) != 0) return dos_code(errno);

  std::string temporary;
  int fd = open_temporary(host, exists ? (old.st_mode & 07777) : 0666, temporary);
  if (fd < 0) return missing_or(errno, host);
  int error = write_all(fd, bytes);
  if (!error && exists && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), host.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return dos_code(error);
  }
  sync_directory(host);
  return dos_error::kNone;
}

}  // namespace

HostFiles::HostFiles(DriveMap drives) : drives_(std::move(drives)) {}

std::optional<std::string> HostFiles::host_path(std::string_view dos_path) const {
  Resolution r = resolve(drives_, dos_path);
  if (r.error) return std::nullopt;
  return r.host;
}

int HostFiles::attempt(std::string_view dos_path, const std::function<int(const std::string&)>& operation) {
  for (;;) {
    Resolution r = resolve(drives_, dos_path);
    int code = r.error;
    if (!code && r.drive->removable && !fs::is_directory(r.drive->directory)) {
      code = dos_error::kNotReady;
    }
    if (!code) code = operation(r.host);
    std::optional<CriticalError> error = critical_error(code);
    // Quit never comes back in practice: the handler ends the program itself.
    if (!error || critical(*error) != CriticalAnswer::retry) return code;
  }
}

ReadResult HostFiles::read(std::string_view dos_path, std::size_t max_bytes) {
  ReadResult result;
  result.error = attempt(dos_path, [&](const std::string& host) { return read_into(host, max_bytes, result.bytes); });
  return result;
}

int HostFiles::write(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
  return attempt(dos_path, [&](const std::string& host) { return replace(host, bytes); });
}

FreeSpace HostFiles::free_space(std::string_view dos_directory) {
  FreeSpace result;
  result.error = attempt(dos_directory, [&](const std::string& host) {
    struct statvfs info {};
    if (::statvfs(host.c_str(), &info) != 0) {
      return errno == ENOENT ? dos_error::kPathNotFound : dos_code(errno);
    }
    result.bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return dos_error::kNone;
  });
  return result;
}

}  // namespace orvk20::platform
