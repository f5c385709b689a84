// The page maker of the ports: a print to a page file or a CUPS queue becomes the
// page the current printer would print, as PDF or PNG.
#pragma once

namespace pagerender {

// Installs the page maker in the port layer; it renders for the printer of the
// record the printer library has loaded for the print.
void InstallPortPages();

}  // namespace pagerender
