// Printer and serial ports on Linux: the port map, opening and writing a device or
// file, the BIOS-like status bytes, and the simulated ports of tests and the
// headless host. Also the two port services of bios.h.
#include "platform/ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/bios.h"
#include "platform/dos.h"

namespace ports {

namespace {

constexpr int kStallSeconds = 30;            // a device that takes nothing this long has failed
constexpr size_t kMaxPortMapBytes = 65536;   // the port map is read up to here

// DOS error codes reported by LastError.
constexpr uint16_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kWriteFault = 29;

struct SimulatedPort {
  uint8_t status = 0;                  // status byte reported
  std::vector<uint8_t> output;         // bytes received (memory sink)
  std::string sinkPath;                // file sink when not empty
  size_t capacity = SIZE_MAX;          // bytes accepted in all
  size_t accepted = 0;                 // bytes taken so far
  size_t writeCalls = 0;               // Write calls seen
  size_t statusReads = 0;              // status bytes read
};

struct OpenHandle {
  int fd = -1;            // host descriptor, -1 for a memory sink
  std::string port;       // canonical port name, "" for a plain file
  bool simulated = false;
  bool device = false;    // a character device (status ioctls apply)
};

struct PortsState {
  bool simulating = false;                        // every port simulated
  std::map<std::string, SimulatedPort> simulated;  // by canonical port name
  std::vector<OpenHandle> handles;                 // index = handle, fd -1 and port "" when free
  std::vector<bool> inUse;                         // handle slot taken
  uint16_t lastError = 0;                          // DOS error code
  std::map<std::string, serial_icounter_struct> lastCounts;  // serial error counters seen
};

PortsState ps;

const std::vector<uint8_t> kNoOutput;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The canonical name of a port ("LPT1".."LPT3", "COM1".."COM4"), PRN and AUX included.
std::optional<std::string> CanonicalPort(std::string_view name) {
  const std::string upper = Upper(name);
  if (upper == "PRN") return std::string("LPT1");
  if (upper == "AUX") return std::string("COM1");
  if (upper.size() == 4 && (upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' && upper[3] <= '3') return upper;
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0) && upper[3] >= '1' && upper[3] <= '4') return upper;
  return std::nullopt;
}

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r')) --b;
  return std::string(text.substr(a, b - a));
}

// The target the port map file gives the canonical port, if any.
std::optional<std::string> MappedTarget(const std::string& port) {
  auto path = dos::FindFile(kPortMapFile);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::string text(kMaxPortMapBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return MapTarget(text, port);
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

std::string DefaultTarget(const std::string& port) {
  const int n = port[3] - '1';
  if (port[0] == 'L') {
    std::string usb = "/dev/usb/lp" + std::to_string(n);
    return Exists(usb) ? usb : "/dev/lp" + std::to_string(n);
  }
  return "/dev/ttyS" + std::to_string(n);
}

// Targets under /dev/ are devices; anything else is a plain file.
bool IsDevicePath(const std::string& target) { return target.compare(0, 5, "/dev/") == 0; }

// A device target is used only when it really is a character device under /dev/
// (a link or ".." leading elsewhere is no device).
bool IsRealDevice(const std::string& target) {
  char* resolved = ::realpath(target.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string real(resolved);
  std::free(resolved);
  struct stat st{};
  return real.compare(0, 5, "/dev/") == 0 && ::stat(real.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A file target, like any file name given for printing, is a plain name in the
// current directory.
bool IsPlainTarget(const std::string& name) {
  return dos::IsPlainFileName(name) && name.find("..") == std::string::npos;
}

uint16_t DosError(int error) {
  switch (error) {
    case ENOENT: case ENXIO: case ENODEV: return kFileNotFound;
    case ENOTDIR: case ENAMETOOLONG: return kPathNotFound;
    default: return kAccessDenied;
  }
}

int NewHandle(const OpenHandle& h) {
  for (size_t i = 0; i < ps.handles.size(); ++i) {
    if (!ps.inUse[i]) {
      ps.handles[i] = h;
      ps.inUse[i] = true;
      return static_cast<int>(i);
    }
  }
  ps.handles.push_back(h);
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

int CreateFile(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Opens a device without waiting on it and turns off a terminal's output processing,
// so the stream reaches the printer byte for byte.
int OpenDevice(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  termios tio{};
  if (::tcgetattr(fd, &tio) == 0) {
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return fd;
}

int OpenPort(const std::string& port) {
  if (ps.simulating) {
    auto it = ps.simulated.find(port);
    if (it == ps.simulated.end()) {
      ps.lastError = kFileNotFound;
      return -1;
    }
    return NewHandle(OpenHandle{-1, port, true, false});
  }
  const std::string target = PortTarget(port);
  const bool device = IsDevicePath(target);
  if (device ? !IsRealDevice(target) : !IsPlainTarget(target)) {
    ps.lastError = device ? kFileNotFound : kPathNotFound;
    return -1;
  }
  const int fd = device ? OpenDevice(target) : CreateFile(dos::PathForWrite(target));
  if (fd < 0) {
    ps.lastError = DosError(errno);
    return -1;
  }
  return NewHandle(OpenHandle{fd, port, false, device});
}

size_t WriteSimulated(OpenHandle& h, const uint8_t* bytes, size_t count) {
  SimulatedPort& sim = ps.simulated[h.port];
  ++sim.writeCalls;
  const size_t room = sim.capacity - sim.accepted;
  const size_t taken = count < room ? count : room;
  if (!sim.sinkPath.empty()) {
    if (FILE* f = std::fopen(sim.sinkPath.c_str(), "ab")) {
      std::fwrite(bytes, 1, taken, f);
      std::fclose(f);
    }
  } else {
    sim.output.insert(sim.output.end(), bytes, bytes + taken);
  }
  sim.accepted += taken;
  if (taken < count) ps.lastError = kWriteFault;
  return taken;
}

size_t WriteDescriptor(int fd, const uint8_t* bytes, size_t count) {
  using Clock = std::chrono::steady_clock;
  size_t done = 0;
  auto lastProgress = Clock::now();
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      lastProgress = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) break;
    if (Clock::now() - lastProgress > std::chrono::seconds(kStallSeconds)) break;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, 20);
    ::usleep(2000);  // some printer drivers report ready at once while still busy
  }
  if (done < count) ps.lastError = kWriteFault;
  return done;
}

uint8_t RealParallelStatus(const std::string& port) {
  const std::string target = PortTarget(port);
  if (!IsDevicePath(target)) return 0x90;  // a file is always ready
  int fd = OpenDeviceFd(port);
  const bool own = fd < 0;
  if (own) fd = IsRealDevice(target) ? ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd < 0) return 0x00;
  int status = 0;
  const bool known = ::ioctl(fd, LPGETSTATUS, &status) == 0;
  if (own) ::close(fd);
  if (!known) return 0x90;  // a device without printer status takes what it is sent
  return BiosPrinterStatus(status, target.compare(0, 9, "/dev/usb/") == 0);
}

uint8_t RealSerialStatus(const std::string& port) {
  const std::string target = PortTarget(port);
  if (!IsDevicePath(target)) return 0x60;
  int fd = OpenDeviceFd(port);
  const bool own = fd < 0;
  if (own) fd = IsRealDevice(target) ? ::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd < 0) return 0x80;  // no such port: the BIOS timed out
  uint8_t line = 0x60;      // transmitter empty and ready
  serial_icounter_struct counts{};
  if (::ioctl(fd, TIOCGICOUNT, &counts) == 0) {
    auto seen = ps.lastCounts.find(port);
    if (seen != ps.lastCounts.end()) {
      if (counts.overrun + counts.buf_overrun > seen->second.overrun + seen->second.buf_overrun) line |= 0x02;
      if (counts.parity > seen->second.parity) line |= 0x04;
      if (counts.frame > seen->second.frame) line |= 0x08;
    }
    ps.lastCounts[port] = counts;
  }
  if (own) ::close(fd);
  return line;
}

SimulatedPort* FindSimulated(std::string_view portName) {
  auto port = CanonicalPort(portName);
  if (!port) return nullptr;
  auto it = ps.simulated.find(*port);
  return it == ps.simulated.end() ? nullptr : &it->second;
}

uint8_t SimulatedStatus(const std::string& port, uint8_t absent) {
  auto it = ps.simulated.find(port);
  if (it == ps.simulated.end()) return absent;
  ++it->second.statusReads;
  return it->second.status;
}

}  // namespace

std::optional<std::string> MapTarget(std::string_view mapText, std::string_view portName) {
  const auto port = CanonicalPort(portName);
  if (!port) return std::nullopt;
  mapText = mapText.substr(0, kMaxPortMapBytes);
  std::optional<std::string> found;
  size_t start = 0;
  while (start <= mapText.size()) {
    size_t end = mapText.find('\n', start);
    if (end == std::string_view::npos) end = mapText.size();
    std::string_view line = mapText.substr(start, end - start);
    start = end + 1;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    auto name = CanonicalPort(Trim(line.substr(0, eq)));
    std::string target = Trim(line.substr(eq + 1));
    if (name && *name == *port && !target.empty()) found = std::move(target);  // the last line wins
  }
  return found;
}

// Busy is already inverted in the kernel's status; the BIOS also inverts
// acknowledge and error, and drops the three low bits.
uint8_t BiosPrinterStatus(int kernelStatus, bool usb) {
  uint8_t raw = static_cast<uint8_t>(kernelStatus & 0xF8);
  if (usb) raw |= LP_PBUSY;
  return static_cast<uint8_t>(raw ^ (LP_PACK | LP_PERRORP));
}

std::string PortTarget(std::string_view portName) {
  auto port = CanonicalPort(portName);
  if (!port) return std::string();
  if (auto mapped = MappedTarget(*port)) return *mapped;
  return DefaultTarget(*port);
}

int Open(std::string_view name) {
  if (auto port = CanonicalPort(name)) return OpenPort(*port);
  const std::string file(name);
  if (!dos::IsPlainFileName(file) || file.find("..") != std::string::npos) {
    ps.lastError = kPathNotFound;
    return -1;
  }
  const int fd = CreateFile(dos::PathForWrite(file));
  if (fd < 0) {
    ps.lastError = DosError(errno);
    return -1;
  }
  return NewHandle(OpenHandle{fd, std::string(), false, false});
}

size_t Write(int handle, const uint8_t* bytes, size_t count) {
  OpenHandle* h = HandleFor(handle);
  if (h == nullptr) {
    ps.lastError = kWriteFault;
    return 0;
  }
  if (h->simulated) return WriteSimulated(*h, bytes, count);
  return WriteDescriptor(h->fd, bytes, count);
}

bool Close(int handle) {
  OpenHandle* h = HandleFor(handle);
  if (h == nullptr) return false;
  const bool ok = h->fd < 0 || ::close(h->fd) == 0;
  *h = OpenHandle{};
  ps.inUse[handle] = false;
  return ok;
}

uint16_t LastError() { return ps.lastError; }

uint8_t ParallelStatusByte(unsigned index) {
  if (index > 2) return 0x00;
  const std::string port = "LPT" + std::to_string(index + 1);
  return ps.simulating ? SimulatedStatus(port, 0x00) : RealParallelStatus(port);
}

uint8_t SerialLineStatus(unsigned index) {
  if (index > 3) return 0x80;
  const std::string port = "COM" + std::to_string(index + 1);
  return ps.simulating ? SimulatedStatus(port, 0x80) : RealSerialStatus(port);
}

void Simulate(std::string_view portName, uint8_t statusByte) {
  auto port = CanonicalPort(portName);
  if (!port) return;
  ps.simulating = true;
  ps.simulated[*port] = SimulatedPort{};
  ps.simulated[*port].status = statusByte;
}

void Simulate(std::string_view portName, uint8_t statusByte, std::string sinkPath) {
  auto port = CanonicalPort(portName);
  if (!port) return;
  Simulate(portName, statusByte);
  if (FILE* f = std::fopen(sinkPath.c_str(), "wb")) std::fclose(f);
  ps.simulated[*port].sinkPath = std::move(sinkPath);
}

void SetSimulatedStatus(std::string_view portName, uint8_t statusByte) {
  if (SimulatedPort* sim = FindSimulated(portName)) sim->status = statusByte;
}

void SetSimulatedCapacity(std::string_view portName, size_t bytes) {
  if (SimulatedPort* sim = FindSimulated(portName)) sim->capacity = bytes;
}

const std::vector<uint8_t>& SimulatedOutput(std::string_view portName) {
  SimulatedPort* sim = FindSimulated(portName);
  return sim ? sim->output : kNoOutput;
}

size_t SimulatedWriteCalls(std::string_view portName) {
  SimulatedPort* sim = FindSimulated(portName);
  return sim ? sim->writeCalls : 0;
}

size_t SimulatedStatusReads(std::string_view portName) {
  SimulatedPort* sim = FindSimulated(portName);
  return sim ? sim->statusReads : 0;
}

void ResetSimulation() {
  ps.simulating = false;
  ps.simulated.clear();
}

bool Simulating() { return ps.simulating; }

}  // namespace ports

namespace bios {

uint8_t PrinterStatusByte(unsigned index) { return ports::ParallelStatusByte(index); }

uint8_t SerialLineStatus(unsigned index) { return ports::SerialLineStatus(index); }

}  // namespace bios
