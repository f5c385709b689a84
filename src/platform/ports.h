// Printer and serial ports on Linux: the DOS device names PRN, LPT1..LPT3, AUX and
// COM1..COM4 reach host devices through a port map, any other plain name is a file
// in the current directory. Also the BIOS-like status bytes of the ports and
// simulated ports for tests and the headless host (nothing real is touched then).
//
// Port map: by default LPTn is /dev/usb/lp(n-1) when that exists, else /dev/lp(n-1),
// and COMn is /dev/ttyS(n-1); PRN is LPT1 and AUX is COM1. The file VELTRAND.PORTS in
// the current directory may map a port to another device or to a plain file, one
// "NAME = TARGET" a line ('#' starts a comment; unknown names and lines without '='
// are ignored; only the first 64 KB are read). A target under /dev/ must be a
// character device there and is driven as a device; any other target is a plain
// file name in the current directory, created or emptied when the port is opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ports {

constexpr std::string_view kPortMapFile = "VELTRAND.PORTS";

// Opens `name` for writing: a port name reaches its mapped device or file; any other
// name is a plain file in the current directory, created or emptied. A name with a
// directory separator, a drive or ".." is refused. Returns a handle >= 0, or -1 with
// LastError() set to a DOS error code.
int Open(std::string_view name);
// Writes count bytes; returns how many were written (fewer on an error or a device
// that accepts nothing for 30 seconds).
size_t Write(int handle, const uint8_t* bytes, size_t count);
// Closes the handle; false when it was not open or the close failed.
bool Close(int handle);
// DOS error code of the last failed call (2 not found, 3 path, 5 access, 29 write fault).
uint16_t LastError();

// Status byte of parallel port `index` (0 = LPT1) as BIOS service 17h/02h gave it:
// 0x90 ready, 0x00 no printer, 0x20 out of paper, 0x08 I/O error, bit 7 clear busy.
uint8_t ParallelStatusByte(unsigned index);
// Line status byte of serial port `index` (0 = COM1) as BIOS service 14h/03h gave
// it: 0x60 ready, 0x80 time-out (no such port), 0x02/0x04/0x08 overrun, parity, framing.
uint8_t SerialLineStatus(unsigned index);

// The BIOS status byte for the status the kernel's printer driver reports
// (LPGETSTATUS); a USB printer has no busy line and counts as not busy.
uint8_t BiosPrinterStatus(int kernelStatus, bool usb);

// The target the text of a port map gives port `portName` (PRN and AUX included):
// the last "NAME = TARGET" line for it within the first 64 KB, blanks trimmed;
// nothing when no line maps it or `portName` is no port name.
std::optional<std::string> MapTarget(std::string_view mapText, std::string_view portName);

// The target a port name reaches now (device path or file name); "" for no port name.
std::string PortTarget(std::string_view portName);

// ---- simulated ports ----
// From the first Simulate until ResetSimulation every port is simulated: a port given
// to Simulate reports statusByte and keeps what is written to it in memory (or in
// the file sinkPath); any other port is absent (parallel 0x00, serial 0x80, and it
// cannot be opened). Plain files are still files.
void Simulate(std::string_view portName, uint8_t statusByte);
void Simulate(std::string_view portName, uint8_t statusByte, std::string sinkPath);
// Changes the status a simulated port reports.
void SetSimulatedStatus(std::string_view portName, uint8_t statusByte);
// A simulated port accepts at most `bytes` in all (a full device after that).
void SetSimulatedCapacity(std::string_view portName, size_t bytes);
// What the simulated port received in memory, every byte in order.
const std::vector<uint8_t>& SimulatedOutput(std::string_view portName);
// Write calls and status reads the simulated port has seen.
size_t SimulatedWriteCalls(std::string_view portName);
size_t SimulatedStatusReads(std::string_view portName);
// Back to real devices; forgets every simulated port.
void ResetSimulation();
bool Simulating();

}  // namespace ports
