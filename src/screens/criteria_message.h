// The CRIT screen's words for a criteria file that REST cannot use.
#pragma once

#include <array>
#include <string>

#include "data/criteria_file.h"

namespace screens {

// The two lines of the message box that reports `result` (empty for none).
std::array<std::string, 2> CriteriaFileMessage(const criteriafile::CriteriaFileResult& result);

}  // namespace screens
