// The sheets a rendering puts dots on: positions in fine units shared by both
// command sets, pages started and ejected, problems reported once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "pagerender/page.h"

namespace pagerender {

// 1/10800 inch divides evenly into every density the command sets use (60, 72, 80,
// 90, 120, 180, 216, 240, 360; 75, 100, 150, 200, 300, 600).
constexpr int64_t kUnitsPerInch = 10800;

class Sheets {
 public:
  // `streamSize`: the bytes of the stream, which set the work budget.
  Sheets(const Printer& printer, Paper paper, size_t streamSize, Rendering& out);

  int64_t paperWidth() const { return paperWidth_; }    // in units
  int64_t paperHeight() const { return paperHeight_; }  // in units
  bool stopped() const { return !out_.error.empty(); }

  // Ink on the rectangle [x, x + w) × [y, y + h) in units from the sheet's top left
  // corner; at least one dot of the grid. Ink off the sheet is lost.
  void Ink(int64_t x, int64_t y, int64_t w, int64_t h, uint8_t ink);
  // A row of `count` dots, each w × h units and the first at (x, y): dot d has the
  // ink inks[d] and lands where Ink(x + d * w, y, w, h, inks[d]) would put it.
  void InkRow(int64_t x, int64_t y, int64_t w, int64_t h, const uint8_t* inks, size_t count);
  // Counts `units` of work (dots stepped through) against the budget; false, and the
  // rendering stopped, when the budget is spent.
  bool Spend(int64_t units);
  // Ends the current sheet; the next ink goes on a new one.
  void Eject();
  // Ends the rendering: a sheet with ink that was never ejected is kept.
  void Finish();
  bool HasInk() const { return !current_.dots.empty(); }

  // Reports a problem of kind `kind` the first time it is met.
  void Problem(const std::string& kind, size_t offset, const std::string& text);
  // Reports a byte outside any command: text, or a control byte the printer ignores.
  void StrayByte(uint8_t b, size_t offset);
  // Stops the rendering with `text`, found at `offset` (kNoOffset: not at one byte).
  static constexpr size_t kNoOffset = static_cast<size_t>(-1);
  void Stop(size_t offset, const std::string& text);

 private:
  // Inks columns [left, right) of rows [top, bottom), on the sheet: makes the page's
  // dots at its first ink and widens its ink box.
  void Fill(int64_t left, int64_t right, int64_t top, int64_t bottom, uint8_t ink);
  // True when the pages kept leave room for the dots of one more within
  // kMaxPageBytes (the first page always fits); otherwise stops the rendering.
  bool RoomForAPage();
  void ClearPage();

  Rendering& out_;
  int64_t paperWidth_, paperHeight_;
  Page current_;
  std::set<std::string> reported_;
  int64_t work_ = 0;    // units spent
  int64_t budget_ = 0;  // units the stream may spend
};

// Command interpreters; each reads the whole stream or stops at a fault it cannot
// read past.
void RenderEscP(const uint8_t* bytes, size_t size, Language language, Sheets& sheets);
void RenderPcl(const uint8_t* bytes, size_t size, Sheets& sheets);

// "1B 2A" style text of a few bytes, for problem reports.
std::string HexBytes(const uint8_t* bytes, size_t count);

}  // namespace pagerender
