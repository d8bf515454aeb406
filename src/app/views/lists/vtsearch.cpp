/*
 * Compares cells with a typed text, and finds or filters nodes by index, leaving the question
 * whether a node matches to the caller's predicate.
 */
#include "views/lists/vtsearch.h"

#include <array>

namespace qor {

namespace {
const std::array<QString, 4> kModeTexts = {
    QStringLiteral("Otsi alguse järgi"), QStringLiteral("Otsi sisaldavuse järgi"),
    QStringLiteral("Filtreeri alguse järgi"), QStringLiteral("Filtreeri sisaldavuse järgi")};
}

QString SearchModeText(int mode) {
  return mode >= 0 && mode < static_cast<int>(kModeTexts.size()) ? kModeTexts[mode] : QString();
}

bool IsFilterMode(int mode) { return mode == smFilterByStart || mode == smFilterContaining; }

TVTSearchMode FindModeOf(int mode) {
  return mode == smFindContaining || mode == smFilterContaining ? smFindContaining : smFindByStart;
}

// text_ depends on containing_, so containing_ has to stay declared before it in the class.
TVTSearchMatcher::TVTSearchMatcher(int mode, const QString& text)
    : containing_(FindModeOf(mode) == smFindContaining), text_(containing_ ? text.toUpper() : text) {}

bool TVTSearchMatcher::Matches(const QString& cell) const {
  if (containing_) return cell.toUpper().contains(text_);
  return cell.size() >= text_.size() && QStringView(cell).left(text_.size()).compare(text_, Qt::CaseInsensitive) == 0;
}

int FindNode(int count, int after, const TVTNodeMatch& matches) {
  // The search does not wrap round: after the last match it answers -1.
  for (int i = after < 0 ? 0 : after + 1; i < count; ++i)
    if (matches(i)) return i;
  return -1;
}

TVTFilterResult FilterNodes(const std::vector<int>& parents, bool emptyText, const TVTNodeMatch& matches) {
  const int count = static_cast<int>(parents.size());
  TVTFilterResult r;
  r.Visible.assign(count, emptyText);
  r.Expand.assign(count, false);
  if (emptyText) return r;
  for (int i = 0; i < count; ++i) {
    if (!matches(i)) continue;
    if (r.First < 0) r.First = i;
    r.Visible[i] = true;
    // An ancestor already expanded ends the climb, since its own ancestors were marked with it.
    // With parents {-1, 0, 1, 1} and matches 2 and 3, node 2 marks 1 and 0, and node 3 stops at 1.
    // Visible could not serve as the test: a matching ancestor is visible but still has to be
    // expanded.
    for (int p = parents[i]; p >= 0 && !r.Expand[p]; p = parents[p]) {
      r.Visible[p] = true;
      r.Expand[p] = true;
    }
  }
  return r;
}

}  // namespace qor
