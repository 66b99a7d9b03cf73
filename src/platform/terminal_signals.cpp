/*
 * Puts its own handlers in the place of the earlier signal actions and alternate stack, and gives
 * those handlers a way to write, wait for a key and die by the signal. It works with static
 * storage and system calls, without the heap. Restoring needs an install before it, as it puts
 * back what that saved.
 */
#include "platform/terminal_signals.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace orvk20::platform {

namespace {

constexpr std::array kTerminatingSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Slots 0 to 3 hold the terminating signals and 4 to 8 the faults, so install and restore must
// walk both lists in the same order.
std::array<struct sigaction, kTerminatingSignals.size() + kFatalSignals.size()> g_old_actions{};
stack_t g_old_stack{};
alignas(16) char g_signal_stack[64 * 1024];

}  // namespace

void install_terminal_signals(void (*on_terminating)(int), void (*on_fatal)(int)) {
  stack_t stack{};
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  sigaltstack(&stack, &g_old_stack);
  std::size_t slot = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // While one terminating signal is handled the other three wait; the mask stays in place for the
  // fatal handler too.
  for (int signo : kTerminatingSignals) sigaddset(&action.sa_mask, signo);
  action.sa_handler = on_terminating;
  for (int signo : kTerminatingSignals) sigaction(signo, &action, &g_old_actions[slot++]);
  // A fault inside the fatal handler must reach the handler again, which then
  // gives up at once.
  action.sa_handler = on_fatal;
  action.sa_flags = SA_ONSTACK | SA_NODEFER;
  for (int signo : kFatalSignals) sigaction(signo, &action, &g_old_actions[slot++]);
}

void restore_terminal_signals() {
  std::size_t slot = 0;
  for (int signo : kTerminatingSignals) sigaction(signo, &g_old_actions[slot++], nullptr);
  for (int signo : kFatalSignals) sigaction(signo, &g_old_actions[slot++], nullptr);
  sigaltstack(&g_old_stack, nullptr);
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void read_one_key() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  for (;;) {
    // Waiting in poll keeps a non-blocking input from spinning on EAGAIN.
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    char key[32];
    const ssize_t n = ::read(STDIN_FILENO, key, sizeof key);
    if (n >= 0 || (errno != EINTR && errno != EAGAIN)) break;
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
}

// The handler of a terminating signal runs with it blocked, so there the raise takes effect on
// return; a fault, with SA_NODEFER, ends the program inside the call.
void die_of(int signo) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signo, &fallback, nullptr);
  raise(signo);
}

}  // namespace orvk20::platform
