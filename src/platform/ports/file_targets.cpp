// The files a print may go to, decided in one place for F8 and for the listing of
// the ports alike: a plain name in the current folder, or (a page file written in
// the port map by the user) an absolute path or one under ~/ in a folder that exists; {screen}
// and {n} filled in; never a link, anything but a regular file of one name, one of
// the program's own files or the table being read. Also the user's documents folder
// (XDG_DOCUMENTS_DIR) and paths shown with ~ for the home folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"
#include "platform/ports/port_internal.h"
#include "platform/ports/ports.h"

namespace ports {

using namespace internal;

namespace {

constexpr int kMaxNumbered = 99999;          // {n} tries up to here before the folder counts as full
constexpr size_t kMaxUserDirsBytes = 16384;  // user-dirs.dirs is read up to here

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? std::string(home) : std::string();
}

// The program's own files, VELTRAND.*, are never printed over.
bool IsProgramFile(std::string_view name) { return dos::IsProgramFileName(name); }

// A file may be printed over when it is a regular file with this one name.
bool IsPrintableFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

bool SameFile(const struct stat& st, std::string_view path) {
  struct stat other {};
  return !path.empty() && ::stat(std::string(path).c_str(), &other) == 0 && other.st_dev == st.st_dev &&
         other.st_ino == st.st_ino;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

bool HasParentStep(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

FileDecision Refused(uint16_t fault, std::string reason) {
  FileDecision decision;
  decision.fault = fault;
  decision.reason = std::move(reason);
  return decision;
}

// The path a name is written at before {n} is filled in: a plain name as the DOS
// files find it, a path from the port map with ~/ made the home folder.
FileDecision PathOf(const std::string& name, bool pathsAllowed) {
  FileDecision decision;
  const bool home = name.compare(0, 2, "~/") == 0;
  if (pathsAllowed && (home || name[0] == '/')) {
    if (home && Home().empty()) return Refused(kPathNotFound, "no home folder (HOME is not set)");
    decision.path = home ? Home() + name.substr(1) : name;
    if (HasParentStep(decision.path)) return Refused(kPathNotFound, "a path with \"..\" in it");
    const std::string folder = decision.path.substr(0, decision.path.rfind('/'));
    struct stat st {};
    if (!folder.empty() && (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
      return Refused(kPathNotFound, "no folder " + ShownPath(folder));
    }
    if (!dos::IsPlainFileName(decision.path.substr(decision.path.rfind('/') + 1))) {
      return Refused(kPathNotFound, "no file name after the folder");
    }
    return decision;
  }
  if (!dos::IsPlainFileName(name) || name.find("..") != std::string::npos) {
    return Refused(kPathNotFound, pathsAllowed ? "a page file is a name in this folder, a path from / or one from ~/"
                                               : "not a file name in this folder");
  }
  decision.path = dos::PathForWrite(name);
  return decision;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// {n}: the first number from 1 whose file is not there yet.
bool Number(std::string& path, bool plain) {
  if (path.find("{n}") == std::string::npos) return true;
  for (int n = 1; n <= kMaxNumbered; ++n) {
    std::string candidate = path;
    ReplaceAll(candidate, "{n}", std::to_string(n));
    if (plain) candidate = dos::PathForWrite(candidate);
    if (!Exists(candidate)) {
      path = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

namespace internal {

FileDecision DecideFile(const Target& target, std::string_view keepPath) {
  std::string name = target.name;
  ReplaceAll(name, "{screen}", JobTitle());
  if (name.empty()) return Refused(kPathNotFound, "no file name");
  // Only a page file (.pdf, .png) may lie in another folder: a file of bytes there could
  // be any file of the user's, a page file is replaced only by a page.
  const bool elsewhere = name.compare(0, 2, "~/") == 0 || name[0] == '/';
  if (target.pathsAllowed && elsewhere && target.kind != TargetKind::PageFile) {
    return Refused(kPathNotFound, "only a .pdf or .png file may lie in another folder");
  }
  FileDecision decision = PathOf(name, target.pathsAllowed && target.kind == TargetKind::PageFile);
  if (decision.fault != 0) return decision;
  const bool plain = decision.path.find('/') == std::string::npos;
  if (!Number(decision.path, plain)) return Refused(kAccessDenied, "every number of {n} is taken");
  const std::string base = decision.path.substr(decision.path.rfind('/') + 1);
  if (IsProgramFile(base) || IsProgramFile(name)) return Refused(kAccessDenied, "one of VELTRAND's own files");
  struct stat st {};
  if (::lstat(decision.path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return Refused(kAccessDenied, "a link, which is never followed");
    if (!S_ISREG(st.st_mode)) return Refused(kAccessDenied, "not a plain file");
    if (!IsPrintableFile(st)) return Refused(kAccessDenied, "a file of more than one name");
    if (SameFile(st, keepPath)) return Refused(kAccessDenied, "the printer table being read");
  }
  if (target.kind == TargetKind::PageFile) {
    // The page replaces the file at the close; a folder that cannot take it is refused now.
    const size_t slash = decision.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : decision.path.substr(0, slash == 0 ? 1 : slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
      return Refused(kAccessDenied, "the folder " + (folder == "." ? std::string("of VELTRAND") : ShownPath(folder)) +
                                        " cannot be written");
    }
  }
  return decision;
}

std::string DocumentsFolder() {
  const std::string home = Home();
  if (home.empty()) return std::string();
  std::string folder = home + "/Documents";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs = (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  // Through the bounded reader, so that a pipe or device of that name never makes a
  // print wait; a missing or unreadable file leaves the default.
  const std::string text =
      dos::ReadBounded(dirs, kMaxUserDirsBytes, dos::PastTheLimit::ignore).text.value_or(std::string());
  // XDG_DOCUMENTS_DIR="$HOME/Documents": a path from $HOME or from /, in quotes.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') folder = value;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace internal

std::string ShownPath(const std::string& path) {
  const std::string home = Home();
  if (home.size() > 1 && path.compare(0, home.size(), home) == 0 && path.size() > home.size() &&
      path[home.size()] == '/') {
    return "~" + path.substr(home.size());
  }
  return path;
}

}  // namespace ports
