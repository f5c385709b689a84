// The input/output error stop of the run-time library: a file that opened but then
// could not be read (or written) in full ends the program with a message naming
// the file and the error. One routine serves every program and tool.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Run-time error codes the programs use.
constexpr int kFileNotFound = 2;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;

// Text of a run-time error code ("disk read error" for 100); "input/output error"
// for a code without a text of its own.
std::string_view ErrorText(int code);

// The line RunTimeError prints, e.g.
// "Runtime error 100 (disk read error) in file VELTRAND.DAT".
std::string ErrorMessage(int code, std::string_view fileName);

// Clean-up run by RunTimeError before it prints (start-up registers the routine
// that leaves graphics mode; tools register nothing). nullptr removes it.
using CleanupHook = void (*)();
void SetCleanupHook(CleanupHook hook);

// Runs the clean-up hook, prints ErrorMessage(code, fileName) to standard error
// and ends the program with the error code as exit code (as the run-time library
// did; a code outside 1..255 exits with 1). Never returns.
[[noreturn]] void RunTimeError(int code, std::string_view fileName);

}  // namespace rtl
