// The listing of `veltrand-pdt ports`: where each printer port leads and whether a
// print could start on it now.
#pragma once

#include <string>

namespace pdt {

// One line a port, LPT1 to LPT3 and COM1 to COM4: its target, what kind of target
// that is, whether VELTRAND.PORTS or a default chose it, and the state the print
// command would find.
std::string ListPorts();

}  // namespace pdt
