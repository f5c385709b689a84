// BIOS clock, delays, speaker and free memory over the host. The printer and
// serial port status are bios_ports.cpp, over the ports.
#include "platform/machine/bios.h"

#include "platform/host/host.h"

namespace bios {

namespace {
// 1193180 / 65536 ticks a second, as the PC's timer chip counts them.
constexpr uint64_t tickNumerator = 1193180;
constexpr uint64_t tickDenominator = 65536ull * 1000;  // per millisecond
}  // namespace

uint32_t TickCount() { return static_cast<uint32_t>(host::Milliseconds() * tickNumerator / tickDenominator); }

uint16_t TickWord() { return static_cast<uint16_t>(TickCount() & 0xFFFF); }

namespace {
constexpr uint64_t dayMilliseconds = 24ull * 60 * 60 * 1000;  // a clock wait gives up after this
uint64_t waitStart = 0;  // host milliseconds when the current clock wait began
}  // namespace

void ClockWaitBegin() { waitStart = host::Milliseconds(); }

bool ClockWaitStep() {
  if (host::Milliseconds() - waitStart >= dayMilliseconds) return false;
  return host::ClockWaitStep();
}

void Delay(unsigned milliseconds) { host::Sleep(milliseconds); }

void Sound(unsigned hertz) { host::Tone(hertz); }

void NoSound() { host::Tone(0); }

uint32_t FreeMemory() { return host::FreeMemory(); }

}  // namespace bios
