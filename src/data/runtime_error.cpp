// The input/output error stop shared by the programs and tools.
#include "data/runtime_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rtl {

namespace {

struct ErrorEntry {
  int code;
  std::string_view text;
};

// clang-format off
constexpr ErrorEntry kErrorTexts[] = {
  {   2, "file not found" },
  {   3, "path not found" },
  {   5, "file access denied" },
  { 100, "disk read error" },
  { 101, "disk write error" },
  { 103, "file not open" },
};
// clang-format on

CleanupHook cleanupHook = nullptr;  // run before the message; set by start-up

}  // namespace

std::string_view ErrorText(int code) {
  for (const ErrorEntry& entry : kErrorTexts)
    if (entry.code == code) return entry.text;
  return "input/output error";
}

std::string ErrorMessage(int code, std::string_view fileName) {
  return "Runtime error " + std::to_string(code) + " (" + std::string(ErrorText(code)) + ") in file " +
         std::string(fileName);
}

void SetCleanupHook(CleanupHook hook) { cleanupHook = hook; }

void RunTimeError(int code, std::string_view fileName) {
  if (CleanupHook hook = cleanupHook) {
    cleanupHook = nullptr;  // a failure inside the hook must not run it again
    hook();
  }
  std::string message = ErrorMessage(code, fileName);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::exit(code >= 1 && code <= 255 ? code : 1);
}

}  // namespace rtl
