// The control characters of quoted input, escaped: in a text, and through a stream
// whose writes arrive in pieces (a character's bytes split between two writes).
#include "cli/escape.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

// clang-format off
const EscapeCase kCases[] = {
  {"plain_text_and_its_line_ends",   "a name, 12.5\tx\n",               "a name, 12.5\tx\n"},
  {"window_title_and_clear_screen",  "\x1b]0;owned\x07\x1b[2J",          "\\x1b]0;owned\\x07\\x1b[2J"},
  {"colour",                         "1\x1b[31m",                        "1\\x1b[31m"},
  {"carriage_return_and_delete",     "ok\rno\x7f",                       "ok\\x0dno\\x7f"},
  {"nul",                            std::string("a\0b", 3),             "a\\x00b"},
  {"utf8_letters_stay",              "Caf\xc3\xa9 \xe2\x82\xac \xc2\xa0", "Caf\xc3\xa9 \xe2\x82\xac \xc2\xa0"},
  {"utf8_c1_control",                "x\xc2\x9b" "2J",                   "x\\xc2\\x9b2J"},
  {"stray_c1_byte",                  "q\x9b" "2J",                       "q\\x9b2J"},
  {"c2_at_the_end",                  "end\xc2",                          "end\xc2"},
  {"continuation_after_a_letter",    "\xe2\x82\x9b",                     "\xe2\x82\x9b"},  // the last byte of a
                                                                                           // character, not a C1
};
// clang-format on

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, ShowsControlsAsHex) { EXPECT_EQ(cli::Printable(GetParam().text), GetParam().shown); }

TEST_P(Escaping, AStreamDoesTheSameWhateverItsWritesAre) {
  const EscapeCase& c = GetParam();
  for (size_t cut = 0; cut <= c.text.size(); ++cut) {
    std::ostringstream target;
    cli::EscapingBuffer escaping(target.rdbuf());
    std::ostream out(&escaping);
    out << c.text.substr(0, cut);
    out << c.text.substr(cut);
    out.flush();
    EXPECT_EQ(target.str(), c.shown) << "written in two parts at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Escaping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
