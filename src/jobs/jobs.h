// Running the independent pieces of one piece of work on a few threads: the
// files of an import, the stocks of a backtest. Each piece is numbered, every
// number runs exactly once, and the caller keeps each piece's result in a slot
// of its own, so that combining them in number order gives the same result with
// any number of threads.
#pragma once

#include <cstddef>
#include <functional>

namespace jobs {

// The threads a request for `requested` stands for: itself when above 0, one per
// core otherwise (and at least one).
int ThreadCount(int requested);

// Calls task(index, worker) for every index in [0, count) on up to `threads`
// threads, the calling one among them, and returns when every call has. `worker`
// (0 .. threads - 1) names the thread, for state a thread keeps of its own; one
// worker's calls never overlap. The first exception a task throws is thrown
// again here, after the other threads have stopped taking pieces.
void ForEach(size_t count, int threads, const std::function<void(size_t index, int worker)>& task);

}  // namespace jobs
