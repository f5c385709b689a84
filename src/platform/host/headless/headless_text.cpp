// The headless text host: a key queue and snapshots of the screen at every wait.
#include "platform/host/headless/headless_text.h"

#include <deque>

namespace textscreen {

namespace {

// State of the headless text host; written only by the functions of this file.
struct State {
  std::deque<text::Key> keys;       // keys still to be read, first in front
  std::vector<Snapshot> snapshots;  // the screen at each wait, oldest first
  std::vector<Snapshot> presented;  // the screen at each Present, oldest first
};
State state;

Snapshot Shot() {
  Snapshot shot;
  shot.cells = text::screen.cells;
  return shot;
}

void Present() { state.presented.push_back(Shot()); }

bool KeyWaiting() { return !state.keys.empty(); }

void WaitKey() {
  state.snapshots.push_back(Shot());
  if (state.keys.empty()) throw text::InputEnded{};
}

text::Key ReadKey() {
  if (state.keys.empty()) throw text::InputEnded{};
  text::Key key = state.keys.front();
  state.keys.pop_front();
  return key;
}

const text::TextHost kHost{Present, KeyWaiting, ReadKey, WaitKey};

}  // namespace

std::string Snapshot::RowText(int y) const {
  std::string out;
  if (y < 1 || y > text::kRows) return out;
  for (int x = 1; x <= text::kColumns; ++x) out.push_back(static_cast<char>(CellAt(x, y).ch));
  return out;
}

const text::Cell& Snapshot::CellAt(int x, int y) const {
  if (x < 1) x = 1;
  if (x > text::kColumns) x = text::kColumns;
  if (y < 1) y = 1;
  if (y > text::kRows) y = text::kRows;
  return cells[static_cast<size_t>((y - 1) * text::kColumns + (x - 1))];
}

bool Snapshot::Contains(std::string_view needle) const {
  for (int y = 1; y <= text::kRows; ++y) {
    if (RowText(y).find(needle) != std::string::npos) return true;
  }
  return false;
}

void Start() {
  state = State{};
  text::SetHost(&kHost);
  text::InitText();
}

void PushKeys(std::string_view chars) {
  for (char c : chars) state.keys.push_back(text::Key{static_cast<uint8_t>(c), 0});
}

void PushScan(uint8_t scan) { state.keys.push_back(text::Key{0, scan}); }

size_t KeysLeft() { return state.keys.size(); }

const std::vector<Snapshot>& Snapshots() { return state.snapshots; }

const std::vector<Snapshot>& Presented() { return state.presented; }

}  // namespace textscreen
