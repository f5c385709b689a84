// The print-screen command (F8): the maker's notice line over the menu bar, the
// port check with its messages, the dump of the whole screen through the printer
// device library, the percentage counter and the Esc prompt of the progress
// routine (also offered while the printer takes no data), the notice of where the
// page of a page file or CUPS queue went, the words of a port that leads nowhere,
// and the restored menu bar, PRNT button and drawing colour.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printing/port_pages.h"
#include "printing/printing.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/format.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"

namespace printing {

const printdev::PatternTable& screenPatternTable = printdev::screenPatternTable;

namespace {

constexpr int kFirstCounterLine = 18;  // the counter shows from this line of the dump
constexpr uint8_t kEsc = 27;
constexpr int kCounterMargin = 6;      // pixels between the counter's end and the screen's edge

struct PortName {
  const char* text;  // port text of the settings
  int16_t type;      // 1 parallel, 2 serial
  int16_t number;    // 1-based
};

// clang-format off
constexpr std::array<PortName, 5> kPortNames = {{
  {"LPT1", 1, 1},
  {"LPT2", 1, 2},
  {"LPT3", 1, 3},
  {"COM1", 2, 1},
  {"COM2", 2, 2},
}};

// Second line of the port message for PortStatus 1..5.
constexpr std::array<const char*, 6> kPortStateLines = {{
  "",                                            // 0: ready
  "Specified port does not exist.",              // 1
  "Specified port is not ready.",                // 2
  "Printer is out of paper or not ready.",       // 3
  "Printer has timed out or is not turned on.",  // 4
  "Serial port device error.",                   // 5
}};
// clang-format on

// Where the ports are set and shown, for a port that leads nowhere.
constexpr const char* kPortsHint = "SEE VELTRAND.PORTS AND veltrand-pdt ports";
// The last line of the stop prompt.
constexpr const char* kStopPromptLine = "THE PRINT WAITS FOR YOUR ANSWER.";
// How long the notice of where the page went stays, in BIOS ticks (about two seconds).
constexpr int kDeliveryNoticeTicks = 36;

// The screen as the dump reads it: taken when the dump starts, so that the
// counter drawn while it runs never reaches the paper, whatever order the
// printer's layout reads the rows in. Empty outside a print.
struct FrozenScreen {
  std::vector<uint8_t> pixels;  // GetPixel of (x, y), row by row
  int width = 0, height = 0;    // GetMaxX + 1, GetMaxY + 1 when taken
};
FrozenScreen frozen;

void FreezeScreen() {
  frozen.width = graph::GetMaxX() + 1;
  frozen.height = graph::GetMaxY() + 1;
  frozen.pixels.resize(static_cast<size_t>(frozen.width) * static_cast<size_t>(frozen.height));
  for (int y = 0; y < frozen.height; ++y) {
    for (int x = 0; x < frozen.width; ++x) {
      frozen.pixels[static_cast<size_t>(y) * frozen.width + x] = static_cast<uint8_t>(graph::GetPixel(x, y));
    }
  }
}

void ThawScreen() { frozen = FrozenScreen{}; }

int PrintedPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= frozen.width || y >= frozen.height) return graph::GetPixel(x, y);
  return frozen.pixels[static_cast<size_t>(y) * frozen.width + x];
}

// The percentage over the right half of the UTIL button's place, its end
// inside the button's face so that " 100%" stays on the screen.
void DrawCounter() {
  const ui::Button& util = ui::controls.menu[ui::kMenuUtil];
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::LeftText, graph::CenterText);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetColor(graph::LightBlue);
  graph::SetFillStyle(graph::SolidFill, ui::colors.menuColor);
  const int midX = (util.x2 - util.x1) / 2 + util.x1;
  ui::FillBox(midX, util.y1, util.x2, util.y2);
  graph::SetColor(ui::colors.textColor);
  const std::string text = " " + ui::FormatWhole(state.printedLines * 100 / state.totalLines) + "%";
  graph::SetTextJustify(graph::RightText, graph::CenterText);
  graph::OutTextXY(util.x2 - kCounterMargin, util.y2 / 2, text);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
}

// A key waiting is read; Esc shows the stop prompt. 1 stop, 0 go on, -1 no Esc.
int StopPrompt() {
  if (!ui::KeyWaiting()) return -1;
  ui::messageReply = ui::ReadChar();
  if (ui::messageReply != kEsc) return -1;
  // The two lines say what each answer does; the prompt under them only asks for one.
  const std::string_view lines[] = {"PRESS LEFT BUTTON OR \"C\" TO CONTINUE PRINTING,",
                                     "OR RIGHT BUTTON OR ANY OTHER KEY TO ABORT."};
  ui::AskWaitAny(lines, kStopPromptLine);
  return (ui::messageReply == 'C' || ui::messageReply == 'c') ? 0 : 1;
}

// While the printer takes no data: Esc offers to stop, as between the lines.
int PrintStall() {
  if (StopPrompt() != 1) return 0;
  state.printStopped = true;
  return 1;
}

// After a print to a page file or CUPS queue, the notice line says where the page
// went, for about two seconds; a long path keeps its end.
void ShowDelivery() {
  const ports::Delivery& delivery = ports::LastDelivery();
  if (delivery.kind == ports::Delivery::Kind::None) return;
  std::string where = delivery.where;
  const std::string said = delivery.kind == ports::Delivery::Kind::File ? "PRINTED TO "
                           : where.empty()                              ? "SENT TO THE DEFAULT CUPS PRINTER"
                                                                        : "SENT TO CUPS PRINTER ";
  const size_t room = static_cast<size_t>((graph::GetMaxX() + 1) / 8 - 2) - said.size();
  if (where.size() > room && room > 3) where = "..." + where.substr(where.size() - (room - 3));
  ui::ShowNotice(said + where, kDeliveryNoticeTicks);
}

// The page of a page file or CUPS port was not made or sent: the reason goes to the
// standard error, the library's message to the screen.
void ReportLostPage() {
  if (!ports::LastDocumentError().empty()) std::fprintf(stderr, "veltrand: %s\n", ports::LastDocumentError().c_str());
  ShowLibraryError();
}

// Opens the printer, dumps the screen and closes the printer again.
void PrintOnOpenPrinter() {
  printdev::SetDeviceTableName(kDeviceTableName);
  if (printdev::GetStatus() != 0) ShowLibraryError();
  if (!printdev::OpenPrinter(state.settings.portText.Text(), state.settings.recordNumber) ||
      printdev::GetStatus() != 0) {
    if (printdev::GetStatus() == printdev::FileOpenError && !ports::LastRefusal().empty()) {
      const ports::PortReport report = ports::DescribePort(state.settings.portText.Text());
      const std::string target =
          report.port.empty() ? state.settings.portText.Text() : report.port + " (" + report.target + ")";
      std::fprintf(stderr, "veltrand: cannot print to %s: %s\n", target.c_str(), ports::LastRefusal().c_str());
    }
    ShowLibraryError();
    // The device may be open already when its first sequence failed.
    if (printdev::PrinterIsOpen()) printdev::ClosePrinter(0);
    printdev::ClearStatus();
    return;
  }
  printdev::SetProgressFunction(PrintProgress);
  printdev::SetStallFunction(PrintStall);
  printdev::SetPatternTable(screenPatternTable);
  printdev::ClearStatus();
  const uint8_t newLine[2] = {0x0D, 0x0A};
  printdev::SendBytes(newLine, 2);
  FreezeScreen();
  pagerender::SetPrintedPicture(frozen.width, frozen.height);
  printdev::DumpScreen();
  ThawScreen();
  printdev::ClosePrinter(1);
  printdev::SetStallFunction(nullptr);
  // A failed close is reported, although the close's sequences are not: it loses
  // the print, above all on a page file or CUPS port, whose page is made then.
  if (printdev::CloseFailed()) ReportLostPage();
  else if (!state.printStopped)
    ShowDelivery();
  printdev::ClearStatus();
}

// While a print waits on a CUPS server, the window keeps presenting and taking in
// input (a key pressed then stays for later).
void KeepWindowAlive() { ui::KeyWaiting(); }

}  // namespace

void StartPrinterLibrary() {
  printdev::InitPrinterLibrary(PrintedPixel, printdev::patternSetDescending, printdev::patternSetAscending,
                               "VOVO.PDT");
  pagerender::InstallPortPages();
  ui::printScreen = PrintScreen;  // F8 of the screens that print
  ports::SetWaitStep(KeepWindowAlive);
}

void PrintScreen() {
  // The screen's drawing colour comes back at the very end: drawing the PRNT
  // button changes the colour, so it is remembered before the first button.
  const int drawingColor = graph::GetColor();
  ui::Button& prnt = ui::controls.menu[ui::kMenuPrnt];
  prnt.selected = 1;
  ui::DrawButton(prnt);
  ui::DrawNoticeLine();
  const ports::PortMapHold portMap;  // the port map is read once for the whole print
  state.printStopped = false;
  CheckPrinterPort();
  if (printdev::PortStatus(state.printPortType, state.printPortNumber) == 0) PrintOnOpenPrinter();
  ui::CheckMouse();
  ui::DrawMenuBar();
  ui::SelectFullArea();
  prnt.selected = 0;
  ui::DrawButton(prnt);
  graph::SetColor(drawingColor);
}

void CheckPrinterPort() {
  const std::string port = state.settings.portText.Text();
  for (const PortName& name : kPortNames) {
    if (port == name.text) {
      state.printPortType = name.type;
      state.printPortNumber = name.number;
    }
  }
  const int s = printdev::PortStatus(state.printPortType, state.printPortNumber);
  if (s == 1) {
    // The port leads nowhere: say where it leads and where that is set.
    const ports::PortReport report = ports::DescribePort(port);
    if (!report.port.empty() && report.kind != "simulated port") {
      std::fprintf(stderr,
                   "veltrand: %s leads to %s%s; VELTRAND.PORTS sets where each port leads, "
                   "\"veltrand-pdt ports\" shows it\n",
                   report.port.c_str(), report.target.c_str(),
                   report.note.empty() ? "" : (" (" + report.note + ")").c_str());
    }
    const std::string_view lines[] = {"Error encountered while trying to print.", kPortStateLines[s], kPortsHint};
    ui::ShowLinesWaitAny(lines);
  } else if (s >= 2 && s <= 5) {
    ui::ShowMessageWaitAny("Error encountered while trying to print.", kPortStateLines[s]);
  }
  printdev::ClearStatus();
}

void ShowLibraryError() {
  const std::string message = std::string(printdev::StatusMessage()) + ".";
  switch (printdev::GetStatus()) {
    case printdev::TableNotFound: {
      std::error_code ignored;
      std::fprintf(stderr, "veltrand: %s not found in %s\n", std::string(kDeviceTableName).c_str(),
                   std::filesystem::current_path(ignored).c_str());
      ui::ShowMessageWaitAny(message, "VELTRAND.PDT NOT IN CURRENT DIRECTORY.");
      break;
    }
    case printdev::FileOpenError: ui::ShowMessageWaitAny(message, kPortsHint); break;
    default: ui::ShowMessageWaitAny(message, ""); break;
  }
  printdev::ClearStatus();
}

int PrintProgress(int lineIndex, int lineCount) {
  if (lineIndex == 1) {
    state.printedLines = 1;
    state.totalLines = lineCount;
  } else {
    state.printedLines += 1;
  }
  if (state.printedLines >= kFirstCounterLine && printdev::GetStatus() == 0 && state.totalLines > 0) DrawCounter();
  if (state.printStopped) return 1;  // stopped while the printer took no data
  int result = 0;
  if (printdev::GetStatus() != 0) {
    ui::ShowMessageWaitAny(printdev::StatusMessage(), "");
    printdev::ClearStatus();
    result = 1;
  }
  const int answer = StopPrompt();
  return answer >= 0 ? answer : result;
}

}  // namespace printing
