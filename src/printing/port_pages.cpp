// The page maker the ports call when a page file or CUPS queue is closed.
#include "printing/port_pages.h"

#include "platform/ports/ports.h"
#include "printdev/record_printer.h"
#include "printdev/printdev.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"

namespace pagerender {

namespace {

struct PictureSize {
  int width = 0, height = 0;  // pixels of the picture being printed; 0 unknown
} picture;

bool MakePortPages(const std::vector<uint8_t>& stream, ports::PageFormat format, const ports::PageSetup& setup,
                   std::string* file, std::string* error) {
  Printer printer;
  if (!printdev::RecordLoaded() || !printdev::PrinterForRecord(printdev::CurrentRecord(), printer)) {
    *error = "the printer's record gives no page to print on";
    return false;
  }
  const Paper sheets = setup.paper == ports::Paper::A4 ? Paper::A4 : Paper::Letter;
  const Rendering pages = RenderStream(stream.data(), stream.size(), printer, sheets);
  if (pages.overLimit) {
    *error = pages.error;  // nothing of a rendering stopped at its budget is kept
    return false;
  }
  *error = "the page could not be encoded";
  const Placement placement{picture.width, picture.height, setup.portrait};
  if (format == ports::PageFormat::Png) {
    *file = setup.fit ? PlacedPagesPng(pages, sheets, placement, error) : PagesPng(pages, error);
  } else {
    *file = setup.fit ? PlacedPagesPdf(pages, sheets, placement) : PagesPdf(pages, sheets);
  }
  if (file->empty()) return false;
  error->clear();
  return true;
}

}  // namespace

void InstallPortPages() { ports::InstallPageMaker(MakePortPages); }

void SetPrintedPicture(int width, int height) { picture = PictureSize{width, height}; }

}  // namespace pagerender
