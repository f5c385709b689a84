// The drive map: drive letters as host directories, read from VELTRAND.DRIVES.
#include "installer/drives.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace installer {

namespace fs = std::filesystem;

namespace {

// Builds a table of directories for the letters A to Z, picks the letter of the starting
// directory, and answers lookups in it. ReadDriveMap finds and reads the map file, and
// MakeDriveMap parses its text and fills the gaps. A file that is absent or larger than this limit
// counts as no map at all. Directories are not checked for existence until DriveDirectory is asked
// for one.
constexpr std::uintmax_t kMaxMapFileSize = 64 * 1024;

std::string Trim(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return std::string(s.substr(begin, end - begin + 1));
}

int LetterIndex(char letter) {
  unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
  return (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
}

// One map line "X: directory", "X = directory" or "X: = directory"; false when it is no such line.
bool ParseLine(std::string_view raw, const fs::path& startDirectory, DriveMap& map) {
  std::string line = Trim(raw);
  if (line.size() < 3 || LetterIndex(line[0]) < 0) return false;
  size_t at = 1;
  // A colon or equals sign is required, so a line such as DATA FILES is not taken for drive D.
  bool marked = false;
  if (line[at] == ':') ++at, marked = true;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && line[at] == '=') ++at, marked = true;
  std::string directory = Trim(std::string_view(line).substr(at));
  if (!marked || directory.empty()) return false;
  fs::path path(directory);
  // A relative directory counts from startDirectory, and a later line for the same letter replaces
  // an earlier one.
  map.directories[static_cast<size_t>(LetterIndex(line[0]))] = path.is_absolute() ? path : startDirectory / path;
  return true;
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Comparing the spellings works even for directories that do not exist; fs::equivalent settles
  // links and forms such as /x/. against /x, and yields false on an error.
  return a.lexically_normal() == b.lexically_normal() || fs::equivalent(a, b, error);
}

}  // namespace

DriveMap MakeDriveMap(const fs::path& startDirectory, std::optional<std::string_view> mapText) {
  DriveMap map;
  if (mapText) {
    std::istringstream lines{std::string(*mapText)};
    std::string line;
    while (std::getline(lines, line)) {
      std::string trimmed = Trim(line);
      if (!trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#')) continue;
      ParseLine(trimmed, startDirectory, map);
    }
  }
  const int c = 'C' - 'A';
  if (map.directories[c].empty()) map.directories[c] = startDirectory;
  // The lowest matching letter wins: with A: and C: both on startDirectory, startDrive is A.
  for (int i = 0; i < 26; ++i) {
    if (!map.directories[i].empty() && SameDirectory(map.directories[i], startDirectory)) {
      map.startDrive = static_cast<char>('A' + i);
      return map;
    }
  }
  // Reached only when C: is mapped elsewhere and no letter names startDirectory, which then takes
  // the first free letter.
  for (int i = 0; i < 26; ++i) {
    if (map.directories[i].empty()) {
      map.directories[i] = startDirectory;
      map.startDrive = static_cast<char>('A' + i);
      return map;
    }
  }
  // Every letter maps elsewhere: the starting directory replaces A:.
  map.directories[0] = startDirectory;
  map.startDrive = 'A';
  return map;
}

DriveMap ReadDriveMap(const fs::path& startDirectory) {
  fs::path file = EntryIgnoringCase(startDirectory, kDriveMapFile);
  std::error_code error;
  // On an error fs::file_size returns the largest value, so the size test rejects that file too.
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxMapFileSize) {
    return MakeDriveMap(startDirectory, std::nullopt);
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return MakeDriveMap(startDirectory, std::nullopt);
  return MakeDriveMap(startDirectory, text.str());
}

std::optional<fs::path> DriveDirectory(const DriveMap& map, char letter) {
  int index = LetterIndex(letter);
  if (index < 0 || map.directories[static_cast<size_t>(index)].empty()) return std::nullopt;
  std::error_code error;
  const fs::path& directory = map.directories[static_cast<size_t>(index)];
  // Tested at each lookup, so a directory that vanished after the map was built gives no result.
  if (!fs::is_directory(directory, error)) return std::nullopt;
  return directory;
}

fs::path EntryIgnoringCase(const fs::path& directory, std::string_view name) {
  fs::path exact = directory / std::string(name);
  std::error_code error;
  if (fs::exists(exact, error)) return exact;
  // Several spellings may match; the first in byte order is taken, so the choice is stable.
  std::string best;
  fs::directory_iterator it(directory, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    // Equal lengths keep the index i below inside candidate.
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::toupper(static_cast<unsigned char>(candidate[i])) == std::toupper(static_cast<unsigned char>(name[i]));
    }
    if (same && (best.empty() || candidate < best)) best = candidate;
  }
  // Without a match the exact path is returned although nothing was found there, so callers must
  // test it, as ReadDriveMap does.
  return best.empty() ? exact : directory / best;
}

}  // namespace installer
