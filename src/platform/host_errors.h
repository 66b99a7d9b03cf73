#pragma once
// Host errors in DOS terms, shared by the host files and the host printer.
#include <functional>
#include <optional>
#include <string>

#include "platform/critical_error.h"

namespace orvk20::platform {

// The DOS error code of an errno value.
int dos_code(int error);
// ENOENT names the file when its directory exists, otherwise the path.
int missing_or(int error, const std::string& host);
// The extended error information DOS gave its critical-error handler, for
// the codes that reach it.
std::optional<CriticalError> critical_error(int code);
// Runs the operation (which returns a DOS code) until it succeeds, meets an
// error that is not critical, or the handler does not answer retry.
int with_retries(const CriticalErrors& critical, const std::function<int()>& operation);

}  // namespace orvk20::platform
