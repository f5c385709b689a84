// veltrand-icon: draws the VELTRAND icon and writes it as an ICO file.
// Usage: veltrand-icon OUTPUT.ICO
#include <cstdio>
#include <fstream>

#include "icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltrand-icon OUTPUT.ICO\n");
    return 2;
  }
  std::vector<uint8_t> bytes = icon::EncodeIco(icon::DrawIcon());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "veltrand-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
