// The page maker the ports call when a page file or CUPS queue is closed.
#include "printing/port_pages.h"

#include "platform/ports/ports.h"
#include "printdev/record_printer.h"
#include "printdev/printdev.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"

namespace pagerender {

namespace {

bool MakePortPages(const std::vector<uint8_t>& stream, ports::PageFormat format, ports::Paper paper,
                   std::string* file, std::string* error) {
  Printer printer;
  if (!printdev::RecordLoaded() || !printdev::PrinterForRecord(printdev::CurrentRecord(), printer)) {
    *error = "the printer's record gives no page to print on";
    return false;
  }
  const Paper sheets = paper == ports::Paper::A4 ? Paper::A4 : Paper::Letter;
  const Rendering pages = RenderStream(stream.data(), stream.size(), printer, sheets);
  if (pages.overLimit) {
    *error = pages.error;  // nothing of a rendering stopped at its budget is kept
    return false;
  }
  *error = "the page could not be encoded";
  *file = format == ports::PageFormat::Pdf ? PagesPdf(pages, sheets) : PagesPng(pages, error);
  if (file->empty()) return false;
  error->clear();
  return true;
}

}  // namespace

void InstallPortPages() { ports::InstallPageMaker(MakePortPages); }

}  // namespace pagerender
