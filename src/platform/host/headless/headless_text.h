// The headless text host: the text screen without a terminal, for tests. Keys
// come from a queue the test fills; every time the program waits for a key the
// screen is kept as a snapshot, so a test can check what the user saw at each
// prompt, and every time it asks for the screen to be shown (text::Present),
// so a test also sees screens that pass without a key. When the queue is empty
// a wait throws text::InputEnded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/text.h"

namespace textscreen {

// The screen as it stood when the program began to wait for a key.
struct Snapshot {
  std::array<text::Cell, text::kColumns * text::kRows> cells{};  // row-major, (1, 1) first
  std::string RowText(int y) const;                               // the 80 characters of row y (1..25)
  const text::Cell& CellAt(int x, int y) const;                   // x 1..80, y 1..25
  bool Contains(std::string_view needle) const;                   // true when some row holds `needle`
};

// Registers this host, empties the key queue and the snapshots, and resets the screen.
void Start();

// Queues keys: each character of `chars` as an ordinary key ('\r' is Enter, 13).
void PushKeys(std::string_view chars);
// Queues an extended key with its scan code (0x48 Up, 0x50 Down).
void PushScan(uint8_t scan);

size_t KeysLeft();                           // keys not read yet
const std::vector<Snapshot>& Snapshots();    // one per wait for a key, oldest first
const std::vector<Snapshot>& Presented();    // one per text::Present outside a key wait, oldest first

}  // namespace textscreen
