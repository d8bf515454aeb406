#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "opf/bolist.h"
#include "schedule/analyytikakombinatsioonid.h"

// The combination tree: the root and its element kinds.
//
// The root holds the level order; every node holds its children by counted references,
// in order; an element holds its parent by a weak reference and asks the root, through
// its parents, for the level after its own and for new elements. Values are taken as the
// level table says: 1 the item's own subunit, 2 the subunit that bears the cost (own, else
// the annex's valid on the item's date), 3 the pay type (an extra pay's kind), 4 the work
// type (none for extra pays), 5 the ISO weekday of the date, 6 and 7 the distinct classes
// of the analytics codes, 8 and 9 the codes. Levels 6 and 8 group by the whole set, 7 and
// 9 by each single class or code once NormalizeItems has split them.
//
// Errors (vix::Exception; the identifier is the enumerator's name, a number outside the
// enumeration):
//   "Level <identifier> is not part of analyse"   an element would get a level not in the order;
//   "Unknown analyytika level: <identifier>"      no element kind for the level (gaiNone, above
//                                                 9, gaiTooliik for an extra pay; a register
//                                                 element tested on a list level);
//   "Cant clone node: <identifier>"               a copy of a node of such a level.
// Nothing is removed from a tree except by NormalizeItems. One thread builds, normalises
// and reads a tree.
namespace qor {

class TBaseAnalyytikaKombinatsiooniElement;
using TAnalKomboElementPtr = std::shared_ptr<TBaseAnalyytikaKombinatsiooniElement>;
using TAnalKomboItemsArray = std::vector<TAnalKomboElementPtr>;

// The identifier of a level for the error texts.
QString AnalyytikaLevelName(TGrAnalyytikaItem level);

// What the root and the elements share: the children and the two levels.
class TBaseAnalyytikaKombinatsiooniNode : public std::enable_shared_from_this<TBaseAnalyytikaKombinatsiooniNode> {
 public:
  TBaseAnalyytikaKombinatsiooniNode(TGrAnalyytikaItem level, TGrAnalyytikaItem nextLevel)
      : level_(level), nextLevel_(nextLevel) {}
  TBaseAnalyytikaKombinatsiooniNode(const TBaseAnalyytikaKombinatsiooniNode&) = delete;
  TBaseAnalyytikaKombinatsiooniNode& operator=(const TBaseAnalyytikaKombinatsiooniNode&) = delete;
  virtual ~TBaseAnalyytikaKombinatsiooniNode() = default;

  // Whether a single class (level 7) or code (level 9) `value` may stand under this node
  // while NormalizeItems splits level `level`; nullptr stands for no class or code.
  virtual bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) = 0;
  // A new element under `parent` for the value of `level` that the item (extra pay) has.
  virtual TAnalKomboElementPtr CreateGrItemElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                                   const IBOGraafikuItem& item) = 0;
  virtual TAnalKomboElementPtr CreateLisatasuElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                                     const IBOLisatasu& lisatasu) = 0;
  // The level after the first occurrence of `level` in the order; gaiNone after the last.
  virtual TGrAnalyytikaItem GetLevelAfter(TGrAnalyytikaItem level) = 0;

  int GetTotalCount() const;
  int GetCount() const { return static_cast<int>(items_.size()); }
  const TAnalKomboElementPtr& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  const TAnalKomboItemsArray& Items() const { return items_; }
  TGrAnalyytikaItem Level() const { return level_; }
  TGrAnalyytikaItem NextLevel() const { return nextLevel_; }

  // Splits the children of levels 7 and 9 into one register element per class or code,
  // normalises every child, then sorts the children by the next level's rule (texts for
  // 1, 3, 4, 7, 9; weekdays Monday first for 5; creation order otherwise).
  void NormalizeItems();

 protected:
  // The child whose test accepts the item, else a new one appended; then the item goes on
  // down while there is a next level.
  void AddGrItemHere(const IBOGraafikuItem& item);
  void AddLisatasuHere(const IBOLisatasu& lisatasu);
  // Copies of `from`'s children under this node; a child equal to one already here has its
  // own children merged into that one, so every combination below stays.
  void MergeChildren(const TBaseAnalyytikaKombinatsiooniElement& from);
  // The children were copied from `from`'s: the child look-up is made anew.
  void ChildrenCopiedFrom(const TBaseAnalyytikaKombinatsiooniNode& from) {
    singles_ = from.singles_;
    indexStale_ = true;
  }

  TAnalKomboItemsArray items_;
  TGrAnalyytikaItem level_;
  TGrAnalyytikaItem nextLevel_;

 private:
  // The find-or-append step of both adds; `key` is the value key of the source at the
  // children's level (ValueKey of the child that would take it), none to test every child.
  template <class Source, class Matches, class Create, class Descend>
  void addHere(const Source& source, std::optional<std::uint64_t> key, Matches matches, Create create, Descend descend);
  void splitListChildren();
  void sortChildren();

  // Where a child is found by the key of its value: a shortcut to the one child whose test
  // can accept an item, checked by that test before it is taken. Used while the children
  // exclude one another (not after single classes or codes were split from sets, which
  // overlap); rebuilt after NormalizeItems.
  std::vector<std::uint64_t> keys_;  // ValueKey of each child, in order
  bool indexStale_ = false;
  bool singles_ = false;
};

// The root (CreateWithLevels): the level order; its own level is gaiNone and the level of
// its children the order's first.
class TRootAnalyytikaKombinatsioon : public TBaseAnalyytikaKombinatsiooniNode, public IAnalyytikaKombinatsioonid {
 public:
  // Raises vix::Exception "Analytics combinations need at least one level" for an empty order
  // and "Level <identifier> occurs twice in analyse" for a level given twice (its elements
  // would nest without end).
  static std::shared_ptr<TRootAnalyytikaKombinatsioon> CreateWithLevels(const TOrderOfGrAnalyysLevels& levels);
  explicit TRootAnalyytikaKombinatsioon(TOrderOfGrAnalyysLevels levels);

  const TOrderOfGrAnalyysLevels& Levels() const { return levels_; }

  bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) override;
  TAnalKomboElementPtr CreateGrItemElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                           const IBOGraafikuItem& item) override;
  TAnalKomboElementPtr CreateLisatasuElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                             const IBOLisatasu& lisatasu) override;
  TGrAnalyytikaItem GetLevelAfter(TGrAnalyytikaItem level) override;

  int GetTotalCount() const override { return TBaseAnalyytikaKombinatsiooniNode::GetTotalCount(); }
  int GetCount() const override { return TBaseAnalyytikaKombinatsiooniNode::GetCount(); }
  IBaseAnalyytikaKombinatsiooniElementPtr GetItem(int index) const override;
  void AddGrItem(const IBOGraafikuItem& item) override;
  void AddLisatasu(const IBOLisatasu& lisatasu) override;
  void AddGrItems(const vix::opf::IBOList<TBOGraafikuItem>& items) override;
  void ForEach(std::uint8_t mode, const TAnalKomboCallback& callback) override;
  void NormalizeItems() override { TBaseAnalyytikaKombinatsiooniNode::NormalizeItems(); }

 private:
  TOrderOfGrAnalyysLevels levels_;
};

// What every element kind shares: the parent link, the level, the matcher view and the
// text comparison. Each kind answers its own test, text, equality and emptiness.
class TBaseAnalyytikaKombinatsiooniElement : public TBaseAnalyytikaKombinatsiooniNode,
                                             public IBaseAnalyytikaKombinatsiooniElement {
 public:
  // NextLevel is asked of `parent` at once: a level not in the order raises here.
  TBaseAnalyytikaKombinatsiooniElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level);

  // Forwarded to the parent (the root decides them).
  bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) override;
  TAnalKomboElementPtr CreateGrItemElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                           const IBOGraafikuItem& item) override;
  TAnalKomboElementPtr CreateLisatasuElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                             const IBOLisatasu& lisatasu) override;
  TGrAnalyytikaItem GetLevelAfter(TGrAnalyytikaItem level) override;

  int GetTotalCount() const override { return TBaseAnalyytikaKombinatsiooniNode::GetTotalCount(); }
  int GetCount() const override { return TBaseAnalyytikaKombinatsiooniNode::GetCount(); }
  TGrAnalyytikaItem GetLevel() const override { return level_; }
  TGrAnalyytikaItem GetNextLevel() const override { return nextLevel_; }
  IBaseAnalyytikaKombinatsiooniElementPtr GetItem(int index) const override { return Item(index); }
  IBaseAnalyytikaKombinatsiooniElementPtr GetParent() const override;
  int Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  ITootajaFilterMatcherPtr GetMatcher() override;
  void AddGrItem(const IBOGraafikuItem& item) override { AddGrItemHere(item); }
  void AddLisatasu(const IBOLisatasu& lisatasu) override { AddLisatasuHere(lisatasu); }

  // The person, contract and annex tests are not an element's: vix::Exception "Abstract Error".
  bool MatchesIsik(const IBOIsik& isik) override;
  bool MatchesTooleping(const IBOTooleping& leping) override;
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override;

  // A copy of this element and its subtree under `parent` (the same value or list).
  virtual TAnalKomboElementPtr CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const = 0;
  // A key of the value: equal values give equal keys (different ones rarely do).
  virtual std::uint64_t ValueKey() const = 0;

 protected:
  // The parent node; raises the released-tree error when it is gone.
  std::shared_ptr<TBaseAnalyytikaKombinatsiooniNode> LockParent() const;
  // Copies the children of this element under `copy` (CloneUnder's second half).
  TAnalKomboElementPtr WithClonedChildren(const TAnalKomboElementPtr& copy) const;

 private:
  std::weak_ptr<TBaseAnalyytikaKombinatsiooniNode> parent_;
  bool topLevel_;  // the parent is the root
};

// One register object or none: a subunit (levels 1, 2), a pay type or extra-pay kind (3),
// a work type (4), a class (7) or a code (9, after NormalizeItems). At level 2 the test is
// the subunit rule (TAllyksuseFilter); the element without a subunit also accepts an item
// without its own subunit whose contract has no annex on its date.
class TAnalyytikaKombinatsioonBOElement : public TBaseAnalyytikaKombinatsiooniElement {
 public:
  TAnalyytikaKombinatsioonBOElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                    vix::opf::IBaseBO value);
  const vix::opf::IBaseBO& GetValue() const { return value_; }

  bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) override;
  bool IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  QString GetText() override;
  // Raises vix::Exception "<class> has no code to format" for a value that is no coded
  // register (an analytics class).
  QString GetFormattedText(const QString& pattern) override;
  bool IsEmpty() override { return !value_; }
  int Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  TAnalKomboElementPtr CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const override;
  std::uint64_t ValueKey() const override;

 private:
  template <class S>
  bool matchesSource(const S& source);  // a schedule item or an extra pay
  bool matchesValue(const vix::opf::IBaseBO& own) const;
  bool matchesCodes(const vix::opf::TBOList& codes) const;

  vix::opf::IBaseBO value_;
  ITootajaFilterMatcherPtr allyksuseFilter_;  // level 2 only
};
using IAnalyytikaKombinatsioonBOElement = std::shared_ptr<TAnalyytikaKombinatsioonBOElement>;

// A set of register objects (a counted list shared by copies, or nullptr): the base of
// the code and class lists.
class TAnalyytikaKombinatsioonBOL : public TBaseAnalyytikaKombinatsiooniElement {
 public:
  TAnalyytikaKombinatsioonBOL(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                              vix::opf::IAnyBOList values)
      : TBaseAnalyytikaKombinatsiooniElement(parent, level), values_(std::move(values)) {}
  const vix::opf::IAnyBOList& GetValue() const { return values_; }

  bool IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  // "<määramata>" when empty, else the captions joined with ", ".
  QString GetText() override;
  // "<määramata>" when empty, else each element formatted, joined with " ; ".
  QString GetFormattedText(const QString& pattern) override;
  bool IsEmpty() override { return !values_ || values_->GetCount() == 0; }
  std::uint64_t ValueKey() const override;

  // Set equality of two lists: both set, the same count and every element of `a` in `b`;
  // one set, that one empty; none set, true.
  static bool SameSet(const vix::opf::TBOList* a, const vix::opf::TBOList* b);

 protected:
  vix::opf::IAnyBOList values_;
};
using IAnalyytikaKombinatsioonBOLElement = std::shared_ptr<TAnalyytikaKombinatsioonBOL>;

// The analytics codes of an item as a set (levels 8, and 9 before NormalizeItems).
class TAnalyytikaKombinatsioonAnalList : public TAnalyytikaKombinatsioonBOL {
 public:
  using TAnalyytikaKombinatsioonBOL::TAnalyytikaKombinatsioonBOL;
  vix::opf::IBOList<TBOAnalyytikaKood> GetValue() const;
  bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  TAnalKomboElementPtr CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const override;
};
using IAnalyytikaKombinatsioonAnalListElement = std::shared_ptr<TAnalyytikaKombinatsioonAnalList>;

// The distinct classes of an item's codes as a set (levels 6, and 7 before NormalizeItems).
class TAnalyytikaKombinatsioonAnalKlassList : public TAnalyytikaKombinatsioonBOL {
 public:
  using TAnalyytikaKombinatsioonBOL::TAnalyytikaKombinatsioonBOL;
  vix::opf::IBOList<TBOAnalyytikaKlass> GetValue() const;
  bool AcceptsAnalyytika(const vix::opf::IBaseBO& value, TGrAnalyytikaItem level) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  TAnalKomboElementPtr CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const override;
};
using IAnalyytikaKombinatsioonAnalKlassListElement = std::shared_ptr<TAnalyytikaKombinatsioonAnalKlassList>;

// The ISO weekday of the date (1 Monday .. 7 Sunday), level 5. Texts are the day names of
// the program's format settings; Compare puts a later weekday first.
class TAnalyytikaKombinatsioonNadalapaev : public TBaseAnalyytikaKombinatsiooniElement {
 public:
  TAnalyytikaKombinatsioonNadalapaev(TBaseAnalyytikaKombinatsiooniNode& parent, std::uint16_t nadalapaev)
      : TBaseAnalyytikaKombinatsiooniElement(parent, gaiNadalapaev), nadalapaev_(nadalapaev) {}
  std::uint16_t GetValue() const { return nadalapaev_; }

  bool IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  QString GetText() override;
  QString GetFormattedText(const QString& pattern) override;
  bool IsEmpty() override { return false; }
  std::uint64_t ValueKey() const override { return nadalapaev_; }
  int Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) override;
  bool MatchesGrItem(const IBOGraafikuItem& item) override;
  bool MatchesLisatasu(const IBOLisatasu& lisatasu) override;
  TAnalKomboElementPtr CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const override;

 private:
  std::uint16_t nadalapaev_;
};
using IAnalyytikaKombinatsioonNadalapaevElement = std::shared_ptr<TAnalyytikaKombinatsioonNadalapaev>;

}  // namespace qor
