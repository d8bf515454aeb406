#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Incremental search in tree lists, without the list: the four search modes, how a cell
// matches a typed text, and find and filter over nodes given in tree order.
namespace qor {

// Stored as a byte ("SM"): never renumber.
enum TVTSearchMode : std::uint8_t {
  smFindByStart = 0,
  smFindContaining = 1,
  smFilterByStart = 2,
  smFilterContaining = 3
};

// "Otsi alguse järgi", "Otsi sisaldavuse järgi", "Filtreeri alguse järgi",
// "Filtreeri sisaldavuse järgi"; empty for a value outside the modes.
QString SearchModeText(int mode);
bool IsFilterMode(int mode);
// Find by start for modes 0 and 2, find containing for 1 and 3 (what "find next" runs).
TVTSearchMode FindModeOf(int mode);

// A typed text compared with cells. By start: the cell's first characters, as many as the
// text has, equal the text without regard to case (a shorter cell never matches). Containing:
// the upper-cased cell contains the upper-cased text. Letters outside ASCII (õ ä ö ü š ž)
// fold too.
class TVTSearchMatcher {
 public:
  TVTSearchMatcher(int mode, const QString& text);
  bool Matches(const QString& cell) const;
  // The text as the search remembers it: upper-cased in the containing modes.
  const QString& Text() const { return text_; }

 private:
  bool containing_;
  QString text_;
};

// Nodes in tree order (depth first, every node, collapsed and hidden ones too): parents[i]
// is the index of node i's parent, -1 for a root; a parent comes before its children.
// `matches(i)` answers whether node i matches (any of the searched columns).
using TVTNodeMatch = std::function<bool(int node)>;

// The first node after `after` (-1: from the first node) that matches; -1 when none.
int FindNode(int count, int after, const TVTNodeMatch& matches);

struct TVTFilterResult {
  std::vector<bool> Visible;  // per node
  std::vector<bool> Expand;   // per node: an ancestor of a match, to be expanded
  int First = -1;             // the first match in tree order, -1 when none
};

// Filter: with an empty text every node is visible and nothing else changes; otherwise a
// node is visible when it matches or is an ancestor of a match, and those ancestors are
// expanded.
TVTFilterResult FilterNodes(const std::vector<int>& parents, bool emptyText, const TVTNodeMatch& matches);

}  // namespace qor
