// The installer's start of the printer device library, with the library's two
// built-in pattern sets.
#include "installer/printlib.h"

#include "platform/graph/graph.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"

namespace installer {

void InitInstallerPrinterLibrary() {
  printdev::InitPrinterLibrary(graph::GetPixel, printdev::patternSetDescending, printdev::patternSetAscending,
                               "VOVO.PDT");
}

}  // namespace installer
