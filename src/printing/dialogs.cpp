// The printer names of VELTRAND.PDT and the two dialogs of the utilities menu:
// the printer dialog (a list of the first six printers of the table with a
// moving highlight) and the printer-port dialog (six buttons). Both open on
// the current printer and port; Esc leaves them without a change, and only a
// choice writes VELTRAND.PRT.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/graph/graph.h"
#include "platform/ports/ports.h"
#include "printdev/record.h"
#include "printing/printing.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"
#include "ui/shift.h"

namespace printing {

namespace {

constexpr int kPortEntries = 5;  // the ports of the port menu, 1..5
constexpr int kDoneEntry = 6;    // "6. DONE" of the port menu
constexpr int kPortEscape = -1;  // a port-menu round ended by Esc
constexpr uint8_t kEsc = 27;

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

// The row the list opens on: the current printer's, when its record is one
// of the listed six, else the first.
int OpeningRow() {
  const int record = state.settings.recordNumber;
  return record >= 1 && record <= kListedPrinters ? record : 1;
}

// The printer list's input loop; returns the row chosen with F1 or F2, or
// nothing when Esc leaves the list.
std::optional<int> ChoosePrinterRow(const ListRows& rows) {
  int current = OpeningRow();
  ShiftHighlight(rows, current, 10);
  for (;;) {
    // A press on the list moves the highlight there and is used up.
    // The wheel moves the highlight as Up and Down do.
    const ui::RoundRules rules{ui::ClickTranslation::everyPress, nullptr, ui::kKeyUp, ui::kKeyDown};
    const ui::RoundInput input = ui::BeginRound(rules, [&rows, &current] {
      if (!PressOnList(rows)) return false;
      ShiftHighlight(rows, current, -10);
      current = std::clamp(ui::clickY / rows.rowHeight - 1, 1, kListedPrinters);
      ShiftHighlight(rows, current, 10);
      return true;
    });
    if (input.over) continue;
    if (input.clicked) ui::WaitForRelease();
    if (ui::typedChar == kEsc) return std::nullopt;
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

// Where a port leads, in one short line: "/dev/usb/lp0", "CUPS: office", a file.
std::string WhereItLeads(const ports::PortReport& report, size_t room) {
  std::string where = report.kind.compare(0, 4, "CUPS") == 0
                          ? (report.kind == "CUPS queue" ? "CUPS: " : "CUPS RAW: ") + report.target
                          : report.target;
  if (report.refused || (report.kind == "device" && !report.note.empty())) where += " - " + report.note;
  if (where.size() > room && room > 3) where = "..." + where.substr(where.size() - (room - 3));
  return where;
}

// Under each port's button, where it leads now.
void DrawPortTargets() {
  const ports::PortMapHold portMap;  // one reading of the map for the five lines
  const int gap = ui::controls.portMenu[2].y1 - ui::controls.portMenu[1].y2;
  ui::FullScreenViewport(graph::ClipOn);
  graph::SetColor(ui::colors.textColor);
  for (int k = 1; k <= kPortEntries; ++k) {
    const ui::Button& button = ui::controls.portMenu[k];
    const size_t room = static_cast<size_t>((button.x2 - button.x1) / 8);
    graph::OutTextXY((button.x1 + button.x2) / 2, button.y2 + gap / 2,
                     WhereItLeads(ports::DescribePort(kPortTexts[k]), room));
  }
  ui::RestoreWorkAreaViewport();
}

void DrawPortMenu() {
  ui::DrawTitleBar("SELECT A PRINTER PORT FROM LIST");
  ui::DrawMenuPage(ui::controls.portMenu.data(), ui::kPortMenuCount);
  DrawPortTargets();
}

// The port menu entry of the current port text, 0 when it is none of them.
int CurrentPortEntry() {
  const std::string port = state.settings.portText.Text();
  for (int k = 1; k <= kPortEntries; ++k) {
    if (port == kPortTexts[k]) return k;
  }
  return 0;
}

// Makes entry k (1..5) of the port menu the one shown pressed.
void SelectPortEntry(int k) {
  const int old = state.portChoice;
  if (old >= 1 && old <= kPortEntries) ui::controls.portMenu[old].selected = 0;
  state.portChoice = static_cast<int16_t>(k);
  ui::controls.portMenu[k].selected = 1;
}

// Shows entry k of the port menu pressed and the one pressed before raised.
void ShowPortChoice(int k) {
  const int old = state.portChoice;
  SelectPortEntry(k);
  if (old >= 1 && old <= kPortEntries && old != k) ui::DrawButton(ui::controls.portMenu[old]);
  ui::DrawButton(ui::controls.portMenu[k]);
}

// What a round of the port menu chose: an entry 1..6 by a click or its digit,
// kPortEscape for Esc, 0 for nothing.
int PortRound() {
  int hit = 0;
  // The menu bar is covered by the title and does not react.
  ui::BeginRound({ui::ClickTranslation::none}, [&hit] {
    if (ui::clickY <= ui::controls.menu[ui::kMenuUtil].y2 || ui::clickX >= ui::controls.forward.x1) return false;
    for (int i = 1; i <= ui::kPortMenuCount; ++i) {
      if (ui::Contains(ui::controls.portMenu[i], ui::clickX, ui::clickY)) hit = i;
    }
    return false;
  });
  const uint8_t typed = ui::typedChar;  // 0 after an extended key
  if (hit == 0 && typed == kEsc) return kPortEscape;
  if (hit == 0 && typed >= '1' && typed <= '0' + kDoneEntry) hit = typed - '0';
  return hit;
}

// The port menu's rounds until DONE (true) or Esc (false).
bool ChoosePort() {
  for (;;) {
    const int hit = PortRound();
    if (hit == kDoneEntry) return true;
    if (hit == kPortEscape) return false;
    if (hit >= 1 && hit <= kPortEntries) {
      ShowPortChoice(hit);
      state.settings.portText.AssignKeepingTail(kPortTexts[hit]);
    }
    ui::WaitForRelease();
  }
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
  // Without a table there is nothing to choose: the settings stay as they are.
  if (state.tableFound) {
    DrawPrinterList(rows);
    const std::optional<int> chosen = ChoosePrinterRow(rows);
    if (chosen) {
      state.settings.printerName.AssignKeepingTail(state.printerNames[*chosen]);
      state.settings.recordNumber = static_cast<int16_t>(*chosen);
      SavePrinterSettings();
    }
  }
  ui::DrawMenuBar();
}

void PortDialog() {
  const PrinterSettings before = state.settings;
  const int entry = CurrentPortEntry();
  if (entry != 0) SelectPortEntry(entry);
  const int openedOn = state.portChoice;
  DrawPortMenu();
  const bool done = ChoosePort();
  ui::WaitForRelease();
  if (!done) {
    state.settings = before;
    SelectPortEntry(openedOn);
  }
  ui::DrawMenuBar();
  if (done && state.settings.portText.View() != before.portText.View()) SavePrinterSettings();
}

}  // namespace printing
