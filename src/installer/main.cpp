// veltrand-install: the text-mode installer in a terminal. It takes no
// arguments; it installs from the directory it was started in.
#include <cstdio>
#include <string>

#include "installer/installer.h"
#include "platform/host/terminal/terminal_text.h"
#include "platform/text.h"

int main() {
  std::string error;
  if (!terminal::Start(&error)) {
    std::fprintf(stderr, "veltrand-install: %s\n", error.c_str());
    return 1;
  }
  int code = 0;
  try {
    code = installer::RunInstaller();
  } catch (const text::InputEnded&) {
    code = 0;  // the terminal went away: nothing more can be asked
  }
  terminal::Stop();
  return code;
}
