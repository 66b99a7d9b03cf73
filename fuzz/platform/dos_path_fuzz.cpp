// Any DOS path under a drive map whose folders hold symbolic links that point inside, out
// of the drive, to another drive and round in a loop: a path that resolves never leads out
// of its drive's folder (or out of the start directory, for a path relative to it).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/critical_error.h"
#include "platform/host_files.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
  fs::path root, c, a, start;
  orvk20::platform::CriticalErrors critical;
  std::optional<orvk20::platform::HostFiles> files;

  Tree() {
    root = fs::temp_directory_path() / ("orvk20-dos-path-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root);
    c = root / "c";
    a = root / "a";
    start = c / "START";
    fs::create_directories(c / "SUB" / "DEEP");
    fs::create_directories(a / "DATA");
    fs::create_directories(start);
    fs::create_directories(root / "outside");
    const std::pair<fs::path, fs::path> links[] = {
        {c / "OUT", root / "outside"},
        {c / "UP", ".."},
        {c / "IN", "SUB"},
        {c / "ETC", "/etc"},
        {c / "LOOP", "LOOP"},
        {a / "BACK", "../c"},
        {start / "HOME", ".."},
        {c / "SUB" / "DEEP" / "ROOT", "../.."},
        {c / "SUB" / "esc", "../../a"},
    };
    for (const auto& [link, target] : links) fs::create_directory_symlink(target, link);
    const auto spec = "C=" + c.string() + ";A=" + a.string() + ":removable";
    files.emplace(*orvk20::platform::DriveMap::parse(spec, start.string()), critical);
  }
  ~Tree() { fs::remove_all(root); }
};

bool inside(const fs::path& folder, const fs::path& host) {
  const fs::path real_folder = fs::weakly_canonical(folder);
  const fs::path real = fs::weakly_canonical(host);
  auto [f, h] = std::mismatch(real_folder.begin(), real_folder.end(), real.begin(), real.end());
  return f == real_folder.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tree tree;
  const std::string dos_path(reinterpret_cast<const char*>(data), size);
  const auto host = tree.files->host_path(dos_path);
  if (!host) return 0;
  fs::path folder = tree.start;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    const char letter = dos_path[0];
    if (letter == 'c' || letter == 'C')
      folder = tree.c;
    else if (letter == 'a' || letter == 'A')
      folder = tree.a;
    else
      std::abort();  // no other drive is mapped
  } else if (!dos_path.empty() && dos_path[0] == '\\') {
    folder = tree.c;
  }
  if (!inside(folder, *host)) std::abort();
  return 0;
}
