// The test pseudo-terminal of pseudo_terminal.h.
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testpty {

// Sets up a pseudo-terminal whose slave end is held open in raw mode, so bytes written to it reach
// the master unchanged. The slave can be opened only after grantpt and unlockpt. A master_ of -1
// means closed to all the methods.
PseudoTerminal::PseudoTerminal() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) return;
  const char* name = ::ptsname(master_);
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || name == nullptr) {
    ::close(master_);
    master_ = -1;
    return;
  }
  slave_ = name;
  slaveHold_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slaveHold_ >= 0 && ::tcgetattr(slaveHold_, &tio) == 0) {
    ::cfmakeraw(&tio);  // byte for byte, no echo back into the stream
    ::tcsetattr(slaveHold_, TCSANOW, &tio);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  if (slaveHold_ >= 0) ::close(slaveHold_);
  if (master_ >= 0) ::close(master_);
}

// The master does not block, so read fails once nothing is waiting and the loop ends instead of
// stalling the test. After HangUp the result is empty.
std::vector<uint8_t> PseudoTerminal::Drain() {
  std::vector<uint8_t> out;
  uint8_t buffer[4096];
  ssize_t n;
  while (master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  return out;
}

void PseudoTerminal::HangUp() {
  if (master_ >= 0) ::close(master_);
  // Keeps the destructor from closing a descriptor number that may be in use again.
  master_ = -1;
}

}  // namespace testpty
