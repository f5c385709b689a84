// veltrand-icon: draws the VELTRAND icon and writes it as an ICO file, or as a
// PNG file of any size for the desktop's icon folders.
#include <cstdio>
#include <fstream>
#include <string>

#include "icon/icon.h"
#include "cli/cli.h"

namespace {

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
  out.close();
  if (out) return 0;
  std::fprintf(stderr, "%s: cannot write %s\n", kProgram, output.c_str());
  return 1;
}

int WritePng(const std::string& sizeText, const std::string& output) {
  const bool digits = !sizeText.empty() && sizeText.size() <= 4 && sizeText.find_first_not_of("0123456789") == std::string::npos;
  const int size = digits ? std::stoi(sizeText) : 0;
  if (size < 1 || size > 1024) return cli::UsageError(kProgram, "--png needs a size of 1 to 1024 pixels, not \"" + sizeText + "\"");
  std::string error;
  if (icon::WritePng(icon::DrawIcon(), size, output, &error)) return 0;
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  if (argc < 2) return cli::UsageError(kProgram, "no output file");
  const std::string first = argv[1];
  if (first == "--png") {
    if (argc < 4) return cli::UsageError(kProgram, "--png needs SIZE and OUTPUT.png");
    if (argc > 4) return cli::UnexpectedArgument(kProgram, argv[4]);
    return WritePng(argv[2], argv[3]);
  }
  if (argc > 2 || first[0] == '-') return cli::UnexpectedArgument(kProgram, argv[argc > 2 ? 2 : 1]);
  return WriteIco(first);
}
