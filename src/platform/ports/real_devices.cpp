// The Linux devices behind the ports: opening a printer or serial device without
// waiting and byte for byte, and the status the kernel's drivers report of it
// (LPGETSTATUS of a printer, the error counters of a serial line) as BIOS bytes.
#include <fcntl.h>
#include <linux/lp.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/ports/port_internal.h"
#include "platform/ports/ports.h"

namespace ports {

namespace {
std::map<std::string, serial_icounter_struct> lastCounts;  // serial error counters seen, by port
}  // namespace

// Busy is already inverted in the kernel's status; the BIOS also inverts
// acknowledge and error, and drops the three low bits.
uint8_t BiosPrinterStatus(int kernelStatus, bool usb) {
  uint8_t raw = static_cast<uint8_t>(kernelStatus & 0xF8);
  if (usb) raw |= LP_PBUSY;
  return static_cast<uint8_t>(raw ^ (LP_PACK | LP_PERRORP));
}

namespace internal {

// Opens a device without waiting on it and turns off a terminal's output processing,
// so the stream reaches the printer byte for byte. The device opened must still be
// the one that was checked.
int OpenDevice(const std::string& path, int mode) {
  const int fd = ::open(path.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !IsPrinterDevice(major(st.st_rdev), minor(st.st_rdev))) {
    ::close(fd);
    errno = ENODEV;
    return -1;
  }
  termios tio{};
  if (mode != O_RDWR && ::tcgetattr(fd, &tio) == 0) {
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return fd;
}

uint8_t DeviceParallelStatus(int fd, bool usb) {
  int status = 0;
  if (::ioctl(fd, LPGETSTATUS, &status) != 0) return 0x90;  // no printer status: it takes what it is sent
  return BiosPrinterStatus(status, usb);
}

uint8_t DeviceSerialStatus(int fd, const std::string& port) {
  uint8_t line = 0x60;  // transmitter empty and ready
  serial_icounter_struct counts{};
  if (::ioctl(fd, TIOCGICOUNT, &counts) == 0) {
    auto seen = lastCounts.find(port);
    if (seen != lastCounts.end()) {
      if (counts.overrun + counts.buf_overrun > seen->second.overrun + seen->second.buf_overrun) line |= 0x02;
      if (counts.parity > seen->second.parity) line |= 0x04;
      if (counts.frame > seen->second.frame) line |= 0x08;
    }
    lastCounts[port] = counts;
  }
  return line;
}

}  // namespace internal

}  // namespace ports
