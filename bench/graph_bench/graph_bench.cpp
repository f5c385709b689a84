// Speed of the drawing calls on the headless host, each beside a plain version of
// the same work on the same framebuffer:
// - clearing the whole screen, against a memset of as many bytes (goal: at most 2x);
// - 1000 lines, thin and thick, against a plain Bresenham that writes the same
//   points straight into the framebuffer with no viewport, clipping or line
//   pattern (goal: at most 1.5x);
// - 1000 rectangle outlines, thin and thick, against four plain Bresenham lines
//   each (goal: at most 1.2x: a straight line is one clipped block);
// - the outline FillPoly draws round a star of 1000 points, its edges 1 to 200
//   pixels long in every direction, thin and thick, against a plain Bresenham line
//   for each edge (goal: at most 1.5x);
// - a full-screen polygon fill and 100 texts in each font, on their own.
// The ratios are printed after the table; on a busy machine run with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true, since
// each ratio takes the fastest repetition of both sides (the medians with
// --benchmark_report_aggregates_only=true).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/host/headless/headless.h"
#include "ratio_reporter.h"

namespace {

void EnterGraphics() {
  headless::Reset();
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
}

// ---- clearing ----

void BM_Memset(benchmark::State& state) {
  std::vector<uint8_t> bytes(graph::ScreenWidth * graph::MaxScreenHeight, 7);
  for (auto _ : state) {
    std::memset(bytes.data(), 0, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Memset);

void BM_ClearViewPortFullScreen(benchmark::State& state) {
  EnterGraphics();
  for (auto _ : state) {
    graph::ClearViewPort();
    benchmark::DoNotOptimize(graph::FramebufferPixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * graph::ScreenWidth * graph::MaxScreenHeight));
}
BENCHMARK(BM_ClearViewPortFullScreen);

// ---- lines and outlines ----

struct Segment {
  int x1, y1, x2, y2;
};

// 1000 lines fanning across the screen, flat and steep, one pixel clear of the
// edges so the plain thick version stays inside the framebuffer.
std::vector<Segment> Fan() {
  std::vector<Segment> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back({1 + i % 638, 1, 638 - i % 638, 478});
  return lines;
}

// 1000 nested rectangles, one pixel clear of the edges.
std::vector<Segment> Boxes() {
  std::vector<Segment> boxes;
  for (int i = 0; i < 1000; ++i) boxes.push_back({1 + i % 300, 1 + i % 220, 638 - i % 300, 478 - i % 220});
  return boxes;
}

// Points a line draws (both ends included), and a rectangle's four lines.
int64_t LinePoints(const Segment& s) { return std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)) + 1; }
int64_t BoxPoints(const Segment& b) {
  return 2 * LinePoints({b.x1, b.y1, b.x2, b.y1}) + 2 * LinePoints({b.x1, b.y1, b.x1, b.y2});
}

// The plain Bresenham the drawing calls are measured against: the same points as
// graph::Line, written straight into the framebuffer, three a point when thick.
// One loop for flat lines and one for steep ones, stepping a pointer.
template <bool thick>
void PlainLine(uint8_t* pixels, int x1, int y1, int x2, int y2, uint8_t color) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? graph::ScreenWidth : -graph::ScreenWidth;
  const bool steep = dy > dx;
  const int major = steep ? dy : dx, minor = steep ? dx : dy;
  const int along = steep ? sy : sx, aside = steep ? sx : sy, across = steep ? 1 : graph::ScreenWidth;
  uint8_t* p = pixels + y1 * graph::ScreenWidth + x1;
  int error = major - minor;
  for (int i = 0; i <= major; ++i) {
    *p = color;
    if constexpr (thick) p[-across] = p[across] = color;
    const int twice = 2 * error;
    error -= minor;
    p += along;
    if (twice < major) error += major, p += aside;
  }
}

// The framebuffer itself: the plain version writes where graph::Line writes.
uint8_t* Framebuffer() { return const_cast<uint8_t*>(graph::FramebufferPixels()); }

// Calls draw() once an iteration, in a fresh graphics mode with the line
// thickness set; items are the points drawn.
template <typename Draw>
void Measure(benchmark::State& state, int thickness, int64_t points, Draw draw) {
  EnterGraphics();
  graph::SetLineStyle(graph::SolidLn, 0, thickness);
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points);
}

// Points drawn by all the segments.
int64_t TotalPoints(const std::vector<Segment>& segments, int64_t (*points)(const Segment&)) {
  int64_t total = 0;
  for (const Segment& s : segments) total += points(s);
  return total;
}

void Lines(benchmark::State& state, int thickness) {
  const std::vector<Segment> fan = Fan();
  Measure(state, thickness, TotalPoints(fan, LinePoints), [&] {
    for (const Segment& s : fan) graph::Line(s.x1, s.y1, s.x2, s.y2);
  });
}

template <bool thick>
void PlainLines(benchmark::State& state) {
  const std::vector<Segment> fan = Fan();
  Measure(state, graph::NormWidth, TotalPoints(fan, LinePoints), [&] {
    for (const Segment& s : fan) PlainLine<thick>(Framebuffer(), s.x1, s.y1, s.x2, s.y2, graph::White);
  });
}

void Rectangles(benchmark::State& state, int thickness) {
  const std::vector<Segment> boxes = Boxes();
  Measure(state, thickness, TotalPoints(boxes, BoxPoints), [&] {
    for (const Segment& b : boxes) graph::Rectangle(b.x1, b.y1, b.x2, b.y2);
  });
}

template <bool thick>
void PlainRectangles(benchmark::State& state) {
  const std::vector<Segment> boxes = Boxes();
  Measure(state, graph::NormWidth, TotalPoints(boxes, BoxPoints), [&] {
    for (const Segment& b : boxes) {
      PlainLine<thick>(Framebuffer(), b.x1, b.y1, b.x2, b.y1, graph::White);
      PlainLine<thick>(Framebuffer(), b.x2, b.y1, b.x2, b.y2, graph::White);
      PlainLine<thick>(Framebuffer(), b.x2, b.y2, b.x1, b.y2, graph::White);
      PlainLine<thick>(Framebuffer(), b.x1, b.y2, b.x1, b.y1, graph::White);
    }
  });
}

// A star of 1000 points round the middle of the screen, at radii that jump about
// between 40 and 236 pixels: edges from 1 to about 200 pixels long, pointing every
// way, and every point more than one pixel clear of the edges.
std::vector<graph::Point> Star() {
  std::vector<graph::Point> star;
  const int count = 1000;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * 3.14159265358979 * i / count, radius = 40 + (i * 7919) % 197;
    star.push_back({320 + static_cast<int>(radius * std::cos(angle)), 240 + static_cast<int>(radius * std::sin(angle))});
  }
  return star;
}

// The star's edges, the last one back to the first point.
std::vector<Segment> Edges(const std::vector<graph::Point>& star) {
  std::vector<Segment> edges;
  for (size_t i = 0; i < star.size(); ++i) {
    const graph::Point &a = star[i], &b = star[(i + 1) % star.size()];
    edges.push_back({a.x, a.y, b.x, b.y});
  }
  return edges;
}

void PolygonOutlines(benchmark::State& state, int thickness) {
  const std::vector<graph::Point> star = Star();
  Measure(state, thickness, TotalPoints(Edges(star), LinePoints),
          [&] { graph::Outline(static_cast<int>(star.size()), star.data()); });
}

template <bool thick>
void PlainPolygonOutlines(benchmark::State& state) {
  const std::vector<Segment> edges = Edges(Star());
  Measure(state, graph::NormWidth, TotalPoints(edges, LinePoints), [&] {
    for (const Segment& s : edges) PlainLine<thick>(Framebuffer(), s.x1, s.y1, s.x2, s.y2, graph::White);
  });
}

void BM_PlainLines(benchmark::State& state) { PlainLines<false>(state); }
void BM_Lines(benchmark::State& state) { Lines(state, graph::NormWidth); }
void BM_PlainThickLines(benchmark::State& state) { PlainLines<true>(state); }
void BM_ThickLines(benchmark::State& state) { Lines(state, graph::ThickWidth); }
void BM_PlainRectangles(benchmark::State& state) { PlainRectangles<false>(state); }
void BM_Rectangles(benchmark::State& state) { Rectangles(state, graph::NormWidth); }
void BM_PlainThickRectangles(benchmark::State& state) { PlainRectangles<true>(state); }
void BM_ThickRectangles(benchmark::State& state) { Rectangles(state, graph::ThickWidth); }
void BM_PlainPolygonOutlines(benchmark::State& state) { PlainPolygonOutlines<false>(state); }
void BM_PolygonOutlines(benchmark::State& state) { PolygonOutlines(state, graph::NormWidth); }
void BM_PlainThickPolygonOutlines(benchmark::State& state) { PlainPolygonOutlines<true>(state); }
void BM_ThickPolygonOutlines(benchmark::State& state) { PolygonOutlines(state, graph::ThickWidth); }
BENCHMARK(BM_PlainLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainThickLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThickLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainThickRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThickRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPolygonOutlines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonOutlines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainThickPolygonOutlines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThickPolygonOutlines)->Unit(benchmark::kMicrosecond);

// ---- fills and texts ----

void BM_FillPolyFullScreen(benchmark::State& state) {
  EnterGraphics();
  graph::SetFillStyle(graph::SolidFill, graph::Blue);
  const graph::Point screen[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  for (auto _ : state) {
    graph::FillPoly(4, screen);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPolyFullScreen);

void HundredTexts(benchmark::State& state, int font, int size) {
  EnterGraphics();
  graph::SetTextStyle(font, graph::HorizDir, size);
  const std::string text = "RECOMMENDATIONS $12.50";
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) graph::OutTextXY(10, (i * 4) % 460, text);
    headless::ClearTextLog();
    benchmark::ClobberMemory();
  }
}
void BM_HundredTextsBitmapFont(benchmark::State& state) { HundredTexts(state, graph::DefaultFont, 1); }
void BM_HundredTextsStrokedFont(benchmark::State& state) { HundredTexts(state, graph::SmallFont, 4); }
BENCHMARK(BM_HundredTextsBitmapFont);
BENCHMARK(BM_HundredTextsStrokedFont);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter(benchratio::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ns = [&](const char* name) { return reporter.Nanoseconds(name); };
  using benchratio::PrintRatio;
  PrintRatio("ClearViewPort / memset", ns("BM_ClearViewPortFullScreen"), ns("BM_Memset"), 2.0);
  PrintRatio("Line / plain Bresenham", ns("BM_Lines"), ns("BM_PlainLines"), 1.5);
  PrintRatio("thick Line / plain thick Bresenham", ns("BM_ThickLines"), ns("BM_PlainThickLines"), 1.5);
  PrintRatio("Rectangle / plain Bresenham", ns("BM_Rectangles"), ns("BM_PlainRectangles"), 1.2);
  PrintRatio("thick Rectangle / plain thick Bresenham", ns("BM_ThickRectangles"), ns("BM_PlainThickRectangles"), 1.2);
  PrintRatio("polygon outline / plain Bresenham", ns("BM_PolygonOutlines"), ns("BM_PlainPolygonOutlines"), 1.5);
  PrintRatio("thick polygon outline / plain thick Bresenham", ns("BM_ThickPolygonOutlines"),
             ns("BM_PlainThickPolygonOutlines"), 1.5);
  benchmark::Shutdown();
  return 0;
}
