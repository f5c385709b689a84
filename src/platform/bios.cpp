// BIOS clock, delays, speaker and free memory over the host. The printer and
// serial port status live with the port code.
#include "platform/bios.h"

#include "platform/host.h"

namespace bios {

namespace {
// 1193180 / 65536 ticks a second, as the PC's timer chip counts them.
constexpr uint64_t tickNumerator = 1193180;
constexpr uint64_t tickDenominator = 65536ull * 1000;  // per millisecond
}  // namespace

uint32_t TickCount() { return static_cast<uint32_t>(host::Milliseconds() * tickNumerator / tickDenominator); }

uint16_t TickWord() { return static_cast<uint16_t>(TickCount() & 0xFFFF); }

bool ClockWaitStep() { return host::ClockWaitStep(); }

void Delay(unsigned milliseconds) { host::Sleep(milliseconds); }

void Sound(unsigned hertz) { host::Tone(hertz); }

void NoSound() { host::Tone(0); }

uint32_t FreeMemory() { return host::FreeMemory(); }

}  // namespace bios
