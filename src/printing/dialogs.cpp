// The printer names of VELTRAND.PDT and the two dialogs of the utilities menu:
// the printer dialog (a list of the first six printers of the table with a
// moving highlight) and the printer-port dialog (six buttons). Both write
// VELTRAND.PRT when they close.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/graph.h"
#include "printdev/record.h"
#include "printing/printing.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/shift.h"

namespace printing {

namespace {

constexpr int kDoneEntry = 6;  // "6. DONE" of the port menu

// clang-format off
constexpr std::array<const char*, 6> kPortTexts = {{
  "",      // 0 unused
  "LPT1",  // 1. PARALLEL PORT 1
  "LPT2",  // 2. PARALLEL PORT 2
  "LPT3",  // 3. PARALLEL PORT 3
  "COM1",  // 4. SERIAL PORT 1
  "COM2",  // 5. SERIAL PORT 2
}};
// clang-format on

// Rows of the printer list, in the full frame's coordinates.
struct ListRows {
  int rowHeight;   // round(Y / 42)
  int textColumn;  // X div 3
};

ListRows RowsOfList() {
  return ListRows{static_cast<int>(std::lround(graph::GetMaxY() / 42.0)), graph::GetMaxX() / 3};
}

void ShiftHighlight(const ListRows& rows, int current, int delta) {
  ui::ShiftRect(delta, rows.textColumn - 2, (current - 1) * rows.rowHeight + 1, 2 * rows.textColumn,
                current * rows.rowHeight + 1);
}

void DrawPrinterList(const ListRows& rows) {
  ui::OpenFullFrame();
  graph::SetColor(ui::colors.textColor);
  graph::SetTextJustify(graph::LeftText, graph::BottomText);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  for (int i = 1; i <= kListedPrinters; ++i) {
    graph::OutTextXY(rows.textColumn, i * rows.rowHeight + 2, state.printerNames[i]);
  }
}

// True when the press lies on the list: left of the page buttons, below the
// menu bar and above the list's bottom.
bool PressOnList(const ListRows& rows) {
  return ui::clickX < ui::controls.forward.x1 && ui::clickY > ui::controls.menu[ui::kMenuUtil].y2 &&
         ui::clickY < 42 * rows.rowHeight;
}

// The printer list's input loop; returns the row chosen with F1 or F2.
int ChoosePrinterRow(const ListRows& rows) {
  int current = 1;
  ShiftHighlight(rows, current, 10);
  for (;;) {
    ui::WaitForKeyOrPress();
    ui::PendingCommand = 0;
    ui::ReadPressPosition();
    const bool pressed = ui::LeftButtonDown();
    if (pressed) {
      ui::TranslateClick();
      if (PressOnList(rows)) {
        ShiftHighlight(rows, current, -10);
        current = std::clamp(ui::clickY / rows.rowHeight - 1, 1, kListedPrinters);
        ShiftHighlight(rows, current, 10);
        ui::WaitForRelease();
        continue;
      }
    }
    ui::ReadWaitingKey();
    if (pressed) ui::WaitForRelease();
    const uint8_t key = ui::PendingCommand;
    if (key == ui::kKeyF1 || key == ui::kKeyF2) {
      ui::PendingCommand = 0;
      return current;
    }
    if (key == ui::kKeyUp || key == ui::kKeyDown) {
      ShiftHighlight(rows, current, -10);
      if (key == ui::kKeyUp) current = current == 1 ? kListedPrinters : current - 1;
      else current = current == kListedPrinters ? 1 : current + 1;
      ShiftHighlight(rows, current, 10);
    }
  }
}

void DrawPortMenu() {
  ui::DrawTitleBar("SELECT A PRINTER PORT FROM LIST");
  ui::DrawMenuPage(ui::controls.portMenu.data(), ui::kPortMenuCount);
}

// The port menu entry a round chose: a click on a button or its digit; 0 for none.
int PortRound() {
  int hit = 0;
  uint8_t typed = '0';
  ui::WaitForKeyOrPress();
  ui::ReadPressPosition();
  if (ui::LeftButtonDown() && ui::clickY > ui::controls.menu[ui::kMenuUtil].y2 &&
      ui::clickX < ui::controls.forward.x1) {
    for (int i = 1; i <= ui::kPortMenuCount; ++i) {
      if (ui::Contains(ui::controls.portMenu[i], ui::clickX, ui::clickY)) hit = i;
    }
  }
  if (ui::ReadWaitingKey() && ui::typedChar != 0) typed = ui::typedChar;
  if (hit == 0 && typed >= '1' && typed <= '0' + kDoneEntry) hit = typed - '0';
  return hit;
}

}  // namespace

static_assert(printerfiles::kDeviceRecordSize == printdev::kRecordSize &&
              printerfiles::kPrinterNameSize == printdev::kNameSize);

void LoadPrinterNames() {
  const std::optional<printerfiles::PrinterNames> names = printerfiles::ReadPrinterNames();
  if (!names) {
    ui::ShowMessageWaitAny("Device table not found.", "VELTRAND.PDT NOT IN CURRENT DIRECTORY.");
    state.tableFound = false;
    return;
  }
  state.tableFound = true;
  std::copy(names->begin(), names->end(), state.printerNames.begin() + 1);
}

void PrinterDialog() {
  ui::DrawTitleBar("F1-ACCEPT              SELECT PRINTER FROM LIST                            ");
  const ListRows rows = RowsOfList();
  LoadPrinterNames();
  if (!state.tableFound) {
    state.settings.printerName.AssignKeepingTail("VELTRAND.PDT Not Found.");
    state.settings.portText.AssignKeepingTail("LPT1");
    state.settings.recordNumber = 1;
  } else {
    DrawPrinterList(rows);
    const int current = ChoosePrinterRow(rows);
    state.settings.printerName.AssignKeepingTail(state.printerNames[current]);
    state.settings.recordNumber = static_cast<int16_t>(current);
  }
  SavePrinterSettings();
  ui::DrawMenuBar();
}

void PortDialog() {
  DrawPortMenu();
  for (;;) {
    const int hit = PortRound();
    if (hit == kDoneEntry) break;
    if (hit >= 1 && hit <= 5) {
      ui::Button* previous = state.portChoice >= 1 && state.portChoice <= 5 ? &ui::controls.portMenu[state.portChoice] : nullptr;
      if (previous != nullptr) {
        previous->selected = 0;
        ui::DrawButton(*previous);
      }
      ui::WaitForRelease();
      state.portChoice = static_cast<int16_t>(hit);
      ui::controls.portMenu[hit].selected = 1;
      ui::DrawButton(ui::controls.portMenu[hit]);
      state.settings.portText.AssignKeepingTail(kPortTexts[hit]);
    } else {
      ui::WaitForRelease();
    }
  }
  ui::WaitForRelease();
  ui::DrawMenuBar();
  SavePrinterSettings();
}

}  // namespace printing
