/*
 * Checks the incremental search on a small fixed tree of names, with no widget involved. A matcher
 * built from a mode and a text judges one name at a time, and FilterNodes or FindNode calls it
 * back with node indexes. Filtering answers for the whole tree at once, finding yields one match
 * per call. The name list, the parent list and the result flags all go by the same index, so their
 * order must agree.
 */
#include "views/lists/vtsearch.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qor {
namespace {

// Subunits in tree order, each with its parent:
//   Kassa
//     Kaal
//       Ökoala
//   Ladu
//     Alkaan
//   Kauplus
//     Ka
const QStringList kNames{QStringLiteral("Kassa"), QStringLiteral("Kaal"),   QStringLiteral("Ökoala"),
                         QStringLiteral("Ladu"),  QStringLiteral("Alkaan"), QStringLiteral("Kauplus"),
                         QStringLiteral("Ka")};
// Index of each name's parent in kNames, -1 for a root: Alkaan at 4 has parent 3, Ladu. A name
// added or moved above needs the same change here.
const std::vector<int> kParents{-1, 0, 1, -1, 3, -1, 5};

// Flags become names in tree order, so a failed comparison prints readable lists. The flags may
// not outnumber kNames, which is indexed unchecked.
QStringList names(const std::vector<bool>& flags) {
  QStringList out;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) out << kNames[static_cast<int>(i)];
  return out;
}

TEST(IncrementalSearch, FilterModesShowMatchesWithTheirAncestors) {
  const struct {
    int mode;
    QString text;
    QStringList visible;
    // Only ancestors of a match are expanded: "ÖKO" matches node 2 alone, and its parents 1 and 0
    // open.
    QStringList expanded;
    // The first real match, not an ancestor shown for its sake: Kaal for "kaa", though Kassa
    // stands above it.
    QString first;
  } cases[] = {
      {smFilterByStart,
       QStringLiteral("ka"),
       {QStringLiteral("Kassa"), QStringLiteral("Kaal"), QStringLiteral("Kauplus"), QStringLiteral("Ka")},
       {QStringLiteral("Kassa"), QStringLiteral("Kauplus")},
       QStringLiteral("Kassa")},
      // A shorter cell never matches a longer text: "Ka" is out, its parent matches itself.
      {smFilterByStart, QStringLiteral("kau"), {QStringLiteral("Kauplus")}, {}, QStringLiteral("Kauplus")},
      {smFilterByStart,
       QStringLiteral("kaa"),
       {QStringLiteral("Kassa"), QStringLiteral("Kaal")},
       {QStringLiteral("Kassa")},
       QStringLiteral("Kaal")},
      {smFilterByStart,
       QStringLiteral("ÖKO"),
       {QStringLiteral("Kassa"), QStringLiteral("Kaal"), QStringLiteral("Ökoala")},
       {QStringLiteral("Kassa"), QStringLiteral("Kaal")},
       QStringLiteral("Ökoala")},
      {smFilterContaining,
       QStringLiteral("ka"),
       {QStringLiteral("Kassa"), QStringLiteral("Kaal"), QStringLiteral("Ladu"), QStringLiteral("Alkaan"),
        QStringLiteral("Kauplus"), QStringLiteral("Ka")},
       {QStringLiteral("Kassa"), QStringLiteral("Ladu"), QStringLiteral("Kauplus")},
       QStringLiteral("Kassa")},
      {smFilterContaining,
       QStringLiteral("kaan"),
       {QStringLiteral("Ladu"), QStringLiteral("Alkaan")},
       {QStringLiteral("Ladu")},
       QStringLiteral("Alkaan")},
      {smFilterContaining, QStringLiteral("xyz"), {}, {}, QString()},
      {smFilterByStart, QString(), kNames, {}, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((SearchModeText(c.mode) + QLatin1Char(' ') + c.text).toStdString());
    const TVTSearchMatcher m(c.mode, c.text);
    // An empty text is passed as a flag of its own: every node shows, none is expanded and there
    // is no first match.
    const TVTFilterResult r = FilterNodes(kParents, c.text.isEmpty(), [&](int i) { return m.Matches(kNames[i]); });
    EXPECT_EQ(names(r.Visible), c.visible);
    EXPECT_EQ(names(r.Expand), c.expanded);
    // First is negative without a match, so it is tested before it is used as an index.
    EXPECT_EQ(r.First < 0 ? QString() : kNames[r.First], c.first);
  }
}

TEST(IncrementalSearch, FindModesContinueAfterTheLastMatchAndStopAtTheEnd) {
  const struct {
    int mode;
    QString text;
    QStringList found;  // in the order successive finds reach them
  } cases[] = {
      {smFindByStart,
       QStringLiteral("ka"),
       {QStringLiteral("Kassa"), QStringLiteral("Kaal"), QStringLiteral("Kauplus"), QStringLiteral("Ka")}},
      {smFindByStart, QStringLiteral("KAU"), {QStringLiteral("Kauplus")}},
      {smFindContaining, QStringLiteral("aa"), {QStringLiteral("Kaal"), QStringLiteral("Alkaan")}},
      {smFindContaining, QStringLiteral("öko"), {QStringLiteral("Ökoala")}},
      {smFindByStart, QStringLiteral("z"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((SearchModeText(c.mode) + QLatin1Char(' ') + c.text).toStdString());
    const TVTSearchMatcher m(c.mode, c.text);
    QStringList found;
    // Starting from -1 lets node 0 be found; each later call searches behind the last hit. For
    // "aa" that gives 1, 4, then a negative index. A search that wrapped round would never end
    // this loop.
    for (int at = FindNode(int(kNames.size()), -1, [&](int i) { return m.Matches(kNames[i]); }); at >= 0;
         at = FindNode(int(kNames.size()), at, [&](int i) { return m.Matches(kNames[i]); }))
      found << kNames[at];
    EXPECT_EQ(found, c.found);
  }
  // The containing mode hands its text back in upper case, the by-start filter as it was typed.
  EXPECT_EQ(TVTSearchMatcher(smFindContaining, QStringLiteral("öko")).Text(), QStringLiteral("ÖKO"));
  EXPECT_EQ(TVTSearchMatcher(smFilterByStart, QStringLiteral("öko")).Text(), QStringLiteral("öko"));
  EXPECT_EQ(FindModeOf(smFilterContaining), smFindContaining);
  EXPECT_EQ(FindModeOf(smFilterByStart), smFindByStart);
}

}  // namespace
}  // namespace qor
