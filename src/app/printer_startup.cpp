// The printer work of start-up: the printer device library with the program's
// pixel source and pattern sets, and the printer settings file VELTRAND.PRT.
#include "app/startup.h"
#include "printing/printing.h"

namespace app {

void StartPrinterLibrary() {
  printing::ResetPrintingState();
  printing::StartPrinterLibrary();
}

void LoadPrinterSettingsFile() { printing::LoadPrinterSettings(); }

}  // namespace app
