// Printing a picture through one record of a printer table, in the same bracket as
// the main program's print command.
#pragma once

#include <string>

#include "tools/pdt/pdt_image.h"

namespace pdt {

// Opens the printer on `port` with record `record` of `table`, sends carriage return
// and line feed, dumps the whole picture with the main program's print patterns,
// ejects and closes. 0 on success; otherwise the PrinterStatus code that stopped it,
// whose message goes to `message`.
int PrintImage(const std::string& table, int record, const Image& image, const std::string& port,
               std::string* message);

}  // namespace pdt
