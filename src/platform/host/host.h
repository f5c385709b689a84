// The small interface each host provides (SDL window, headless, terminal): present
// the picture, wait until a condition on the input holds, the clock, sleep, a tone.
// Exactly one host is linked into each program; the platform calls it only here.
#pragma once

#include <cstdint>

namespace graph {
struct TextRecord;
}

namespace host {

// Thrown out of a wait or a poll when the user has closed the window; the
// program then ends as at EXIT PROGRAM.
struct WindowClosed {};

// Shows the framebuffer as it is now (headless: nothing).
void Present();

// Lets the input move on once while a wait's condition is false: the SDL host
// presents and sleeps until an event arrives; the headless host delivers its next
// queued event (or ends the run when the queue is empty). False when the wait must
// give up.
bool InputWaitStep();

// Returns when `done` holds, re-evaluating it after every input step. Every wait of
// the program for a key, a button or a release goes through here.
template <typename Condition> void WaitForInput(Condition done) {
  while (!done()) {
    if (!InputWaitStep()) return;
  }
}

// Takes in input that has arrived, without waiting, as the BIOS and the mouse driver
// did in their interrupts; the SDL host also presents now and then, so the picture
// follows long work that never waits. Called whenever the program polls the keyboard
// or the mouse. The headless host does nothing here: its events arrive only in waits.
// A host that does not define it gets an empty one.
void Poll();

// Lets the clock move on once (at most one BIOS tick). False when the wait must give up.
bool ClockWaitStep();

// Milliseconds since the program started (virtual on the headless host).
uint64_t Milliseconds();

// Pauses for `milliseconds`, presenting first (headless: advances the virtual clock).
void Sleep(unsigned milliseconds);

// Starts a tone of `hertz` (0 stops it).
void Tone(unsigned hertz);

// Free memory to report to the program's memory check, in bytes.
uint32_t FreeMemory();

// Opens the display for a width x height framebuffer; false when it cannot.
bool OpenDisplay(int width, int height);
void CloseDisplay();

// Adapter autodetection finds: graph::VGA or graph::EGA.
int DetectedAdapter();

// Called for every text drawn.
void TextDrawn(const graph::TextRecord& record);

}  // namespace host
