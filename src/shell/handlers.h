#pragma once
// The last-resort handlers: the critical-error pop-up that lets the
// technician retry or fail a disk or device operation, and the run-time
// error screen that ends the program.
#include <string_view>

#include "platform/files.h"
#include "shell/app.h"

namespace orvk20::shell {

inline constexpr int kRuntimeErrorExitStatus = 1;
inline constexpr int kCriticalQuitExitStatus = 2;

// Routes the platform's critical errors to orvcrit and prepares the screen of
// a fatal fault.
void install_critical_handler(App& app);
// The run-time error screen for a fatal fault, in the colours of now.
void prepare_run_time_error_screen(App& app);

platform::CriticalAnswer orvcrit(App& app, const platform::CriticalError& error);
[[noreturn]] void orvrnerr(App& app, std::string_view message, int code);

}  // namespace orvk20::shell
