#include "platform/stop_signals.h"

#include <signal.h>

namespace orvk20::platform {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_caught = 0;

void note(int signo) {
  if (g_caught == 0) g_caught = signo;
}

}  // namespace

struct StopSignals::Saved {
  struct sigaction actions[std::size(kStopSignals)];
};

StopSignals::StopSignals() : saved_(std::make_unique<Saved>()) {
  g_caught = 0;
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked wait comes back at once and the work goes on to its next step.
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &saved_->actions[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &saved_->actions[i], nullptr);
}

int StopSignals::caught() const {
  return g_caught;
}

}  // namespace orvk20::platform
