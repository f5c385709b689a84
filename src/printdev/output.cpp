// The output channel: port names and port states, the wait for a busy port,
// opening and closing the printer, and the buffered output of every byte. A device
// that takes nothing is waited for on the BIOS clock (so the window stays alive and
// the stall routine can stop the print), at most kStallTicks without progress, and
// only until it first gives up in a print.
#include "platform/machine/bios.h"
#include "platform/ports/ports.h"
#include "printdev/state.h"

namespace printdev {

namespace {

struct DeviceName {
  const char* name;  // DOS device name
  uint8_t type;      // 1 parallel, 2 serial
  uint8_t number;    // 1-based port number
};

// clang-format off
constexpr DeviceName kDeviceNameTable[] = {
  {"PRN",  1, 1},
  {"LPT1", 1, 1},
  {"LPT2", 1, 2},
  {"LPT3", 1, 3},
  {"AUX",  2, 1},
  {"COM1", 2, 1},
  {"COM2", 2, 2},
  {"COM3", 2, 3},
  {"COM4", 2, 4},
};
// clang-format on

constexpr uint16_t kWaitMeansReady = 64801;  // waitTicks that takes a busy printer as ready

// Waits until the device can take bytes again, the stall routine stops the print or
// kStallTicks have passed since `progressTick`; false when the print gives up on it.
// With `atLeastOneTick` the clock moves on before the device is asked again (a device
// that says it is ready but takes nothing must not keep the wait from ending).
bool WaitForDevice(uint32_t progressTick, bool atLeastOneTick) {
  if (state.deviceGaveUp) return false;
  bool timedOut = false;
  bios::WaitForClock([&] {
    if (atLeastOneTick) {
      atLeastOneTick = false;
      return false;
    }
    if (bios::TickCount() - progressTick >= kStallTicks) return timedOut = true;
    if (state.stall != nullptr && state.stall() != 0) return state.printStopped = true;
    return ports::Writable(state.handle);
  });
  if (timedOut || state.printStopped) state.deviceGaveUp = true;
  return !state.deviceGaveUp;
}

// Writes the buffer to the open device, waiting while it takes nothing; the bytes written.
size_t WriteBuffer() {
  size_t done = 0;
  uint32_t progressTick = bios::TickCount();
  bool tookNothing = false;
  while (done < state.bufferCount) {
    bool stalled = false;
    const size_t n = ports::Write(state.handle, state.buffer.data() + done, state.bufferCount - done, &stalled);
    done += n;
    if (n > 0) progressTick = bios::TickCount();
    if (done == state.bufferCount || !stalled || !WaitForDevice(progressTick, tookNothing)) break;
    tookNothing = n == 0;
  }
  return done;
}

void CloseHandle() {
  state.closeFailed = state.handle >= 0 && !ports::Close(state.handle);
  if (state.closeFailed) {
    state.lastDosError = ports::LastError();
    SetStatus(FileWriteError);
  }
  state.handle = -1;
  state.printerOpen = false;
}

}  // namespace

void SetPortFromName(std::string_view name) {
  state.portType = 0;
  state.portNumber = 0;
  if (name.size() >= 5) return;
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const DeviceName& entry : kDeviceNameTable) {
    if (upper == entry.name) {
      state.portType = entry.type;
      state.portNumber = entry.number;
      return;
    }
  }
}

int PortStatus(int type, int number) {
  if (type == 1) {
    const uint8_t s = bios::PrinterStatusByte(static_cast<unsigned>(number - 1)) & 0xF9;
    if (s == 0) return 1;
    if (s & 0x20) return 3;
    if (s & 0x80) return (s & 0x08) ? 4 : 0;
    return state.waitTicks == kWaitMeansReady ? 0 : 2;
  }
  if (type == 2) {
    const uint8_t l = bios::SerialLineStatus(static_cast<unsigned>(number - 1));
    if (l & 0x80) return 4;
    if (l & 0x0E) return 5;
    return 0;
  }
  return 0;
}

// Waits waitTicks ticks of the BIOS clock, through the wrap of its low word.
void WaitTicks() {
  const uint16_t t0 = bios::TickWord();
  const uint16_t ticks = state.waitTicks;
  bios::WaitForClock([&] { return static_cast<uint16_t>(bios::TickWord() - t0) >= ticks; });
}

bool CheckPort() {
  int s = PortStatus(state.portType, state.portNumber);
  if (s == 0) return true;
  if (s == 2) WaitTicks();
  s = PortStatus(state.portType, state.portNumber);
  if (s == 0) return true;
  SetStatus(static_cast<uint16_t>(s + 12));
  return false;
}

bool OpenPrinter(std::string_view deviceName, int recordNumber) {
  SetPortFromName(deviceName);
  if (!LoadDeviceRecord(recordNumber)) return false;
  if (!CheckPort()) return false;
  // A printer left open (its initialisation failed) is closed before the new one.
  if (state.printerOpen || state.handle >= 0) CloseHandle();
  state.handle = ports::Open(deviceName, TableFilePath());
  if (state.handle < 0) {
    state.lastDosError = ports::LastError();
    SetStatus(FileOpenError);
    return false;
  }
  state.printerOpen = true;
  state.deviceGaveUp = false;
  state.printStopped = false;
  if (!state.callerOutput) state.outputByte = BufferedPut;
  state.bufferCount = 0;
  return RunSequence(sequence::kOpen);
}

bool ClosePrinter(int eject) {
  if (eject != 0) RunSequence(sequence::kEject);
  const bool result = RunSequence(sequence::kClose);
  FlushOutput();
  CloseHandle();
  return result;
}

bool PrinterIsOpen() { return state.printerOpen; }

bool CloseFailed() { return state.closeFailed; }

void BufferedPut(uint8_t byte) {
  state.buffer[state.bufferCount++] = byte;
  if (state.bufferCount >= state.bufferLimit) FlushOutput();
}

bool FlushOutput() {
  if (state.bufferCount != 0 && state.printStopped) {
    state.bufferCount = 0;  // the user stopped the print while the device took nothing
    return state.status == StatusOkay;
  }
  if (state.bufferCount != 0) {
    CheckPort();  // only sets the status; the bytes are written in every case
    const size_t written = state.handle >= 0 ? WriteBuffer() : 0;
    if (written < state.bufferCount && !state.printStopped) {
      state.lastDosError = state.handle >= 0 ? ports::LastError() : 6;  // 6: invalid handle
      SetStatus(FileWriteError);
    }
  }
  state.bufferCount = 0;
  return state.status == StatusOkay;
}

bool SendBytes(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) state.outputByte(bytes[i]);
  return state.status == StatusOkay;
}

void SetBufferSize(int n) {
  if (n >= 1 && n <= 256) state.bufferLimit = static_cast<uint16_t>(n);
}

void SetWaitTicks(uint16_t n) { state.waitTicks = n; }

void SetOutputFunction(OutputFunction routine) {
  if (routine == nullptr) return;
  state.outputByte = routine;
  state.callerOutput = true;
}

void RestoreOutputFunction() {
  state.outputByte = BufferedPut;
  state.callerOutput = false;
}

uint16_t LastDosError() { return state.lastDosError; }

void SetStallFunction(StallFunction routine) { state.stall = routine; }

int GetPortType() { return state.portType; }

int GetPortNumber() { return state.portNumber; }

}  // namespace printdev
