// The print bracket of the table tool over the printer device library.
#include "tools/pdt/pdt_print.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printing/port_pages.h"

namespace pdt {

namespace {

const Image* printed = nullptr;  // the picture being printed

int ImagePixel(int x, int y) {
  if (x < 0 || y < 0 || x >= printed->width || y >= printed->height) return 0;
  return printed->colours[static_cast<size_t>(y) * printed->width + x];
}

int Failure(std::string* message) {
  const int code = printdev::GetStatus();
  if (message) *message = std::string(printdev::StatusMessage());
  return code;
}

// The library keeps a table name of at most 64 characters; a longer path (a table
// deep in a folder tree) is opened here and handed over as its descriptor's name.
class TableName {
 public:
  explicit TableName(const std::string& path) : name_(path) {
    if (path.size() <= 64) return;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) name_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~TableName() {
    if (fd_ >= 0) ::close(fd_);
  }
  TableName(const TableName&) = delete;
  TableName& operator=(const TableName&) = delete;
  const std::string& name() const { return name_; }
  bool missing() const { return name_.size() > 64; }  // a long path that cannot be opened

 private:
  std::string name_;  // what the library is given
  int fd_ = -1;       // descriptor of a long path, -1 when none
};

}  // namespace

int PrintImage(const std::string& table, int record, const Image& image, const std::string& port,
               std::string* message) {
  using namespace printdev;
  printed = &image;
  pagerender::SetPrintedPicture(image.width, image.height);
  const ports::PortMapHold portMap;  // the port map is read once for the whole print
  InitPrinterLibrary(ImagePixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  const TableName tableName(table);
  if (tableName.missing()) {
    if (message) *message = std::string(StatusMessageFor(TableNotFound));
    return TableNotFound;
  }
  if (!SetDeviceTableName(tableName.name())) return Failure(message);
  if (!OpenPrinter(port, record)) {
    const int code = Failure(message);
    // A refused target says why, as F8 does on its standard error.
    if (message && code == FileOpenError && !ports::LastRefusal().empty()) *message += ": " + ports::LastRefusal();
    if (PrinterIsOpen()) ClosePrinter(0);  // its initialisation failed after the open
    return code;
  }
  SetPatternTable(screenPatternTable);
  ClearStatus();
  const uint8_t newLine[] = {0x0D, 0x0A};
  SendBytes(newLine, 2);
  const bool dumped = DumpRegion(0, 0, image.width - 1, image.height - 1);
  const int dumpCode = GetStatus();
  std::string dumpMessage(StatusMessage());
  ClearStatus();
  ClosePrinter(1);
  if (dumpCode != 0 || !dumped) {
    if (message) *message = dumpMessage;
    return dumpCode != 0 ? dumpCode : ValueNotUsable;
  }
  if (GetStatus() == 0) return 0;
  const int code = Failure(message);
  // A page file or CUPS port makes its page at the close: say why it could not.
  if (message && CloseFailed() && !ports::LastDocumentError().empty()) *message += ": " + ports::LastDocumentError();
  return code;
}

}  // namespace pdt
