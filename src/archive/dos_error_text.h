#pragma once
// The system's text for a DOS error code, as the table shows it.
#include <string>

namespace orvk20::archive {

std::string dos_error_text(int code);

}  // namespace orvk20::archive
