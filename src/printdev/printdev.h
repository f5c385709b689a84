// The printer device library: device tables of 444-byte records, the output
// channel to a port or file with its status codes, the control-sequence escape
// language and the dump of a screen rectangle as dot graphics.
// One global state (state.h) driven by plain calls and two registered callbacks;
// the library never draws or shows anything and knows no printer in its code.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace printdev {

// Colour 0..15 of the source pixel (x, y).
using GetPixelFunction = int (*)(int x, int y);
// Called after every printed line; nonzero stops the dump.
using ProgressFunction = int (*)(int lineIndex, int lineCount);
// Receives every outgoing byte.
using OutputFunction = void (*)(uint8_t byte);
// Called again and again while the device takes no bytes; nonzero stops the print
// (the rest of its bytes are dropped, with no error code).
using StallFunction = int (*)();
// Entry c, byte r: dot row (or column) r mod 8 of colour c; a set bit is ink.
using PatternTable = std::array<std::array<uint8_t, 8>, 16>;

// ---- PrinterStatus codes ----
enum Status : uint16_t {
  StatusOkay = 0,
  FileOpenError = 1,
  FileReadError = 2,
  FileWriteError = 3,
  FileNotFound = 4,
  ValueNotUsable = 5,
  OutOfMemory = 6,
  PrinterNotOpen = 7,
  NoDeviceRegistered = 8,
  InvalidTable = 9,
  InvalidDeviceRecord = 10,
  TableNotFound = 11,
  NoGetPixelFunction = 12,
  DeviceDoesNotExist = 13,
  PrinterNotReady = 14,
  PrinterOutOfPaper = 15,
  PrinterTimeOut = 16,
  SerialPortError = 17,
};

// ---- start-up (dump_settings.cpp) ----
void InitPrinterLibrary(GetPixelFunction getPixel, const PatternTable& descendingSet,
                        const PatternTable& ascendingSet, std::string_view tableName);

// ---- device tables and records (record.cpp) ----
// False with code 5 when the name is longer than 64 characters (nothing changes).
bool SetDeviceTableName(std::string_view name);
std::string_view DeviceTableName();
// Record n is taken from block at (n - 1) * 444; the block must outlive its use.
void UseMemoryTable(const uint8_t* block, uint16_t count);
void UseFileTable();
bool LoadDeviceRecord(int n);
bool RecordLoaded();
// The current record's 444 bytes (meaningful after a successful load).
const uint8_t* CurrentRecord();

// ---- status (status.cpp) ----
uint16_t GetStatus();
void ClearStatus();
std::string_view StatusMessage();
std::string_view StatusMessageFor(uint16_t code);  // "" for an unknown code

// ---- ports and output (output.cpp) ----
void SetPortFromName(std::string_view name);
int PortStatus(int type, int number);  // 0..5
void WaitTicks();
bool OpenPrinter(std::string_view deviceName, int recordNumber);
bool ClosePrinter(int eject);
bool PrinterIsOpen();
// True when the last ClosePrinter could not close its device or file (status 3 is
// set then): for a page file or a CUPS port, the page was not made or not sent.
bool CloseFailed();
void BufferedPut(uint8_t byte);
bool FlushOutput();
bool SendBytes(const uint8_t* bytes, int count);
void SetBufferSize(int n);
void SetWaitTicks(uint16_t n);
void SetOutputFunction(OutputFunction routine);
void RestoreOutputFunction();
uint16_t LastDosError();
// A device that takes no byte for this long (BIOS ticks, 30 seconds) fails the
// write with code 3; after that the print waits for it no more.
inline constexpr uint32_t kStallTicks = 546;
void SetStallFunction(StallFunction routine);  // nullptr: none
int GetPortType();
int GetPortNumber();

// ---- control sequences (sequence.cpp) ----
// The eleven control sequences of a record, by when the library sends them; the
// number is the sequence's place in the record and what RunSequence takes.
namespace sequence {
// clang-format off
inline constexpr int kOpen      = 0;   // by OpenPrinter right after the device opens: initialisation
inline constexpr int kClose     = 1;   // by ClosePrinter before the last flush: reset
inline constexpr int kDumpStart = 2;   // at the start of every dump
inline constexpr int kDumpEnd   = 3;   // at the end of every dump, also of a stopped one
inline constexpr int kLineStart = 4;   // before the picture bytes of every line and of every colour plane
inline constexpr int kLineEnd   = 5;   // after every line of the dump
inline constexpr int kEject     = 6;   // by ClosePrinter when asked to eject, and by EjectPage
inline constexpr int kSpare7    = 7;   // 7 to 9: each by an operation of its own, on the caller's request
inline constexpr int kSpare8    = 8;
inline constexpr int kSpare9    = 9;
inline constexpr int kSpare10   = 10;  // only through RunSequence
// clang-format on
}  // namespace sequence

bool RunSequence(int k);  // k: 0 to 10, one of sequence::k*
bool EjectPage();         // runs sequence::kEject
bool SendSpare7();        // runs sequence::kSpare7
bool SendSpare8();        // runs sequence::kSpare8
bool SendSpare9();        // runs sequence::kSpare9

// ---- dump (dump*.cpp) ----
bool DumpScreen();
bool DumpRegion(int x1, int y1, int x2, int y2);
bool DumpBitmap(const uint8_t* bitmap, int height, int width, int bytesPerRow);
bool DumpPlanes(const uint8_t* const* const* planes, int planeCount, int x1, int y1, int x2, int y2);

// ---- dump settings and getters (dump_settings.cpp) ----
void SetOrientation(int flag);
void SetScale(int sx, int sy);
void EnableEnhancement(int divisor, int colour);
void DisableEnhancement();
void SelectPatternSet(int kind);
void SetPatternTable(const PatternTable& table);
void SetSingleColour(int solid, int colour);
void SetColourMap(const std::array<uint16_t, 16>& words);
void SetPlaneCount(int n);
void SetResolution(int h, int v);
void SetPosition(int x, int y);
void ResetOptions();
void SetProgressFunction(ProgressFunction routine);
void ClearProgressFunction();
void SetGetPixelFunction(GetPixelFunction routine);
void ClearGetPixelFunction();
int GetPositionX();
int GetPositionY();
int GetResolutionH();
int GetResolutionV();
int GetHorizontalUnits();
int GetVerticalUnits();

}  // namespace printdev
