// Message boxes drawn over the current screen and removed without redrawing
// it, the end of the program, the text-mode fatal message, and the maker's
// notice line shown while a screen is printed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

// Answers of the message boxes. Global so that callers read them after the call.
extern uint8_t messageKey;    // the character that closed ShowMessage
extern uint8_t messageReply;  // ShowMessageWaitAny: 'A' right button, 'C' left button, else the key

// Box with "PRESS ANY KEY !", closed by one character (an extended key leaves
// its scan code for the next reader). The screen under it is restored exactly.
void ShowMessage(std::string_view line1, std::string_view line2);

// Box with "PRESS ANY KEY OR BUTTON !": waits for the left button to be up,
// then for a key, the left or the right button; sets messageReply.
void ShowMessageWaitAny(std::string_view line1, std::string_view line2);
// The same box with any number of lines (up to four fit), spread evenly above the prompt.
void ShowLinesWaitAny(std::span<const std::string_view> lines);
// The same box with `prompt` as its last line, for a question whose lines say
// themselves what each answer does.
void AskWaitAny(std::span<const std::string_view> lines, std::string_view prompt);

// The program ends with `exitCode`: thrown by EndProgram and caught by the
// program's entry, so that a test can run start-up in the same process.
struct ProgramEnded {
  int exitCode = 0;
};
[[noreturn]] void EndProgram(int exitCode);
// Leaves graphics mode, then ends the program.
[[noreturn]] void EndGraphicsProgram(int exitCode);

// Clears the terminal (the text screen) when standard output is one.
void ClearTextScreen();

// Text-mode report "<name>: <graphics error text>" on standard output and the
// end of the program with exit code 1.
[[noreturn]] void GraphFatal(std::string_view name);

// The maker's notice line: its name, the year and the product with its version.
inline constexpr std::string_view kNoticeLine = "THE VELTRAND PROJECT 1992 - VELTRAND V2.0";
// Draws kNoticeLine in a title strip over the menu bar.
void DrawNoticeLine();
// Draws `text` in the same strip, for about `ticks` BIOS ticks, waiting on the clock
// (no key needed); the caller draws the menu bar again.
void ShowNotice(std::string_view text, int ticks);

}  // namespace ui
