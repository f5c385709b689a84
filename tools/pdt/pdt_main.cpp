// veltrand-pdt: builds printer tables from their text source, lists a table as that
// text, and prints a 16-colour PNG through one of its records.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tools/pdt/pdt_image.h"
#include "tools/pdt/pdt_print.h"
#include "tools/pdt/pdt_text.h"

namespace {

constexpr int kExitFailed = 1;  // the work could not be done (a status, a bad source)
constexpr int kExitUsage = 2;   // the command line is wrong

int Usage() {
  std::cerr << "usage: veltrand-pdt build SOURCE OUT.PDT\n"
               "       veltrand-pdt list TABLE.PDT\n"
               "       veltrand-pdt print TABLE.PDT N IMAGE.png PORT\n";
  return kExitUsage;
}

// False when the file cannot be read through (missing, a directory, a read error).
bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;  // the stream library reports some read errors by throwing
  }
  return !in.bad();
}

int Build(const std::string& source, const std::string& output) {
  std::vector<uint8_t> text;
  if (!ReadAll(source, text)) {
    std::cerr << "veltrand-pdt: cannot read " << source << "\n";
    return kExitFailed;
  }
  pdt::TableText table;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!pdt::ParseSource(std::string(text.begin(), text.end()), table, &error) ||
      !pdt::BuildTable(table, bytes, &error)) {
    std::cerr << source << ":" << error << "\n";
    return kExitFailed;
  }
  std::string reason;
  if (!dos::ReplaceFile(output, dos::BytesView(bytes), &reason)) {
    std::cerr << "veltrand-pdt: cannot write " << output << ": " << reason << "\n";
    return kExitFailed;
  }
  return 0;
}

int List(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(path, bytes)) {
    std::cerr << "veltrand-pdt: cannot read " << path << "\n";
    return kExitFailed;
  }
  std::cout << pdt::ListTable(bytes);
  return 0;
}

int Print(const std::string& table, const std::string& recordText, const std::string& imagePath,
          const std::string& port) {
  int record = 0;
  try {
    size_t used = 0;
    record = std::stoi(recordText, &used);
    if (used != recordText.size() || record < 1 || record > 32767) throw std::out_of_range("record");
  } catch (const std::exception&) {
    std::cerr << "veltrand-pdt: the record number is 1 to 32767, not \"" << recordText << "\"\n";
    return kExitUsage;
  }
  pdt::Image image;
  std::string error;
  if (!pdt::ReadEgaPng(imagePath, image, &error)) {
    std::cerr << "veltrand-pdt: " << error << "\n";
    return kExitFailed;
  }
  std::string message;
  if (pdt::PrintImage(table, record, image, port, &message) != 0) {
    std::cerr << message << "\n";
    return kExitFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 5 && args[0] == "print") return Print(args[1], args[2], args[3], args[4]);
  return Usage();
}
