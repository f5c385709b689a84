// The printer work of start-up. Stubs: the print-screen and printer-settings
// work replaces these bodies with InitPrinterLibrary (with the program's pixel
// source and pattern tables) and LoadPrinterSettings (VELTRAND.PRT).
#include "main/startup.h"

namespace app {

void StartPrinterLibrary() {}

void LoadPrinterSettingsFile() {}

}  // namespace app
