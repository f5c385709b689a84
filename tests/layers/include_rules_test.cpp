// The include check on small made-up trees: which includes it lets through, and
// that each refusal names the file, the line and the folders involved.
#include "include_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// clang-format off
constexpr std::string_view kTable =
    "# Architecture\n"
    "\n"
    "### Include rules\n"
    "\n"
    "| Folder | May include |\n"
    "|---|---|\n"
    "| `src/platform` | |\n"
    "| `src/platform/host/sdl` | `src/platform` |\n"
    "| `src/data` | `src/platform` |\n"
    "| `src/engine` | `src/data` |\n"
    "| `src/ui` | `src/platform` |\n"
    "| `tools/icon` | |\n"
    "\n"
    "Text after the table.\n"
    "| `src/screens` | `src/ui` |\n";
// clang-format on

const std::set<std::string> kRepository = {
    "src/platform/graph.h", "src/platform/host/sdl/sdl_keys.h", "src/data/stockstore.h", "src/engine/evaluate.h",
    "src/ui/frame.h",       "tools/icon/icon.h",                "tests/support/scratch.h",
};

layers::Rules Rules() {
  std::vector<std::string> errors;
  layers::Rules rules = layers::ParseRules(kTable, &errors);
  // The message after << is evaluated when the check fails, so front() is reached with at least
  // one error in the list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return rules;
}

// Parses the table afresh and checks a tree of one file. The file itself need not be in
// kRepository, which matters for the included names alone.
std::vector<std::string> Check(const std::string& path, const std::string& text) {
  return layers::CheckIncludes(Rules(), {{path, text}}, kRepository);
}

TEST(IncludeRules, ReadsEveryRowOfTheTableAndNothingAfterIt) {
  layers::Rules rules = Rules();
  // Six rows stand before the line of text that ends the table. The row for src/screens comes
  // after that line and must not be read, though it is well formed.
  EXPECT_EQ(rules.size(), 6u);
  EXPECT_EQ(rules.at("src/engine"), std::set<std::string>{"src/data"});
  // The row with an empty second cell is present with an empty set. That differs from a folder
  // without a row, whose files are refused altogether.
  EXPECT_TRUE(rules.at("src/platform").empty());
  EXPECT_FALSE(rules.count("src/screens"));
}

struct Case {
  const char* what;
  const char* path;
  const char* text;
  // The complete message, compared word for word, so a change of wording in the checker has to be
  // made here too.
  const char* problem;  // "" when the include is allowed
};

// clang-format off
const Case kCases[] = {
  {"a folder it builds on",        "src/engine/evaluate.cpp", "#include \"data/stockstore.h\"\n", ""},
  {"its own folder",               "src/engine/ranges.cpp",   "#include \"engine/evaluate.h\"\n", ""},
  {"a system header",              "src/engine/ranges.cpp",   "#include <vector>\n", ""},
  {"an include in a comment",      "src/engine/ranges.cpp",   "// #include \"ui/frame.h\"\n", ""},
  {"next to the including file",   "tools/icon/main.cpp",     "#include \"icon.h\"\n", ""},
  {"a host on its platform",       "src/platform/host/sdl/sdl_host.cpp", "#include \"platform/graph.h\"\n", ""},
  {"spaces inside the directive",  "src/engine/ranges.cpp",   "  #  include  \"ui/frame.h\"\n",
   "src/engine/ranges.cpp:1: includes \"ui/frame.h\" from src/ui, which src/engine may not include"},
  {"an edge that runs upward",     "src/engine/evaluate.cpp", "#include <cmath>\n\n#include \"ui/frame.h\"\n",
   "src/engine/evaluate.cpp:3: includes \"ui/frame.h\" from src/ui, which src/engine may not include"},
  {"below a layer it builds on",   "src/engine/evaluate.cpp", "#include \"platform/graph.h\"\n",
   "src/engine/evaluate.cpp:1: includes \"platform/graph.h\" from src/platform, which src/engine may not include"},
  {"the platform into a host",     "src/platform/graph.cpp",  "#include \"platform/host/sdl/sdl_keys.h\"\n",
   "src/platform/graph.cpp:1: includes \"platform/host/sdl/sdl_keys.h\" from src/platform/host/sdl, which src/platform may not include"},
  {"a file that is not there",     "src/data/stockstore.cpp", "#include \"data/missing.h\"\n",
   "src/data/stockstore.cpp:1: includes \"data/missing.h\", which is no file of the repository"},
  {"a file outside every folder",  "src/data/stockstore.cpp", "#include \"tests/support/scratch.h\"\n",
   "src/data/stockstore.cpp:1: includes \"tests/support/scratch.h\" (tests/support/scratch.h), which lies in no folder of the include rules"},
  {"a file in no folder",          "src/app/startup.cpp",     "#include \"data/stockstore.h\"\n",
   "src/app/startup.cpp: lies in no folder of the include rules"},
  {"a folder whose name extends another", "src/database/x.cpp", "",
   "src/database/x.cpp: lies in no folder of the include rules"},
};
// clang-format on

TEST(IncludeRules, AllowsOnlyWhatTheTableAllows) {
  // The line number in a message counts lines of the case's text: in the case of the upward edge
  // the include follows a system header and an empty line, hence :3:. The last case has no text at
  // all and is still refused, because the file's own place is checked before its includes.
  for (const Case& c : kCases) {
    std::vector<std::string> problems = Check(c.path, c.text);
    std::vector<std::string> expected;
    // An empty string starts with its terminating NUL, so an allowed case expects an empty list.
    if (*c.problem) expected.push_back(c.problem);
    // Comparing whole lists also catches a second, unexpected problem.
    EXPECT_EQ(problems, expected) << c.what;
  }
}

// In this table src/ui and src/data may each include src/platform and nothing else, so all three
// includes are refused. Two come from one file, which shows that the check goes on after the first
// problem.
TEST(IncludeRules, ReportsEveryBadIncludeOfEveryFile) {
  std::vector<std::string> problems = layers::CheckIncludes(
      Rules(),
      {{"src/ui/frame.cpp", "#include \"engine/evaluate.h\"\n#include \"data/stockstore.h\"\n"},
       {"src/data/stockstore.cpp", "#include \"ui/frame.h\"\n"}},
      kRepository);
  // Stops the test when the count is wrong, since the lines below index the list.
  ASSERT_EQ(problems.size(), 3u);
  // The first 19 characters are the path, 16 long, and ":1:"; for the longer path below it is 23 +
  // 3 = 26. The order is that of the files and their lines.
  EXPECT_EQ(problems[0].substr(0, 19), "src/ui/frame.cpp:1:");
  EXPECT_EQ(problems[1].substr(0, 19), "src/ui/frame.cpp:2:");
  EXPECT_EQ(problems[2].substr(0, 26), "src/data/stockstore.cpp:1:");
}

// The bars decide two of the cases: a third cell splits into five parts and the open row into
// three, where a row needs four. In the case of the bare allowed name the folder itself is
// accepted, so the error has to come from the row and not from an empty result.
TEST(IncludeRules, RefusesADamagedTable) {
  // clang-format off
  const std::pair<const char*, const char*> kTables[] = {
    {"no heading",        "| `src/data` | |\n"},
    {"no table",          "### Include rules\n\nSome words.\n"},
    {"a bare folder",     "### Include rules\n| src/data | |\n"},
    {"a bare allowed",    "### Include rules\n| `src/engine` | src/data |\n"},
    {"a third cell",      "### Include rules\n| `src/engine` | `src/data` | x |\n"},
    {"a row twice",       "### Include rules\n| `src/data` | |\n| `src/data` | |\n"},
    {"an open row",       "### Include rules\n| `src/data` | \n"},
  };
  // clang-format on
  for (const auto& [what, table] : kTables) {
    std::vector<std::string> errors;
    // The rules returned are of no interest here; one error of whatever kind is enough.
    layers::ParseRules(table, &errors);
    EXPECT_FALSE(errors.empty()) << what;
  }
}

TEST(IncludeRules, OwnerIsTheDeepestFolderThatHoldsThePath) {
  layers::Rules rules = Rules();
  // The path lies in src/platform too, and the longer folder wins.
  EXPECT_EQ(layers::OwnerOf(rules, "src/platform/host/sdl/sdl_host.cpp"), "src/platform/host/sdl");
  // The headless folder has no row of its own, so the path falls to the nearest folder above it
  // that has one.
  EXPECT_EQ(layers::OwnerOf(rules, "src/platform/host/headless/png.cpp"), "src/platform");
  // A folder's own name is not a path inside it.
  EXPECT_EQ(layers::OwnerOf(rules, "src/platform"), "");
  // The folder must match from the start of the path, so a ui folder under tests does not count as
  // src/ui.
  EXPECT_EQ(layers::OwnerOf(rules, "tests/ui/draw_test.cpp"), "");
}

}  // namespace
