// veltrand-data: makes, imports, exports and checks VELTRAND.DAT stock data files.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/stockfile.h"
#include "data/stockstore.h"
#include "cli/bounded_file.h"
#include "cli/cli.h"
#include "cli/escape.h"
#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"
#include "tools/data/criteria_check.h"
#include "data/datafile_csv.h"
#include "tools/data/generate.h"
#include "prices/import_prices.h"
#include "prices/table_text.h"
#include "prices/update_prices.h"

namespace {

// Runs one command per call: main splits off the command word, parses the rest against that
// command's options and hands over to a function that returns the exit code. The commands share
// the global stock store: generate, import, import-prices and update fill or extend it and then
// write it through Save, while export and check fill it through Load and print from it. Helpers
// return 0 to go on, and their callers pass a nonzero status straight up. Messages go to standard
// error, which keeps exported CSV on standard output free of them.
constexpr size_t kMaxCsvBytes = 64 * files::kMegabyte;  // a CSV is read whole, up to here
constexpr int kExitRefused = 1;  // an output that would replace an input, a device or a pipe

constexpr const char* kUsage =
    "Usage: veltrand-data generate [--seed N] OUT.DAT\n"
    "  or:  veltrand-data import IN.csv OUT.DAT\n"
    "  or:  veltrand-data import-prices LIST.csv OUT.DAT [--common] [--date-format FORMAT] [--jobs N]\n"
    "  or:  veltrand-data update IN.DAT LIST.csv OUT.DAT [--date-format FORMAT] [--jobs N]\n"
    "  or:  veltrand-data export IN.DAT\n"
    "  or:  veltrand-data check IN.DAT\n"
    "\n"
    "Makes, imports, exports and checks VELTRAND.DAT stock data files.\n"
    "  generate  a fictional sample: 134 stocks over 40 quarters (--seed N for another)\n"
    "  import    your own data from CSV (- reads it from standard input); nothing is\n"
    "            written unless all of it is valid\n"
    "  import-prices  your own stocks from the price files that LIST.csv names (file,symbol,\n"
    "            name,industry[,earnings,split,dateformat]); --common starts every stock at\n"
    "            the first quarter all have; each file's dates are found (ISO, YYYYMMDD,\n"
    "            DD.MM.YYYY, slash dates day or month first), --date-format DD/MM/YYYY (or\n"
    "            another order) gives them for every file, the list's dateformat for one;\n"
    "            --jobs N reads the price files on N threads (one per core unless given)\n"
    "  update    adds the complete quarters the price files hold beyond IN.DAT's latest\n"
    "  export    a data file as CSV on standard output\n"
    "  check     a summary: stocks, quarters, dates, industries, and how many stocks\n"
    "            each criterion rejects at its default\n"
    "Exit code 0 on success, 1 when the work fails (a bad or missing file included),\n"
    "2 after a wrong command line.\n";

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::cerr << "veltrand-data: " << message << "\n";
  return cli::kExitFailed;
}

std::string Problems(size_t n) { return std::to_string(n) + (n == 1 ? " problem" : " problems"); }

int Usage(const std::string& message) { return cli::UsageError("veltrand-data", message); }

// Writes the store to `path` unless that is one of the run's inputs or not a file.
int Save(const std::string& path) {
  // The whole file is built in memory first, so WriteOutput receives complete contents.
  const std::vector<uint8_t> bytes = stock::StockDataToBytes();
  const dos::OutputWrite write = dos::WriteOutput(path, dos::BytesView(bytes));
  if (write.written) return 0;
  // Both kinds of failure print their message here; only the exit code differs between a refused
  // output and a failed write.
  const int status = Fail(write.message);
  return write.refused ? kExitRefused : status;
}

// The CSV or summary goes to standard output, unless that is the file just read
// (`export IN.DAT >> IN.DAT`): 0, or the exit code after the message.
int StandardOutputMayBeWritten() {
  const std::optional<std::string> refused = dos::StandardOutputRefusal();
  if (!refused) return 0;
  // Fail is called for its message only; its return value is dropped because a refusal has its own
  // exit code.
  Fail("cannot write to the standard output: " + *refused);
  return kExitRefused;
}

// Fills the global store as its real result; the return value is only the status. On failure the
// `named` text is preferred and `message` is used when that is empty.
int Load(const std::string& path) {
  stock::LoadResult r = stock::LoadStockDataFromFile(path);
  if (r.outcome != stock::LoadOutcome::loaded) return Fail(r.named.empty() ? r.message : r.named);
  return 0;
}

int Generate(const cli::Arguments& given) {
  uint64_t seed = datatool::kDefaultSeed;
  if (const std::optional<std::string> text = given.Value("--seed")) {
    // Digits only, since stoull would also take a sign or leading blanks. The limit of 19 digits
    // keeps it from overflowing: the largest, 9999999999999999999, is below 2^64, about 1.8 *
    // 10^19, while some 20-digit numbers are not.
    if (text->empty() || text->find_first_not_of("0123456789") != std::string::npos || text->size() > 19)
      return Usage("--seed needs a whole number, not \"" + *text + "\"");
    seed = std::stoull(*text);
  }
  if (given.operands.empty()) return Usage("generate needs an output file");
  if (given.operands.size() > 1) return Usage("unexpected argument \"" + given.operands[1] + "\"");
  datatool::GenerateSample(seed);
  return Save(given.operands[0]);
}

// Reads the CSV whole, lets ImportCsv check it and fill the store, and saves only when there are
// no problems. Warnings are printed but do not stop the write.
int Import(const cli::Arguments& given) {
  const std::vector<std::string>& args = given.operands;
  if (args.size() != 2) return Usage("import needs IN.csv and OUT.DAT");
  std::string why;
  const std::optional<std::string> text = files::ReadBoundedFile(args[0], kMaxCsvBytes, &why);
  if (!text) return Fail("cannot read " + args[0] + ": " + why);
  datatool::ImportResult r = datatool::ImportCsv(*text);
  for (const std::string& w : r.warnings) std::cerr << args[0] << ": warning: " << w << "\n";
  for (const std::string& p : r.problems) std::cerr << args[0] << ": " << p << "\n";
  if (!r.problems.empty()) return Fail(Problems(r.problems.size()) + "; nothing written");
  if (int status = Save(args[1])) return status;
  std::cerr << "veltrand-data: " << r.stocks << " stocks written to " << args[1] << "\n";
  return 0;
}

// The options of import-prices and update; nothing when one is wrong (`error`
// says which).
std::optional<prices::ImportOptions> PriceOptions(const cli::Arguments& given, std::string& error) {
  prices::ImportOptions options;
  // Read for both commands because they share one option table; UpdatePrices turns it down itself.
  options.common = given.Has("--common");
  if (const std::optional<std::string> text = given.Value("--date-format")) {
    std::optional<prices::DateFormat> format = prices::ParseDateFormat(*text, error);
    if (!format) return std::nullopt;
    options.format = *format;
  }
  if (const std::optional<std::string> text = given.Value("--jobs")) {
    int jobs = 0;
    // The whole text must be used up, so "4x" is refused although from_chars reads a 4 from it. A
    // number too large for int shows up in `ec`, and "-3" parses but fails the range test.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), jobs);
    if (text->empty() || ec != std::errc() || end != text->data() + text->size() || jobs < 1 || jobs > 1024)
      return error = "--jobs needs a number of threads from 1 to 1024", std::nullopt;
    options.jobs = jobs;
  }
  return options;
}

// Problems and notes are printed as they stand; only warnings get a prefix.
void Tell(const prices::Report& report) {
  for (const std::string& p : report.problems) std::cerr << p << "\n";
  for (const std::string& w : report.warnings) std::cerr << "warning: " << w << "\n";
  for (const std::string& n : report.notes) std::cerr << n << "\n";
}

// Says what the import or update found and, when it filled the store, writes `out`.
int Finish(const prices::Report& report, bool filled, const std::string& out) {
  Tell(report);
  // The report is printed whether or not the store was filled, but Save is reached only with a
  // filled store, so a failed run leaves the output file alone. The number comes from
  // ProblemCount, not from the length of the list.
  if (!filled) return Fail(Problems(prices::ProblemCount(report.problems)) + "; nothing written");
  if (int status = Save(out)) return status;
  std::cerr << "veltrand-data: " << stock::stockCount << " stocks, quarters "
            << prices::QuarterName(prices::QuarterOfYears(stock::firstQuarterDate)) << " to "
            << prices::QuarterName(prices::QuarterOfYears(stock::lastQuarterDate)) << ", written to " << out << "\n";
  return 0;
}

// Options are checked before the operands, so a bad option is reported first when both are wrong.
int ImportPrices(const cli::Arguments& given) {
  const std::vector<std::string>& files = given.operands;
  std::string error;
  std::optional<prices::ImportOptions> options = PriceOptions(given, error);
  if (!options) return Usage(error);
  if (files.size() != 2) return Usage("import-prices needs LIST.csv and OUT.DAT");
  prices::Report report;
  const bool filled = prices::ImportPrices(files[0], *options, report);
  return Finish(report, filled, files[1]);
}

int UpdatePrices(const cli::Arguments& given) {
  const std::vector<std::string>& files = given.operands;
  std::string error;
  std::optional<prices::ImportOptions> options = PriceOptions(given, error);
  if (!options) return Usage(error);
  // --common gets through the parser because of the shared option table, so it is refused here,
  // with the same message as a wrong number of files.
  if (files.size() != 3 || options->common) return Usage("update needs IN.DAT, LIST.csv and OUT.DAT");
  // The old data must be in the store before UpdatePrices adds quarters to it.
  if (int status = Load(files[0])) return status;
  dos::MayReplace(files[0]);  // OUT.DAT may be IN.DAT: the update in place of the manual
  prices::Report report;
  // The list comes first here and the data file second, the reverse of the command line.
  const bool filled = prices::UpdatePrices(files[1], files[0], *options, report);
  return Finish(report, filled, files[2]);
}

// The options of each command.
// clang-format off
constexpr cli::Option kGenerateOptions[] = {{"--seed", true}};
// `true` marks an option that takes a value; --common is a plain flag.
constexpr cli::Option kPriceOptions[]    = {{"--common"}, {"--date-format", true}, {"--jobs", true}};
// clang-format on

std::span<const cli::Option> OptionsOf(const std::string& command) {
  if (command == "generate") return kGenerateOptions;
  if (command == "import-prices" || command == "update") return kPriceOptions;
  // An empty set for commands without options, and also for unknown ones, which main reports at
  // its end.
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before anything is printed to std::cerr, or early messages would go out unescaped.
  cli::EscapeControlsOf(std::cerr);  // messages quote names and fields of files
  if (auto done = cli::StandardOptions("veltrand-data", kUsage, argc, argv)) return *done;
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return Usage("no command");
  const std::string command = words.front();
  // A lone "-" is let through and ends as an unknown command.
  if (command.size() > 1 && command[0] == '-') return cli::UnexpectedArgument("veltrand-data", command);
  // With the command word gone, operands[0] is the first file.
  words.erase(words.begin());
  std::string problem;
  const std::optional<cli::Arguments> given = cli::ParseArguments(OptionsOf(command), words, problem);
  if (!given) return Usage(problem);
  if (command == "generate") return Generate(*given);
  if (command == "import") return Import(*given);
  if (command == "import-prices") return ImportPrices(*given);
  if (command == "update") return UpdatePrices(*given);
  const std::vector<std::string>& args = given->operands;
  if (command == "export" || command == "check") {
    if (args.size() != 1) return Usage(command + " needs one data file");
    // The load comes before the check of standard output, which asks whether that is the file just
    // read. Nothing is printed until both have passed.
    if (int status = Load(args[0])) return status;
    if (int status = StandardOutputMayBeWritten()) return status;
    std::cout << (command == "export" ? datatool::ExportCsv()
                                      : datatool::CheckSummary(args[0]) + datatool::CriteriaSummary());
    return 0;
  }
  return Usage("unknown command \"" + command + "\"");
}
