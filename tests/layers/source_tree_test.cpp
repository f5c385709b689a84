// The include rules of docs/architecture.md hold for every source file under src/
// and tools/, and the table names only folders that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "include_rules.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTop = VELTRAND_SOURCE_DIR;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under these folders of the repository, relative to its top.
std::set<std::string> FilesUnder(std::initializer_list<const char*> folders) {
  std::set<std::string> files;
  for (const char* folder : folders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kTop / folder)) {
      // The relative path is worked out from the text alone, so links are not resolved, and it has
      // forward slashes on every platform: "src/a.h".
      if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(kTop).generic_string());
    }
  }
  return files;
}

bool IsSource(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  return extension == ".h" || extension == ".cpp";
}

layers::Rules Rules() {
  std::vector<std::string> errors;
  layers::Rules rules = layers::ParseRules(Read(kTop / "docs/architecture.md"), &errors);
  // ADD_FAILURE fails the running test without leaving it, so all parse errors are reported.
  for (const std::string& error : errors) ADD_FAILURE() << "docs/architecture.md: " << error;
  return rules;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(SourceTree, EveryIncludeFollowsTheIncludeRules) {
  // Files under tests count as existing paths, but are not checked themselves.
  std::set<std::string> repository = FilesUnder({"src", "tools", "tests"});
  std::vector<layers::SourceFile> sources;
  for (const std::string& path : FilesUnder({"src", "tools"})) {
    if (IsSource(path)) sources.push_back({path, Read(kTop / path)});
  }
  // An empty list would have no problems, and the test would pass without checking a file.
  ASSERT_FALSE(sources.empty());
  std::vector<std::string> problems = layers::CheckIncludes(Rules(), sources, repository);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(SourceTree, TheIncludeRulesNameOnlyFoldersThatExist) {
  layers::Rules rules = Rules();
  for (const auto& [folder, allowed] : rules) {
    EXPECT_TRUE(fs::is_directory(kTop / folder)) << folder << " is in the include rules but not in the repository";
    for (const std::string& below : allowed) {
      EXPECT_TRUE(rules.count(below)) << folder << " may include " << below << ", which has no row of its own";
    }
  }
}

}  // namespace
