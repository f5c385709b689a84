// The headless host: a deterministic machine for tests and the scripted harness.
// Nothing is shown; pauses and tick waits advance a virtual clock; key and mouse
// events come from a queue, one event each time a wait finds its condition false;
// every text drawn is logged; the framebuffer can be written as a PNG.
//
// When a wait's condition is false and the queue is empty, the run is over: the
// end-of-run handler is called, which by default throws headless::RunEnded. The
// harness catches it (or installs a handler that exits with code 0).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph/graph.h"

namespace headless {

// Thrown by the default end-of-run handler.
struct RunEnded : std::exception {
  const char* what() const noexcept override { return "headless run ended: no more input"; }
};

// Back to a fresh machine: graphics closed, VGA detected, mouse installed and
// attached, empty queue and text log, clock at 0, free memory 400000 bytes, the
// default end-of-run handler, no window failure.
void Reset();

// What InitGraph's autodetection finds: graph::VGA (default) or graph::EGA.
void SetAdapter(int driver);
// Makes OpenDisplay fail, as a host without a display would.
void SetDisplayFails(bool fails);

enum class Mouse {
  Attached,     // driver installed, mouse answers the reset
  NoDriver,     // interrupt vector 0:0
  IretVector,   // vector points at a bare IRET
  NotAttached,  // driver installed, reset reports no mouse
};
void SetMouse(Mouse mouse);

void SetFreeMemory(uint32_t bytes);

// ---- the event queue ----
struct Event {
  enum class Kind { Key, Move, Press, Release, Wheel } kind = Kind::Key;
  uint8_t character = 0;  // Key
  uint8_t scanCode = 0;   // Key
  int button = 0;         // Press, Release: input::LeftButton or input::RightButton
  int x = 0, y = 0;       // Move, Press, Release: screen pixels; Wheel: x is the steps, + towards the user
  bool withPrevious = false;  // delivered in the same step as the event before it,
                              // as keys typed ahead reach the BIOS buffer together
};
void Queue(const Event& event);
void QueueKey(uint8_t character, uint8_t scanCode);
void QueueExtendedKey(uint8_t scanCode);  // character 0
void QueueChar(char character);           // an ordinary key, with its scan code
void QueueMove(int x, int y);
void QueuePress(int x, int y, int button = 0);    // moves there and presses
void QueueRelease(int x, int y, int button = 0);  // moves there and releases
void QueueClick(int x, int y, int button = 0);    // a press, then its release
void QueueWheel(int steps);                       // the wheel turned, + towards the user
// Marks the last queued event to be delivered together with the one before it.
void WithPrevious();
size_t PendingEvents();

// Replaces the end-of-run handler; a handler that returns ends the wait as
// RunEnded would be thrown after it.
void SetEndOfRunHandler(std::function<void()> handler);

// ---- what happened ----
const std::vector<graph::TextRecord>& TextLog();
// Hands every text drawn to `handler` instead of keeping it in the log (a long
// run then keeps nothing); an empty handler goes back to the log.
void SetTextHandler(std::function<void(const graph::TextRecord&)> handler);
void ClearTextLog();
// Texts of the log only, in drawing order.
std::vector<std::string> TextsDrawn();

struct ToneRecord {
  uint64_t atMilliseconds = 0;  // virtual time the tone started or stopped
  unsigned hertz = 0;           // 0 for a stop
};
const std::vector<ToneRecord>& ToneLog();

uint64_t VirtualMilliseconds();
void AdvanceClock(uint64_t milliseconds);

// Writes the framebuffer as an indexed PNG in the EGA palette (SetBkColor applied),
// replacing the file whole or not at all. False with "cannot write PATH: reason"
// in `error` when it cannot.
bool WritePng(const std::string& path, std::string* error = nullptr);

}  // namespace headless
