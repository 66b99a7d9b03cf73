#pragma once
// DOS's critical-error path: a failing disk or printer operation asks the
// program's handler whether to retry it, fail it or end the run.
#include <functional>
#include <utility>

namespace orvk20::platform {

// What DOS's extended error information held when the handler was called.
struct CriticalError {
  int code = 0;
  int error_class = 0;
  int action = 0;
  int locus = 0;
};

enum class CriticalAnswer { retry, fail, quit };
using CriticalHandler = std::function<CriticalAnswer(const CriticalError&)>;

// The one handler of a platform, shared by its files and its printer.
class CriticalErrors {
 public:
  void set_handler(CriticalHandler handler) { handler_ = std::move(handler); }
  // Without a handler the operation fails.
  CriticalAnswer ask(const CriticalError& error) const { return handler_ ? handler_(error) : CriticalAnswer::fail; }

 private:
  CriticalHandler handler_;
};

}  // namespace orvk20::platform
