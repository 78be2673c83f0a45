#pragma once
// Work that may run beside the caller's: on a thread of its own when one can be had (and threads
// are allowed), otherwise when its result is asked for. Either way the result (or the exception)
// comes from get().

#include <atomic>
#include <future>
#include <system_error>
#include <utility>

namespace qb {

// Whether background work gets a thread of its own; off, it runs when its result is asked for.
// The start-up benchmark switches it to weigh the second thread.
inline std::atomic<bool>& BackgroundThreads() {
  static std::atomic<bool> allowed{true};
  return allowed;
}

template <typename Job>
std::future<void> InBackground(Job job) {
  if (BackgroundThreads()) {
    try {
      return std::async(std::launch::async, job);
    } catch (const std::system_error&) {
      // no thread to spare
    }
  }
  return std::async(std::launch::deferred, std::move(job));
}

}  // namespace qb
