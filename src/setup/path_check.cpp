/*
 * Turns a typed path into a form the existence test can use, then gives the verdict, asking the
 * file system only about what the text alone does not settle.
 */
#include "setup/path_check.h"

namespace orvk20::setup {

std::string path_to_test(std::string_view typed) {
  // For a text of blanks only, npos + 1 wraps to 0 and the path comes out empty.
  std::string path(typed.substr(0, typed.find_last_not_of(' ') + 1));
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (path.size() >= 2 && path.back() == '\\' && path[path.size() - 2] != ':') path.pop_back();
  return path;
}

PathVerdict check_path(platform::Files& files, std::string_view typed) {
  const std::string path = path_to_test(typed);
  if (path.find('/') != std::string::npos) return PathVerdict::kInvalid;
  if (path.empty() || path == "\\") return PathVerdict::kAccepted;
  return files.exists(path) ? PathVerdict::kAccepted : PathVerdict::kMissing;
}

}  // namespace orvk20::setup
