// The include rules of the source tree: which folder may include which, read
// from the table in docs/architecture.md, and the check of every `#include "..."`
// of a set of source files against them. Only quoted includes are checked; system
// headers are the build's business.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// Folder (relative to the repository, "src/engine") -> folders its files may
// include besides their own.
using Rules = std::map<std::string, std::set<std::string>>;

// The rows of the table under the heading "### Include rules"; a malformed row or
// a missing table is an error in *errors.
Rules ParseRules(std::string_view markdown, std::vector<std::string>* errors);

// The folder of the table that owns `path`: the longest folder that `path` lies in,
// or "" when none does.
std::string OwnerOf(const Rules& rules, std::string_view path);

struct SourceFile {
  std::string path;  // relative to the repository, "src/engine/evaluate.cpp"
  std::string text;
};

// Every include of `files` that the rules do not allow, as "path:line: why".
// An include names the first of these that is in `repository` (every file path
// relative to the repository): next to the including file, under src/, from the
// repository's top.
std::vector<std::string> CheckIncludes(const Rules& rules, const std::vector<SourceFile>& files,
                                       const std::set<std::string>& repository);

}  // namespace layers
