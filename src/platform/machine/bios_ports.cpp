// The BIOS printer and serial services (17h/02h, 14h/03h) over the ports.
#include "platform/machine/bios.h"
#include "platform/ports/ports.h"

namespace bios {

uint8_t PrinterStatusByte(unsigned index) { return ports::ParallelStatusByte(index); }

uint8_t SerialLineStatus(unsigned index) { return ports::SerialLineStatus(index); }

}  // namespace bios
