// The platform host of the table tool: the real clock for the printer wait, and no
// display, input or sound (the tool draws nothing).
#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/host/real_machine.h"

namespace host {

void Present() {}
bool InputWaitStep() { return false; }
bool ClockWaitStep() {
  RealSleep(5);
  return true;
}
uint64_t Milliseconds() { return RealMilliseconds(); }
void Sleep(unsigned milliseconds) { RealSleep(milliseconds); }
void Tone(unsigned) {}
uint32_t FreeMemory() { return RealFreeMemory(); }
bool OpenDisplay(int, int) { return false; }
void CloseDisplay() {}
int DetectedAdapter() { return graph::VGA; }
void TextDrawn(const graph::TextRecord&) {}

}  // namespace host
