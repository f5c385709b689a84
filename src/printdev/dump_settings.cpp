// Start-up of the library, the dump settings and the getters.
#include "platform/ports/ports.h"
#include "printdev/state.h"

namespace printdev {

namespace {

PatternTable SolidTable(uint8_t colour0, uint8_t others) {
  PatternTable table{};
  for (int c = 0; c < 16; ++c) table[c].fill(c == 0 ? colour0 : others);
  return table;
}

}  // namespace

void InitPrinterLibrary(GetPixelFunction getPixel, const PatternTable& descendingSet,
                        const PatternTable& ascendingSet, std::string_view tableName) {
  // The handle must be closed before the reset below, which would lose it.
  if (state.handle >= 0) ports::Close(state.handle);
  // Drops all earlier settings and callbacks, so callers make theirs after this call.
  state = State{};
  state.defaultGetPixel = getPixel;
  state.descendingSet = descendingSet;
  state.ascendingSet = ascendingSet;
  SetDeviceTableName(tableName);  // a name too long keeps "VOVO.PDT" and sets code 5
  state.patternTable = SolidTable(0x00, 0xFF);
  // Identity map: bit p of the colour number selects plane p, so colour 6 prints in planes 1 and
  // 2.
  for (int c = 0; c < 16; ++c) state.colourMap[c] = static_cast<uint16_t>(c);
}

void SetOrientation(int flag) { state.orientation = flag != 0 ? 1 : 0; }

// Scales are in thousandths: at 2000, source column 10 lands on printer column 20. The lower limit
// also keeps the divisor in SourceX and SourceY from being zero.
void SetScale(int sx, int sy) {
  auto clamp = [](int v) { return v < 100 ? 100 : (v > 10000 ? 10000 : v); };
  state.scaleX = clamp(sx);
  state.scaleY = clamp(sy);
}

// Switches enhancement on whatever the arguments; one out of range leaves its earlier value, so
// (0, 15) changes the colour but not the divisor.
void EnableEnhancement(int divisor, int colour) {
  state.enhance = true;
  if (divisor >= 1 && divisor <= 8) state.enhanceDivisor = static_cast<uint8_t>(divisor);
  if (colour >= 0 && colour <= 15) state.enhanceColour = static_cast<uint8_t>(colour);
}

void DisableEnhancement() { state.enhance = false; }

void SelectPatternSet(int kind) {
  state.patternSetKind = kind;
  switch (kind) {
    case 0: state.patternTable = SolidTable(0x00, 0xFF); break;
    case 1: state.patternTable = SolidTable(0xFF, 0x00); break;
    case 2: state.patternTable = state.ascendingSet; break;
    case 4: state.patternTable = state.descendingSet; break;
    // An unknown kind is stored, but the pattern table stays as it was.
    default: break;  // kept only
  }
}

void SetPatternTable(const PatternTable& table) { state.patternTable = table; }

void SetSingleColour(int solid, int colour) {
  if (colour < 0 || colour > 15) return;
  for (int c = 0; c < 16; ++c) {
    // Ink where both tests agree: (1, 4) prints colour 4 alone, (0, 4) prints all colours but 4.
    const bool ink = (c == colour) == (solid != 0);
    state.patternTable[c].fill(ink ? 0xFF : 0x00);
  }
}

// Bit p of words[c] puts colour c in plane p; PlaneBit gives no ink for planes above 15.
void SetColourMap(const std::array<uint16_t, 16>& words) { state.colourMap = words; }

void SetPlaneCount(int n) { state.planeCount = static_cast<uint8_t>(n); }

void SetResolution(int h, int v) {
  state.horizontalResolution = static_cast<int16_t>(h);
  state.verticalResolution = static_cast<int16_t>(v);
}

void SetPosition(int x, int y) {
  state.positionX = static_cast<uint16_t>(x);
  state.positionY = static_cast<uint16_t>(y);
}

// Colour map, plane count and callbacks are left alone. The resolutions come from the current
// record, so load the record first.
void ResetOptions() {
  state.orientation = 0;
  SelectPatternSet(0);
  state.enhance = false;
  state.enhanceDivisor = 5;
  state.enhanceColour = 15;
  state.scaleX = state.scaleY = 1000;
  state.positionX = state.positionY = 0;
  state.horizontalResolution = ReadInt16(state.record.data(), field::horizontalDpi);
  state.verticalResolution = ReadInt16(state.record.data(), field::verticalDpi);
}

void SetProgressFunction(ProgressFunction routine) {
  state.progress = routine;
  state.progressSet = routine != nullptr;
}

void ClearProgressFunction() {
  state.progress = nullptr;
  state.progressSet = false;
}

// A routine set here also takes precedence over DumpBitmap's own pixel source, while DumpPlanes
// replaces it for the length of its dump and then restores it.
void SetGetPixelFunction(GetPixelFunction routine) {
  state.callerGetPixel = routine;
  state.callerGetPixelSet = routine != nullptr;
}

void ClearGetPixelFunction() {
  state.callerGetPixel = nullptr;
  state.callerGetPixelSet = false;
}

int GetPositionX() { return state.positionX; }
int GetPositionY() { return state.positionY; }
int GetResolutionH() { return state.horizontalResolution; }
int GetResolutionV() { return state.verticalResolution; }
// Read from the record at each call, unlike the resolutions, which SetResolution can override.
int GetHorizontalUnits() { return ReadInt16(state.record.data(), field::horizontalUnits); }
int GetVerticalUnits() { return ReadInt16(state.record.data(), field::verticalUnits); }

}  // namespace printdev
