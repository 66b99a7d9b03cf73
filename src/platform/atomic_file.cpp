/*
 * Writes files so that a reader finds either the old or the whole new content under the name. Data
 * goes to a temporary file in the target's own folder, which is then moved into place:
 * replace_file renames over the old file, while publish_new_file takes a free name and never
 * overwrites. Both then sync the folder, so that the new name itself reaches the disk.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace orvk20::platform {

namespace {

// Number 1 is the wanted name itself; "a/b.txt" with number 2 becomes "a/b-2.txt".
std::string numbered(const std::string& wanted, int number) {
  if (number == 1) return wanted;
  const std::filesystem::path path(wanted);
  const std::string stem = (path.parent_path() / path.stem()).string();
  return stem + "-" + std::to_string(number) + path.extension().string();
}

}  // namespace

// Its name is no DOS name, so the program never sees it.
Result<TemporaryFile> open_temporary_beside(const std::string& path) {
  // The process id separates running programs and the atomic counter separates threads. A leftover
  // file of the same name gives EEXIST, and the loop tries the next count.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (;;) {
    std::string name = ".orvk20-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    TemporaryFile file{UniqueFd(), (folder / name).string()};
    file.fd = UniqueFd(::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (file.fd) return file;
    if (errno != EEXIST) return system_failure(errno);
  }
}

// The temporary must be completely written and on the same file system as the wanted name, since
// link and rename cannot cross file systems. On failure it is left for the caller to remove.
Result<std::string> publish_new_file(const std::string& temporary, const std::string& wanted) {
  for (int number = 1;; ++number) {
    std::string published = numbered(wanted, number);
    // A link is made only where no file is: the one exclusive step that also
    // never shows a half-written file under its name.
    if (::link(temporary.c_str(), published.c_str()) == 0) {
      ::unlink(temporary.c_str());
      sync_folder_of(published);
      return published;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EOPNOTSUPP) return system_failure(errno);
    // A file system without hard links: the name is taken by an empty file
    // first, which the whole one then replaces.
    UniqueFd taken(::open(published.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    // Another program may have taken the name since the link attempt, so move on to the next
    // number.
    if (!taken && errno == EEXIST) continue;
    if (!taken) return system_failure(errno);
    taken.close();
    if (std::rename(temporary.c_str(), published.c_str()) != 0) {
      // Saved first, because unlinking the empty placeholder can overwrite errno.
      const int error = errno;
      ::unlink(published.c_str());
      return system_failure(error);
    }
    sync_folder_of(published);
    return published;
  }
}

void sync_folder_of(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  const UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Best effort: the file is already in place, so a failure here is not reported.
  if (fd) ::fsync(fd.get());
}

Outcome replace_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  Result<TemporaryFile> temporary = open_temporary_beside(path);
  if (!temporary) return temporary.outcome();
  UniqueFd& fd = temporary->fd;
  int error = write_all(fd.get(), bytes).code();
  // The new file was created with default permissions, so it takes over those of the file it
  // replaces.
  if (!error && exists && ::fchmod(fd.get(), old.st_mode & 07777) != 0) error = errno;
  // Synced before the rename, so that after a crash the name does not point to data that never
  // reached the disk.
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  // Closed even after an error, but the first error is the one reported.
  if (const int closed = fd.close(); closed && !error) error = closed;
  if (!error && std::rename(temporary->path.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary->path.c_str());
    return system_failure(error);
  }
  sync_folder_of(path);
  return {};
}

Outcome write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return system_failure(errno);
    // A write may take only part of the bytes, so the loop goes on with the rest.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace orvk20::platform
