// Parses the include-rules table and checks quoted includes against it.
#include "include_rules.h"

#include <filesystem>
#include <sstream>

namespace layers {
namespace {

// Compared with a whole trimmed line, so a heading of another level or with further words does not
// open the section.
constexpr std::string_view kHeading = "### Include rules";

// The result is a view into the caller's text and must not outlive it. Dropping a carriage return
// at the end lets files with CRLF line ends parse alike.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "`src/data`" -> "src/data"; anything else but a back-quoted name -> "".
std::string Folder(std::string_view cell) {
  cell = Trim(cell);
  // Three characters are the least that leave a name between the quotes.
  if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return "";
  cell = cell.substr(1, cell.size() - 2);
  // A further back quote inside means more than one name, such as two with no comma between them.
  if (cell.find('`') != std::string_view::npos) return "";
  return std::string(cell);
}

// Keeps empty parts, so n separators give n + 1 parts: "|a|b|" yields "", "a", "b" and "". An
// empty text yields one empty part.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    size_t next = s.find(separator, at);
    parts.push_back(s.substr(at, next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

// One table row "| `folder` | `a`, `b` |" into rules; false when it is malformed.
bool AddRow(std::string_view line, Rules& rules) {
  std::vector<std::string_view> cells = Split(line, '|');
  // A row starts and ends with '|', so its two cells sit between three bars.
  if (cells.size() != 4 || !Trim(cells[0]).empty() || !Trim(cells[3]).empty()) return false;
  std::string folder = Folder(cells[1]);
  // A folder may have one row; a second row for it is refused rather than merged.
  if (folder.empty() || rules.count(folder)) return false;
  std::set<std::string>& allowed = rules[folder];
  // An empty cell means the folder may include nothing but its own files. Split would return one
  // empty part for it, which the loop would refuse as a bad name.
  if (Trim(cells[2]).empty()) return true;
  for (std::string_view cell : Split(cells[2], ',')) {
    std::string below = Folder(cell);
    if (below.empty()) return false;
    allowed.insert(below);
  }
  return true;
}

bool IsHeaderOrRule(std::string_view line) {
  return line.find("Folder") != std::string_view::npos || line.find("---") != std::string_view::npos;
}

// `path` lies in `folder`: equal to it or below it, by whole path components.
bool Within(std::string_view path, std::string_view folder) {
  // A path equal to the folder gives false, since it must be longer. That test also keeps the
  // index valid, and the slash keeps src/database/x.cpp out of src/data.
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// The name of a quoted include on this line, or "" when it has none.
std::string_view QuotedInclude(std::string_view line) {
  line = Trim(line);
  // The first character after the blanks must be #, so a directive behind // is passed over.
  if (line.empty() || line.front() != '#') return "";
  line = Trim(line.substr(1));
  constexpr std::string_view kInclude = "include";
  if (line.substr(0, kInclude.size()) != kInclude) return "";
  line = Trim(line.substr(kInclude.size()));
  // An include in angle brackets ends here, having no quote after the keyword.
  if (line.size() < 2 || line.front() != '"') return "";
  size_t end = line.find('"', 1);
  if (end == std::string_view::npos) return "";
  return line.substr(1, end - 1);
}

std::string Normal(const std::filesystem::path& p) { return p.lexically_normal().generic_string(); }

// The repository file an include names, or "" when it names none.
std::string Resolve(std::string_view from, std::string_view name, const std::set<std::string>& repository) {
  std::filesystem::path here = std::filesystem::path(std::string(from)).parent_path();
  // The first hit wins. For data/stockstore.h in src/engine/evaluate.cpp,
  // src/engine/data/stockstore.h is tried first, then src/data/stockstore.h; the empty path stands
  // for the repository's top.
  for (const std::filesystem::path& base : {here, std::filesystem::path("src"), std::filesystem::path()}) {
    std::string candidate = Normal(base / std::string(name));
    if (repository.count(candidate)) return candidate;
  }
  return "";
}

// Why this include is not allowed, or "" when it is.
std::string Refusal(const Rules& rules, const std::string& owner, std::string_view name, const std::string& target) {
  const std::string quoted = std::string("\"").append(name).append("\"");
  if (target.empty()) return "includes " + quoted + ", which is no file of the repository";
  std::string below = OwnerOf(rules, target);
  if (below.empty()) return "includes " + quoted + " (" + target + "), which lies in no folder of the include rules";
  // Permission does not pass down: if engine may include data and data may include platform,
  // engine still may not include platform. The owner must be a folder of the table, or at()
  // throws.
  if (below == owner || rules.at(owner).count(below)) return "";
  return "includes " + quoted + " from " + below + ", which " + owner + " may not include";
}

void CheckFile(const Rules& rules, const SourceFile& file, const std::set<std::string>& repository,
               std::vector<std::string>& problems) {
  std::string owner = OwnerOf(rules, file.path);
  if (owner.empty()) {
    problems.push_back(file.path + ": lies in no folder of the include rules");
    // Without an owner there is no rule to apply, so the file gets this one problem and its
    // includes are not examined.
    return;
  }
  std::istringstream lines(file.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string_view name = QuotedInclude(line);
    if (name.empty()) continue;
    std::string why = Refusal(rules, owner, name, Resolve(file.path, name, repository));
    if (!why.empty()) problems.push_back(file.path + ":" + std::to_string(number) + ": " + why);
  }
}

}  // namespace

Rules ParseRules(std::string_view markdown, std::vector<std::string>* errors) {
  Rules rules;
  bool inSection = false;
  bool inTable = false;
  int number = 0;
  for (std::string_view line : Split(markdown, '\n')) {
    // Counts from the top of the document, not from the heading, so an error names the line as an
    // editor shows it.
    ++number;
    line = Trim(line);
    if (!inSection) {
      inSection = line == kHeading;
      continue;
    }
    if (line.empty() || line.front() != '|') {
      // Words between the heading and the table are skipped, but another heading there ends the
      // search. Once the table has begun, the first line without a leading bar ends it.
      if (inTable || line.substr(0, 1) == "#") break;
      continue;
    }
    inTable = true;
    if (IsHeaderOrRule(line)) continue;
    if (!AddRow(line, rules)) errors->push_back("line " + std::to_string(number) + ": not a row of the include rules");
  }
  // Also reported when a table was found but none of its rows could be used, in addition to the
  // errors of those rows.
  if (rules.empty()) errors->push_back("no table under \"" + std::string(kHeading) + "\"");
  return rules;
}

std::string OwnerOf(const Rules& rules, std::string_view path) {
  std::string owner;
  for (const auto& [folder, allowed] : rules) {
    // The map is in order of name, not depth, so the lengths are compared. Two different folders
    // that hold the same path cannot be equally long.
    if (Within(path, folder) && folder.size() > owner.size()) owner = folder;
  }
  return owner;
}

std::vector<std::string> CheckIncludes(const Rules& rules, const std::vector<SourceFile>& files,
                                       const std::set<std::string>& repository) {
  std::vector<std::string> problems;
  // Problems come out in the order of the files given and, within a file, of its lines.
  for (const SourceFile& file : files) CheckFile(rules, file, repository, problems);
  return problems;
}

}  // namespace layers
