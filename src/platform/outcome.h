#pragma once
// What an operation that can fail gives back: done, or failed and why. The
// reason is the text a message shows (it may be empty where the caller has
// words of its own); the code is the number the caller acts on where a
// failure has one (an errno, a DOS error code, a table's numbered result).
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace orvk20::platform {

class [[nodiscard]] Outcome {
 public:
  // Done.
  Outcome() = default;
  static Outcome failed(std::string reason, int code = 0) { return Outcome(std::move(reason), code); }

  explicit operator bool() const { return done_; }
  // 0 when done, and for a failure without a number.
  int code() const { return code_; }
  // Empty when done.
  const std::string& reason() const { return reason_; }

 private:
  Outcome(std::string reason, int code) : done_(false), code_(code), reason_(std::move(reason)) {}
  bool done_ = true;
  int code_ = 0;
  std::string reason_;
};

// A failure of the system: the errno and its text.
inline Outcome system_failure(int error) {
  return Outcome::failed(std::strerror(error), error);
}

// A value, or the failed Outcome of why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  // `failure` is a failed Outcome.
  Result(Outcome failure) : outcome_(std::move(failure)) {}

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Holds this value.
  bool operator==(const T& value) const { return value_ && *value_ == value; }

  // Done when there is a value.
  const Outcome& outcome() const { return outcome_; }
  int code() const { return outcome_.code(); }
  const std::string& reason() const { return outcome_.reason(); }

 private:
  std::optional<T> value_;
  Outcome outcome_;
};

}  // namespace orvk20::platform
