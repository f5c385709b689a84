// Printer and serial ports on Linux: opening a device or file safely, writing to it
// without ever waiting, the BIOS-like status bytes, and the seam for a stand-in.
// Where a port leads is port_targets.cpp; the devices themselves real_devices.cpp.
#include "platform/ports/ports.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"
#include "platform/ports/port_internal.h"

namespace ports {

using namespace internal;

namespace {

struct OpenHandle {
  int fd = -1;            // host descriptor, -1 for a stand-in's port or a document
  std::string port;       // canonical port name, "" for a plain file
  bool standIn = false;   // served by the stand-in
  bool device = false;    // a character device (status ioctls apply)
  std::unique_ptr<Document> document;  // a print kept whole until the close
};

struct PortsState {
  StandIn* standIn = nullptr;                      // serves every port when set
  std::vector<OpenHandle> handles;                 // index = handle
  std::vector<bool> inUse;                         // handle slot taken
  uint16_t lastError = 0;                          // DOS error code
  std::string lastRefusal;                         // why the last Open was refused, in words
};

PortsState ps;

uint16_t DosError(int error) {
  switch (error) {
    case ENOENT: case ENODEV: return kFileNotFound;
    case ENOTDIR: case ENAMETOOLONG: return kPathNotFound;
    default: return kAccessDenied;
  }
}

int Fail(uint16_t code) {
  ps.lastError = code;
  return -1;
}

int NewHandle(OpenHandle h) {
  for (size_t i = 0; i < ps.handles.size(); ++i) {
    if (!ps.inUse[i]) {
      ps.handles[i] = std::move(h);
      ps.inUse[i] = true;
      return static_cast<int>(i);
    }
  }
  ps.handles.push_back(std::move(h));
  ps.inUse.push_back(true);
  return static_cast<int>(ps.handles.size() - 1);
}

OpenHandle* HandleFor(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= ps.handles.size() || !ps.inUse[handle]) return nullptr;
  return &ps.handles[handle];
}

// A descriptor of ours already open on the port's device, else -1.
int OpenDeviceFd(const std::string& port) {
  for (size_t i = 0; i < ps.handles.size(); ++i) {
    if (ps.inUse[i] && ps.handles[i].device && ps.handles[i].port == port) return ps.handles[i].fd;
  }
  return -1;
}

// ---- files ----

bool SameFile(const struct stat& st, std::string_view path) {
  struct stat other{};
  return !path.empty() && ::stat(std::string(path).c_str(), &other) == 0 && other.st_dev == st.st_dev &&
         other.st_ino == st.st_ino;
}

int Refuse(uint16_t code, std::string reason) {
  ps.lastRefusal = std::move(reason);
  return Fail(code);
}

// Opens (creating) a file to print into; it is emptied only once it is known to be
// a file that may be printed over. Never waits: a pipe without reader fails at once.
int OpenFile(const Target& target, std::string_view keepPath) {
  const FileDecision decision = DecideFile(target, keepPath);
  if (decision.fault != 0) return Refuse(decision.fault, decision.reason);
  const std::string& path = decision.path;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Refuse(DosError(errno), std::strerror(errno));
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || SameFile(st, keepPath) ||
      ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return Refuse(kAccessDenied, "not a plain file of one name");
  }
  return fd;
}

// Opens a target that takes the whole print at once: a page file or a CUPS queue.
int OpenDocumentTarget(const Target& target, const std::string& port, std::string_view keepPath) {
  auto document = std::make_unique<Document>();
  std::string reason;
  if (const uint16_t fault = OpenDocument(target, keepPath, document.get(), &reason)) return Refuse(fault, reason);
  OpenHandle h{-1, port, false, false, std::move(document)};
  return NewHandle(std::move(h));
}

// Opens a plain name (no port): a page file by its ending, else a file of bytes.
int OpenNamed(const std::string& name, std::string_view keepPath) {
  const Target target = ParseTarget(name);
  if (target.kind == TargetKind::PageFile) return OpenDocumentTarget(target, std::string(), keepPath);
  const int fd = OpenFile(target, keepPath);
  return fd < 0 ? -1 : NewHandle(OpenHandle{fd, std::string(), false, false, nullptr});
}

// ---- devices ----

int OpenPort(const std::string& port, std::string_view keepPath) {
  if (ps.standIn != nullptr) {
    if (!ps.standIn->Open(port)) return Fail(kFileNotFound);
    return NewHandle(OpenHandle{-1, port, true, false, nullptr});
  }
  Target target = ParseTarget(PortTarget(port));
  target.pathsAllowed = true;  // the user's own port map may name a path
  switch (target.kind) {
    case TargetKind::File: {
      const int fd = OpenFile(target, keepPath);
      return fd < 0 ? -1 : NewHandle(OpenHandle{fd, port, false, false, nullptr});
    }
    case TargetKind::PageFile:
    case TargetKind::Cups:
    case TargetKind::CupsRaw: return OpenDocumentTarget(target, port, keepPath);
    case TargetKind::Device: break;
  }
  const std::string device = PrinterDevicePath(target.name);
  if (device.empty()) return Refuse(kFileNotFound, target.name + " is no printer or serial device");
  const int fd = OpenDevice(device, O_WRONLY);
  if (fd < 0) return Fail(DosError(errno));
  return NewHandle(OpenHandle{fd, port, false, true, nullptr});
}

size_t WriteDescriptor(int fd, const uint8_t* bytes, size_t count, bool* stalled) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (stalled) *stalled = true;
      return done;
    } else {
      ps.lastError = kWriteFault;
      return done;
    }
  }
  return done;
}

// The device of a port's target for a status read: ours when open, else opened
// for the moment; -1 when it is no printer device.
int StatusDescriptor(const std::string& port, const std::string& target, int mode, bool* own) {
  int fd = OpenDeviceFd(port);
  *own = fd < 0;
  if (*own) {
    const std::string device = PrinterDevicePath(target);
    fd = device.empty() ? -1 : OpenDevice(device, mode);
  }
  return fd;
}

// A CUPS queue that takes no jobs shows as an off-line printer: busy, with its error
// line set and not selected; on a serial port, as one that does not answer.
constexpr uint8_t kOffLinePrinter = 0x08, kSilentSerialPort = 0x80;

uint8_t RealParallelStatus(const std::string& port) {
  const Target parsed = ParseTarget(PortTarget(port));
  if (IsCups(parsed)) return CupsReady(parsed) ? 0x90 : kOffLinePrinter;
  if (parsed.kind != TargetKind::Device) return 0x90;  // a file is always ready
  const std::string& target = parsed.name;
  bool own = false;
  const int fd = StatusDescriptor(port, target, O_WRONLY, &own);
  if (fd < 0) return 0x00;
  const uint8_t status = DeviceParallelStatus(fd, target.compare(0, 9, "/dev/usb/") == 0);
  if (own) ::close(fd);
  return status;
}

uint8_t RealSerialStatus(const std::string& port) {
  const Target parsed = ParseTarget(PortTarget(port));
  if (IsCups(parsed)) return CupsReady(parsed) ? 0x60 : kSilentSerialPort;
  if (parsed.kind != TargetKind::Device) return 0x60;
  bool own = false;
  const int fd = StatusDescriptor(port, parsed.name, O_RDWR, &own);
  if (fd < 0) return 0x80;  // no such port: the BIOS timed out
  const uint8_t line = DeviceSerialStatus(fd, port);
  if (own) ::close(fd);
  return line;
}

}  // namespace

int Open(std::string_view name, std::string_view keepPath) {
  ps.lastRefusal.clear();
  if (auto port = CanonicalPort(name)) return OpenPort(*port, keepPath);
  return OpenNamed(std::string(name), keepPath);
}

size_t Write(int handle, const uint8_t* bytes, size_t count, bool* stalled) {
  if (stalled) *stalled = false;
  OpenHandle* h = HandleFor(handle);
  if (h == nullptr) {
    ps.lastError = kWriteFault;
    return 0;
  }
  if (h->document) {
    const size_t taken = AppendToDocument(*h->document, bytes, count);
    if (taken < count) ps.lastError = kWriteFault;
    return taken;
  }
  if (!h->standIn) return WriteDescriptor(h->fd, bytes, count, stalled);
  bool full = false;
  const size_t taken = ps.standIn ? ps.standIn->Write(h->port, bytes, count, &full) : 0;
  if (taken < count && !full) ps.lastError = kWriteFault;
  if (stalled) *stalled = full;
  return taken;
}

bool Writable(int handle) {
  OpenHandle* h = HandleFor(handle);
  if (h == nullptr) return true;  // the next write reports the error
  if (h->standIn) return ps.standIn == nullptr || ps.standIn->Writable(h->port);
  if (h->document) return true;
  pollfd p{h->fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) != 0;  // ready, or an error the next write reports
}

bool Close(int handle) {
  OpenHandle* h = HandleFor(handle);
  if (h == nullptr) return false;
  ClearDocumentError();
  bool ok = h->fd < 0 || ::close(h->fd) == 0;
  if (h->document && !FinishDocument(*h->document)) {
    ps.lastError = kWriteFault;
    ok = false;
  }
  *h = OpenHandle{};
  ps.inUse[handle] = false;
  return ok;
}

uint16_t LastError() { return ps.lastError; }

const std::string& LastRefusal() { return ps.lastRefusal; }

uint8_t ParallelStatusByte(unsigned index) {
  if (index > 2) return 0x00;
  const std::string port = "LPT" + std::to_string(index + 1);
  return ps.standIn ? ps.standIn->StatusByte(port) : RealParallelStatus(port);
}

uint8_t SerialLineStatus(unsigned index) {
  if (index > 3) return 0x80;
  const std::string port = "COM" + std::to_string(index + 1);
  return ps.standIn ? ps.standIn->StatusByte(port) : RealSerialStatus(port);
}

void InstallStandIn(StandIn* standIn) { ps.standIn = standIn; }

bool internal::StandInServes() { return ps.standIn != nullptr; }

}  // namespace ports
