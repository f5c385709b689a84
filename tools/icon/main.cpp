// veltrand-icon: draws the VELTRAND icon and writes it as an ICO file.
#include <cstdio>
#include <fstream>
#include <string>

#include "icon.h"
#include "platform/cli.h"

namespace {

constexpr const char* kProgram = "veltrand-icon";
constexpr const char* kUsage = "usage: veltrand-icon OUTPUT.ICO\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  if (argc < 2) return cli::UsageError(kProgram, "no output file");
  if (argc > 2 || argv[1][0] == '-') return cli::UnexpectedArgument(kProgram, argv[argc > 2 ? 2 : 1]);
  const std::string output = argv[1];
  std::vector<uint8_t> bytes = icon::EncodeIco(icon::DrawIcon());
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "veltrand-icon: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
