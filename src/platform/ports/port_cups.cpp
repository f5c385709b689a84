// CUPS queues as printer ports: whether the queue of a "cups:" or "cups-raw:" target
// takes jobs (asked of the server once per port map hold), and the job a closed
// print becomes.
#include "platform/ports/cups_queue.h"
#include "platform/ports/port_internal.h"
#include "platform/ports/ports.h"

namespace ports::internal {

bool CupsReady(const Target& target, std::string* words) {
  std::string state;
  if (const std::string* held = HeldQueueState(target.name)) {
    state = *held;
  } else {
    const cupsq::QueueState now = cupsq::StateOf(target.name);
    state = now == cupsq::QueueState::Ready ? "" : cupsq::StateWords(now);
    HoldQueueState(target.name, state);
  }
  if (words) *words = state.empty() ? "ready" : state;
  return state.empty();
}

}  // namespace ports::internal

namespace ports {

void SetWaitStep(void (*step)()) { cupsq::SetWaitStep(step); }

}  // namespace ports
