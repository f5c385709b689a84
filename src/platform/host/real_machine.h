// Clock, sleep and free memory of the real machine, for the hosts that run in
// real time (the SDL window and the terminal).
#pragma once

#include <cstdint>

namespace host {

uint64_t RealMilliseconds();      // since the first call, from the monotonic clock
void RealSleep(unsigned milliseconds);
uint32_t RealFreeMemory();        // available memory in bytes, at most 4 GB - 1

}  // namespace host
