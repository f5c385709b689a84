// CSV fields as the tools read and write them: a field is quoted with double
// quotes when it holds a comma (or a quote or a line break, so it reads back),
// and a quote inside a quoted field is doubled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// `text` as one CSV field.
std::string Field(std::string_view text);

// The fields of one line (without its line end); nothing when a quoted field is
// not closed.
std::optional<std::vector<std::string>> SplitLine(std::string_view line);

// The lines of `text`, split at "\n" with a trailing "\r" removed; a final empty
// line is dropped.
std::vector<std::string_view> Lines(std::string_view text);

}  // namespace csv
