// The headless host: virtual clock, queued input, text log, no display.
#include "platform/host/headless/headless.h"

#include <deque>

#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/machine/input.h"

namespace headless {

namespace {

// Holds everything the fake machine knows. The headless functions script it, and the host
// functions at the end of the file read and advance it. The default values are the fresh machine
// that Reset goes back to.
struct HeadlessState {
  uint64_t milliseconds = 0;          // virtual time since the start
  int adapter = graph::VGA;           // what autodetection finds
  bool displayFails = false;          // OpenDisplay reports failure
  uint32_t freeMemory = 400000;       // bytes reported to the memory check
  std::deque<Event> queue;            // events not delivered yet
  std::vector<graph::TextRecord> texts;  // every text drawn, in order
  std::vector<ToneRecord> tones;      // tones started and stopped
  std::function<void()> endOfRun;     // called when input runs out; empty = throw
  std::function<void(const graph::TextRecord&)> textHandler;  // takes the texts instead of the log
};

HeadlessState state;


void Deliver(const Event& event) {
  switch (event.kind) {
    case Event::Kind::Key: input::HostKey(event.character, event.scanCode); break;
    case Event::Kind::Move: input::HostMouseMove(event.x, event.y); break;
    case Event::Kind::Press:
    case Event::Kind::Release:
      input::HostMouseMove(event.x, event.y);
      input::HostButton(event.button, event.kind == Event::Kind::Press);
      break;
    case Event::Kind::Wheel: input::HostWheel(event.x); break;
  }
}

}  // namespace

// Assigning a new HeadlessState drops the queue, both logs, the clock and both handlers at once,
// the text handler included. Elements reached earlier through TextLog or ToneLog are gone
// afterwards.
void Reset() {
  graph::CloseGraph();
  graph::GraphResult();  // clears a result left by the last test
  state = HeadlessState{};
  input::HostReset();
}

void SetAdapter(int driver) { state.adapter = driver; }
void SetDisplayFails(bool fails) { state.displayFails = fails; }

// Attached and NotAttached pass the same vector and differ only in the flag, so looking at the
// vector cannot tell them apart. IretVector passes 0xCF, the x86 opcode of IRET.
void SetMouse(Mouse mouse) {
  switch (mouse) {
    case Mouse::Attached: input::HostSetMouse(input::Vector{0xC800, 0x0010, 0x55}, true); break;
    case Mouse::NoDriver: input::HostSetMouse(input::Vector{0, 0, 0}, false); break;
    case Mouse::IretVector: input::HostSetMouse(input::Vector{0xF000, 0xFF53, 0xCF}, false); break;
    case Mouse::NotAttached: input::HostSetMouse(input::Vector{0xC800, 0x0010, 0x55}, false); break;
  }
}

void SetFreeMemory(uint32_t bytes) { state.freeMemory = bytes; }

void Queue(const Event& event) { state.queue.push_back(event); }

void QueueKey(uint8_t character, uint8_t scanCode) {
  Event e;
  e.kind = Event::Kind::Key;
  e.character = character;
  e.scanCode = scanCode;
  Queue(e);
}

void QueueExtendedKey(uint8_t scanCode) { QueueKey(0, scanCode); }

void QueueChar(char character) { QueueKey(static_cast<uint8_t>(character), input::ScanCodeOf(character)); }

void QueueMove(int x, int y) {
  Event e;
  e.kind = Event::Kind::Move;
  e.x = x;
  e.y = y;
  Queue(e);
}

void QueuePress(int x, int y, int button) {
  Event e;
  e.kind = Event::Kind::Press;
  e.button = button;
  e.x = x;
  e.y = y;
  Queue(e);
}

void QueueRelease(int x, int y, int button) {
  Event e;
  e.kind = Event::Kind::Release;
  e.button = button;
  e.x = x;
  e.y = y;
  Queue(e);
}

// Queues two separate events, so press and release arrive in two wait steps. WithPrevious called
// right after this joins them into one.
void QueueClick(int x, int y, int button) {
  QueuePress(x, y, button);
  QueueRelease(x, y, button);
}

void QueueWheel(int steps) {
  Event e;
  e.kind = Event::Kind::Wheel;
  e.x = steps;
  Queue(e);
}

// Does nothing on an empty queue. The flag is looked at only behind an event delivered in the same
// step, so it has no effect on an event that is first in its step.
void WithPrevious() {
  if (!state.queue.empty()) state.queue.back().withPrevious = true;
}

size_t PendingEvents() { return state.queue.size(); }

void SetEndOfRunHandler(std::function<void()> handler) { state.endOfRun = std::move(handler); }

const std::vector<graph::TextRecord>& TextLog() { return state.texts; }
void ClearTextLog() { state.texts.clear(); }

void SetTextHandler(std::function<void(const graph::TextRecord&)> handler) { state.textHandler = std::move(handler); }

std::vector<std::string> TextsDrawn() {
  std::vector<std::string> out;
  out.reserve(state.texts.size());
  for (const auto& t : state.texts) out.push_back(t.text);
  return out;
}

const std::vector<ToneRecord>& ToneLog() { return state.tones; }

uint64_t VirtualMilliseconds() { return state.milliseconds; }
void AdvanceClock(uint64_t milliseconds) { state.milliseconds += milliseconds; }

}  // namespace headless

// ---- the host interface ----
namespace host {

void Present() {}

// Delivers nothing: queued events reach the program only through InputWaitStep.
void Poll() {}

// One step of an input wait. It delivers one event and those joined to it, and leaves the clock
// alone.
bool InputWaitStep() {
  if (input::HostInputWait()) return true;
  if (headless::state.queue.empty()) {
    // The throw follows even when a handler returns, so a wait without input cannot loop forever.
    if (headless::state.endOfRun) headless::state.endOfRun();
    throw headless::RunEnded();
  }
  auto& queue = headless::state.queue;
  do {
    // Copied, because pop_front destroys the element before Deliver reads it.
    headless::Event event = queue.front();
    queue.pop_front();
    headless::Deliver(event);
  } while (!queue.empty() && queue.front().withPrevious);
  return true;
}

bool ClockWaitStep() {
  // Move on to the start of the next tick.
  uint64_t ms = headless::state.milliseconds;
  // Ticks come at 1193180 / 65536 a second, about 54.9 ms apart. The division counts the ticks
  // already begun, and adding one names the next.
  uint64_t tick = ms * 1193180 / (65536ull * 1000) + 1;
  // Rounded up, so that the new time lies in that tick and not just before it. From 0 ms the tick
  // is 1 and the clock goes to 55; from 55 the tick is 2 and it goes to 110.
  uint64_t next = (tick * 65536ull * 1000 + 1193180 - 1) / 1193180;
  // The clock moves by at least 1 ms, so a wait on it makes progress.
  headless::state.milliseconds = next > ms ? next : ms + 1;
  return true;
}

uint64_t Milliseconds() { return headless::state.milliseconds; }

// Returns at once; only the virtual clock moves.
void Sleep(unsigned milliseconds) { headless::state.milliseconds += milliseconds; }

void Tone(unsigned hertz) { headless::state.tones.push_back(headless::ToneRecord{headless::state.milliseconds, hertz}); }

uint32_t FreeMemory() { return headless::state.freeMemory; }

bool OpenDisplay(int /*width*/, int /*height*/) { return !headless::state.displayFails; }
void CloseDisplay() {}

int DetectedAdapter() { return headless::state.adapter; }

// OutTextXY calls this before it draws, with the viewport origin already added to the position.
// While a handler is set the log does not grow, so TextsDrawn misses those texts.
void TextDrawn(const graph::TextRecord& record) {
  if (headless::state.textHandler) {
    headless::state.textHandler(record);
  } else {
    headless::state.texts.push_back(record);
  }
}

}  // namespace host
