// veltrand: the main program in a window (SDL host). No arguments; the data
// files are read from the current directory.
#include "app/startup.h"

int main() { return app::RunProgram(); }
