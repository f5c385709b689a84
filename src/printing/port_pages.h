// The page maker of the ports: a print to a page file or a CUPS queue becomes the
// page the current printer would print, as PDF or PNG; a PDF holds the picture
// placed on the sheet in its own shape (unless the port map says "FIT = NO").
#pragma once

namespace pagerender {

// Installs the page maker in the port layer; it renders for the printer of the
// record the printer library has loaded for the print.
void InstallPortPages();

// The size in pixels of the picture being printed (the screen, or the table tool's
// picture), so that a placed page keeps its shape even where its edges print
// blank; 0, 0 when unknown (the ink alone then gives the shape).
void SetPrintedPicture(int width, int height);

}  // namespace pagerender
