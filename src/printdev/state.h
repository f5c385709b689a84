// The printer device library's state: one global, because the library is a single
// device driven by plain calls (no instances). Only the library's own operations
// write it; tests reset it through InitPrinterLibrary.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "printdev/printdev.h"
#include "printdev/record.h"

namespace printdev {

struct State {
  // ---- device table and current record ----
  std::string deviceTableName = "VOVO.PDT";  // at most 64 characters
  bool memoryTable = false;                  // records come from memoryBlock
  const uint8_t* memoryBlock = nullptr;      // memoryCount records back to back
  uint16_t memoryCount = 0;                  // records in memoryBlock
  std::array<uint8_t, kRecordSize> record{};  // the last record loaded
  bool recordLoaded = false;                  // true after a successful load
  int16_t horizontalResolution = 0;           // H value of the escapes, dots per inch
  int16_t verticalResolution = 0;             // V value of the escapes, dots per inch
  std::array<uint16_t, kSequenceCount> sequenceStart{};  // record offset of sequence k
  bool transformActive = false;  // any of the byte transformations is set
  uint8_t bytesPerColumn = 1;    // data bytes of one dot column
  uint8_t padBytes = 0;          // zero bytes after the data bytes of a column
  uint8_t planeCount = 1;        // colour planes of a colour row

  // ---- status and output channel ----
  uint16_t status = StatusOkay;  // PrinterStatus code 0..17
  uint8_t portType = 0;          // 0 none (a file), 1 parallel, 2 serial
  uint8_t portNumber = 0;        // 1-based port number
  int handle = -1;               // ports handle of the open device or file
  bool printerOpen = false;      // between OpenPrinter and ClosePrinter
  std::array<uint8_t, 256> buffer{};  // bytes waiting to be written
  uint16_t bufferCount = 0;           // bytes in buffer, 0..bufferLimit
  uint16_t bufferLimit = 256;         // flush when the count reaches it, 1..256
  uint16_t waitTicks = 60;            // BIOS ticks waited once for a busy port
  OutputFunction outputByte = BufferedPut;  // where every outgoing byte goes
  StallFunction stall = nullptr;            // asked while a device takes nothing
  bool deviceGaveUp = false;                // this print's device stalled for good or was stopped
  bool printStopped = false;                // the stall routine stopped this print
  bool closeFailed = false;                 // the last close of the handle failed
  bool callerOutput = false;                // a caller's routine replaces BufferedPut
  uint16_t lastDosError = 0;                // error code of the last failed file call
  int sequenceDepth = 0;                    // sequences running inside each other
  int sequenceCalls = 0;                    // sequences run by the current top-level run

  // ---- dump settings ----
  GetPixelFunction defaultGetPixel = nullptr;  // given to InitPrinterLibrary
  GetPixelFunction callerGetPixel = nullptr;   // registered by SetGetPixelFunction
  bool callerGetPixelSet = false;
  ProgressFunction progress = nullptr;  // called after every line when set
  bool progressSet = false;
  uint8_t orientation = 0;  // 0 upright, otherwise turned a quarter
  int scaleX = 1000;        // printer dots per 1000 source pixels, 100..10000
  int scaleY = 1000;
  bool enhance = false;        // neighbour fill on
  uint8_t enhanceDivisor = 4;  // 1..8
  uint8_t enhanceColour = 15;  // 0..15
  int patternSetKind = 0;      // last SelectPatternSet kind (kept only)
  PatternTable patternTable{};  // the pattern the dump prints with
  PatternTable ascendingSet{};  // built-in sets copied in at start-up
  PatternTable descendingSet{};
  std::array<uint16_t, 16> colourMap{};  // colour c prints on plane p when bit p is set

  // ---- working values of the current dump ----
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;                  // source window, pixels, inclusive
  int pxStart = 0, pyStart = 0, pxEnd = 0, pyEnd = 0;  // the window in printer dots
  uint16_t lineCount = 0;  // S: lines of the dump
  uint16_t lineIndex = 0;  // I: 1-based current line
  uint16_t lineBytes = 0;  // W: picture bytes of the current line
  uint16_t positionX = 0;  // X
  uint16_t positionY = 0;  // Y, grows by lineAdvance after every line
  uint8_t lineAdvance = 1;  // computed at the start of every dump
};

extern State state;

// Internal helpers shared by the library's files.
void SetStatus(uint16_t code);
bool CheckPort();
// The file the table is read from ("" for a memory table).
std::string TableFilePath();
bool SendGraphicsByte(uint8_t byte);
inline uint8_t RecordByte(size_t offset) { return state.record[offset]; }

}  // namespace printdev
