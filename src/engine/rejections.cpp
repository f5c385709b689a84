// What rejected a stock, for the screens that say why nothing is recommended.
#include "engine/rejections.h"

#include <algorithm>
#include <vector>

#include "engine/screening.h"
#include "engine/state.h"

namespace engine {

int ScreeningRejection() {
  State scratch = state;  // the screening's results go to a copy, the caller's evaluation stays
  // ScreenStock also sets stock::lastQuarter, which lies outside State, so the copy does not
  // preserve it.
  ScreenStock(scratch);
  return scratch.rejectedBy;
}

std::string RejectionName(int rejectedBy) {
  if (rejectedBy == kRejectedByGuard) return "NO USABLE PROJECTION";
  if (rejectedBy < 1 || rejectedBy > vocab::kCriteria) return "";
  return std::string(vocab::criterionName[static_cast<std::size_t>(rejectedBy)]);
}

// A value of 0 matches neither test, so the result for a stock that passed can be handed in
// without being counted.
void RejectionCounts::Count(int rejectedBy) {
  if (rejectedBy == kRejectedByGuard) ++byGuard;
  if (rejectedBy >= 1 && rejectedBy <= vocab::kCriteria) ++byCriterion[static_cast<std::size_t>(rejectedBy)];
}

bool RejectionCounts::Empty() const {
  return byGuard == 0 && std::all_of(byCriterion.begin(), byCriterion.end(), [](int n) { return n == 0; });
}

std::string RejectionCounts::Top(std::size_t width) const {
  struct Reason {
    int rejectedBy, count;
  };
  std::vector<Reason> reasons;
  // Reasons are gathered in criterion order with the guard last, and the stable sort keeps that
  // order among equal counts.
  for (int k = 1; k <= vocab::kCriteria; ++k) {
    if (byCriterion[static_cast<std::size_t>(k)] > 0) reasons.push_back({k, byCriterion[static_cast<std::size_t>(k)]});
  }
  if (byGuard > 0) reasons.push_back({kRejectedByGuard, byGuard});
  std::stable_sort(reasons.begin(), reasons.end(), [](const Reason& a, const Reason& b) { return a.count > b.count; });
  std::string text;
  for (const Reason& r : reasons) {
    const std::string part = RejectionName(r.rejectedBy) + " " + std::to_string(r.count);
    const std::string longer = text.empty() ? part : text + ", " + part;
    // The first reason is taken whatever its length. The loop ends at the first one that does not
    // fit, without trying shorter ones after it: "PE RATIO 30, PRICE ERROR HIGH 12" has 32
    // characters, so a width of 31 gives "PE RATIO 30".
    if (!text.empty() && longer.size() > width) break;
    text = longer;
  }
  return text;
}

}  // namespace engine
