// Real-time clock, sleep and free memory shared by the real-time hosts.
#include "platform/host/real_machine.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace host {

uint64_t RealMilliseconds() {
  // Set once, on the first call, so that call returns about 0 and later ones count from it.
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void RealSleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint32_t RealFreeMemory() {
  long pages = ::sysconf(_SC_AVPHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure; the answer is then the maximum, not 0.
  if (pages <= 0 || pageSize <= 0) return 0xFFFFFFFFu;
  unsigned long long bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
  // Clamped before narrowing: 2097152 pages of 4096 bytes are 2^33, which a bare cast would turn
  // into 0.
  return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

}  // namespace host
