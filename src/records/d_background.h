#pragma once
// Work that may run beside the caller's: on a thread of its own when one can be had, otherwise
// when its result is asked for. Either way the result (or the exception) comes from get().

#include <future>
#include <system_error>
#include <utility>

namespace qb {

template <typename Job>
std::future<void> InBackground(Job job) {
  try {
    return std::async(std::launch::async, job);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(job));  // no thread to spare
  }
}

}  // namespace qb
