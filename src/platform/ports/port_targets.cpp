// Where a port leads: the canonical port names, the port map file and its hold for
// the length of a print, the default devices, which devices may be printed to, what
// kind of target a map's text names, and the paper of page files.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <langinfo.h>
#include <locale.h>
#include <paper.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/dos/dos.h"
#include "platform/ports/cups_queue.h"
#include "platform/ports/port_internal.h"
#include "platform/ports/ports.h"

namespace ports {

using namespace internal;

namespace {

constexpr size_t kMaxPortMapBytes = 65536;  // the port map is read up to here

struct DeviceRange {
  unsigned major;                    // Linux major number
  unsigned firstMinor, lastMinor;    // minors of the range, inclusive
};

// The character devices a printer can be on; every other device (memory, random
// numbers, consoles, watchdogs, disks ...) is refused, whatever its name.
// clang-format off
constexpr DeviceRange kPrinterDevices[] = {
  {6,   0, 255},           // parallel printers, /dev/lpN
  {180, 0, 15},            // USB printers, /dev/usb/lpN
  {4,   64, 255},          // serial ports, /dev/ttySN
  {188, 0, 255},           // USB serial adapters, /dev/ttyUSBN
  {166, 0, 255},           // USB modems and CDC serial, /dev/ttyACMN
  {204, 0, 255},           // serial ports of other UARTs (ttyAMA and the like)
  {136, 0, 0xFFFFF},       // pseudo-terminal slaves, /dev/pts/N (majors 136 to 143)
  {137, 0, 0xFFFFF}, {138, 0, 0xFFFFF}, {139, 0, 0xFFFFF},
  {140, 0, 0xFFFFF}, {141, 0, 0xFFFFF}, {142, 0, 0xFFFFF}, {143, 0, 0xFFFFF},
};
// clang-format on

// Where LPT1 leads when the port map does not say, and the links tried to find it.
struct DefaultLink {
  std::string target;  // as a port map line would name it
  std::string chain;   // each link in words, the one taken last
};

// The port map while a hold lives.
struct MapHold {
  int depth = 0;                    // nested holds
  bool loaded = false;              // text read during this hold
  std::optional<std::string> text;  // the map's text; nothing when there is no map
  std::map<std::string, std::string> queueStates;  // CUPS queue -> its state in words, "" ready
  std::optional<DefaultLink> lpt1;                 // where LPT1 leads by default, found once per hold
  std::optional<Paper> paper;                      // the system's paper, found once per hold
} hold;

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r')) --b;
  return std::string(text.substr(a, b - a));
}

std::optional<std::string> ReadPortMap() {
  auto bytes = dos::ReadFileStart(kPortMapFile, kMaxPortMapBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The map's text: read afresh, or once per hold.
const std::optional<std::string>& PortMapText() {
  if (hold.depth == 0 || !hold.loaded) {
    hold.text = ReadPortMap();
    hold.loaded = hold.depth > 0;
  }
  return hold.text;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// LPT1's default: its printer device when there is one, else the default CUPS
// printer when a server answers and has one, else a PDF file in the documents
// folder when it exists, else in the current folder.
DefaultLink FindLpt1Default() {
  const std::string usb = "/dev/usb/lp0", parallel = "/dev/lp0";
  if (Exists(usb)) return {usb, "printer device " + usb};
  if (Exists(parallel)) return {parallel, "printer device " + parallel};
  std::string chain = "no printer device (" + usb + ", " + parallel + "), ";
  std::string queue;
  const cupsq::QueueState state = cupsq::DefaultDestination(&queue);
  if (state == cupsq::QueueState::Ready) return {"cups:" + queue, chain + "default CUPS printer " + queue};
  chain += state == cupsq::QueueState::NoServer ? "no CUPS server, " : "no default CUPS printer, ";
  const std::string documents = DocumentsFolder();
  const std::string file = "VELTRAND-{screen}-{n}.pdf";
  if (IsFolder(documents)) return {documents + "/" + file, chain + "a PDF file in " + ShownPath(documents)};
  return {file, chain + "no folder " + (documents.empty() ? "of documents" : ShownPath(documents)) +
                    ", a PDF file in the current folder"};
}

// libpaper first, as paperconf answers; then the paper of LC_PAPER (glibc keeps its
// width in millimetres: 210 for A4, 216 for Letter).
Paper FindSystemPaper() {
  std::string name;
  if (paperinit() == 0) {
    if (char* chosen = systempapername()) {
      name = Upper(chosen);
      std::free(chosen);
    }
    paperdone();
  }
  if (name == "A4") return Paper::A4;
  if (!name.empty()) return Paper::Letter;
  Paper paper = Paper::Letter;
  if (locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr))) {
    const char* width = ::nl_langinfo_l(_NL_PAPER_WIDTH, locale);
    if (static_cast<int>(reinterpret_cast<intptr_t>(width)) == 210) paper = Paper::A4;
    ::freelocale(locale);
  }
  return paper;
}

const DefaultLink& Lpt1Default() {
  if (hold.depth == 0 || !hold.lpt1) hold.lpt1 = FindLpt1Default();
  return *hold.lpt1;
}

std::string DefaultTarget(const std::string& port) {
  const int n = port[3] - '1';
  if (port == "LPT1") return Lpt1Default().target;
  if (port[0] == 'L') {
    std::string usb = "/dev/usb/lp" + std::to_string(n);
    return Exists(usb) ? usb : "/dev/lp" + std::to_string(n);
  }
  return "/dev/ttyS" + std::to_string(n);
}

}  // namespace

namespace internal {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Target ParseTarget(const std::string& target) {
  const std::string upper = Upper(target);
  auto endsWith = [&](std::string_view end) {
    return upper.size() > end.size() && upper.compare(upper.size() - end.size(), end.size(), end) == 0;
  };
  if (target.compare(0, 5, "/dev/") == 0) return Target{TargetKind::Device, target};
  if (upper.compare(0, 9, "CUPS-RAW:") == 0) return Target{TargetKind::CupsRaw, Trim(target.substr(9))};
  if (upper.compare(0, 5, "CUPS:") == 0) return Target{TargetKind::Cups, Trim(target.substr(5))};
  if (endsWith(".PDF")) return Target{TargetKind::PageFile, target, PageFormat::Pdf};
  if (endsWith(".PNG")) return Target{TargetKind::PageFile, target, PageFormat::Png};
  return Target{TargetKind::File, target};
}

std::string PrinterDevicePath(const std::string& target) {
  char* resolved = ::realpath(target.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string real(resolved);
  std::free(resolved);
  struct stat st{};
  if (real.compare(0, 5, "/dev/") != 0 || ::stat(real.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return std::string();
  return IsPrinterDevice(major(st.st_rdev), minor(st.st_rdev)) ? real : std::string();
}

const std::string* HeldQueueState(const std::string& queue) {
  const auto found = hold.queueStates.find(queue);
  return found == hold.queueStates.end() ? nullptr : &found->second;
}

void HoldQueueState(const std::string& queue, const std::string& state) {
  if (hold.depth > 0) hold.queueStates[queue] = state;
}

}  // namespace internal

bool IsPrinterDevice(unsigned major, unsigned minor) {
  for (const DeviceRange& range : kPrinterDevices) {
    if (major == range.major && minor >= range.firstMinor && minor <= range.lastMinor) return true;
  }
  return false;
}

std::optional<std::string> CanonicalPort(std::string_view name) {
  const std::string upper = Upper(name);
  if (upper == "PRN") return std::string("LPT1");
  if (upper == "AUX") return std::string("COM1");
  if (upper.size() == 4 && (upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' && upper[3] <= '3') return upper;
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0) && upper[3] >= '1' && upper[3] <= '4') return upper;
  return std::nullopt;
}

namespace {

// Where a line's comment starts: at a '#' that opens the line or follows a blank, so
// that "LPT1 = page.pdf   # the page" maps page.pdf while a '#' inside a name
// ("page#2.pdf") is kept; the line's length when it has none.
size_t CommentStart(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
  }
  return line.size();
}

// The value of the last "NAME = VALUE" line within the first 64 KB whose name, trimmed,
// `wanted` accepts; nothing when no line has one.
template <typename Wanted>
std::optional<std::string> LastValue(std::string_view mapText, Wanted wanted) {
  mapText = mapText.substr(0, kMaxPortMapBytes);
  std::optional<std::string> found;
  size_t start = 0;
  while (start <= mapText.size()) {
    size_t end = mapText.find('\n', start);
    if (end == std::string_view::npos) end = mapText.size();
    std::string_view line = mapText.substr(start, end - start);
    start = end + 1;
    line = line.substr(0, CommentStart(line));
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string value = Trim(line.substr(eq + 1));
    if (!value.empty() && value[0] == '#') continue;  // "NAME =# comment": no value
    if (!value.empty() && wanted(Trim(line.substr(0, eq)))) found = std::move(value);  // the last line wins
  }
  return found;
}

}  // namespace

std::optional<std::string> MapTarget(std::string_view mapText, std::string_view portName) {
  const auto port = CanonicalPort(portName);
  if (!port) return std::nullopt;
  return LastValue(mapText, [&](const std::string& name) { return CanonicalPort(name) == port; });
}

Paper PaperIn(std::string_view mapText, Paper otherwise) {
  const auto paper = LastValue(mapText, [](const std::string& name) { return Upper(name) == "PAPER"; });
  if (!paper) return otherwise;
  return Upper(*paper) == "A4" ? Paper::A4 : Paper::Letter;
}

PageSetup PageSetupIn(std::string_view mapText, Paper paper) {
  auto is = [&](const char* key, const char* value) {
    const auto found = LastValue(mapText, [&](const std::string& name) { return Upper(name) == key; });
    return found && Upper(*found) == value;
  };
  PageSetup setup;
  setup.paper = PaperIn(mapText, paper);
  setup.portrait = is("ORIENTATION", "PORTRAIT");
  setup.fit = !is("FIT", "NO");
  return setup;
}

PageSetup PageSetupNow() {
  const std::optional<std::string>& map = PortMapText();
  return PageSetupIn(map ? std::string_view(*map) : std::string_view(), SystemPaper());
}

Paper SystemPaper() {
  if (hold.depth == 0 || !hold.paper) hold.paper = FindSystemPaper();
  return *hold.paper;
}

std::string PortTarget(std::string_view portName) {
  auto port = CanonicalPort(portName);
  if (!port) return std::string();
  const std::optional<std::string>& map = PortMapText();
  if (map) {
    if (auto mapped = MapTarget(*map, *port)) return *mapped;
  }
  return DefaultTarget(*port);
}

PortReport DescribePort(std::string_view portName) {
  PortReport report;
  const auto port = CanonicalPort(portName);
  if (!port) return report;
  report.port = *port;
  if (StandInServes()) {  // the stand-in of the tests and scripts, not the map
    report.kind = "simulated port";
    report.target = *port;
    return report;
  }
  report.target = PortTarget(*port);
  const std::optional<std::string>& map = PortMapText();
  report.mapped = map && MapTarget(*map, *port).has_value();
  const Target target = ParseTarget(report.target);
  switch (target.kind) {
    case TargetKind::Device: report.kind = "device"; break;
    case TargetKind::File: report.kind = "file"; break;
    case TargetKind::PageFile: report.kind = target.format == PageFormat::Pdf ? "PDF file" : "PNG file"; break;
    case TargetKind::Cups: report.kind = "CUPS queue"; break;
    case TargetKind::CupsRaw: report.kind = "CUPS queue, raw"; break;
  }
  if (IsCups(target)) report.target = QueueName(target);
  if (IsCups(target)) CupsReady(target, &report.note);
  if (target.kind == TargetKind::Device && PrinterDevicePath(target.name).empty()) {
    report.note = Exists(target.name) ? "no printer or serial device" : "no such device";
  }
  if (target.kind == TargetKind::File || target.kind == TargetKind::PageFile) {
    Target file = target;
    file.pathsAllowed = true;
    const FileDecision decision = DecideFile(file, {});
    report.refused = decision.fault != 0;
    report.target = ShownPath(report.target);
    const std::string written = ShownPath(decision.path);
    if (report.refused)
      report.note = decision.reason;
    else if (written != report.target)
      report.note = "the next print makes " + written;
  }
  if (!report.mapped && *port == "LPT1") report.chain = Lpt1Default().chain;
  return report;
}

PortMapHold::PortMapHold() { ++hold.depth; }

PortMapHold::~PortMapHold() {
  if (--hold.depth == 0) hold = MapHold{};
}

}  // namespace ports
