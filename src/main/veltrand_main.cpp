// veltrand: the main program in a window (SDL host). No arguments; the data
// files are read from the current directory.
#include "main/startup.h"

int main() { return app::RunProgram(); }
