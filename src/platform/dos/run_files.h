// The files one run of a tool reads and writes: every whole input read through one
// bounded reader (a regular file, up to a stated size), and every output checked
// against those inputs before it replaces anything, so that no run can overwrite
// what it reads, or turn a device, a pipe or a directory into a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

inline constexpr size_t kMegabyte = 1024 * 1024;

// Why a bounded read failed.
enum class ReadFault {
  none,
  missing,     // no such file
  notRegular,  // a directory, pipe, device or socket
  tooLarge,    // more bytes than the limit
  failed,      // it cannot be opened, for any other reason the system gives
  readError,   // it was opened, and reading it failed
};

struct BoundedRead {
  std::optional<std::string> text;  // the whole file when it was read
  ReadFault fault = ReadFault::none;
  std::string reason;  // why not, in words: "is not a regular file", "is larger than the
                       // limit of 16 MB", or the system's own ("No such file or directory")
  int errorNumber = 0;  // missing and failed: the system's error number
};

// What a bounded read does with a file longer than its limit.
enum class PastTheLimit {
  refuse,  // tooLarge
  ignore,  // the first bytes are read, the rest is not (a format of a fixed size)
};

// Reads the regular file at `path` when it holds at most `maxBytes`. Never waits on a
// pipe or device and never reads past the limit. A file read is noted as an input of
// this run (NoteInput).
BoundedRead ReadBounded(const std::string& path, size_t maxBytes, PastTheLimit past = PastTheLimit::refuse);

// "16 MB" or "41729 bytes": a limit as the messages state it.
std::string LimitText(size_t maxBytes);

// Notes the file at `path` (as it is now: its device and inode) as one this run reads.
// Nothing happens when it is not there.
void NoteInput(const std::string& path);
// Forgets the inputs noted, for a run that starts afresh in the same process.
void ForgetInputs();
// Lets this run replace the input at `path` after all: the file it brings up to date
// (an update of a data file in place, as the manual shows it), which it has read
// whole and replaces in one step with a file of the same kind.
void MayReplace(const std::string& path);

// True when the last part of `path` is one of the program's own names, VELTRAND.*
// in any case, which no tool or print writes over.
bool IsProgramFileName(std::string_view path);

// Why this run must not write `path`: it is (by device and inode, so also under
// another name or through a link) a file this run has read, or it exists and is not
// a regular file. Nothing when it may be written.
std::optional<std::string> OutputRefusal(const std::string& path);

// The part of OutputRefusal that concerns the inputs alone: why `path` is no place
// to print to (a device or a pipe may well be one). Nothing when it is none of them.
std::optional<std::string> InputRefusal(const std::string& path);

// Why this run must not write to its standard output: it is (by device and inode) a
// file this run has read, as after `>> IN.DAT`. A terminal, a pipe or another file is
// no reason. Nothing when it may be written.
std::optional<std::string> StandardOutputRefusal();

// OutputRefusal, and also the program's own VELTRAND.* names.
std::optional<std::string> PageFileRefusal(const std::string& path);

// How a tool's output is checked: as any file, or as a page file or picture, which
// also keeps off the program's own names.
enum class OutputKind { file, pageFile };

// What became of a tool's output.
struct OutputWrite {
  bool written = false;
  bool refused = false;  // OutputRefusal (or PageFileRefusal) said no; nothing was touched
  std::string message;   // when not written: "cannot write PATH: reason"
};

// The one write of a tool's output: refused as above, or else the stale temporaries
// of killed replacements beside `path` are cleared and `path` is replaced with
// `bytes` through ReplaceFile.
OutputWrite WriteOutput(const std::string& path, std::string_view bytes, OutputKind kind = OutputKind::file);
// Clears the stale temporaries of killed replacements (RemoveStaleTemporaries) in the
// folder of `path`, as WriteOutput does before it writes.
void ClearStaleTemporariesBeside(const std::string& path);
// The refusal WriteOutput would give `path` now, as its message; nothing when none.
std::optional<std::string> OutputRefusalMessage(const std::string& path, OutputKind kind = OutputKind::file);

}  // namespace dos
