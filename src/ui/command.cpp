// TranslateClick: the mapping of a left-button press to a command, and the
// command state. The menu bar, back and forward buttons and number column use
// inclusive bounds (the number column's bottom excepted); the plot-option
// groups use strict bounds on their bounding boxes.
#include "ui/command.h"

#include "ui/input.h"
#include "ui/controls.h"

namespace ui {

uint8_t PendingCommand = 0;
uint8_t typedChar = 0;
int16_t clickX = 0;
int16_t clickY = 0;
uint8_t clickMissed = 0;
uint8_t exitRequested = 0;

namespace {

bool StrictlyInside(int x, int y, int x1, int y1, int x2, int y2) { return x1 < x && x < x2 && y1 < y && y < y2; }

// The plot-option groups: a hit sets typedChar to the group's letter.
bool TranslatePlotOptions(int x, int y) {
  const Controls& c = controls;
  struct Group {
    int x1, y1, x2, y2;
    char letter;
  };
  // clang-format off
  const Group groups[] = {
    {c.method[1].x1, c.method[1].y1, c.method[4].x2, c.method[4].y2, 'F'},  // method LN..SP
    {c.style[1].x1,  c.style[1].y1,  c.style[3].x2,  c.style[3].y2,  'S'},  // style LINE..OFF
    {c.layout[1].x1, c.layout[1].y1, c.layout[1].x2, c.layout[2].y2, 'M'},  // layout SINGLE, DUAL
    {c.kind[1].x1,   c.kind[1].y1,   c.kind[3].x2,   c.kind[3].y2,   'P'},  // kind HILO..PE
  };
  // clang-format on
  for (const Group& g : groups) {
    if (StrictlyInside(x, y, g.x1, g.y1, g.x2, g.y2)) {
      typedChar = static_cast<uint8_t>(g.letter);
      PendingCommand = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

void TranslateClickAt(int x, int y) {
  const Controls& c = controls;
  clickMissed = 0;
  clickX = static_cast<int16_t>(x);
  clickY = static_cast<int16_t>(y);
  const Button& list = c.menu[kMenuList];
  const Button& util = c.menu[kMenuUtil];
  if (list.x1 <= x && x <= util.x2 && util.y1 <= y && y <= util.y2) {
    for (int k = 1; k <= kMenuCount; ++k) {
      if (Contains(c.menu[k], x, y)) {
        PendingCommand = static_cast<uint8_t>(kKeyF1 + k - 1);
        break;
      }
    }
    return;
  }
  if (Contains(c.back, x, y)) {
    PendingCommand = kKeyPgUp;
    return;
  }
  if (Contains(c.forward, x, y)) {
    PendingCommand = kKeyPgDn;
    return;
  }
  const Button& first = c.number[1];
  if (first.x1 <= x && x <= first.x2 && first.y1 <= y && y < c.number[kNumberCount].y2) {
    PendingCommand = kNumberClick;
    return;
  }
  if (TranslatePlotOptions(x, y)) return;
  typedChar = 0;
  clickMissed = 1;
  PendingCommand = 0;
}

void TranslateClick() { TranslateClickAt(LeftPressX(), LeftPressY()); }

void ResetCommandState() {
  PendingCommand = 0;
  typedChar = 0;
  clickX = 0;
  clickY = 0;
  clickMissed = 0;
  exitRequested = 0;
}

}  // namespace ui
