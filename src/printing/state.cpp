// The one instance of the printing state and its reset.
#include "printing/printing.h"

namespace printing {

State state;

void ResetPrintingState() { state = State{}; }

}  // namespace printing
