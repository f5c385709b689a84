// Starting the printer device library in the installer: the installer prints
// nothing, but it brings the library up as the main program does.
#pragma once

namespace installer {

// InitPrinterLibrary with the graphics GetPixel, the two built-in pattern sets
// and the table name "VOVO.PDT".
void InitInstallerPrinterLibrary();

}  // namespace installer
