// Message boxes, program end, GraphFatal and the notice line. A box saves the
// screen rectangle under it in a heap block of the size ImageSize reports and
// puts it back with a plain copy when it closes.
#include "ui/message.h"

#include <cstdio>
#include <span>
#include <unistd.h>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/machine/bios.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace ui {

uint8_t messageKey = 0;
uint8_t messageReply = 0;

namespace {

// Saves the box area and draws the box's panel, its lines and the prompt, spread
// evenly down the box (two lines and the prompt at a quarter, a half and three
// quarters of its height); the block returned puts the screen back.
std::vector<uint8_t> OpenBox(bool rimmed, std::span<const std::string_view> lines, std::string_view prompt) {
  const Box& area = geometry.messageBoxArea;
  FullScreenViewport(graph::ClipOn);
  std::vector<uint8_t> saved(graph::ImageSize(area.left, area.top, area.right, area.bottom));
  graph::GetImage(area.left, area.top, area.right, area.bottom, saved.data());
  graph::SetViewPort(area.left, area.top, area.right, area.bottom, graph::ClipOff);
  const int w = area.right - area.left, h = area.bottom - area.top;
  graph::SetColor(graph::White);
  if (rimmed) {
    graph::SetFillStyle(graph::SolidFill, graph::LightCyan);
    FillBox(1, 1, w - 1, h - 1);
    graph::SetFillStyle(graph::SolidFill, graph::LightRed);
    FillBox(7, 7, w - 7, h - 7);
  } else {
    graph::SetFillStyle(graph::SolidFill, graph::LightRed);
    FillBox(0, 0, w, h);
  }
  graph::SetColor(graph::Blue);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  // Two lines keep their places; more are spread over the panel inside the rim.
  const int rows = static_cast<int>(lines.size()) + 2;
  const int top = lines.size() > 2 ? 7 : 0, height = lines.size() > 2 ? h - 14 : h;
  const auto rowY = [&](int row) { return top + row * height / rows; };
  for (std::size_t i = 0; i < lines.size(); ++i) graph::OutTextXY(w / 2, rowY(static_cast<int>(i) + 1), lines[i]);
  graph::OutTextXY(w / 2, rowY(rows - 1), prompt);
  return saved;
}

void CloseBox(const std::vector<uint8_t>& saved) {
  FullScreenViewport(graph::ClipOn);
  graph::PutImage(geometry.messageBoxArea.left, geometry.messageBoxArea.top, saved.data(), graph::NormalPut);
}

}  // namespace

void ShowMessage(std::string_view line1, std::string_view line2) {
  const std::string_view lines[] = {line1, line2};
  std::vector<uint8_t> saved = OpenBox(false, lines, "PRESS ANY KEY !");
  WaitUntil([] { return KeyWaiting(); });
  messageKey = ReadChar();
  CloseBox(saved);
}

void ShowMessageWaitAny(std::string_view line1, std::string_view line2) {
  const std::string_view lines[] = {line1, line2};
  ShowLinesWaitAny(lines);
}

void ShowLinesWaitAny(std::span<const std::string_view> lines) { AskWaitAny(lines, "PRESS ANY KEY OR BUTTON !"); }

void AskWaitAny(std::span<const std::string_view> lines, std::string_view prompt) {
  std::vector<uint8_t> saved = OpenBox(true, lines, prompt);
  WaitUntil([] { return !LeftButtonDown(); });
  WaitUntil([] { return LeftButtonDown() || RightButtonDown() || KeyWaiting(); });
  if (RightButtonDown()) {
    messageReply = 'A';
  } else if (LeftButtonDown()) {
    messageReply = 'C';
  } else {
    messageReply = ReadChar();
  }
  CloseBox(saved);
}

void EndProgram(int exitCode) { throw ProgramEnded{exitCode}; }

void EndGraphicsProgram(int exitCode) {
  graph::CloseGraph();
  EndProgram(exitCode);
}

void ClearTextScreen() {
  if (isatty(STDOUT_FILENO)) std::fputs("\033[2J\033[H", stdout);
}

void GraphFatal(std::string_view name) {
  std::string text = graph::GraphErrorMsg(graph::GraphResult());
  ClearTextScreen();
  std::printf("%.*s: %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
  std::fflush(stdout);
  EndProgram(1);
}

void DrawNoticeLine() { DrawTitleBar(kNoticeLine); }

void ShowNotice(std::string_view text, int ticks) {
  DrawTitleBar(text);
  const uint32_t start = bios::TickCount();
  bios::WaitForClock([&] { return bios::TickCount() - start >= static_cast<uint32_t>(ticks); });
}

}  // namespace ui
