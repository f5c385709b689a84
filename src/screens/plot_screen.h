// The PLOT screen (F2): charts of the selected stocks, one chart (SINGLE) or
// the current stock above the industry composite (DUAL), with paging and live
// changes of projection method, window, chart kind, overlay style and layout.
#pragma once

#include <cstdint>

namespace screens {

// clang-format off
inline constexpr int16_t kPlotHilo    = 1;  // price band, price line and projections
inline constexpr int16_t kPlotPercent = 2;  // quarterly range in percent
inline constexpr int16_t kPlotPe      = 3;  // P/E ratio
inline constexpr int16_t kStyleLine   = 1;  // back-projections as lines from their quarter
inline constexpr int16_t kStyleCurv   = 2;  // back-projections as two curves
inline constexpr int16_t kStyleOff    = 3;  // current projection only
inline constexpr int16_t kLayoutSingle = 1;
inline constexpr int16_t kLayoutDual   = 2;
// clang-format on

// The pane of the DUAL layout being drawn: both (a full redraw), the top one
// (the selected stock) or the bottom one (the industry composite).
enum class Pane { kBoth, kTop, kBottom };

// PLOT settings. Global because they last from one visit of the screen to the
// next and the chart drawing reads them; written only by the PLOT screen (and
// start-up's initial values).
inline int16_t plotKind = kPlotHilo;       // 1 HILO, 2 %, 3 PE
inline int16_t plotStyle = kStyleLine;     // 1 LINE, 2 CURV, 3 OFF
inline int16_t plotLayout = kLayoutSingle; // 1 SINGLE, 2 DUAL
inline Pane plotPane = Pane::kBoth;        // the pane being drawn

// The PLOT settings' start-up values: HILO, LINE, SINGLE, both panes.
void ResetPlotSettings();

// Runs the screen. On return PendingCommand holds the function key that ended it.
void ShowPlotScreen();

// The full redraw of the screen for the selected stock and the current
// settings, as on entry (both panes in DUAL when plotPane is Pane::kBoth).
void RedrawPlot();

}  // namespace screens
