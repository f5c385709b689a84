// The platform host of the terminal programs (the installer): the real clock
// and sleep, the terminal bell for the speaker, the machine's available memory.
// There is no graphics display here: opening one fails, and graphics input
// waits give up at once.
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/host/terminal/terminal_text.h"
#include "platform/host/real_machine.h"
#include "platform/machine/text.h"

namespace host {

void Present() { text::Present(); }

bool InputWaitStep() { return false; }  // no mouse or graphics keyboard here

bool ClockWaitStep() {
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

uint64_t Milliseconds() { return RealMilliseconds(); }

void Sleep(unsigned milliseconds) {
  text::Present();
  RealSleep(milliseconds);
}

void Tone(unsigned hertz) {
  if (hertz > 0) terminal::Beep();
}

uint32_t FreeMemory() { return RealFreeMemory(); }

bool OpenDisplay(int, int) { return false; }
void CloseDisplay() {}
int DetectedAdapter() { return graph::VGA; }
void TextDrawn(const graph::TextRecord&) {}

}  // namespace host
