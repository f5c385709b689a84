// veltrand-pdt ports: the port map and the port states, as F8 would find them.
#include "tools/pdt/pdt_ports.h"

#include <array>

#include "platform/ports/ports.h"
#include "printdev/printdev.h"

namespace pdt {

namespace {

// The state the print command checks, 0..5, in words.
constexpr std::array<const char*, 6> kStateWords = {
    "ready",                          // 0
    "does not exist",                 // 1
    "not ready",                      // 2
    "out of paper",                   // 3
    "timed out or not turned on",     // 4
    "serial port device error",       // 5
};

std::string Line(const std::string& port, int type, int number) {
  const ports::PortReport report = ports::DescribePort(port);
  const int state = printdev::PortStatus(type, number);
  const bool file = report.kind == "file" || report.kind == "PDF file" || report.kind == "PNG file";
  std::string line = report.port + "  " + report.kind + " " + report.target +
                     (report.mapped ? " (VELTRAND.PORTS)" : " (default)") + ": " +
                     (report.refused             ? "refused"
                      : state >= 0 && state <= 5 ? kStateWords[state]
                                                 : "unknown");
  if (!report.note.empty() && (state != 0 || file)) line += " (" + report.note + ")";
  line += "\n";
  if (!report.chain.empty()) line += "      by default: " + report.chain + "\n";
  return line;
}

}  // namespace

std::string ListPorts() {
  const ports::PortMapHold hold;  // one reading of the map for the whole listing
  ports::SetJobTitle("LIST");     // {screen} as F8 on the first screen would fill it in
  std::string text;
  for (int n = 1; n <= 3; ++n) text += Line("LPT" + std::to_string(n), 1, n);
  for (int n = 1; n <= 4; ++n) text += Line("COM" + std::to_string(n), 2, n);
  const ports::PageSetup setup = ports::PageSetupNow();
  text += "PRN is LPT1 and AUX is COM1.\n";
  text += std::string("Pages: ") + (setup.paper == ports::Paper::A4 ? "A4" : "Letter") +
          (setup.portrait ? ", always portrait" : ", landscape for a wide picture") +
          (setup.fit ? ", the picture fitted to the sheet.\n" : ", exactly as the printer prints them.\n");
  return text;
}

}  // namespace pdt
