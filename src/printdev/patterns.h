// The pattern tables the programs print with: the two built-in sets both programs
// give to InitPrinterLibrary, and the table of the main program's print command
// (also used by the table tool's print), so that every dump of the screen prints
// its colours the same way.
#pragma once

#include "printdev/printdev.h"

namespace printdev {

extern const PatternTable patternSetAscending;
extern const PatternTable patternSetDescending;
// Blank: black, blue, magenta, brown, dark grey; checkerboard: cyan; a mixed
// pattern: light green; solid: every other colour.
extern const PatternTable screenPatternTable;

}  // namespace printdev
