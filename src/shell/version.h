#pragma once
// The line each of the project's programs answers --version with.
#include <string>
#include <string_view>

#include "shell/run_state.h"

namespace orvk20::shell {

// "orvk20 1.0.0 (screens R02.00.00 of 15-JUL-93)": the screens' version is the one the title
// page shows. ORVK20_VERSION comes with the orvk20_version target.
inline std::string version_line(std::string_view program) {
  const RunState run;
  return std::string(program) + " " + ORVK20_VERSION + " (screens " + run.version_text + " of " + run.version_date +
         ")";
}

}  // namespace orvk20::shell
