// The bounded reader, the inputs a run has read, and the check of an output
// against them.
#include "platform/dos/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/dos/descriptor.h"
#include "platform/dos/dos.h"

namespace dos {

namespace {

// A file this run has read: where it lives, and the name it was given by.
struct Input {
  dev_t device;
  ino_t inode;
  std::string path;
  bool replaceable = false;  // MayReplace: the run's output may be this file
};

// The inputs of the current run, in the order read. Global because every reader of
// every layer notes into it and the tool's write checks it; ForgetInputs clears it.
std::vector<Input> runInputs;
// The import reads its price files on several threads, each noting its inputs.
std::mutex inputsLock;

void Note(const struct stat& info, const std::string& path) {
  const std::lock_guard<std::mutex> hold(inputsLock);
  for (const Input& input : runInputs)
    if (input.device == info.st_dev && input.inode == info.st_ino) return;
  runInputs.push_back({info.st_dev, info.st_ino, path, false});
}

BoundedRead Fault(ReadFault fault, std::string reason, int errorNumber = 0) {
  return {std::nullopt, fault, std::move(reason), errorNumber};
}

// The system's text of an error in small letters, as the tools' messages write
// it inside a sentence ("the price file x.csv: no such file or directory").
std::string SystemReason(int errorNumber) {
  std::string reason = std::strerror(errorNumber);
  for (char& c : reason) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return reason;
}

BoundedRead SystemFault(int errorNumber) {
  return Fault(errorNumber == ENOENT ? ReadFault::missing : ReadFault::failed, SystemReason(errorNumber), errorNumber);
}

std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string LimitText(size_t maxBytes) {
  if (maxBytes % kMegabyte == 0) return std::to_string(maxBytes / kMegabyte) + " MB";
  return std::to_string(maxBytes) + " bytes";
}

BoundedRead ReadBounded(const std::string& path, size_t maxBytes, PastTheLimit past) {
  // O_NONBLOCK: opening a pipe without a writer, or a device, returns at once.
  Descriptor in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) return SystemFault(errno);
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return SystemFault(errno);
  if (!S_ISREG(info.st_mode)) return Fault(ReadFault::notRegular, "is not a regular file");
  const std::string tooLarge = "is larger than the limit of " + LimitText(maxBytes);
  const bool refuse = past == PastTheLimit::refuse;
  if (refuse && static_cast<uintmax_t>(info.st_size) > maxBytes) return Fault(ReadFault::tooLarge, tooLarge);
  Note(info, path);
  std::string text;
  text.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes));
  char chunk[65536];
  for (;;) {
    const size_t want = refuse ? sizeof chunk : std::min(sizeof chunk, maxBytes - text.size());
    if (want == 0) break;
    const ssize_t n = ::read(in.fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fault(ReadFault::readError, SystemReason(errno), errno);
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) return Fault(ReadFault::tooLarge, tooLarge);
    text.append(chunk, static_cast<size_t>(n));
  }
  return {std::move(text), ReadFault::none, "", 0};
}

void NoteInput(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) Note(info, path);
}

void ForgetInputs() {
  const std::lock_guard<std::mutex> hold(inputsLock);
  runInputs.clear();
}

void MayReplace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  const std::lock_guard<std::mutex> hold(inputsLock);
  for (Input& input : runInputs)
    if (input.device == info.st_dev && input.inode == info.st_ino) input.replaceable = true;
}

bool IsProgramFileName(std::string_view path) {
  constexpr std::string_view kPrefix = "VELTRAND.";
  const std::string_view name = LastPart(path);
  if (name.size() < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
  return true;
}

namespace {

// The input that `info` is, if any (inputsLock held).
const Input* InputAt(const struct stat& info) {
  for (const Input& input : runInputs)
    if (input.device == info.st_dev && input.inode == info.st_ino) return &input;
  return nullptr;
}

}  // namespace

std::optional<std::string> InputRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;  // a new file
  const std::lock_guard<std::mutex> hold(inputsLock);
  const Input* input = InputAt(info);
  if (input == nullptr || input->replaceable) return std::nullopt;
  return input->path == path ? "it is an input of this run" : "it is " + input->path + ", an input of this run";
}

std::optional<std::string> OutputRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;  // a new file
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  return InputRefusal(path);
}

std::optional<std::string> StandardOutputRefusal() {
  struct stat info {};
  if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const std::lock_guard<std::mutex> hold(inputsLock);
  if (const Input* input = InputAt(info)) return "the standard output is " + input->path + ", an input of this run";
  return std::nullopt;
}

std::optional<std::string> PageFileRefusal(const std::string& path) {
  if (IsProgramFileName(path)) return "VELTRAND.* files are the program's own";
  return OutputRefusal(path);
}

std::optional<std::string> OutputRefusalMessage(const std::string& path, OutputKind kind) {
  const std::optional<std::string> why = kind == OutputKind::pageFile ? PageFileRefusal(path) : OutputRefusal(path);
  if (!why) return std::nullopt;
  return "cannot write " + path + ": " + *why;
}

void ClearStaleTemporariesBeside(const std::string& path) {
  const size_t slash = path.rfind('/');
  RemoveStaleTemporaries(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
}

OutputWrite WriteOutput(const std::string& path, std::string_view bytes, OutputKind kind) {
  if (std::optional<std::string> refused = OutputRefusalMessage(path, kind)) return {false, true, *refused};
  ClearStaleTemporariesBeside(path);
  std::string reason;
  if (!ReplaceFile(path, bytes, &reason)) return {false, false, "cannot write " + path + ": " + reason};
  return {true, false, ""};
}

}  // namespace dos
