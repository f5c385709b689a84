// Dumps of pictures that are not the screen: a 1-bit bitmap in memory, a bitmap of
// several 1-bit planes, and the whole graphics screen through its viewport.
#include "platform/graph/graph.h"
#include "printdev/state.h"

namespace printdev {

namespace {

constexpr int kMaxPlanes = 24;  // plane addresses the library holds

// The bitmap being dumped; reads outside it give colour 0.
struct BitmapSource {
  const uint8_t* bits = nullptr;  // rows of bytesPerRow bytes, bit 7 leftmost
  int width = 0, height = 0;      // pixels
  int bytesPerRow = 0;
} bitmap;

int BitmapPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return 0;
  const uint8_t byte = bitmap.bits[static_cast<size_t>(y) * static_cast<size_t>(bitmap.bytesPerRow) + x / 8];
  return (byte >> (7 - x % 8)) & 1 ? 15 : 0;
}

// The planes being dumped; only the dump window is read, outside it colour 0.
struct PlanesSource {
  const uint8_t* const* rows[kMaxPlanes] = {};  // per plane, row addresses
  int count = 0;                                // planes, plane 0 the top bit
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // window
} planes;

int PlanesPixel(int x, int y) {
  if (x < planes.x1 || y < planes.y1 || x > planes.x2 || y > planes.y2) return 0;
  int colour = 0;
  for (int p = 0; p < planes.count; ++p) colour = (colour << 1) | ((planes.rows[p][y][x / 8] >> (7 - x % 8)) & 1);
  return colour;
}

}  // namespace

bool DumpBitmap(const uint8_t* bits, int height, int width, int bytesPerRow) {
  if (bits == nullptr || width < 1 || height < 1 || bytesPerRow < (width + 7) / 8) {
    if (!state.recordLoaded) SetStatus(NoDeviceRegistered);
    else if (!state.printerOpen) SetStatus(PrinterNotOpen);
    else SetStatus(ValueNotUsable);
    return false;
  }
  bitmap = BitmapSource{bits, width, height, bytesPerRow};
  const GetPixelFunction savedDefault = state.defaultGetPixel;
  if (!state.callerGetPixelSet) state.defaultGetPixel = BitmapPixel;
  const bool ok = DumpRegion(0, 0, width - 1, height - 1);
  state.defaultGetPixel = savedDefault;
  return ok;
}

bool DumpPlanes(const uint8_t* const* const* planeRows, int planeCount, int x1, int y1, int x2, int y2) {
  if (planeRows == nullptr || planeCount < 1 || planeCount > kMaxPlanes) {
    if (!state.recordLoaded) SetStatus(NoDeviceRegistered);
    else if (!state.printerOpen) SetStatus(PrinterNotOpen);
    else SetStatus(ValueNotUsable);
    return false;
  }
  planes = PlanesSource{};
  for (int p = 0; p < planeCount; ++p) planes.rows[p] = planeRows[p];
  planes.count = planeCount;
  planes.x1 = x1, planes.y1 = y1, planes.x2 = x2, planes.y2 = y2;
  const GetPixelFunction savedRoutine = state.callerGetPixel;
  const bool savedFlag = state.callerGetPixelSet;
  state.callerGetPixel = PlanesPixel;
  state.callerGetPixelSet = true;
  const bool ok = DumpRegion(x1, y1, x2, y2);
  state.callerGetPixel = savedRoutine;
  state.callerGetPixelSet = savedFlag;
  return ok;
}

bool DumpScreen() {
  graph::ViewPortType saved;
  graph::GetViewSettings(saved);
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOn);
  const bool ok = DumpRegion(0, 0, graph::GetMaxX(), graph::GetMaxY());
  graph::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  return ok;
}

}  // namespace printdev
