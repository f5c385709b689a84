// Keyboard editing of the CRIT screen: "T" or "B", the scale's number, "L" or
// "G" for a band, then Up and Down until Enter. While an edit waits the
// captions it is about are highlighted, the bottom row says what is expected
// and the pointer stays visible, since a mouse press or a function key
// cancels the edit and then does what it does on the screen.
#include <array>
#include <string>

#include "data/criteria_file.h"
#include "data/vocabulary.h"
#include "screens/criteria_parts.h"
#include "screens/criteria_screen.h"
#include "ui/command.h"
#include "ui/input.h"

namespace screens::crit {

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr int kRowLength = 6;  // scales in a row

struct Key {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scanCode = 0;   // extended keys only
};

// How the last wait of an edit ended.
struct Wait {
  bool keyRead = false;  // false: Esc, a press or a function key ends the edit
  Key key;               // the key, when keyRead
  uint8_t command = 0;   // the function key that ended the edit, else 0
};

bool IsFunctionKey(uint8_t scanCode) { return scanCode >= ui::kKeyF1 && scanCode <= ui::kKeyF10; }

// Waits, pointer shown, for a key or a press of either button. A press is
// left where it is for the screen's input loop.
Wait NextWait() {
  ui::MouseShow();
  ui::WaitUntil([] { return ui::KeyWaiting() || ui::LeftButtonDown() || ui::RightButtonDown(); });
  ui::MouseHide();
  Wait wait;
  if (ui::LeftButtonDown() || ui::RightButtonDown()) return wait;
  wait.key.character = ui::ReadChar();
  if (wait.key.character == 0) wait.key.scanCode = ui::ReadChar();
  if (wait.key.character == kEsc) return wait;
  if (wait.key.character == 0 && IsFunctionKey(wait.key.scanCode)) {
    wait.command = wait.key.scanCode;
    return wait;
  }
  wait.keyRead = true;
  return wait;
}

// Waits for an ordinary key that `accept` takes; other keys are ignored.
template <typename Accept> Wait NextCharacterOf(Accept accept) {
  for (;;) {
    const Wait wait = NextWait();
    if (!wait.keyRead || (wait.key.character != 0 && accept(wait.key.character))) return wait;
  }
}

void HighlightRow(bool lowerRow, bool highlighted) {
  const int first = lowerRow ? kRowLength + 1 : 1;
  for (int c = first; c < first + kRowLength; ++c) DrawCaption(c, highlighted);
}

std::string RowPrompt(bool lowerRow) {
  return std::string(lowerRow ? "LOWER" : "UPPER") + " ROW: TYPE THE SCALE NUMBER 1 TO 6.   ESC CANCELS.";
}

constexpr const char* kLimitPrompt = "L: UPPER LIMIT   G: LOWER LIMIT   ESC CANCELS.";
constexpr const char* kMovePrompt = "UP AND DOWN MOVE THE LIMIT, ENTER KEEPS IT, ESC CANCELS.";

// Up and Down move `value` within its scale until Enter (true) or the end of
// the edit (false, `wait` says how).
bool MoveLimit(int c, int16_t& value, Wait& wait) {
  const int start = vocab::criterionScaleStart[c];
  for (;;) {
    wait = NextWait();
    if (!wait.keyRead) return false;
    if (wait.key.character == kEnter) return true;
    const uint8_t scan = wait.key.character == 0 ? wait.key.scanCode : 0;
    if (scan != ui::kKeyUp && scan != ui::kKeyDown) continue;
    DrawCriterionMarkers(true);
    if (scan == ui::kKeyUp && value > start) --value;
    if (scan == ui::kKeyDown && value < start + criteriafile::kScaleSpan) ++value;
    DrawCriterionMarkers(false);
  }
}

// The limit criterion c is edited by: the maximum of a single value, else
// the one "L" (maximum) or "G" (minimum) picks; nothing when the edit ends.
int16_t* ChooseLimit(int c, Wait& wait) {
  if (IsSingleValue(c)) return &vocab::criterionMax[c];
  DrawBottomRow(kLimitPrompt);
  wait = NextCharacterOf([](uint8_t ch) { return ch == 'L' || ch == 'l' || ch == 'G' || ch == 'g'; });
  if (!wait.keyRead) return nullptr;
  const bool maximum = wait.key.character == 'L' || wait.key.character == 'l';
  return &(maximum ? vocab::criterionMax : vocab::criterionMin)[c];
}

// The steps after the scale was chosen; a cancelled edit puts the value back.
Wait EditScale(int c) {
  Wait wait;
  int16_t* limit = ChooseLimit(c, wait);
  if (limit == nullptr) return wait;
  const int16_t before = *limit;
  DrawBottomRow(kMovePrompt);
  if (MoveLimit(c, *limit, wait) || *limit == before) return wait;
  DrawCriterionMarkers(true);
  *limit = before;
  DrawCriterionMarkers(false);
  return wait;
}

}  // namespace

uint8_t EditFromKeyboard(bool lowerRow) {
  const int16_t cursor = criterionCursor;
  HighlightRow(lowerRow, true);
  DrawBottomRow(RowPrompt(lowerRow));
  Wait wait = NextCharacterOf([](uint8_t ch) { return ch >= '1' && ch <= '6'; });
  if (!wait.keyRead) {
    HighlightRow(lowerRow, false);
    DrawBottomRow("");
    return wait.command;
  }
  const int c = wait.key.character - '0' + (lowerRow ? kRowLength : 0);
  HighlightRow(lowerRow, false);
  DrawCaption(c, true);
  criterionCursor = static_cast<int16_t>(c);
  wait = EditScale(c);
  if (wait.keyRead) criterionCursor = static_cast<int16_t>(c);
  else criterionCursor = cursor;
  DrawCaption(c, false);
  DrawBottomRow("");
  return wait.command;
}

}  // namespace screens::crit
