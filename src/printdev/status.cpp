// PrinterStatus: the current code and the fixed message of every code.
#include "printdev/state.h"

namespace printdev {

// Defines the library's one global state and keeps a single status code in it: a new code
// overwrites the one before, and the message is looked up only when asked for.
State state;

namespace {

// clang-format off
constexpr std::string_view kMessages[] = {
  /*  0 */ "Printer status OKAY",
  /*  1 */ "File/Printer open error",
  /*  2 */ "File read error",
  /*  3 */ "File/Printer write error",
  /*  4 */ "File not found",
  /*  5 */ "Supplied value not usable",
  /*  6 */ "Out of memory",
  /*  7 */ "Printer not open",
  /*  8 */ "No device registered",
  /*  9 */ "Invalid PDT or record out of range",
  /* 10 */ "Invalid device record",
  /* 11 */ "Device table not found",
  /* 12 */ "No GetPixel function registered",
  /* 13 */ "Printer device does not exist",
  /* 14 */ "Printer not ready",
  /* 15 */ "Printer out of paper",
  /* 16 */ "Printer time out error",
  /* 17 */ "Serial port I/O error",
};
// clang-format on

}  // namespace

void SetStatus(uint16_t code) { state.status = code; }

// Reading leaves the code in place, so callers clear it themselves before the next operation they
// want to judge.
uint16_t GetStatus() { return state.status; }

void ClearStatus() { state.status = StatusOkay; }

std::string_view StatusMessageFor(uint16_t code) {
  // The code is the table index: 17 gives the last message, 18 and above an empty view.
  return code < std::size(kMessages) ? kMessages[code] : std::string_view();
}

std::string_view StatusMessage() { return StatusMessageFor(state.status); }

}  // namespace printdev
