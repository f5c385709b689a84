// The scripted harness: runs the real main program on the headless host in
// the current directory, feeding it the commands of a script one by one,
// each at the next wait whose condition does not hold.
#pragma once

#include <string>

#include "app/sim_script.h"
#include "platform/graph/graph.h"

namespace sim {

struct RunResult {
  int exitCode = 0;         // the program's exit code, 0 when the script ran out, 1 on a script error
                            // (and when the program ended with 0 before the script's last command)
  bool endedEarly = false;  // the program ended by itself before the script's last command
  int errorLine = 0;   // line of the command that failed or was never carried out
  std::string error;   // what failed
};

// Runs the program under `script`. When the script is used up and the program
// waits, the run ends with 0, after writing `finalPng` when it is not empty.
// With `streamTexts` the texts drawn are not kept in the host's log but written
// out as they come to a scratch file for the `texts` commands (none when the
// script has no `texts`), so a long run needs no more memory than a short one.
RunResult RunScript(const Script& script, const std::string& finalPng = "", bool streamTexts = false);

// The text log as the `texts` command writes it: one line per text,
// "x y colour font direction size hjust vjust text".
std::string FormatTextLog();
// One line of it.
std::string FormatTextLine(const graph::TextRecord& record);

}  // namespace sim
