#pragma once
// The check of a directory path typed on the CONFIGURE COMPUTER screen.
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvk20::setup {

enum class PathVerdict { kAccepted, kInvalid, kMissing };

// The DOS path that the existence test looks at: trailing blanks dropped, a
// drive letter alone made its root, a final "\" after a directory dropped.
std::string path_to_test(std::string_view typed);

// kInvalid for a "/" anywhere; an empty path or "\" alone is accepted as it
// stands; anything else must name an existing file or directory.
PathVerdict check_path(platform::Files& files, std::string_view typed);

}  // namespace orvk20::setup
