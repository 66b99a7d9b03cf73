/*
 * Builds the app on the given platform, installs the print hooks, runs the main menu and turns an
 * escaped exception into a numbered run-time error screen.
 */
#include "shell/program.h"

#include <new>
#include <stdexcept>

#include "shell/handlers.h"
#include "shell/main_menu.h"
#include "shell/print_hooks.h"

namespace orvk20::shell {

namespace {
// Run-time error codes and texts in the style the technician knows.
constexpr int kRangeCheck = 201;
constexpr int kHeapOverflow = 203;
constexpr int kUnhandledFault = 217;
}  // namespace

int orvk20(platform::Platform& platform) {
  App app(platform);
  install_print_hooks(app);
  try {
    mainmenu(app);
  } catch (const std::bad_alloc&) {
    orvrnerr(app, "Heap Overflow Error", kHeapOverflow);
  } catch (const std::logic_error&) {
    // std::out_of_range, as thrown by a checked access, is a logic_error and lands here. The
    // std::exception handler has to stay last, or it would take these cases too.
    orvrnerr(app, "Range Check Error", kRangeCheck);
  } catch (const std::exception&) {
    orvrnerr(app, "Unexpected Program Fault", kUnhandledFault);
  }
  platform.restore_terminal();
  return kNormalExit;
}

}  // namespace orvk20::shell
