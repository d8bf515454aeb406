// The combination tree: adding, normalising, texts and the element tests.
#include "schedule/analkombinatsioonielemendid.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "model/enums.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/namedbo.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/filtertl2blr.h"
#include "schedule/grhooks.h"
#include "schedule/matchers.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::TBOList;

namespace {

// Stands for a missing value in both plain and formatted texts. Siblings are sorted by text, so an
// empty element takes its place among them by this string.
const QString& Maaramata() {
  static const QString text = QString::fromUtf8("<määramata>");
  return text;
}

// Being noreturn, it can close a function that must return a value without a dummy return after
// it.
[[noreturn]] void RaiseUnknownLevel(TGrAnalyytikaItem level) {
  throw vix::Exception(QStringLiteral("Unknown analyytika level: ") + AnalyytikaLevelName(level));
}

// The subunit that bears the cost: the own one, else the one of the annex valid on the day.
IBOAllyksus KuluYksus(const IBOAllyksus& own, const IBOTooleping& leping, TIntDate kuupaev) {
  // An own subunit wins without looking at the contract. Otherwise a missing hook, a missing annex
  // and an annex without a subunit all give nullptr.
  if (own) return own;
  IGraafikuLeping* hook = GraafikuLeping(leping);
  IBOToolepinguLisa lisa = hook ? hook->GetLisaKuupaeval(kuupaev) : nullptr;
  return lisa ? lisa->Allyksus() : nullptr;
}

// True when no annex of the contract is valid on the day.
bool NoAnnexOn(const IBOTooleping& leping, TIntDate kuupaev) {
  // Tells a day without an annex from an annex that has no subunit, which KuluYksus reports alike.
  // A contract without a hook counts as having no annex.
  IGraafikuLeping* hook = GraafikuLeping(leping);
  return !hook || !hook->GetLisaKuupaeval(kuupaev);
}

std::uint16_t Nadalapaev(TIntDate kuupaev) { return static_cast<std::uint16_t>(vix::lib::DayOfTheWeek(kuupaev)); }

IBOAnalyytikaKlass KlassOf(const IBaseBO& code) {
  // The cast of a null pointer is null, so callers may pass an empty code and get no class back.
  auto* kood = dynamic_cast<TBOAnalyytikaKood*>(code.get());
  return kood ? kood->Category() : nullptr;
}

// The list elements' values taken from the codes: nullptr without codes.
IAnyBOList CodeSet(const std::shared_ptr<TTooHItemAnalyytika>& codes) {
  // Builds a separate list, so the element does not hold the source's own analytics object. No
  // codes become nullptr, which SameSet treats like an empty list.
  if (codes->GetCount() == 0) return nullptr;
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOAnalyytikaKood>>();
  list->AddList(codes);
  return list;
}
IAnyBOList ClassSet(const std::shared_ptr<TTooHItemAnalyytika>& codes) {
  return codes->GetCount() == 0 ? nullptr : codes->GetKlassid();
}

// The distinct classes of `codes` and `klassid` are the same set (nullptr: no classes).
bool SameClassSet(const TBOList* klassid, const TBOList& codes) {
  // Checks inclusion both ways. Codes without a class are ignored: two codes of class A and one
  // without a class equal the set {A}, and codes without any class equal an empty set.
  const bool anyClass = klassid && klassid->GetCount() > 0;
  for (const IBaseBO& code : codes.Items()) {
    IBOAnalyytikaKlass k = KlassOf(code);
    if (k && (!anyClass || !klassid->Contains(k))) return false;
  }
  if (!anyClass) return true;
  for (const IBaseBO& k : klassid->Items()) {
    const bool found = std::any_of(codes.Items().begin(), codes.Items().end(), [&](const IBaseBO& code) {
      IBOAnalyytikaKlass own = KlassOf(code);
      return own && own->IsSameBO(k);
    });
    if (!found) return false;
  }
  return true;
}

// Keys of values (see ValueKey): a mixed address for one object, 0 for none, the sum of
// the mixed addresses of the distinct elements for a set.
std::uint64_t Mix(const void* p) {
  // Each step can be undone (a shift-xor, or a product with an odd number), so two different
  // addresses never share a key and only null gives 0. The exact lookup in addHere rests on this.
  // Keys come from addresses, so they mean nothing beyond the running process.
  auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  if (!x) return 0;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}
// A sum does not depend on order, so {a, b} and {b, a} get one key. It wraps on overflow, which is
// defined for unsigned numbers, and two different sets may still share a sum.
std::uint64_t SetKey(const TBOList* list) {
  std::uint64_t key = 0;
  if (list)
    for (const IBaseBO& bo : list->Items()) key += Mix(bo.get());
  return key;
}
std::uint64_t ClassSetKey(const TBOList& codes) {
  std::uint64_t key = 0;
  const auto& items = codes.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    IBOAnalyytikaKlass k = KlassOf(items[i]);
    if (!k) continue;
    // Counts a class only at the first code that has it: codes of classes A, B, A give Mix(A) +
    // Mix(B), the key of a class list holding each class once.
    const bool seen = std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                                  [&](const IBaseBO& code) { return KlassOf(code) == k; });
    if (!seen) key += Mix(k.get());
  }
  return key;
}

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

namespace {

// These overloads hide the difference between schedule items and extra pays, so that the templates
// below are written once for both.
std::shared_ptr<TTooHItemAnalyytika> CodesOf(const IBOGraafikuItem& item) { return item->GetItemAnalyytika(); }
std::shared_ptr<TTooHItemAnalyytika> CodesOf(const IBOLisatasu& lisatasu) { return lisatasu->Analyytika(); }
bool FilterMatches(ITootajaFilterMatcher& m, const IBOGraafikuItem& item) { return m.MatchesGrItem(item); }
bool FilterMatches(ITootajaFilterMatcher& m, const IBOLisatasu& lisatasu) { return m.MatchesLisatasu(lisatasu); }

// Schedule items have a work type, extra pays none.
template <class S>
constexpr bool kHasTooliik = std::is_same_v<S, IBOGraafikuItem>;

// The register value of an item (an extra pay) at levels 1 to 4; gaiTooliik of an extra pay
// raises the unknown-level error.
template <class S>
IBaseBO RegisterValue(TGrAnalyytikaItem level, const S& source) {
  switch (level) {
    case gaiAllyksus:
      return source->Allyksus();
    case gaiKuluYksus:
      // The cost subunit is worked out for the source's own day, so one contract can fall under
      // different subunits on different days.
      return KuluYksus(source->Allyksus(), source->Tooleping(), source->Kuupaev());
    case gaiTasuliik:
      return source->Tasuliik();
    default:
      if constexpr (kHasTooliik<S>)
        if (level == gaiTooliik) return source->Tooliik();
      RaiseUnknownLevel(level);
  }
}

// The key of the value an item (an extra pay) has at `level`, as ValueKey gives it for the
// element made for that value; none where no element test would accept it by value.
template <class S>
std::optional<std::uint64_t> SourceKey(TGrAnalyytikaItem level, const S& source) {
  // Has to agree with ValueKey of the element that CreateElement makes for the same source;
  // otherwise addHere would miss an existing child and add a second one. An empty result sends
  // addHere to the plain scan.
  switch (level) {
    case gaiAllyksus:
    case gaiKuluYksus:
    case gaiTasuliik:
      return Mix(RegisterValue(level, source).get());
    case gaiTooliik:
      if constexpr (kHasTooliik<S>) return Mix(RegisterValue(level, source).get());
      return std::nullopt;  // the tests raise
    case gaiNadalapaev:
      // The weekday number is used unmixed. That cannot clash with address keys, as the children
      // of one node all belong to one level.
      return Nadalapaev(source->Kuupaev());
    case gaiAnalKlassid:
    case gaiAnalKlass:
      return ClassSetKey(*CodesOf(source));
    case gaiAnalyytika:
    case gaiAnalKood:
      return SetKey(CodesOf(source).get());
    default:
      return std::nullopt;
  }
}

// The element for the value an item (an extra pay) has at `level`.
template <class S>
TAnalKomboElementPtr CreateElement(TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level,
                                   const S& source) {
  // Until normalisation the single class and code levels also get list elements, holding the
  // source's whole set; splitListChildren breaks them up later.
  switch (level) {
    case gaiAllyksus:
    case gaiKuluYksus:
    case gaiTasuliik:
    case gaiTooliik:
      return std::make_shared<TAnalyytikaKombinatsioonBOElement>(parent, level, RegisterValue(level, source));
    case gaiNadalapaev:
      return std::make_shared<TAnalyytikaKombinatsioonNadalapaev>(parent, Nadalapaev(source->Kuupaev()));
    case gaiAnalKlassid:
    case gaiAnalKlass:
      return std::make_shared<TAnalyytikaKombinatsioonAnalKlassList>(parent, level, ClassSet(CodesOf(source)));
    case gaiAnalyytika:
    case gaiAnalKood:
      return std::make_shared<TAnalyytikaKombinatsioonAnalList>(parent, level, CodeSet(CodesOf(source)));
    default:
      RaiseUnknownLevel(level);
  }
}

}  // namespace

QString AnalyytikaLevelName(TGrAnalyytikaItem level) {
  // A level without a name is shown by its number, so error texts still identify it.
  const QStringView name = enumNames<TGrAnalyytikaItem>().name(static_cast<int>(level));
  return name.isEmpty() ? QString::number(static_cast<int>(level)) : name.toString();
}

// -- Nodes ----------------------------------------------------------------------------------

int TBaseAnalyytikaKombinatsiooniNode::GetTotalCount() const {
  int total = GetCount();
  // Adds the direct children and everything below them: two children with three leaves each give 2
  // + 3 + 3 = 8. The qualified call stays with this implementation whatever a derived class
  // overrides.
  for (const auto& child : items_) total += child->TBaseAnalyytikaKombinatsiooniNode::GetTotalCount();
  return total;
}

// Takes a source one level down: finds the child that accepts it or creates one, then repeats the
// step there until a child has no next level. The first match wins, so a source follows a single
// path. The source itself is not stored; only the path made for it remains.
template <class Source, class Matches, class Create, class Descend>
void TBaseAnalyytikaKombinatsiooniNode::addHere(const Source& source, std::optional<std::uint64_t> key, Matches matches,
                                                Create create, Descend descend) {
  TBaseAnalyytikaKombinatsiooniElement* found = nullptr;
  bool scan = true;
  // After a split the children hold single values, while the source's key still describes its
  // whole set, so the index no longer applies and the scan decides.
  if (key && !singles_) {
    // Rebuilt only when an add needs it. Merging, sorting and a failed descent just mark the index
    // as stale.
    if (indexStale_) {
      keys_.clear();
      for (const auto& child : items_) keys_.push_back(child->ValueKey());
      indexStale_ = false;
    }
    // Levels 1 to 5 hold one object (compared by identity) or a weekday, and their keys
    // tell values apart exactly: the key decides. A set's key may be shared by another set.
    const bool exact = nextLevel_ >= gaiAllyksus && nextLevel_ <= gaiNadalapaev;
    // keys_ and items_ are parallel, so the position of the key is the position of the child.
    auto it = std::find(keys_.begin(), keys_.end(), *key);
    if (it != keys_.end()) {
      TBaseAnalyytikaKombinatsiooniElement& child = *items_[static_cast<std::size_t>(it - keys_.begin())];
      // At a set level a hit is only a hint. If the test refuses it, the scan below still runs and
      // can find another child that has the same key.
      if (exact || matches(child, source)) found = &child;
    } else {
      // At an exact level a missing key proves there is no such child, which saves the scan; a set
      // level still leaves the answer to the test.
      scan = !exact;
    }
  }
  if (!found && scan) {
    for (const auto& child : items_) {
      if (matches(*child, source)) {
        found = child.get();
        break;
      }
    }
  }
  if (found) {
    if (found->NextLevel() != gaiNone) descend(*found, source);
    return;
  }
  items_.push_back(create(source));
  // Appended before the descent, so both arrays stay in step. A stale index is left alone, since
  // it will be rebuilt as a whole.
  if (!singles_ && !indexStale_) keys_.push_back(items_.back()->ValueKey());
  if (items_.back()->NextLevel() == gaiNone) return;
  // Only a child created in this call is undone. As the exception passes upward, each level
  // removes its own new child, while children that existed before stay.
  try {
    descend(*items_.back(), source);
  } catch (...) {
    items_.pop_back();  // the source leaves no part of its path behind
    // keys_ still ends with the removed child's key, so it must not be used before a rebuild.
    indexStale_ = true;
    throw;
  }
}

// nextLevel_ is the level of the children, so the key, the test and the new element all refer to
// that level and not to this node's own.
void TBaseAnalyytikaKombinatsiooniNode::AddGrItemHere(const IBOGraafikuItem& item) {
  addHere(
      item, SourceKey(nextLevel_, item),
      [](TBaseAnalyytikaKombinatsiooniElement& e, const IBOGraafikuItem& i) { return e.MatchesGrItem(i); },
      [&](const IBOGraafikuItem& i) { return CreateGrItemElement(*this, nextLevel_, i); },
      [](TBaseAnalyytikaKombinatsiooniElement& e, const IBOGraafikuItem& i) { e.AddGrItemHere(i); });
}

// At the work type level this raises either way: from the test when there are children, from the
// creation when there are none. Parts of the path already made are then taken back.
void TBaseAnalyytikaKombinatsiooniNode::AddLisatasuHere(const IBOLisatasu& lisatasu) {
  addHere(
      lisatasu, SourceKey(nextLevel_, lisatasu),
      [](TBaseAnalyytikaKombinatsiooniElement& e, const IBOLisatasu& l) { return e.MatchesLisatasu(l); },
      [&](const IBOLisatasu& l) { return CreateLisatasuElement(*this, nextLevel_, l); },
      [](TBaseAnalyytikaKombinatsiooniElement& e, const IBOLisatasu& l) { e.AddLisatasuHere(l); });
}

// Unites two subtrees by value: children X, Y merged with Y, Z give X, Y, Z, and the two Y are
// merged in the same way below. Missing branches are cloned, not shared, because an element is
// tied to one parent; `from` stays unchanged.
void TBaseAnalyytikaKombinatsiooniNode::MergeChildren(const TBaseAnalyytikaKombinatsiooniElement& from) {
  for (const auto& x : from.Items()) {
    auto same = std::find_if(items_.begin(), items_.end(), [&](const TAnalKomboElementPtr& y) { return y->IsSame(x); });
    if (same != items_.end())
      (*same)->MergeChildren(*x);
    else
      items_.push_back(x->CloneUnder(*this));
  }
  indexStale_ = true;
}

// Works from the top down. The split comes first, because it merges branches from several lists,
// and the children must normalise the merged result. Sorting comes last, when the set of children
// is final.
void TBaseAnalyytikaKombinatsiooniNode::NormalizeItems() {
  if (nextLevel_ == gaiAnalKlass || nextLevel_ == gaiAnalKood) {
    splitListChildren();
    singles_ = true;  // an item with two codes now belongs to two children
    keys_.clear();
  }
  for (const auto& child : items_) child->NormalizeItems();
  sortChildren();
  indexStale_ = true;
}

// Turns children that hold sets into children that hold one value each. {A, B} and {B, C} become
// A, B and C, with B receiving the merged branches of both lists.
void TBaseAnalyytikaKombinatsiooniNode::splitListChildren() {
  const TGrAnalyytikaItem level = nextLevel_;
  TAnalKomboItemsArray fresh;
  // The single-value element for `value` (nullptr: none), appended when missing.
  auto target = [&](const IBaseBO& value) -> TBaseAnalyytikaKombinatsiooniElement& {
    for (const auto& e : fresh) {
      // The cast holds because only single-value elements are ever put into `fresh`.
      const IBaseBO& v = static_cast<TAnalyytikaKombinatsioonBOElement&>(*e).GetValue();
      if (value ? value->IsSameBO(v) : !v) return *e;
    }
    fresh.push_back(std::make_shared<TAnalyytikaKombinatsioonBOElement>(*this, level, value));
    return *fresh.back();
  };
  for (const auto& b : items_) {
    // Reached when the tree was normalised before and is normalised again.
    if (auto* single = dynamic_cast<TAnalyytikaKombinatsioonBOElement*>(b.get())) {
      // Split before: it stays, merged with an equal one.
      auto same = std::find_if(fresh.begin(), fresh.end(), [&](const TAnalKomboElementPtr& e) { return e->IsSame(b); });
      if (same != fresh.end())
        (*same)->MergeChildren(*single);
      else
        fresh.push_back(b);
      continue;
    }
    auto* list = dynamic_cast<TAnalyytikaKombinatsioonBOL*>(b.get());
    if (!list) RaiseUnknownLevel(b->Level());
    const IAnyBOList& values = list->GetValue();
    if (values && values->GetCount() > 0) {
      // The elements above decide which values fit. For a source with one code of class A and one
      // of class B, the branch of class A keeps only the first code and the branch of class B only
      // the second.
      for (const IBaseBO& v : values->Items())
        if (AcceptsAnalyytika(v, level)) target(v).MergeChildren(*list);
    } else if (AcceptsAnalyytika(nullptr, level)) {
      // An empty set becomes an element without a value, but only where the elements above also
      // allow none.
      target(nullptr).MergeChildren(*list);
    }
  }
  // The old lists can go now: MergeChildren cloned their branches, so the new children do not
  // depend on them.
  items_ = std::move(fresh);
}

void TBaseAnalyytikaKombinatsiooniNode::sortChildren() {
  switch (nextLevel_) {
    case gaiAllyksus:
    case gaiTasuliik:
    case gaiTooliik:
    case gaiAnalKlass:
    case gaiAnalKood: {
      // Each text is fetched once per child instead of in every comparison. The stable sort keeps
      // children with equal texts in their earlier order.
      std::vector<std::pair<QString, TAnalKomboElementPtr>> keyed;
      keyed.reserve(items_.size());
      for (const auto& e : items_) keyed.emplace_back(e->GetText(), e);
      std::stable_sort(keyed.begin(), keyed.end(),
                       [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
      for (std::size_t i = 0; i < keyed.size(); ++i) items_[i] = std::move(keyed[i].second);
      break;
    }
    case gaiNadalapaev:
      // Sorts by the weekday number, smallest first, rather than by the day's name.
      std::stable_sort(items_.begin(), items_.end(), [](const TAnalKomboElementPtr& a, const TAnalKomboElementPtr& b) {
        auto* x = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(a.get());
        auto* y = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(b.get());
        return x && y && x->GetValue() < y->GetValue();
      });
      break;
    default:
      break;  // creation order
  }
}

// -- The root -------------------------------------------------------------------------------

std::shared_ptr<TRootAnalyytikaKombinatsioon> TRootAnalyytikaKombinatsioon::CreateWithLevels(
    const TOrderOfGrAnalyysLevels& levels) {
  if (levels.empty()) throw vix::Exception(QStringLiteral("Analytics combinations need at least one level"));
  // Each level is looked for among those before it. A repeat would break GetLevelAfter, which
  // finds the first occurrence: with A, B, A the level after B is A and after A is B again, so a
  // path would never end.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (std::find(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(i), levels[i]) !=
        levels.begin() + static_cast<std::ptrdiff_t>(i))
      throw vix::Exception(QStringLiteral("Level ") + AnalyytikaLevelName(levels[i]) +
                           QStringLiteral(" occurs twice in analyse"));
  // The root has to be owned by a shared pointer, because elements take a weak link to their
  // parent when they are built.
  return std::make_shared<TRootAnalyytikaKombinatsioon>(levels);
}

// The base is initialised before levels_, so the first level is read before the vector is moved
// from.
TRootAnalyytikaKombinatsioon::TRootAnalyytikaKombinatsioon(TOrderOfGrAnalyysLevels levels)
    : TBaseAnalyytikaKombinatsiooniNode(gaiNone, levels.empty() ? gaiNone : levels.front()),
      levels_(std::move(levels)) {}

// The end of the upward chain: if no element on the way has decided, any value is accepted.
bool TRootAnalyytikaKombinatsioon::AcceptsAnalyytika(const IBaseBO&, TGrAnalyytikaItem) { return true; }

TGrAnalyytikaItem TRootAnalyytikaKombinatsioon::GetLevelAfter(TGrAnalyytikaItem level) {
  auto it = std::find(levels_.begin(), levels_.end(), level);
  if (it == levels_.end())
    throw vix::Exception(QStringLiteral("Level ") + AnalyytikaLevelName(level) +
                         QStringLiteral(" is not part of analyse"));
  ++it;
  // gaiNone after the last level is what marks an element as a leaf.
  return it == levels_.end() ? gaiNone : *it;
}

TAnalKomboElementPtr TRootAnalyytikaKombinatsioon::CreateGrItemElement(TBaseAnalyytikaKombinatsiooniNode& parent,
                                                                       TGrAnalyytikaItem level,
                                                                       const IBOGraafikuItem& item) {
  // `parent` is the node that gets the child, not necessarily this root; the request has only
  // climbed up here.
  return CreateElement(parent, level, item);
}

TAnalKomboElementPtr TRootAnalyytikaKombinatsioon::CreateLisatasuElement(TBaseAnalyytikaKombinatsiooniNode& parent,
                                                                         TGrAnalyytikaItem level,
                                                                         const IBOLisatasu& lisatasu) {
  return CreateElement(parent, level, lisatasu);  // gaiTooliik raises: an extra pay has no work type
}

IBaseAnalyytikaKombinatsiooniElementPtr TRootAnalyytikaKombinatsioon::GetItem(int index) const { return Item(index); }

void TRootAnalyytikaKombinatsioon::AddGrItem(const IBOGraafikuItem& item) {
  // An item and its child items are each placed from the root separately, so a child item may end
  // up under other values than its parent. If one raises, those added before it stay.
  AddGrItemHere(item);
  for (int i = 0; i < item->ChildCount(); ++i) AddGrItem(item->GetChild(i));
}

void TRootAnalyytikaKombinatsioon::AddLisatasu(const IBOLisatasu& lisatasu) { AddLisatasuHere(lisatasu); }

void TRootAnalyytikaKombinatsioon::AddGrItems(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  // A null list adds nothing.
  for (int i = 0; items && i < items->GetCount(); ++i) AddGrItem(items->GetItem(i));
}

namespace {

// Goes depth first, a node before its children. In the leaves mode only elements without a next
// level are reported.
void Visit(const TAnalKomboElementPtr& node, std::uint8_t mode, const TAnalKomboCallback& callback) {
  if (mode == akfAll) callback(node);
  if (mode == akfLeaves && node->NextLevel() == gaiNone) {
    callback(node);
    return;
  }
  for (const auto& child : node->Items()) Visit(child, mode, callback);
}

}  // namespace

void TRootAnalyytikaKombinatsioon::ForEach(std::uint8_t mode, const TAnalKomboCallback& callback) {
  // Any other mode visits nothing. The root itself is never passed to the callback, and the
  // callback must not add to the tree or normalise it, because the lists are being walked.
  if (mode != akfAll && mode != akfLeaves) return;
  for (const auto& child : items_) Visit(child, mode, callback);
}

// -- Elements -------------------------------------------------------------------------------

TBaseAnalyytikaKombinatsiooniElement::TBaseAnalyytikaKombinatsiooniElement(TBaseAnalyytikaKombinatsiooniNode& parent,
                                                                           TGrAnalyytikaItem level)
    : TBaseAnalyytikaKombinatsiooniNode(level, parent.GetLevelAfter(level)),
      parent_(parent.weak_from_this()),
      topLevel_(dynamic_cast<TRootAnalyytikaKombinatsioon*>(&parent) != nullptr) {}

// The link upward is weak, so an element does not keep its tree alive. Whoever holds an element
// must also hold the root, or calls that climb the tree raise here.
std::shared_ptr<TBaseAnalyytikaKombinatsiooniNode> TBaseAnalyytikaKombinatsiooniElement::LockParent() const {
  auto parent = parent_.lock();
  if (!parent) throw vix::Exception(QStringLiteral("The combination tree of this element is released"));
  return parent;
}

bool TBaseAnalyytikaKombinatsiooniElement::AcceptsAnalyytika(const IBaseBO& value, TGrAnalyytikaItem level) {
  // The question climbs until an analytics element answers it or the root accepts.
  return LockParent()->AcceptsAnalyytika(value, level);
}

TAnalKomboElementPtr TBaseAnalyytikaKombinatsiooniElement::CreateGrItemElement(
    TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level, const IBOGraafikuItem& item) {
  // Creation climbs to the root, but `parent` is handed on unchanged, so the new element still
  // hangs under the node that asked.
  return LockParent()->CreateGrItemElement(parent, level, item);
}

TAnalKomboElementPtr TBaseAnalyytikaKombinatsiooniElement::CreateLisatasuElement(
    TBaseAnalyytikaKombinatsiooniNode& parent, TGrAnalyytikaItem level, const IBOLisatasu& lisatasu) {
  return LockParent()->CreateLisatasuElement(parent, level, lisatasu);
}

TGrAnalyytikaItem TBaseAnalyytikaKombinatsiooniElement::GetLevelAfter(TGrAnalyytikaItem level) {
  // The order of levels is kept in the root alone, and each element asks upward for it.
  return LockParent()->GetLevelAfter(level);
}

IBaseAnalyytikaKombinatsiooniElementPtr TBaseAnalyytikaKombinatsiooniElement::GetParent() const {
  // The root is not an element, so a top element reports no parent. With a released parent the
  // result is also nullptr, without the error LockParent raises.
  if (topLevel_) return nullptr;
  return std::static_pointer_cast<TBaseAnalyytikaKombinatsiooniElement>(parent_.lock());
}

int TBaseAnalyytikaKombinatsiooniElement::Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  return Sign(GetText().compare(other->GetText(), Qt::CaseInsensitive));
}

// Joins the tests of the whole path: a leaf C under B under A gives C AND (B AND A). Top elements
// have returned before the cast, so the parent is surely an element.
ITootajaFilterMatcherPtr TBaseAnalyytikaKombinatsiooniElement::GetMatcher() {
  ITootajaFilterMatcherPtr self = std::static_pointer_cast<TBaseAnalyytikaKombinatsiooniElement>(shared_from_this());
  if (topLevel_) return self;
  auto parent = std::static_pointer_cast<TBaseAnalyytikaKombinatsiooniElement>(LockParent());
  return TTootajaFilterEngine::CreateAND(std::move(self), parent->GetMatcher());
}

// Elements can judge only schedule items and extra pays. This test and the two after it raise, so
// a matcher from GetMatcher is not to be used on persons, contracts or annexes.
bool TBaseAnalyytikaKombinatsiooniElement::MatchesIsik(const IBOIsik&) {
  throw vix::Exception(QStringLiteral("Abstract Error"));
}
bool TBaseAnalyytikaKombinatsiooniElement::MatchesTooleping(const IBOTooleping&) {
  throw vix::Exception(QStringLiteral("Abstract Error"));
}
bool TBaseAnalyytikaKombinatsiooniElement::MatchesLepinguLisa(const IBOToolepinguLisa&) {
  throw vix::Exception(QStringLiteral("Abstract Error"));
}

// `copy` must already be owned by a shared pointer, because each cloned child takes a weak link to
// it. The recursion copies the entire branch.
TAnalKomboElementPtr TBaseAnalyytikaKombinatsiooniElement::WithClonedChildren(const TAnalKomboElementPtr& copy) const {
  copy->items_.reserve(items_.size());
  for (const auto& child : items_) copy->items_.push_back(child->CloneUnder(*copy));
  copy->ChildrenCopiedFrom(*this);
  return copy;
}

// -- The register element -------------------------------------------------------------------

TAnalyytikaKombinatsioonBOElement::TAnalyytikaKombinatsioonBOElement(TBaseAnalyytikaKombinatsiooniNode& parent,
                                                                     TGrAnalyytikaItem level, IBaseBO value)
    : TBaseAnalyytikaKombinatsiooniElement(parent, level), value_(std::move(value)) {
  // Only the cost subunit is matched through a filter; the other levels compare the value
  // directly. An empty value still gets a filter, built with a null subunit.
  if (level == gaiKuluYksus)
    allyksuseFilter_ = std::make_shared<TAllyksuseFilter>(std::dynamic_pointer_cast<TBOAllyksus>(value_));
}

bool TAnalyytikaKombinatsioonBOElement::AcceptsAnalyytika(const IBaseBO& value, TGrAnalyytikaItem level) {
  // A class or code element answers here and does not ask further up; only the other levels pass
  // the question on. An empty element accepts only "no value", and a filled one never does.
  if (level_ == gaiAnalKlass) {  // a class; `value` a code
    if (!value || !value_) return !value && !value_;
    IBOAnalyytikaKlass k = KlassOf(value);
    return k && value_->IsSameBO(k);
  }
  if (level_ == gaiAnalKood) {  // a code; `value` a class
    if (!value || !value_) return !value && !value_;
    IBOAnalyytikaKlass k = KlassOf(value_);
    return k && value->IsSameBO(k);
  }
  return TBaseAnalyytikaKombinatsiooniElement::AcceptsAnalyytika(value, level);
}

bool TAnalyytikaKombinatsioonBOElement::IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  auto* o = dynamic_cast<TAnalyytikaKombinatsioonBOElement*>(other.get());
  if (!o) return false;
  // Two elements without a value are the same. Levels are not compared, as the callers here
  // compare children of one node.
  if (!value_) return !o->value_;
  return value_->IsSameBO(o->value_);
}

QString TAnalyytikaKombinatsioonBOElement::GetText() { return value_ ? value_->GetCaption() : Maaramata(); }

QString TAnalyytikaKombinatsioonBOElement::GetFormattedText(const QString& pattern) {
  if (!value_) return Maaramata();
  auto* named = dynamic_cast<vix::opf::TBaseNamedExBO*>(value_.get());
  // The pattern takes the code and then the name, so a value without these cannot be formatted and
  // raises.
  if (!named) throw vix::Exception(value_->ClassName() + QStringLiteral(" has no code to format"));
  return vix::lib::Format(pattern, named->Kood(), named->Name());
}

int TAnalyytikaKombinatsioonBOElement::Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  // Two empty elements are equal without comparing texts; in other cases the captions decide.
  if (!value_ && other->IsEmpty()) return 0;
  return TBaseAnalyytikaKombinatsiooniElement::Compare(other);
}

bool TAnalyytikaKombinatsioonBOElement::matchesValue(const IBaseBO& own) const {
  return value_ ? value_->IsSameBO(own) : !own;
}

bool TAnalyytikaKombinatsioonBOElement::matchesCodes(const TBOList& codes) const {
  if (!value_) return codes.GetCount() == 0;
  // A code has to be among the source's codes, while for a class one code of that class is enough.
  // A source with codes of two classes therefore matches two class elements.
  if (level_ == gaiAnalKood) return codes.Contains(value_);
  return std::any_of(codes.Items().begin(), codes.Items().end(), [&](const IBaseBO& code) {
    IBOAnalyytikaKlass k = KlassOf(code);
    return k && value_->IsSameBO(k);
  });
}

template <class S>
bool TAnalyytikaKombinatsioonBOElement::matchesSource(const S& source) {
  switch (level_) {
    case gaiKuluYksus:
      // The second part lets the empty element take a source that has neither its own subunit nor
      // an annex on that day, the case in which KuluYksus also finds nothing.
      return FilterMatches(*allyksuseFilter_, source) ||
             (!value_ && !source->Allyksus() && NoAnnexOn(source->Tooleping(), source->Kuupaev()));
    case gaiAllyksus:
    case gaiTasuliik:
    case gaiTooliik:
      return matchesValue(RegisterValue(level_, source));
    case gaiAnalKlass:
    case gaiAnalKood:
      return matchesCodes(*CodesOf(source));
    default:
      RaiseUnknownLevel(level_);
  }
}

bool TAnalyytikaKombinatsioonBOElement::MatchesGrItem(const IBOGraafikuItem& item) { return matchesSource(item); }

bool TAnalyytikaKombinatsioonBOElement::MatchesLisatasu(const IBOLisatasu& lisatasu) { return matchesSource(lisatasu); }

// The same mixed address that SourceKey computes for a register value, with 0 for an element
// without a value.
std::uint64_t TAnalyytikaKombinatsioonBOElement::ValueKey() const { return Mix(value_.get()); }

TAnalKomboElementPtr TAnalyytikaKombinatsioonBOElement::CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const {
  // The copy shares the value object, and its constructor makes the copy its own cost subunit
  // filter.
  return WithClonedChildren(std::make_shared<TAnalyytikaKombinatsioonBOElement>(parent, level_, value_));
}

// -- The list elements ----------------------------------------------------------------------

bool TAnalyytikaKombinatsioonBOL::SameSet(const TBOList* a, const TBOList* b) {
  if (a && b) {
    // With equal counts, inclusion one way is enough as long as neither list repeats an object.
    // Order does not matter.
    if (a->GetCount() != b->GetCount()) return false;
    // Registers are persistent objects, the same when they are the same object (IsSameBO).
    const auto& inB = b->Items();
    return std::all_of(a->Items().begin(), a->Items().end(), [&](const IBaseBO& x) {
      return std::any_of(inB.begin(), inB.end(), [&](const IBaseBO& y) { return x.get() == y.get(); });
    });
  }
  // A missing list and an empty one are the same set.
  if (a) return a->GetCount() == 0;
  if (b) return b->GetCount() == 0;
  return true;
}

std::uint64_t TAnalyytikaKombinatsioonBOL::ValueKey() const { return SetKey(values_.get()); }

bool TAnalyytikaKombinatsioonBOL::IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  auto* o = dynamic_cast<TAnalyytikaKombinatsioonBOL*>(other.get());
  return o && SameSet(values_.get(), o->values_.get());
}

QString TAnalyytikaKombinatsioonBOL::GetText() {
  // An empty list reads like an element without a value. Otherwise the captions are joined in list
  // order, so the same set in another order gives another text.
  return IsEmpty() ? Maaramata() : values_->GetCaptions(QStringLiteral(", "));
}

QString TAnalyytikaKombinatsioonBOL::GetFormattedText(const QString& pattern) {
  if (IsEmpty()) return Maaramata();
  QStringList parts;
  // The pattern is applied to each value separately. One value without a code raises for the
  // entire list.
  for (const IBaseBO& v : values_->Items()) {
    auto* named = dynamic_cast<vix::opf::TBaseNamedExBO*>(v.get());
    if (!named) throw vix::Exception(v->ClassName() + QStringLiteral(" has no code to format"));
    parts << vix::lib::Format(pattern, named->Kood(), named->Name());
  }
  return parts.join(QStringLiteral(" ; "));
}

vix::opf::IBOList<TBOAnalyytikaKood> TAnalyytikaKombinatsioonAnalList::GetValue() const {
  // The cast relies on the list having been built with this element type, as CodeSet does.
  return std::static_pointer_cast<vix::opf::TBaseBOList<TBOAnalyytikaKood>>(values_);
}

bool TAnalyytikaKombinatsioonAnalList::AcceptsAnalyytika(const IBaseBO& value, TGrAnalyytikaItem level) {
  const bool empty = IsEmpty();
  // Only an empty list accepts "no value", and it accepts nothing else.
  if (!value) return empty;
  if (empty) return false;
  // At the code level `value` is a code and must be in the list; otherwise it is a class, and one
  // listed code of that class is enough.
  if (level == gaiAnalKood) return values_->Contains(value);
  return std::any_of(values_->Items().begin(), values_->Items().end(), [&](const IBaseBO& code) {
    IBOAnalyytikaKlass k = KlassOf(code);
    return k && value->IsSameBO(k);
  });
}

bool TAnalyytikaKombinatsioonAnalList::MatchesGrItem(const IBOGraafikuItem& item) {
  // The whole set has to agree: a source with codes A1 and B1 does not match an element that holds
  // only A1.
  return SameSet(values_.get(), item->GetItemAnalyytika().get());
}

bool TAnalyytikaKombinatsioonAnalList::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return SameSet(values_.get(), lisatasu->Analyytika().get());
}

TAnalKomboElementPtr TAnalyytikaKombinatsioonAnalList::CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const {
  // Copy and original share one list object, so the list must not be changed once an element holds
  // it.
  return WithClonedChildren(std::make_shared<TAnalyytikaKombinatsioonAnalList>(parent, level_, values_));
}

vix::opf::IBOList<TBOAnalyytikaKlass> TAnalyytikaKombinatsioonAnalKlassList::GetValue() const {
  return std::static_pointer_cast<vix::opf::TBaseBOList<TBOAnalyytikaKlass>>(values_);
}

bool TAnalyytikaKombinatsioonAnalKlassList::AcceptsAnalyytika(const IBaseBO& value, TGrAnalyytikaItem level) {
  const bool empty = IsEmpty();
  if (!value) return empty;
  if (empty) return false;
  // A code fits when its class is listed, so a code without a class is refused here.
  if (level == gaiAnalKood) {
    IBOAnalyytikaKlass k = KlassOf(value);
    return k && values_->Contains(k);
  }
  return values_->Contains(value);
}

bool TAnalyytikaKombinatsioonAnalKlassList::MatchesGrItem(const IBOGraafikuItem& item) {
  // Compares classes only, so sources with different codes of the same classes fall under one
  // element. The source's analytics object must exist, as it is dereferenced.
  return SameClassSet(values_.get(), *item->GetItemAnalyytika());
}

bool TAnalyytikaKombinatsioonAnalKlassList::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return SameClassSet(values_.get(), *lisatasu->Analyytika());
}

TAnalKomboElementPtr TAnalyytikaKombinatsioonAnalKlassList::CloneUnder(
    TBaseAnalyytikaKombinatsiooniNode& parent) const {
  return WithClonedChildren(std::make_shared<TAnalyytikaKombinatsioonAnalKlassList>(parent, level_, values_));
}

// -- The weekday element --------------------------------------------------------------------

bool TAnalyytikaKombinatsioonNadalapaev::IsSame(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  auto* o = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(other.get());
  return o && o->nadalapaev_ == nadalapaev_;
}

QString TAnalyytikaKombinatsioonNadalapaev::GetText() {
  // The remainder maps 7 to 0, so Sunday is found whether it is counted as 0 or 7; 3 stays 3.
  return vix::lib::FormatSettings().LongDayNames[nadalapaev_ % 7];  // [0] is Sunday
}

QString TAnalyytikaKombinatsioonNadalapaev::GetFormattedText(const QString& pattern) {
  const auto& fs = vix::lib::FormatSettings();
  // The pattern takes the short day name first and the long one second, in the places where other
  // elements put code and name.
  return vix::lib::Format(pattern, fs.ShortDayNames[nadalapaev_ % 7], fs.LongDayNames[nadalapaev_ % 7]);
}

int TAnalyytikaKombinatsioonNadalapaev::Compare(const IBaseAnalyytikaKombinatsiooniElementPtr& other) {
  auto* o = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(other.get());
  if (!o) return TBaseAnalyytikaKombinatsiooniElement::Compare(other);
  if (nadalapaev_ == o->nadalapaev_) return 0;
  // The earlier weekday compares as the greater one: 2 against 5 gives 1. sortChildren does not
  // use this method and puts 2 before 5.
  return nadalapaev_ < o->nadalapaev_ ? 1 : -1;
}

bool TAnalyytikaKombinatsioonNadalapaev::MatchesGrItem(const IBOGraafikuItem& item) {
  // The weekday is worked out from the item's date on each test; nothing is read from the
  // contract.
  return Nadalapaev(item->Kuupaev()) == nadalapaev_;
}

bool TAnalyytikaKombinatsioonNadalapaev::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return Nadalapaev(lisatasu->Kuupaev()) == nadalapaev_;
}

TAnalKomboElementPtr TAnalyytikaKombinatsioonNadalapaev::CloneUnder(TBaseAnalyytikaKombinatsiooniNode& parent) const {
  return WithClonedChildren(std::make_shared<TAnalyytikaKombinatsioonNadalapaev>(parent, nadalapaev_));
}

// -- The factory the annexes use ----------------------------------------------------------------

IAnalyytikaKombinatsioonidPtr CreateRootAnalyytikaKombinatsioon(const TOrderOfGrAnalyysLevels& levels,
                                                                const char* caller) {
  // Checked here as well as in CreateWithLevels so that the error can name the caller. Repeated
  // levels are left to CreateWithLevels.
  if (levels.empty()) throw vix::Exception(QString::fromUtf8(caller) + QStringLiteral(": no analytics levels given"));
  return TRootAnalyytikaKombinatsioon::CreateWithLevels(levels);
}

}  // namespace qor
