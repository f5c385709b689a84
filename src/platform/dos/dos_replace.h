// The workings of dos::ReplaceFile that its tests reach: where the unique part of
// a temporary file's name comes from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dos::detail {

// Gives the six characters that make a temporary file's name unique.
using SuffixSource = std::function<std::string()>;

// Six random letters and digits.
std::string RandomSuffix();

// ReplaceFile with the names of its temporary file made from `suffix`; the new file
// gets `mode`, or (without one) the mode ReplaceFile gives it.
bool ReplaceFileNamed(const std::string& path, std::string_view bytes, std::optional<unsigned> mode,
                      const SuffixSource& suffix, std::string* error);

}  // namespace dos::detail
