// A pseudo-terminal for tests of printing to a device: its slave is a printer
// device to the ports, and nobody reads the master unless the test does, so the
// device fills up and stops taking data as a stalled printer would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpty {

class PseudoTerminal {
 public:
  PseudoTerminal();  // opens a new pseudo-terminal; ok() tells whether it could
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  // The device path of the slave (/dev/pts/N).
  const std::string& slavePath() const { return slave_; }
  // Everything that has arrived at the master so far.
  std::vector<uint8_t> Drain();
  // Hangs the master up: writes to the slave fail from now on.
  void HangUp();

 private:
  int master_ = -1;
  int slaveHold_ = -1;  // keeps the slave in being across the program's opens and closes
  std::string slave_;
};

}  // namespace testpty
