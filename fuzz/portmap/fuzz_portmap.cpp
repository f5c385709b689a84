// Fuzz target for VELTRAND.PORTS: every port name looked up in the map text, then
// the map used as the printer ports use it. A target found is a trimmed, non-empty
// piece of one line before any comment, PRN and AUX find what LPT1 and COM1 find, a
// file name is never a port, and opening a port whose map names a file or page file
// (devices, CUPS queues and paths from / are left alone: a real terminal, printer or
// file elsewhere must not be touched) never waits, never changes the program's own file and never leaves
// anything but a regular file in the folder. The paper line is read too.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/require.h"
#include "platform/ports/ports.h"

using fuzzdata::Require;

namespace {

namespace fs = std::filesystem;

fs::path scratch;  // the folder the ports are opened in, removed at the end

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void Write(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckLookups(std::string_view text) {
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}) {
    const auto target = ports::MapTarget(text, port);
    if (!target) continue;
    Require(!target->empty());
    Require(target->find('\n') == std::string::npos && target->front() != '#');
    Require(target->find(" #") == std::string::npos && target->find("\t#") == std::string::npos);
    Require(!IsBlank(target->front()) && !IsBlank(target->back()));
    Require(text.find(*target) != std::string_view::npos);
  }
  Require(ports::MapTarget(text, "PRN") == ports::MapTarget(text, "lpt1"));
  Require(ports::MapTarget(text, "aux") == ports::MapTarget(text, "COM1"));
  Require(!ports::MapTarget(text, "OUTPUT.PRN"));
}

// True for a target that is a file or a page file in the scratch folder or under ~/
// (the home folder is the scratch folder here): no device, no CUPS queue, no path
// from / that could lead anywhere on the machine.
bool IsFileTarget(const std::string& target) {
  std::string start = target.substr(0, 9);
  for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !start.empty() && start[0] != '/' && start.compare(0, 5, "cups:") != 0 && start != "cups-raw:";
}

// True when the map sends some port to a file.
bool MapsAFile(std::string_view text) {
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}) {
    const auto target = ports::MapTarget(text, port);
    if (target && IsFileTarget(*target)) return true;
  }
  return false;
}

// A page maker that writes the stream back, so that page files are made.
bool EchoPages(const std::vector<uint8_t>& stream, ports::PageFormat, const ports::PageSetup&, std::string* file,
               std::string*) {
  file->assign(stream.begin(), stream.end());
  return true;
}

// Opens every port the map sends to a file, in the scratch folder.
void CheckOpens(std::string_view text) {
  if (!MapsAFile(text)) return;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(scratch, ignored)) fs::remove_all(entry.path(), ignored);
  Write(scratch / "VELTRAND.PORTS", text);
  Write(scratch / "VELTRAND.DAT", "stock data");
  const fs::path home = fs::current_path();
  fs::current_path(scratch);
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}) {
    if (!IsFileTarget(ports::PortTarget(port))) continue;
    const int handle = ports::Open(port);
    const uint8_t page[] = {'p', 'a', 'g', 'e'};
    if (handle >= 0) ports::Write(handle, page, sizeof page);
    if (handle >= 0) ports::Close(handle);
  }
  fs::current_path(home);
  Require(Read(scratch / "VELTRAND.DAT") == "stock data");
  for (const auto& entry : fs::directory_iterator(scratch, ignored)) Require(entry.is_regular_file());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = (fs::temp_directory_path() / "fuzz-portmap-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  scratch = dir;
  // ~/ in a map is the scratch folder, and LPT1's default asks no CUPS server of the machine's.
  ::setenv("HOME", dir.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("CUPS_SERVER", (dir + "/no-cups.sock").c_str(), 1);
  ports::InstallPageMaker(EchoPages);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckLookups(text);
  CheckOpens(text);
  const ports::Paper paper = ports::PaperIn(text);
  Require(paper == ports::Paper::Letter || paper == ports::Paper::A4);
  return 0;
}
