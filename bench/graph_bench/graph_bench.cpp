// Speed of the drawing calls on the headless host: clearing the whole screen
// (against a plain memset of the same number of bytes, side by side), a full-screen
// polygon fill, 1000 lines, and 100 texts in each font.
// The goal: ClearViewPort of the full screen costs at most twice the memset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/host/headless/headless.h"

namespace {

void EnterGraphics() {
  headless::Reset();
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
}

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

void BM_ThousandLines(benchmark::State& state) {
  EnterGraphics();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) graph::Line(i % 640, 0, 639 - i % 640, 479);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ThousandLines);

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

BENCHMARK_MAIN();
