// The printer a device record describes, for the page renderer.
#pragma once

#include <cstdint>

#include "pagerender/page.h"

namespace printdev {

// The printer a DeviceRecord (444 bytes) describes: a row or colour layout is PCL;
// a column layout is ESC/P, 24-pin when it uses more than 9 pins, the Proprinter's
// when its control sequences use the Proprinter's own commands (ESC A n taking
// effect with ESC 2 before a line feed, or ESC 5 0/1). The grid is the record's
// resolution. False when that resolution is outside 1..1200.
bool PrinterForRecord(const uint8_t* record, pagerender::Printer& printer);

}  // namespace printdev
