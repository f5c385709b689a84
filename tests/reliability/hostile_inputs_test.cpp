// Inputs meant to do harm, or just unlucky, given to the real programs (veltrand-sim
// running the main program, veltrand-data, veltrand-report and veltrand-pdt) in a
// folder of their own: links, pipes, devices and the program's own files as print
// targets and as outputs, outputs that are the run's own inputs, a printer that stops
// taking data, files that exist but cannot be read, a folder that cannot be written,
// inputs that never end or are too large, streams that keep the renderer busy, a CUPS
// server that trickles its answer, and escape codes in what messages quote. Each case
// ends in its message and exit code within seconds and a stated memory, no escape
// code reaches the terminal, and no file (in the folder, or the one a link points to)
// changes unless the case says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/criteria_file.h"
#include "data/printer_settings.h"
#include "data/vocabulary.h"
#include "printing/printing.h"
#include "tests/reliability/child.h"
#include "tests/support/program_fixture.h"
#include "tests/support/absent_servers.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using support::Bytes;
using support::Files;

constexpr const char* kSim = VT_SIM_TOOL;
constexpr const char* kPdt = VT_PDT_TOOL;
constexpr const char* kData = VT_DATA_TOOL;
constexpr const char* kReport = VT_REPORT_TOOL;
constexpr const char* kPrintThenLook = "key F8\ntexts {texts}\nkey ENTER\n";  // the message after F8
constexpr const char* kLookAtStart = "texts {texts}\nkey ENTER\n";           // the first message box
constexpr int kStopAfterSeconds = 30;  // a program still running then has hung
constexpr long kMostKilobytes = 512 * 1024;  // no case needs more memory than this

enum class Runner { self, otherUser };  // otherUser: a user who owns nothing here (root reads everything)

struct HostileCase {
  const char* name;
  std::function<void(const fs::path& outside)> setup;  // run in the folder; `outside` holds the victim
  std::vector<std::string> args;  // the program and its arguments; {script}, {outside} are replaced
  std::string script;             // for veltrand-sim; {texts} is the file its texts command writes
  int exitCode;
  std::vector<std::string> shown;    // in the texts drawn or the error output
  std::vector<std::string> changes;  // files of the folder that may change
  Runner runner = Runner::self;
  bool stalledPrinter = false;  // LPT1 is a pseudo-terminal nobody reads
  std::vector<std::string> gone = {};  // files of the folder that must be gone afterwards
  bool withOutput = false;             // the standard output is looked at too
  bool tricklingCups = false;          // CUPS_SERVER is a server that trickles its answer for ever
  std::string shownOnce = {};          // in the texts drawn exactly once
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

void Text(const fs::path& path, const std::string& text) { support::WriteBytes(path, support::TextBytes(text)); }
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
void PortMap(const std::string& line) { Text("VELTRAND.PORTS", line + "\n"); }
void LinkToVictim(const fs::path& outside, const char* name) { fs::create_symlink(outside / "victim", name); }
void Pipe(const char* name) { ASSERT_EQ(::mkfifo(name, 0666), 0); }
void SettingsPort(const std::string& port) {
  std::vector<uint8_t> bytes = printerfiles::EncodePrinterSettings(printing::DefaultPrinterSettings());
  bytes[28] = static_cast<uint8_t>(port.size());
  std::copy(port.begin(), port.end(), bytes.begin() + 29);
  support::WriteBytes("VELTRAND.PRT", bytes);
}
void Replace(const char* name, const std::function<void()>& make) {
  fs::remove(name);
  make();
}

// The fixture price files and their list, in prices/.
void PriceFiles() {
  fs::create_directory("prices");
  for (const char* name : {"list.csv", "acme.csv", "cafe.csv"})
    fs::copy_file(fs::path(VT_PRICES_DIR) / name, fs::path("prices") / name);
}
// A file of `size` bytes that takes no room.
void Sparse(const fs::path& path, uintmax_t size) {
  Text(path, "");
  fs::resize_file(path, size);
}
// A character device like /dev/null when the tests may make one (as root), else a pipe.
void Device(const char* name) {
  if (::geteuid() != 0 || ::mknod(name, S_IFCHR | 0666, ::makedev(1, 3)) != 0) Pipe(name);
}

// PCL delta rows: one full row, then five-byte rows that repeat it, back at the top
// every 1,000 rows, so that every row is printed over the same dots.
std::string RepeatedPclRows(size_t size) {
  std::string s = "\x1b*r1A\x1b*b8192W" + std::string(8192, '\xff') + "\x1b*b3M";
  for (int row = 0; s.size() < size; ++row) s += row % 1000 == 999 ? "\x1b*p0Y" : "\x1b*b0W";
  return s;
}

// A table of one PCL record on the finest grid the renderer takes, 1200 dpi, built
// by the tool itself as fine.pdt.
void FineTable() {
  Text("fine.txt",
       "record 1\n  name = \"Fine 1200 dpi\"\n  mode = \"P\"\n  bitsPerByte = 8\n  pinsPerPass = 1\n"
       "  headBits = 8\n  horizontalDpi = 1200\n  verticalDpi = 1200\n  horizontalUnits = 1200\n"
       "  verticalUnits = 1200\n  seq0 = \"\\eE\"\n  seq1 = \"\\eE\"\n  seq2 = \"\\e*t<R>R\\e*r1A\"\n"
       "  seq3 = \"\\e*rB\"\n  seq4 = \"\\e*b<W>W\"\n  seq6 = \"\\f\"\n");
  ASSERT_EQ(reliability::RunProgram({kPdt, "build", "fine.txt", "fine.pdt"}, false).exitCode, 0);
}

std::string Csv(const std::string& yearFraction) {
  return "symbol,name,industry,quarter_index,year_fraction,high,low,close,pe\nABC,ABC CORP,CHM,1," + yearFraction +
         ",10.5,9.25,10,12\n";
}

const std::vector<std::string> kSimRun = {kSim, "{script}"};
const std::vector<std::string> kRender = {kPdt, "render", "VELTRAND.PDT", "1"};  // then STREAM OUT
std::vector<std::string> Render(const char* stream, const char* out) {
  std::vector<std::string> args = kRender;
  args.insert(args.end(), {stream, out});
  return args;
}
const std::vector<std::string> kPrintTestcard = {kPdt, "print", "VELTRAND.PDT", "1", VT_TESTCARD_PNG};

// clang-format off
const HostileCase kCases[] = {
  // ---- print targets ----
  {"file_port_link_to_a_file_elsewhere",
   [](const fs::path& o) { LinkToVictim(o, "page.prn"); PortMap("LPT1 = page.prn"); },
   kSimRun, kPrintThenLook, 0, {"File/Printer open error.", "cannot print to LPT1 (page.prn): a link, which is never followed"}, {}},
  {"settings_port_text_naming_a_link",
   [](const fs::path& o) { LinkToVictim(o, "page"); SettingsPort("page"); },
   kSimRun, kPrintThenLook, 0, {"File/Printer open error."}, {}},
  {"file_port_naming_the_stock_data",
   [](const fs::path&) { PortMap("LPT1 = veltrand.dat"); },
   kSimRun, kPrintThenLook, 0, {"File/Printer open error.", "one of VELTRAND's own files"}, {}},
  {"file_port_that_is_a_pipe_nobody_reads",
   [](const fs::path&) { Pipe("page.prn"); PortMap("LPT1 = page.prn"); },
   kSimRun, kPrintThenLook, 0, {"File/Printer open error."}, {}},
  {"port_mapped_to_a_device_that_is_no_printer",
   [](const fs::path&) { PortMap("LPT1 = /dev/urandom"); },
   kSimRun, kPrintThenLook, 0, {"Specified port does not exist.", "SEE VELTRAND.PORTS AND veltrand-pdt ports",
                                "LPT1 leads to /dev/urandom (no printer or serial device); VELTRAND.PORTS sets"}, {}},
  {"print_without_the_printer_table",
   [](const fs::path&) { fs::remove("VELTRAND.PDT"); },
   kSimRun, kPrintThenLook, 0, {"Device table not found.", "VELTRAND.PDT NOT IN CURRENT DIRECTORY.",
                                "VELTRAND.PDT not found in /"}, {}},
  {"printer_that_stops_taking_data",
   [](const fs::path&) {},
   kSimRun, kPrintThenLook, 0, {"File/Printer write error"}, {}, Runner::self, true},
  {"table_tool_printing_over_the_table_it_reads",
   [](const fs::path&) {},
   {kPdt, "print", "VELTRAND.PDT", "1", VT_TESTCARD_PNG, "veltrand.pdt"}, "", 1,
   {"File/Printer open error: one of VELTRAND's own files"}, {}},
  {"table_tool_printing_over_a_table_of_another_name",
   [](const fs::path&) { fs::copy_file("VELTRAND.PDT", "t.pdt"); },
   {kPdt, "print", "t.pdt", "1", VT_TESTCARD_PNG, "t.pdt"}, "", 1,
   {"File/Printer open error: the printer table being read"}, {}},
  {"table_tool_printing_into_a_link",
   [](const fs::path& o) { LinkToVictim(o, "page.prn"); },
   {kPdt, "print", "VELTRAND.PDT", "1", VT_TESTCARD_PNG, "page.prn"}, "", 1, {"File/Printer open error"}, {}},
  {"table_tool_printing_over_the_picture_it_prints",
   [](const fs::path&) { fs::copy_file(VT_TESTCARD_PNG, "card.png"); },
   {kPdt, "print", "VELTRAND.PDT", "1", "card.png", "card.png"}, "", 1,
   {"cannot print to card.png: it is an input of this run"}, {}},
  // ---- files that are there but cannot be read ----
  {"settings_without_read_permission",
   [](const fs::path&) { fs::permissions("VELTRAND.PRT", fs::perms::none); },
   kSimRun, kLookAtStart, 0, {"VELTRAND.PRT CANNOT BE READ: PERMISSION DENIED.", "DEFAULT PRINTER SETTINGS ARE USED."},
   {}, Runner::otherUser},
  {"settings_that_are_a_directory",
   [](const fs::path&) { Replace("VELTRAND.PRT", [] { fs::create_directory("VELTRAND.PRT"); }); },
   kSimRun, kLookAtStart, 0, {"VELTRAND.PRT CANNOT BE READ: NOT A FILE."}, {}},
  {"settings_that_are_a_pipe",
   [](const fs::path&) { Replace("VELTRAND.PRT", [] { Pipe("VELTRAND.PRT"); }); },
   kSimRun, kLookAtStart, 0, {"VELTRAND.PRT CANNOT BE READ: NOT A FILE."}, {}},
  {"stock_data_without_read_permission",
   [](const fs::path&) { fs::permissions("VELTRAND.DAT", fs::perms::none); },
   kSimRun, kLookAtStart, 1, {"VELTRAND.DAT CANNOT BE READ: PERMISSION DENIED."}, {}, Runner::otherUser},
  {"stock_data_that_is_a_directory",
   [](const fs::path&) { Replace("VELTRAND.DAT", [] { fs::create_directory("VELTRAND.DAT"); }); },
   kSimRun, kLookAtStart, 1, {"VELTRAND.DAT CANNOT BE READ: NOT A FILE."}, {}},
  {"damaged_port_text",
   [](const fs::path&) { SettingsPort("LP\nT"); },
   kSimRun, kLookAtStart, 0, {"VELTRAND.PRT IS DAMAGED.", "DEFAULT PRINTER SETTINGS ARE USED."}, {"VELTRAND.PRT"}},
  {"settings_missing_in_a_folder_that_cannot_be_written",
   [](const fs::path&) { fs::remove("VELTRAND.PRT"); fs::permissions(".", fs::perms(0555)); },
   kSimRun, kLookAtStart, 0,
   {"FOLDER NOT WRITABLE: SETTINGS ARE NOT KEPT.", "VELTRAND --HOME KEEPS THEM."}, {}, Runner::otherUser},
  {"settings_chosen_in_a_folder_that_cannot_be_written",
   [](const fs::path&) { fs::remove("VELTRAND.PRT"); fs::permissions(".", fs::perms(0555)); },
   kSimRun, "key ENTER\nkey F9\ntype 2\ntype 2\ntype 6\ntexts {texts}\n", 0,
   {"2. PARALLEL PORT 2, LPT2"}, {}, Runner::otherUser, false, {}, false, false,
   "FOLDER NOT WRITABLE: SETTINGS ARE NOT KEPT."},
  {"temporary_file_of_a_save_killed_midway",
   [](const fs::path&) {
     Text(".VELTRAND.CRI.vtmp-Ab12Cd", "half a save");
     fs::last_write_time(".VELTRAND.CRI.vtmp-Ab12Cd", fs::file_time_type::clock::now() - std::chrono::minutes(2));
   },
   kSimRun, "", 0, {}, {".VELTRAND.CRI.vtmp-Ab12Cd"}, Runner::self, false, {".VELTRAND.CRI.vtmp-Ab12Cd"}},
  // ---- command-line inputs ----
  {"script_that_never_ends",      [](const fs::path&) {}, {kSim, "/dev/zero"}, "", 1, {"is not a regular file"}, {}},
  {"script_that_is_a_directory",  [](const fs::path&) {}, {kSim, "{outside}"}, "", 1, {"is not a regular file"}, {}},
  {"script_larger_than_1_MB",
   [](const fs::path& o) { fs::resize_file((Text(o / "big.sim", ""), o / "big.sim"), 1024 * 1024 + 1); },
   {kSim, "{outside}/big.sim"}, "", 1, {"is larger than the limit of 1 MB"}, {}},
  {"csv_that_never_ends",        [](const fs::path&) {}, {kData, "import", "/dev/zero", "OUT.DAT"}, "", 1,
   {"is not a regular file"}, {}},
  {"csv_larger_than_64_MB",
   [](const fs::path& o) { fs::resize_file((Text(o / "big.csv", ""), o / "big.csv"), 64ull * 1024 * 1024 + 1); },
   {kData, "import", "{outside}/big.csv", "OUT.DAT"}, "", 1, {"is larger than the limit of 64 MB"}, {}},
  {"csv_date_past_the_file_format",
   [](const fs::path& o) { Text(o / "in.csv", Csv("1e308")); },
   {kData, "import", "{outside}/in.csv", "OUT.DAT"}, "", 1,
   {"field year_fraction: \"1e308\" is outside the range", "nothing written"}, {}},
  // ---- outputs that are inputs, devices or pipes ----
  {"backtest_picture_over_the_data_file",     [](const fs::path&) {},
   {kReport, "--backtest", "--png", "VELTRAND.DAT"}, "", 1, {"cannot write VELTRAND.DAT"}, {}},
  {"backtest_picture_over_its_data_file",
   [](const fs::path&) { fs::copy_file("VELTRAND.DAT", "MY.DAT"); },
   {kReport, "--backtest", "--data", "MY.DAT", "--png", "MY.DAT"}, "", 1,
   {"cannot write MY.DAT: it is an input of this run"}, {}},
  {"backtest_picture_through_a_link_to_its_data",
   [](const fs::path&) { fs::copy_file("VELTRAND.DAT", "MY.DAT"); fs::create_symlink("MY.DAT", "p.png"); },
   {kReport, "--backtest", "--data", "MY.DAT", "--png", "p.png"}, "", 1,
   {"cannot write p.png: it is MY.DAT, an input of this run"}, {}},
  {"backtest_picture_over_the_program_files",  [](const fs::path&) {},
   {kReport, "--backtest", "--png", "veltrand.prt"}, "", 1, {"VELTRAND.* files are the program's own"}, {}},
  {"backtest_picture_over_the_criteria",
   [](const fs::path&) { vocab::SetDefaultCriteria(); support::WriteBytes("MY.CRI", criteriafile::CriteriaBytes(criteriafile::CurrentCriteria())); },
   {kReport, "--backtest", "--criteria", "MY.CRI", "--png", "MY.CRI"}, "", 1, {"it is an input of this run"}, {}},
  {"import_prices_over_its_list",              [](const fs::path&) { PriceFiles(); },
   {kData, "import-prices", "prices/list.csv", "prices/list.csv"}, "", 1,
   {"cannot write prices/list.csv: it is an input of this run"}, {}},
  {"import_prices_over_a_price_file_it_lists", [](const fs::path&) { PriceFiles(); },
   {kData, "import-prices", "prices/list.csv", "prices/acme.csv"}, "", 1,
   {"cannot write prices/acme.csv: it is an input of this run"}, {}},
  {"import_prices_through_a_hard_link_to_a_price_file",
   [](const fs::path&) { PriceFiles(); fs::create_hard_link("prices/cafe.csv", "OUT.DAT"); },
   {kData, "import-prices", "prices/list.csv", "OUT.DAT"}, "", 1, {"it is prices/cafe.csv, an input of this run"}, {}},
  {"update_over_the_list_it_reads",
   [](const fs::path&) {
     PriceFiles();
     ASSERT_EQ(reliability::RunProgram({kData, "import-prices", "prices/list.csv", "OWN.DAT"}, false).exitCode, 0);
   },
   {kData, "update", "OWN.DAT", "prices/list.csv", "prices/list.csv"}, "", 1,
   {"cannot write prices/list.csv: it is an input of this run"}, {}},
  {"update_in_place_of_the_data_file_it_brings_up_to_date",  // as the manual shows it
   [](const fs::path&) {
     PriceFiles();
     ASSERT_EQ(reliability::RunProgram({kData, "import-prices", "prices/list.csv", "OWN.DAT"}, false).exitCode, 0);
   },
   {kData, "update", "OWN.DAT", "prices/list.csv", "./OWN.DAT"}, "", 0, {"written to ./OWN.DAT"}, {"OWN.DAT"}},
  {"import_over_its_csv",
   [](const fs::path&) { Text("in.csv", Csv("1991.25")); },
   {kData, "import", "in.csv", "in.csv"}, "", 1, {"cannot write in.csv: it is an input of this run"}, {}},
  {"generate_into_a_device",                   [](const fs::path&) { Device("chr.DAT"); },
   {kData, "generate", "chr.DAT"}, "", 1, {"cannot write chr.DAT: it is not a regular file"}, {}},
  {"generate_into_a_pipe",                     [](const fs::path&) { Pipe("fifo.DAT"); },
   {kData, "generate", "fifo.DAT"}, "", 1, {"cannot write fifo.DAT: it is not a regular file"}, {}},
  {"export_appended_to_its_data_file",
   [](const fs::path&) { fs::copy_file("VELTRAND.DAT", "MY.DAT"); },
   {"/bin/sh", "-c", std::string(kData) + " export MY.DAT >> MY.DAT"}, "", 1,
   {"the standard output is MY.DAT, an input of this run"}, {}},
  {"table_build_over_its_source",
   [](const fs::path&) { fs::copy_file(VT_PDT_SOURCE, "src.txt"); },
   {kPdt, "build", "src.txt", "src.txt"}, "", 1, {"cannot write src.txt: it is an input of this run"}, {}},
  {"table_build_into_a_device",
   [](const fs::path&) { fs::copy_file(VT_PDT_SOURCE, "src.txt"); Device("out.pdt"); },
   {kPdt, "build", "src.txt", "out.pdt"}, "", 1, {"cannot write out.pdt: it is not a regular file"}, {}},
  {"render_over_its_stream",
   [](const fs::path&) { Text("s.png", "\x1bK\x02\x00\xff\xff\x0c"); },
   Render("s.png", "s.png"), "", 1, {"cannot write s.png: it is an input of this run"}, {}},
  {"render_over_its_table",
   [](const fs::path&) { Text("s.prn", "\x1bK\x02\x00\xff\xff\x0c"); fs::create_symlink("VELTRAND.PDT", "t.png"); },
   Render("s.prn", "t.png"), "", 1, {"it is VELTRAND.PDT, an input of this run"}, {}},
  {"render_into_a_program_file",
   [](const fs::path&) { Text("s.prn", "\x1bK\x02\x00\xff\xff\x0c"); },
   Render("s.prn", "VELTRAND.png"), "", 1, {"VELTRAND.* files are the program's own"}, {}},
  {"render_into_a_pipe",
   [](const fs::path&) { Text("s.prn", "\x1bK\x02\x00\xff\xff\x0c"); Pipe("p.pdf"); },
   Render("s.prn", "p.pdf"), "", 1, {"cannot write p.pdf: it is not a regular file"}, {}},
  // ---- inputs that never end, are not files, or are too large ----
  {"data_check_of_a_pipe",    [](const fs::path&) { Pipe("fifo.DAT"); }, {kData, "check", "fifo.DAT"}, "", 1,
   {"fifo.DAT: is not a regular file"}, {}},
  {"data_check_of_dev_zero",  [](const fs::path&) {}, {kData, "check", "/dev/zero"}, "", 1,
   {"/dev/zero: is not a regular file"}, {}},
  {"data_export_of_a_pipe",   [](const fs::path&) { Pipe("fifo.DAT"); }, {kData, "export", "fifo.DAT"}, "", 1,
   {"fifo.DAT: is not a regular file"}, {}},
  {"data_update_of_a_pipe",
   [](const fs::path&) { PriceFiles(); Pipe("fifo.DAT"); },
   {kData, "update", "fifo.DAT", "prices/list.csv", "OUT.DAT"}, "", 1, {"fifo.DAT: is not a regular file"}, {}},
  {"price_list_that_is_a_pipe",  [](const fs::path&) { Pipe("list.csv"); },
   {kData, "import-prices", "list.csv", "OUT.DAT"}, "", 1, {"list.csv: is not a regular file"}, {}},
  {"price_file_that_is_a_pipe",
   [](const fs::path&) { Text("list.csv", "file,symbol,name,industry\nfifo.csv,FIF,Fifo,AED\n"); Pipe("fifo.csv"); },
   {kData, "import-prices", "list.csv", "OUT.DAT"}, "", 1, {"the price file fifo.csv: is not a regular file"}, {}},
  {"price_file_that_is_not_there",
   [](const fs::path&) { Text("list.csv", "file,symbol,name,industry\nx.csv,XXX,Xx,AED\n"); },
   {kData, "import-prices", "list.csv", "OUT.DAT"}, "", 1, {"the price file x.csv: no such file or directory"}, {}},
  {"report_data_that_is_a_pipe",     [](const fs::path&) { Pipe("fifo.DAT"); },
   {kReport, "--data", "fifo.DAT"}, "", 1, {"fifo.DAT: is not a regular file"}, {}},
  {"backtest_data_of_dev_zero",      [](const fs::path&) {},
   {kReport, "--backtest", "--data", "/dev/zero"}, "", 1, {"/dev/zero: is not a regular file"}, {}},
  {"report_criteria_that_are_a_pipe", [](const fs::path&) { Pipe("fifo.CRI"); },
   {kReport, "--criteria", "fifo.CRI"}, "", 1, {"the criteria file fifo.CRI: is not a regular file"}, {}},
  {"table_list_of_dev_zero",        [](const fs::path&) {}, {kPdt, "list", "/dev/zero"}, "", 1,
   {"cannot read /dev/zero: is not a regular file"}, {}},
  {"table_list_of_a_pipe",          [](const fs::path&) { Pipe("fifo.pdt"); }, {kPdt, "list", "fifo.pdt"}, "", 1,
   {"cannot read fifo.pdt: is not a regular file"}, {}},
  {"table_larger_than_16_MB",
   [](const fs::path& o) { Sparse(o / "big.pdt", 16ull * 1024 * 1024 + 1); },
   {kPdt, "list", "{outside}/big.pdt"}, "", 1, {"is larger than the limit of 16 MB"}, {}},
  {"render_table_of_dev_zero",      [](const fs::path&) { Text("s.prn", "\x0c"); },
   {kPdt, "render", "/dev/zero", "1", "s.prn", "out.png"}, "", 1, {"cannot read /dev/zero: is not a regular file"}, {}},
  {"render_stream_of_dev_zero",     [](const fs::path&) {}, Render("/dev/zero", "out.png"), "", 1,
   {"cannot read /dev/zero: is not a regular file"}, {}},
  {"render_stream_that_is_a_pipe",  [](const fs::path&) { Pipe("s.prn"); }, Render("s.prn", "out.png"), "", 1,
   {"cannot read s.prn: is not a regular file"}, {}},
  {"render_stream_larger_than_64_MB",
   [](const fs::path& o) { Sparse(o / "big.prn", 64ull * 1024 * 1024 + 1); },
   Render("{outside}/big.prn", "out.png"), "", 1, {"is larger than the limit of 64 MB"}, {}},
  {"table_source_that_is_a_pipe",   [](const fs::path&) { Pipe("src.txt"); }, {kPdt, "build", "src.txt", "o.pdt"}, "",
   1, {"cannot read src.txt: is not a regular file"}, {}},
  // ---- a CUPS server that trickles its answer: the request's deadline ends the wait ----
  {"print_to_a_cups_queue_whose_server_trickles",
   [](const fs::path&) { PortMap("LPT1 = cups:q"); },
   kSimRun, kPrintThenLook, 0, {"Specified port is not ready."}, {}, Runner::self, false, {}, false, true},
  {"ports_of_a_cups_server_that_trickles",
   // LPT1 is mapped, so that the listing asks the server once (LPT1's default
   // would ask it for its default printer too, another deadline to wait out).
   [](const fs::path&) { PortMap("LPT1 = out.prn\nLPT2 = cups:q"); },
   {kPdt, "ports"}, "", 0, {"not ready (no CUPS server)"}, {}, Runner::self, false, {}, true, true},
  // ---- control characters of files and servers in messages ----
  {"price_list_name_with_escape_codes",
   [](const fs::path&) {
     PriceFiles();
     Text("list.csv", "file,symbol,name,industry\nprices/acme.csv,ACM,\x1b]0;owned\x07\x1b[2J and a long name,AED\n");
   },
   {kData, "import-prices", "list.csv", "OUT.DAT"}, "", 1, {"\\x1b]0;owned\\x07\\x1b[2J and a long name"}, {}},
  {"price_with_an_escape_code",
   [](const fs::path&) {
     Text("list.csv", "file,symbol,name,industry\nred.csv,RED,Red,AED\n");
     Text("red.csv", "Date,High,Low,Close\n2024-01-02,1\x1b[31m,1,1\n");
   },
   {kData, "import-prices", "list.csv", "OUT.DAT"}, "", 1, {"\\x1b[31m"}, {}},
  {"queue_name_with_escape_codes",
   [](const fs::path&) { PortMap("LPT2 = cups:\x1b[2Jq\x9b"); },
   {kPdt, "ports"}, "", 0, {"CUPS queue \\x1b[2Jq\\x9b"}, {}, Runner::self, false, {}, true},
  {"output_file_name_with_escape_codes",
   [](const fs::path&) { Pipe("\x1b[2J.DAT"); },
   {kData, "generate", "\x1b[2J.DAT"}, "", 1, {"cannot write \\x1b[2J.DAT: it is not a regular file"}, {}},
  // ---- stale temporaries of a write killed midway ----
  {"stale_temporary_beside_the_output",
   [](const fs::path&) {
     Text(".OUT.DAT.vtmp-Ab12Cd", "half a write");
     fs::last_write_time(".OUT.DAT.vtmp-Ab12Cd", fs::file_time_type::clock::now() - std::chrono::minutes(2));
   },
   {kData, "generate", "OUT.DAT"}, "", 0, {}, {".OUT.DAT.vtmp-Ab12Cd", "OUT.DAT"}, Runner::self, false,
   {".OUT.DAT.vtmp-Ab12Cd"}},
  // ---- streams that keep the renderer busy ----
  {"render_of_pcl_rows_printed_over_each_other",
   [](const fs::path&) { Text("rows.prn", RepeatedPclRows(1u << 20)); },
   {kPdt, "render", "VELTRAND.PDT", "2", "rows.prn", "out.pdf"}, "", 1, {"a budget of 256M dots", "nothing is rendered"},
   {}},
  {"render_of_pcl_rows_printed_over_each_other_at_1200_dpi",
   [](const fs::path&) { FineTable(); Text("rows.prn", RepeatedPclRows(1u << 20)); },
   {kPdt, "render", "fine.pdt", "1", "rows.prn", "out.pdf"}, "", 1, {"a budget of 256M dots"},
   {"fine.txt", "fine.pdt"}},
  {"render_of_sixteen_blank_pages_at_1200_dpi_as_png",
   [](const fs::path&) { FineTable(); Text("ff.prn", std::string(16, '\f')); },
   {kPdt, "render", "fine.pdt", "1", "ff.prn", "out.png"}, "", 1,
   {"cannot write out.png: the PNG of 16 pages at 1200 dpi would need more than the 256 MB"}, {"fine.txt", "fine.pdt"}},
  {"print_image_that_is_a_pipe",    [](const fs::path&) { Pipe("i.png"); },
   {kPdt, "print", "VELTRAND.PDT", "1", "i.png", "out.prn"}, "", 1, {"i.png: is not a regular file"}, {}},
};
// clang-format on

std::string Expand(std::string text, const fs::path& outside) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{script}", (outside / "run.sim").string()},
                                   {"{texts}", (outside / "texts.txt").string()},
                                   {"{outside}", outside.string()}}) {
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

// Runs the program in the current folder; it is stopped if it hangs.
reliability::ChildRun RunGuarded(const std::vector<std::string>& argv, Runner runner, bool withOutput,
                                const std::string& cupsServer) {
  // CUPS_SERVER is set before the fork, not in the child: setenv may wait there for
  // a lock a thread of this process (the trickling server's) held at the fork.
  const char* old = ::getenv("CUPS_SERVER");
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  if (!cupsServer.empty()) ::setenv("CUPS_SERVER", cupsServer.c_str(), 1);
  reliability::ChildRun run = reliability::RunProgram(argv, false, [runner, withOutput] {
    ::alarm(kStopAfterSeconds);  // kept across exec: a hung program is killed
    if (withOutput) ::dup2(STDERR_FILENO, STDOUT_FILENO);
    if (runner == Runner::otherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(126);
    }
  });
  if (previous) ::setenv("CUPS_SERVER", previous->c_str(), 1);
  else ::unsetenv("CUPS_SERVER");
  return run;
}

class HostileInputs : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-outside-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    outside_ = pattern;
    fs::permissions(outside_, fs::perms::all);  // the other user writes its texts there
    fs::permissions(dir_.path(), fs::perms::all);
    Text(outside_ / "victim", "keep");
    dir_.Write("VELTRAND.DAT", support::ReadBytes(VT_SAMPLE_DAT));
    dir_.Write("VELTRAND.PRT", printerfiles::EncodePrinterSettings(printing::DefaultPrinterSettings()));
    dir_.Write("VELTRAND.PDT", support::ReadBytes(VT_DELIVERED_PDT));
  }
  void TearDown() override {
    fs::permissions(dir_.path(), fs::perms::all);
    std::error_code ignored;
    fs::remove_all(outside_, ignored);
  }

  // The build folder may lie where the other user cannot reach (under /root, say):
  // that user runs a copy of the program in the outside folder.
  std::string CopyForOtherUser(const std::string& program) const {
    const fs::path copy = outside_ / fs::path(program).filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return copy.string();
  }

  support::ScratchDirectory dir_;
  fs::path outside_;
};

TEST_P(HostileInputs, EndInTheirMessageAndChangeNoFile) {
  const HostileCase& c = GetParam();
  testpty::PseudoTerminal printer;
  if (c.stalledPrinter) {
    ASSERT_TRUE(printer.ok());
    PortMap("LPT1 = " + printer.slavePath());
  }
  c.setup(outside_);
  if (HasFatalFailure()) return;
  Text(outside_ / "run.sim", Expand(c.script, outside_));
  const Files before = support::Snapshot(dir_.path());

  std::vector<std::string> argv;
  for (const std::string& a : c.args) argv.push_back(Expand(a, outside_));
  if (c.runner == Runner::otherUser && ::geteuid() == 0) argv[0] = CopyForOtherUser(argv[0]);
  std::unique_ptr<support::TricklingServer> cups;
  const std::string cupsSocket = (outside_ / "cups.sock").string();
  if (c.tricklingCups) cups = std::make_unique<support::TricklingServer>(cupsSocket, std::chrono::milliseconds(20));
  const reliability::ChildRun run = RunGuarded(argv, c.runner, c.withOutput, c.tricklingCups ? cupsSocket : "");

  EXPECT_EQ(run.exitCode, c.exitCode) << run.errorText;
  EXPECT_LT(run.peakKilobytes, kMostKilobytes);
  EXPECT_EQ(run.errorText.find('\x1b'), std::string::npos) << "an escape code reached the terminal";
  const std::string seen = run.errorText + Text(support::ReadBytes((outside_ / "texts.txt").string()));
  for (const std::string& text : c.shown) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
  if (!c.shownOnce.empty()) {
    const size_t first = seen.find(c.shownOnce);
    EXPECT_NE(first, std::string::npos) << c.shownOnce << "\n" << seen;
    EXPECT_EQ(seen.find(c.shownOnce, first + 1), std::string::npos) << "said twice: " << c.shownOnce;
  }

  fs::permissions(dir_.path(), fs::perms::all);
  Files after = support::Snapshot(dir_.path());
  Files expected = before;
  for (const std::string& name : c.changes) {
    expected.erase(name);
    after.erase(name);
  }
  EXPECT_TRUE(after == expected) << "a file of the folder changed, appeared or went";
  for (const std::string& name : c.gone) EXPECT_FALSE(fs::exists(dir_.path() + "/" + name)) << name;
  EXPECT_EQ(support::ReadBytes((outside_ / "victim").string()), support::TextBytes("keep"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
