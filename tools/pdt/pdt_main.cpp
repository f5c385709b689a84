// veltrand-pdt: builds printer tables from their text source, lists a table as that
// text, prints a 16-colour PNG through one of its records, renders the page a
// printer makes of a stream, and lists where the printer ports lead.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/escape.h"
#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"
#include "platform/ports/ports.h"
#include "printdev/printdev.h"
#include "printdev/record_printer.h"
#include "printdev/record.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"
#include "printing/port_pages.h"
#include "tools/pdt/pdt_image.h"
#include "tools/pdt/pdt_ports.h"
#include "tools/pdt/pdt_print.h"
#include "tools/pdt/pdt_text.h"

namespace {

constexpr int kExitFailed = 1;  // the work could not be done (a status, a bad source)
constexpr int kExitUsage = cli::kExitUsage;
constexpr const char* kProgram = "veltrand-pdt";

constexpr const char* kUsage =
    "Usage: veltrand-pdt build SOURCE OUT.PDT\n"
    "  or:  veltrand-pdt list TABLE.PDT\n"
    "  or:  veltrand-pdt print TABLE.PDT N IMAGE.png PORT\n"
    "  or:  veltrand-pdt render TABLE.PDT N STREAM OUT.pdf|OUT.png [--paper letter|a4] [--fit]\n"
    "  or:  veltrand-pdt ports\n"
    "\n"
    "Builds a printer table from its text source, lists a table as that text, and\n"
    "prints a 16-colour PNG through record N of a table to PORT (LPT1 to LPT3, PRN,\n"
    "COM1 to COM4, AUX, or a file name in the current directory).\n"
    "render makes the page that the printer of record N prints from STREAM (the bytes\n"
    "a print sent to a file) as a PDF or PNG, on Letter paper unless --paper a4,\n"
    "exactly where the printer prints it, or with --fit placed as a page file\n"
    "gets it: in its own shape, as large as fits within half-inch margins, centred;\n"
    "commands the printer would not understand are reported on standard error.\n"
    "ports lists where each printer port leads from the current directory (the map\n"
    "VELTRAND.PORTS or the default device) and whether a print could start on it.\n"
    "Exit code 0 on success, 1 when the work fails, 2 after a wrong command line.\n";

// What is wrong with a command line that names no command this tool can run.
int Usage(const std::vector<std::string>& args) {
  if (args.empty()) return cli::UsageError(kProgram, "no command");
  const std::string& command = args[0];
  // Comes before the command names, so a mistyped option is reported as an unexpected argument and
  // not as an unknown command.
  if (!command.empty() && command[0] == '-') return cli::UnexpectedArgument(kProgram, command);
  // A known command gets this far only when its number of arguments fitted no form in main or
  // Render.
  if (command == "build" || command == "list" || command == "print" || command == "render" || command == "ports")
    return cli::UsageError(kProgram, "wrong number of arguments for " + command);
  return cli::UsageError(kProgram, "unknown command \"" + command + "\"");
}

// The most each kind of input may hold: a table's largest record number is 32767
// (14.5 MB), its source is text of the same order, and a stream stops somewhere.
constexpr size_t kMaxTableBytes = 16 * dos::kMegabyte;
constexpr size_t kMaxSourceBytes = 16 * dos::kMegabyte;
constexpr size_t kMaxStreamBytes = 64 * dos::kMegabyte;

// The whole of an input through the bounded reader; false with the reason said.
bool ReadAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
  const dos::BoundedRead read = dos::ReadBounded(path, maxBytes);
  if (!read.text) {
    std::cerr << kProgram << ": cannot read " << path << ": " << read.reason << "\n";
    return false;
  }
  bytes.assign(read.text->begin(), read.text->end());
  return true;
}

// Writes a tool's output through the one output check; false with the reason said.
bool WriteOut(const std::string& path, std::string_view bytes, dos::OutputKind kind) {
  const dos::OutputWrite write = dos::WriteOutput(path, bytes, kind);
  if (!write.written) std::cerr << kProgram << ": " << write.message << "\n";
  return write.written;
}

int Build(const std::string& source, const std::string& output) {
  std::vector<uint8_t> text;
  if (!ReadAll(source, kMaxSourceBytes, text)) return kExitFailed;
  pdt::TableText table;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!pdt::ParseSource(std::string(text.begin(), text.end()), table, &error) ||
      !pdt::BuildTable(table, bytes, &error)) {
    std::cerr << source << ":" << error << "\n";
    return kExitFailed;
  }
  return WriteOut(output, dos::BytesView(bytes), dos::OutputKind::file) ? 0 : kExitFailed;
}

int List(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(path, kMaxTableBytes, bytes)) return kExitFailed;
  std::cout << pdt::ListTable(bytes);
  return 0;
}

// After a failed print: when the record lies past the table's end, says how
// many records the table holds, so the user knows which numbers there are.
void SayWhenPastTheTable(const std::string& table, int record) {
  std::error_code ec;
  // Stays silent when the table cannot be examined, since the print's own message has already been
  // given.
  if (!std::filesystem::is_regular_file(table, ec)) return;
  // Whole records only: an incomplete one at the end is cut off by the division and not counted.
  const auto records = std::filesystem::file_size(table, ec) / printdev::kRecordSize;
  if (ec || static_cast<uintmax_t>(record) <= records) return;
  std::cerr << kProgram << ": record " << record << " is past the end of " << table << ", which holds " << records
            << (records == 1 ? " record\n" : " records\n");
}

// The record number of a command line, 1 to 32767; 0 (said on standard error) otherwise.
int RecordNumber(const std::string& recordText) {
  try {
    // std::stoi stops at the first character that is no digit, so "12x" would pass as 12; `used`
    // shows that text is left over. Text without a number makes it throw, and the catch below
    // gives every case the same message. The 0 returned cannot be mistaken for a record, as they
    // count from 1.
    size_t used = 0;
    const int record = std::stoi(recordText, &used);
    if (used != recordText.size() || record < 1 || record > 32767) throw std::out_of_range("record");
    return record;
  } catch (const std::exception&) {
    std::cerr << "veltrand-pdt: the record number is 1 to 32767, not \"" << recordText << "\"\n";
    return 0;
  }
}

int Print(const std::string& table, const std::string& recordText, const std::string& imagePath,
          const std::string& port) {
  const int record = RecordNumber(recordText);
  if (record == 0) return kExitUsage;
  pdt::Image image;
  std::string error;
  if (!pdt::ReadEgaPng(imagePath, image, &error)) {
    std::cerr << "veltrand-pdt: " << error << "\n";
    return kExitFailed;
  }
  if (std::optional<std::string> refused = dos::InputRefusal(port)) {  // a print over the picture it prints
    std::cerr << kProgram << ": cannot print to " << port << ": " << *refused << "\n";
    return kExitFailed;
  }
  std::string message;
  ports::SetJobTitle(std::filesystem::path(imagePath).filename().string());  // a CUPS job's title
  const int code = pdt::PrintImage(table, record, image, port, &message);
  if (code != 0) {
    std::cerr << message << "\n";
    SayWhenPastTheTable(table, record);
    // A port that leads nowhere: where the ports are set and shown.
    if (code == printdev::DeviceDoesNotExist || code == printdev::FileOpenError) {
      std::cerr << kProgram << ": VELTRAND.PORTS sets where each port leads; \"veltrand-pdt ports\" shows it\n";
    }
    return kExitFailed;
  }
  return 0;
}

// `text` is a copy because it is put in lower case here; `suffix` must already be in lower case.
// "PAGE.PDF" thus ends with ".pdf".
bool EndsWith(std::string text, const std::string& suffix) {
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The length test comes first; without it the subtraction would wrap for a text shorter than the
  // suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Record `record` of the table at `path`, checked; false with the reason said.
bool ReadRecord(const std::string& path, int record, std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> table;
  if (!ReadAll(path, kMaxTableBytes, table)) return false;
  const size_t records = table.size() / printdev::kRecordSize;
  if (static_cast<size_t>(record) > records) {
    std::cerr << kProgram << ": record " << record << " is past the end of " << path << ", which holds " << records
              << (records == 1 ? " record\n" : " records\n");
    return false;
  }
  bytes.assign(table.begin() + (record - 1) * printdev::kRecordSize, table.begin() + record * printdev::kRecordSize);
  const char* fault = printdev::RecordFault(bytes.data());
  if (!fault && printdev::NameCheck(bytes.data()) != bytes[printdev::field::recordCheck]) fault = "its name check fails";
  if (fault) std::cerr << kProgram << ": record " << record << " of " << path << " cannot be used: " << fault << "\n";
  return fault == nullptr;
}

int Render(const std::vector<std::string>& args, const std::optional<std::string>& paperName, bool fit) {
  auto paper = pagerender::Paper::Letter;
  if (paperName) {
    if (*paperName != "letter" && *paperName != "a4") return cli::UsageError(kProgram, "the paper is letter or a4");
    if (*paperName == "a4") paper = pagerender::Paper::A4;
  }
  if (args.size() != 5) return Usage(args);
  const std::string& out = args[4];
  const bool pdf = EndsWith(out, ".pdf");
  if (!pdf && !EndsWith(out, ".png")) return cli::UsageError(kProgram, "the output is a .pdf or .png file");
  const int record = RecordNumber(args[2]);
  if (record == 0) return kExitUsage;
  std::vector<uint8_t> bytes, stream;
  pagerender::Printer printer;
  if (!ReadRecord(args[1], record, bytes)) return kExitFailed;
  if (!printdev::PrinterForRecord(bytes.data(), printer)) {
    std::cerr << kProgram << ": record " << record << " has no usable resolution\n";
    return kExitFailed;
  }
  if (!ReadAll(args[3], kMaxStreamBytes, stream)) return kExitFailed;
  if (std::optional<std::string> refused = dos::OutputRefusalMessage(out, dos::OutputKind::pageFile)) {
    std::cerr << kProgram << ": " << *refused << "\n";  // said before the work of rendering
    return kExitFailed;
  }
  const auto pages = pagerender::RenderStream(stream.data(), stream.size(), printer, paper);
  for (const auto& problem : pages.problems) std::cerr << kProgram << ": " << args[3] << ": " << problem << "\n";
  if (!pages.error.empty()) std::cerr << kProgram << ": " << args[3] << ": " << pages.error << "\n";
  if (pages.overLimit) return kExitFailed;  // what was rendered is not the stream's page
  std::string why = "the page could not be encoded";
  std::string file;
  if (fit) {
    file = pdf ? pagerender::PlacedPagesPdf(pages, paper, {}) : pagerender::PlacedPagesPng(pages, paper, {}, &why);
  } else {
    file = pdf ? pagerender::PagesPdf(pages, paper) : pagerender::PagesPng(pages, &why);
  }
  if (file.empty()) {
    std::cerr << kProgram << ": cannot write " << out << ": " << why << "\n";
    return kExitFailed;
  }
  if (!WriteOut(out, file, dos::OutputKind::pageFile)) return kExitFailed;
  return pages.error.empty() ? 0 : kExitFailed;
}

constexpr cli::Option kOptions[] = {{"--paper", true}, {"--fit"}};

}  // namespace

int main(int argc, char** argv) {
  cli::EscapeControlsOf(std::cerr);  // messages quote names and fields of files
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> given = cli::ParseCommandLine(kProgram, kOptions, argc, argv);
  if (!given) return kExitUsage;
  const std::vector<std::string>& args = given->operands;
  const std::optional<std::string> paper = given->Value("--paper");
  const bool fit = given->Has("--fit");
  if ((paper || fit) && (args.empty() || args[0] != "render"))
    return cli::UsageError(kProgram, "--paper and --fit go with render");
  pagerender::InstallPortPages();  // a print to a .pdf or .png port gets the page
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 5 && args[0] == "print") return Print(args[1], args[2], args[3], args[4]);
  if (!args.empty() && args[0] == "render") return Render(args, paper, fit);
  if (args.size() == 1 && args[0] == "ports") {
    cli::EscapeControlsOf(std::cout);  // queue names and notes come from the map and the server
    std::cout << pdt::ListPorts();
    return 0;
  }
  return Usage(args);
}
