// BIOS services of the PC that the programs use: the time-of-day tick count,
// delays, the speaker, free memory, and the printer and serial port status.
// The hosts provide the clock: a real one on the SDL and terminal hosts, a
// virtual one on the headless host.
#pragma once

#include <cstdint>

namespace bios {

// Ticks of the time-of-day counter since the program started, about 18.2 a second
// (1193180 / 65536 Hz). Never goes back.
uint32_t TickCount();

// The low word of the tick count, as BIOS service 1Ah/00h reports it: wraps at 65536.
uint16_t TickWord();

// Returns when `done` holds, re-evaluating it as the clock moves on. The SDL host
// sleeps between checks; the headless host advances its virtual clock a tick at a
// time. Every host gives up after a day of waiting (virtual on the headless host),
// so a condition that can never hold ends.
template <typename Condition> void WaitForClock(Condition done);

// Pauses for `milliseconds` (the run-time library's Delay).
void Delay(unsigned milliseconds);

// Starts a tone of `hertz` on the speaker (Sound); NoSound stops it. Silent where
// there is no audio.
void Sound(unsigned hertz);
void NoSound();

// Free heap memory in bytes, as the start-up memory check reads it.
uint32_t FreeMemory();

// Status byte of BIOS printer service 17h/02h for printer `index` (0 = LPT1).
uint8_t PrinterStatusByte(unsigned index);

// Line status byte of BIOS serial service 14h/03h for port `index` (0 = COM1).
uint8_t SerialLineStatus(unsigned index);

// ---- implementation detail of WaitForClock ----
bool ClockWaitStep();  // lets the clock move on once; false when the wait must give up
void ClockWaitBegin();  // marks the start of a wait

template <typename Condition> void WaitForClock(Condition done) {
  ClockWaitBegin();
  while (!done()) {
    if (!ClockWaitStep()) return;
  }
}

}  // namespace bios
