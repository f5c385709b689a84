// Printer and serial ports on Linux: the DOS device names PRN, LPT1..LPT3, AUX and
// COM1..COM4 reach host devices through a port map, any other plain name is a file
// in the current directory. Also the BIOS-like status bytes of the ports, and the
// seam through which a stand-in (the simulated ports of tests and the headless host,
// platform/ports/sim/sim_ports.h) serves every port instead of the devices.
//
// Port map: the file VELTRAND.PORTS in the current directory may map a port to a
// device, a file or a CUPS queue, one "NAME = TARGET" a line (a comment starts at a
// '#' that opens the line or follows a blank, so a target ends at the first blanks
// followed by '#'; unknown names and lines without '=' are ignored; only the first
// 64 KB are read). A port it does not map leads to its default: LPTn to /dev/usb/lp(n-1)
// when that exists, else /dev/lp(n-1); LPT1 without either to the default CUPS
// printer when a CUPS server answers and has one, else to the PDF file
// VELTRAND-{screen}-{n}.pdf in the documents folder when it exists, else in the
// current one; COMn to /dev/ttyS(n-1); PRN is LPT1 and AUX is COM1.
// A target under /dev/ must be a printer or serial device (see IsPrinterDevice) and
// is driven as a device. A file name ending in ".pdf" or ".png" receives the page the
// printer would print, made when the port is closed (see InstallPageMaker);
// "cups:QUEUE" sends that page to the CUPS queue QUEUE as a PDF job, "cups-raw:QUEUE"
// the bytes themselves as a raw job ("cups:" and "cups-raw:" alone: the default
// destination). Any other target is a file name, opened as any file printed to (see
// Open); in the port map a page file may also be a path from / or from ~/ in a folder
// that exists, and {screen} (the name of what is printed) and {n} (the first number
// that makes a new file) are filled in. Lines "PAPER = A4" or "PAPER = LETTER" (the
// default follows the locale's paper), "ORIENTATION = PORTRAIT" and "FIT = NO" choose
// how those pages are made (see PageSetup).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ports {

constexpr std::string_view kPortMapFile = "VELTRAND.PORTS";

// Opens `name` for writing: a port name reaches its mapped device or file; any other
// name is a file in the current directory. A file is never followed through a link
// and never opened when it exists as anything but a regular file of one name (a
// link, pipe, socket, device, or a file with other names); the program's own files
// (VELTRAND.*, any case) and the file `keepPath` names (the table being read) are
// refused, as is a name with a directory separator, a drive or "..". Nothing waits:
// a device or file that cannot be opened at once is refused. Returns a handle >= 0,
// or -1 with LastError() set to a DOS error code; a refused file is left unchanged.
int Open(std::string_view name, std::string_view keepPath = {});
// Writes as many of the count bytes as the device takes now, never waiting, and
// returns how many it took. When it took fewer only because the device is full for
// the moment, `stalled` (when given) is set: wait until Writable and write the rest;
// otherwise fewer bytes mean an error (LastError set).
size_t Write(int handle, const uint8_t* bytes, size_t count, bool* stalled = nullptr);
// True when the device of the handle can take bytes now (does not wait).
bool Writable(int handle);
// Closes the handle; false when it was not open or the close failed. A port that
// takes a whole print at once (a page file or a CUPS queue) makes and delivers it
// here; when that fails, LastDocumentError says why.
bool Close(int handle);
// Why the page file or CUPS job of the last Close could not be made or delivered;
// "" when it was, or when that handle was no page file or CUPS port.
const std::string& LastDocumentError();
// DOS error code of the last failed call (2 not found, 3 path, 5 access, 29 write fault).
uint16_t LastError();
// Why the last Open refused its target, in words ("a link, which is never followed");
// "" when it opened, or when there is nothing to say.
const std::string& LastRefusal();

// Where the page of the last Close went, when it was a page file or a CUPS job.
struct Delivery {
  enum class Kind { None, File, Cups } kind = Kind::None;
  std::string where;  // the file as ShownPath gives it, or the queue ("" the default destination)
};
const Delivery& LastDelivery();

// A path as a user reads it: the home folder as "~".
std::string ShownPath(const std::string& path);

// Status byte of parallel port `index` (0 = LPT1) as BIOS service 17h/02h gave it:
// 0x90 ready, 0x00 no printer, 0x20 out of paper, 0x08 I/O error, bit 7 clear busy.
uint8_t ParallelStatusByte(unsigned index);
// Line status byte of serial port `index` (0 = COM1) as BIOS service 14h/03h gave
// it: 0x60 ready, 0x80 time-out (no such port), 0x02/0x04/0x08 overrun, parity, framing.
uint8_t SerialLineStatus(unsigned index);

// The BIOS status byte for the status the kernel's printer driver reports
// (LPGETSTATUS); a USB printer has no busy line and counts as not busy.
uint8_t BiosPrinterStatus(int kernelStatus, bool usb);

// True for the character devices a print may go to, told by their major and minor
// numbers (never by name): parallel and USB printers, serial ports, USB serial
// adapters and pseudo-terminals.
bool IsPrinterDevice(unsigned major, unsigned minor);

// The canonical name of a port ("LPT1".."LPT3", "COM1".."COM4"), PRN and AUX
// included; nothing for any other name.
std::optional<std::string> CanonicalPort(std::string_view name);

// The target the text of a port map gives port `portName` (PRN and AUX included):
// the last "NAME = TARGET" line for it within the first 64 KB, blanks trimmed;
// nothing when no line maps it or `portName` is no port name.
std::optional<std::string> MapTarget(std::string_view mapText, std::string_view portName);

// The target a port name reaches now (device path, file name or CUPS queue), as the
// map or the defaults give it; "" for no port name.
std::string PortTarget(std::string_view portName);

// Where a port leads, in words for a listing.
struct PortReport {
  std::string port;     // canonical name
  std::string target;   // as PortTarget
  bool mapped = false;  // the port map names it (else it is a default)
  std::string kind;     // "device", "file", "PDF file", "PNG file", "CUPS queue", "CUPS queue, raw"
  std::string note;     // a CUPS queue's state in words ("no such queue", ...), why a device
                        // target is none a print may go to, or why a file is refused; "" when
                        // there is nothing to say
  std::string chain;    // LPT1 by default: each link of its default, and the one taken
  bool refused = false;  // a file target a print would refuse (note says why)
};
// While a stand-in serves the ports, every port is a "simulated port" of its own name.
PortReport DescribePort(std::string_view portName);

// ---- pages for page files and CUPS queues ----
enum class PageFormat { Pdf, Png };
enum class Paper { Letter, A4 };
// The sheet size the port map chooses ("PAPER = A4" or "PAPER = LETTER"; the last line
// wins); PaperIn reads a map's text, `otherwise` when it has no such line.
Paper PaperIn(std::string_view mapText, Paper otherwise = Paper::Letter);
// The paper of the system when no PAPER line says: libpaper's choice (PAPERSIZE,
// PAPERCONF, /etc/papersize), else the paper of the locale's LC_PAPER, else Letter.
Paper SystemPaper();
// How the pages of page files and CUPS queues are made.
struct PageSetup {
  Paper paper = Paper::Letter;
  bool portrait = false;  // "ORIENTATION = PORTRAIT": the sheet upright even for a wide picture
  bool fit = true;        // "FIT = NO": the exact page the printer prints, where it prints it
};
// The setup a map's text chooses (the last line of each name wins), with `paper` when
// it has no PAPER line; PageSetupNow that of the port map, with the system's paper.
PageSetup PageSetupIn(std::string_view mapText, Paper paper);
PageSetup PageSetupNow();
// Makes the file of the pages that `stream` prints on the current printer; false with
// a one-line reason in *error.
using PageMaker = bool (*)(const std::vector<uint8_t>& stream, PageFormat format, const PageSetup& setup,
                           std::string* file, std::string* error);
// Installs the page maker of the program (nullptr: none, and page ports refuse to open).
void InstallPageMaker(PageMaker maker);
// The title of the jobs sent to CUPS: the name of what is printed. "VELTRAND" until set.
void SetJobTitle(std::string_view title);
// Called about ten times a second while a port waits on a CUPS server (nullptr:
// nothing), so that the window keeps presenting meanwhile.
void SetWaitStep(void (*step)());

// While a PortMapHold lives, the port map is found and read once and then kept, so
// a print's many status checks cost nothing however large the folder (holds nest).
class PortMapHold {
 public:
  PortMapHold();
  ~PortMapHold();
  PortMapHold(const PortMapHold&) = delete;
  PortMapHold& operator=(const PortMapHold&) = delete;
};

// ---- the seam for a stand-in ----
// While a stand-in is installed every port name is served by it and no device is
// touched; names that are no port are still files.
class StandIn {
 public:
  virtual ~StandIn() = default;
  // False when the canonical port is absent (it cannot be opened).
  virtual bool Open(const std::string& port) = 0;
  // As ports::Write, for the canonical port.
  virtual size_t Write(const std::string& port, const uint8_t* bytes, size_t count, bool* stalled) = 0;
  virtual bool Writable(const std::string& port) = 0;
  // The status byte of the canonical port (parallel or serial by its name).
  virtual uint8_t StatusByte(const std::string& port) = 0;
};
// Installs `standIn` (nullptr: the real ports again). The caller keeps it alive.
void InstallStandIn(StandIn* standIn);

}  // namespace ports
