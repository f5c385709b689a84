// Files for tests.
#include "tests/support/scratch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace support {

// Gives a test its own directory and environment, and puts both back afterwards. The constructor
// remembers the current directory, moves into a new one and records each variable's old value
// before changing it; the destructor undoes this. When no directory can be made, the constructor
// adds a test failure and returns early, leaving path_ empty and the environment as it was.
ScratchDirectory::ScratchDirectory() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrand-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch directory";
    return;
  }
  path_ = pattern;
  std::filesystem::current_path(path_);
  auto set = [this](const char* name, const char* value) {
    const char* old = ::getenv(name);
    // No value means the variable was not set, which differs from set to an empty text: the
    // destructor unsets the one and restores the other.
    environment_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  set("HOME", path_.c_str());
  set("XDG_CONFIG_HOME", nullptr);
  set("PAPERSIZE", "letter");  // page files on Letter unless a test chooses
  if (::getenv("CUPS_SERVER") == nullptr) set("CUPS_SERVER", (path_ + "/no-cups.sock").c_str());
}

ScratchDirectory::~ScratchDirectory() {
  for (auto it = environment_.rbegin(); it != environment_.rend(); ++it) {
    if (it->second)
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      ::unsetenv(it->first.c_str());
  }
  std::error_code ignored;
  // Leaves the directory before removing it. The error_code forms keep a failed step from throwing
  // out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const Bytes& bytes) const { WriteBytes(path_ + "/" + name, bytes); }

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that did not open reads as ended at once, which gives the empty result.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Files Snapshot(const std::string& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Subdirectories are passed over, not searched.
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

}  // namespace support
