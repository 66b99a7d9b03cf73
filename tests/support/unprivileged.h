#pragma once
// Permission checks bind root not at all: under root, a body that must meet
// them runs in a child process dropped to an unprivileged user, who is given
// the scratch tree so that it holds the rights the test's own user would.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <type_traits>

namespace orvk20::test {

inline constexpr uid_t kUnprivilegedId = 65534;  // nobody

// The body's result; under root it is passed back through a pipe, so it must
// be plain bytes.
template <typename Body>
auto as_unprivileged_user(const std::filesystem::path& tree, Body body) -> decltype(body()) {
  using Result = decltype(body());
  static_assert(std::is_trivially_copyable_v<Result>);
  if (geteuid() != 0) return body();
  std::filesystem::recursive_directory_iterator entries(tree);
  if (lchown(tree.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) ADD_FAILURE() << "cannot give away " << tree;
  for (const auto& entry : entries) {
    if (lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0)
      ADD_FAILURE() << "cannot give away " << entry;
  }
  int channel[2];
  if (pipe(channel) != 0) {
    ADD_FAILURE() << "no pipe";
    return Result{};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0) _exit(2);
    const Result result = body();
    _exit(write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result) ? 0 : 1);
  }
  close(channel[1]);
  Result result{};
  const bool passed = read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!passed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the unprivileged child failed";
  return result;
}

}  // namespace orvk20::test
