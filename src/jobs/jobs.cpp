// The threads of jobs::ForEach: each takes the next number from one counter until
// none is left, so a slow piece holds up only its own thread.
#include "jobs/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace jobs {

int ThreadCount(int requested) {
  if (requested > 0) return requested;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void ForEach(size_t count, int threads, const std::function<void(size_t index, int worker)>& task) {
  const size_t workers = std::clamp<size_t>(static_cast<size_t>(std::max(threads, 1)), 1, std::max<size_t>(count, 1));
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first;
  std::mutex firstLock;
  auto work = [&](int worker) {
    for (size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
      try {
        task(i, worker);
      } catch (...) {
        std::lock_guard<std::mutex> hold(firstLock);
        if (!first) first = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> started;
  started.reserve(workers - 1);
  for (size_t w = 1; w < workers; ++w) {
    try {
      started.emplace_back(work, static_cast<int>(w));
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones started do the work
    }
  }
  work(0);
  for (std::thread& t : started) t.join();
  if (first) std::rethrow_exception(first);
}

}  // namespace jobs
