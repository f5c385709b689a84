// The UTIL screen: the six labels rebuilt from the printer settings each time
// the menu is drawn, the round of clicks and digits, the about screen with its
// wait, the colour-set dialog that redraws itself in each set chosen, and EXIT
// PROGRAM, which the main loop carries out, and the way to the ACCURACY screen.
#include "screens/util_screen.h"

#include "platform/graph/graph.h"
#include "screens/accuracy_screen.h"
#include "printing/printing.h"
#include "ui/about.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"

namespace screens {

namespace {

// The last button of a menu that holds the press, for a press left of the
// page buttons and below the menu bar; 0 for none.
template <size_t N>
int ButtonHit(const std::array<ui::Button, N>& buttons) {
  if (!ui::LeftButtonDown()) return 0;
  if (ui::clickY <= ui::controls.menu[ui::kMenuUtil].y2 || ui::clickX >= ui::controls.forward.x1) return 0;
  int hit = 0;
  for (size_t i = 1; i < N; ++i) {
    if (ui::Contains(buttons[i], ui::clickX, ui::clickY)) hit = static_cast<int>(i);
  }
  return hit;
}

// The choice of a round: the button hit, else the digit typed (0 for none).
int Choice(int hit) { return hit != 0 ? hit : (ui::typedChar >= '1' && ui::typedChar <= '9' ? ui::typedChar - '0' : 0); }

void DrawUtilities() {
  ui::Controls& c = ui::controls;
  const printing::PrinterSettings& s = printing::state.settings;
  c.utilMenu[1].label = "1: SELECT PRINTER: SET FOR " + UtilityPrinterName(s.printerName.Text());
  c.utilMenu[2].label = "2: SELECT PRINTER PORT: SET FOR " + s.portText.Text();
  c.utilMenu[3].label = "3: ABOUT VELTRAND";
  c.utilMenu[4].label = "4: CHANGE COLORS";
  c.utilMenu[5].label = "5: EXIT PROGRAM";
  c.utilMenu[6].label = "6: ACCURACY OF THE METHODS";
  ui::DrawMenuPage(c.utilMenu.data(), ui::kUtilMenuCount);
}

void AboutWithWait() {
  ui::FullScreenViewport(graph::ClipOn);
  graph::ClearViewPort();
  ui::ShowAboutScreen();
  graph::SetColor(graph::White);
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::OutTextXY(graph::GetMaxX() / 2, 18 * graph::GetMaxY() / 20, "PRESS ANY BUTTON OR KEY TO EXIT.");
  ui::WaitUntil([] { return ui::KeyWaiting() || ui::LeftButtonDown() || ui::RightButtonDown(); });
  if (ui::KeyWaiting()) ui::messageReply = ui::ReadChar();
  // The button that closed the screen must not also choose a menu entry.
  ui::WaitUntil([] { return !ui::LeftButtonDown() && !ui::RightButtonDown(); });
  ui::OpenFullFrame();
  ui::DrawMenuBar();
}

enum class Next { Round, Redraw, Leave };

Next ActOnChoice(int choice) {
  switch (choice) {
    case 1: printing::PrinterDialog(); return Next::Redraw;
    case 2: printing::PortDialog(); return Next::Redraw;
    case 3: AboutWithWait(); return Next::Redraw;
    case 4: ChooseColorSet(); return Next::Redraw;
    case 5:
      ui::exitRequested = 1;
      ui::SetMenuButton(ui::kMenuUtil, 0);
      return Next::Leave;
    case 6:
      // F9 on the ACCURACY screen comes back to this menu; another screen's key leaves.
      ShowAccuracyScreen();
      if (ui::PendingCommand == ui::kKeyF9 || !ui::IsScreenKey(ui::PendingCommand)) return Next::Redraw;
      ui::SetMenuButton(ui::kMenuUtil, 0);
      return Next::Leave;
    default: return Next::Round;
  }
}

constexpr ui::ScreenKeys kUtilKeys{ui::kKeyF9, false};

// One round of the menu.
Next UtilityRound() {
  int hit = 0;
  ui::BeginRound({}, [&hit] {
    hit = ButtonHit(ui::controls.utilMenu);
    return false;
  });
  switch (ui::ActOnScreenKey(ui::PendingCommand, kUtilKeys)) {
    case ui::SharedKey::stay: ui::WaitForRelease(); return Next::Round;
    case ui::SharedKey::leave:
      ui::SetMenuButton(ui::kMenuUtil, 0);
      ui::WaitForRelease();
      return Next::Leave;
    case ui::SharedKey::notShared: break;
  }
  ui::WaitForRelease();
  return ActOnChoice(Choice(hit));
}

}  // namespace

std::string UtilityPrinterName(const std::string& name) {
  const size_t nul = name.find('\0');
  return nul == std::string::npos ? name : name.substr(0, nul + 1);
}

void ShowUtilScreen() {
  ui::SetMenuButton(ui::kMenuUtil, 1);
  DrawUtilities();
  for (;;) {
    const Next next = UtilityRound();
    if (next == Next::Leave) return;
    if (next == Next::Redraw) DrawUtilities();
  }
}

namespace {

constexpr uint8_t kEsc = 27;
constexpr int kColorEscape = -1;  // the colour-set choice of Esc

// Makes colour set `choice` the one in force and shown pressed.
void SelectColorSet(int choice) {
  ui::Controls& c = ui::controls;
  const int old = ui::colors.colorSetIndex;
  if (old >= 1 && old <= 4) {
    c.colorMenu[old].selected = 0;
    ui::DrawButton(c.colorMenu[old]);
  }
  ui::WaitForRelease();
  c.colorMenu[choice].selected = 1;
  ui::DrawButton(c.colorMenu[choice]);
  ui::LoadColorSet(choice);
}

}  // namespace

void ChooseColorSet() {
  ui::Controls& c = ui::controls;
  const int opened = ui::colors.colorSetIndex;  // Esc goes back to it
  for (;;) {
    ui::DrawTitleBar("SELECT A COLOR SET FROM THE LIST");
    ui::DrawMenuPage(c.colorMenu.data(), ui::kColorMenuCount);
    int choice = 0;
    while (choice != kColorEscape && (choice < 1 || choice > 5)) {
      int hit = 0;
      // The menu bar is covered by the title and does not react.
      ui::BeginRound({ui::ClickTranslation::none}, [&] {
        hit = ButtonHit(c.colorMenu);
        return false;
      });
      choice = ui::typedChar == kEsc ? kColorEscape : Choice(hit);
      if (choice != kColorEscape && (choice < 1 || choice > 5)) ui::WaitForRelease();
    }
    if (choice == kColorEscape) {
      // Esc leaves the colours as the dialog found them, the background too
      // (which the dialog's title bar sets when it is drawn).
      if (opened >= 1 && opened <= 4 && ui::colors.colorSetIndex != opened) {
        SelectColorSet(opened);
        graph::SetBkColor(ui::colors.backColor);
      }
      choice = 5;
    }
    if (choice == 5) {
      ui::WaitForRelease();
      ui::DrawMenuBar();
      return;
    }
    SelectColorSet(choice);
  }
}

}  // namespace screens
