// veltrand-icon: draws the VELTRAND icon and writes it as an ICO file, or as a
// PNG file of any size for the desktop's icon folders.
#include <cstdio>
#include <fstream>
#include <string>

#include "icon/icon.h"
#include "cli/cli.h"

namespace {

// Draws the icon in memory and writes it to the one output file named on the command line. main
// picks the format by the presence of --png alone, so the file name's extension plays no part.
// Both writers return the exit code that main passes on.
constexpr const char* kProgram = "veltrand-icon";
constexpr const char* kUsage =
    "Usage: veltrand-icon OUTPUT.ICO\n"
    "  or:  veltrand-icon --png SIZE OUTPUT.png\n"
    "\n"
    "Draws the VELTRAND icon: 32 x 32 pixels in the 16 EGA colours as an ICO file,\n"
    "or SIZE x SIZE pixels (1 to 1024) as an RGBA PNG file.\n";

int WriteIco(const std::string& output) {
  std::vector<uint8_t> bytes = icon::EncodeIco(icon::DrawIcon());
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below covers a failed open, write or flush in
  // one place.
  out.close();
  if (out) return 0;
  std::fprintf(stderr, "%s: cannot write %s\n", kProgram, output.c_str());
  return 1;
}

int WritePng(const std::string& sizeText, const std::string& output) {
  // At most four digits keeps stoi within int. Text that fails becomes size 0, so the range test
  // below rejects "abc", "0" and "2000" with one message; "0512" counts as 512.
  const bool digits = !sizeText.empty() && sizeText.size() <= 4 && sizeText.find_first_not_of("0123456789") == std::string::npos;
  const int size = digits ? std::stoi(sizeText) : 0;
  if (size < 1 || size > 1024) return cli::UsageError(kProgram, "--png needs a size of 1 to 1024 pixels, not \"" + sizeText + "\"");
  std::string error;
  if (icon::WritePng(icon::DrawIcon(), size, output, &error)) return 0;
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return 1;
}

// `true` means that --png takes the next word, the size, which leaves the output file as the only
// operand.
constexpr cli::Option kOptions[] = {{"--png", true}};

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> args = cli::ParseCommandLine(kProgram, kOptions, argc, argv);
  if (!args) return cli::kExitUsage;
  if (args->operands.empty()) return cli::UsageError(kProgram, "no output file");
  if (args->operands.size() > 1) return cli::UnexpectedArgument(kProgram, args->operands[1]);
  if (const std::optional<std::string> size = args->Value("--png")) return WritePng(*size, args->operands[0]);
  return WriteIco(args->operands[0]);
}
