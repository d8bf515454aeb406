/*
 * Implements stored employee filters, their categories and the members of static lists. A filter
 * has one of two forms: a dynamic one holds a condition, a static one holds members. The condition
 * is stored as the stream BLR, parsed into tree_ on first use and wrapped in query_ to be run;
 * setting a new tree empties the stream, and StreamForSave fills it again. Members are read on
 * demand into members_, and a member that changes tells its filter. Raw field reads do not load
 * the object, so EnsureLoaded has to come before them wherever stored values are needed.
 */
#include "model/bofilter.h"

#include <QBuffer>
#include <unordered_map>

#include "model/administrator.h"
#include "model/bodecl.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

namespace {

bool isEmployeeClass(int id) { return id >= 1 && id <= 3; }

// Two upper-case hex digits of the low byte: 10 gives "0A", 300 (0x12C) gives "2C".
QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Reads `bytes` into `filter` (the filter's root is replaced only when the whole stream reads).
void readStream(IFilterInternal& filter, const QByteArray& bytes, IOPF& dm) {
  // QBuffer wants a pointer to a non-const array; implicit sharing keeps this copy cheap.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  filter.LoadFromStream(buffer, dm);
}

QByteArray writeStream(IFilterInternal& filter) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  filter.SaveToStream(buffer);
  return bytes;
}

}  // namespace

const TBOClass& TBOFilter::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOFilter>(QStringLiteral("TBOFilter"), &TBaseRegisterBO::StaticClass(), BOClassGUID(0))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Category"), BOClassGUID(20), &TBOFilter::Category)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOFilter::BOClassID)
          .Property(TPropType::Boolean, QStringLiteral("IsStaticList"), &TBOFilter::IsStaticList)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOFilter::BLR)
          .ReadOnly()
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOFilter::OwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

// BLR is read-only in the class table, so the property copy leaves the condition out and it is set
// separately below. No step here copies the members of a static list.
IBaseBO TBOFilter::Clone() {
  IBaseBO copy = bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass());
  // The condition is a property too: the copy gets a tree of its own.
  if (auto filter = std::dynamic_pointer_cast<TBOFilter>(copy); filter && !IsStaticList())
    if (IFilterPtr query = CreateFilter()) filter->SetFilterExpression(query->GetRoot());
  return copy;
}

QString TBOFilter::NameForErrors() { return QStringLiteral("Filter \"%1\" (ID %2)").arg(Name()).arg(GetID()); }

// Makes an empty filter for the current BOClassID. It raises instead of answering nullptr, so
// callers use the result without a check.
std::shared_ptr<TTootajateFilterCore> TBOFilter::NewQueryFilter() {
  const int id = BOClassID();
  if (!isEmployeeClass(id))
    throw EOPFError(QStringLiteral("%1: BOClassID %2 is no class of employees").arg(NameForErrors()).arg(id));
  auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(GetDataManager()->CreateFilterFor(BOClassGUID(id)));
  if (!filter) throw EOPFError(QStringLiteral("%1: the data manager makes no employee filter").arg(NameForErrors()));
  filter->SetFilterName(NameForErrors());
  return filter;
}

IFilterNodePtr TBOFilter::GetFilterExpression() {
  EnsureLoaded();
  // Parses the stored stream only once; from then on tree_ is the condition. An empty stream
  // leaves it null, which callers read as "no condition".
  if (!tree_ && !IsStaticList.Raw() && !BLR.Raw().isEmpty()) {
    auto filter = NewQueryFilter();
    readStream(*filter, BLR.Raw(), *GetDataManager());
    tree_ = filter->GetRoot();
  }
  return tree_;
}

void TBOFilter::SetFilterExpression(const IFilterNodePtr& node) {
  EnsureLoaded();
  if (IsStaticList.Raw() && node) throw vix::Exception(QStringLiteral("Cant set filter expression for static filter"));
  // The checks come before the first write, so a refused change leaves the old condition whole.
  // BeforeChange must also run before the change, to keep the category the filter was loaded with.
  CheckChangeable();
  BeforeChange();
  // The stream and the query belong to the old tree. Were the stream kept, a null `node` would
  // bring the old condition back at the next GetFilterExpression.
  BLR.Load(QByteArray());
  query_.reset();
  tree_ = node;
  MarkChanged();
}

QByteArray TBOFilter::StreamForSave() {
  if (IsStaticList.Raw()) return QByteArray();
  // A condition that was never parsed is saved as the bytes it came in, without a round trip
  // through the tree.
  if (!tree_) return BLR.Raw();
  auto filter = NewQueryFilter();
  filter->SetRoot(tree_);
  const QByteArray bytes = writeStream(*filter);
  // The filter used for writing already has tree_ as its root, so it also serves as the query for
  // the next run.
  query_ = filter;
  BLR.Load(bytes);
  return bytes;
}

QString TBOFilter::BOClassName() {
  const int id = BOClassID();
  return isEmployeeClass(id) ? GetDataManager()->GetClassCaption(BOClassGUID(id)) : QString();
}

std::shared_ptr<TTootajateFilterCore> TBOFilter::QueryObject() {
  // The cached query is good only for the same class and the same root object. After BOClassID
  // goes from 1 to 2, for example, the query made for class 1 is dropped and a new one is built.
  if (query_ && query_->GetBOClass() == BOClassGUID(BOClassID()) && query_->GetRoot() == tree_) return query_;
  query_.reset();
  IFilterNodePtr tree = GetFilterExpression();
  if (!tree) return nullptr;
  auto filter = NewQueryFilter();
  filter->SetRoot(tree);
  query_ = filter;
  return query_;
}

// Gives the caller a filter of its own for a dynamic condition: changes to its tree do not reach
// tree_. Answers nullptr when there is no condition. For a static list it hands out the shared
// static_ filter instead.
IFilterPtr TBOFilter::CreateFilter() {
  EnsureLoaded();
  if (IsStaticList.Raw()) {
    // In state boData a new filter is made on each call, so a class or name changed meanwhile is
    // taken up; otherwise the first one is reused.
    if (!static_ || GetState() == boData) {
      const int id = BOClassID.Raw();
      if (!isEmployeeClass(id))
        throw vix::Exception(QStringLiteral("Cant create static filter for boClass $") + hex2(id));
      auto dm = GetDataManager();
      // The class reference of the list's class comes with the data manager's filter of it.
      const TBOClass& cls = dm->CreateFilterFor(BOClassGUID(id))->GetElementTypeData();
      auto self = std::static_pointer_cast<TBOFilter>(SharedThis());
      static_ = std::make_shared<TStaticFilterCore>(std::weak_ptr<IOPFInternal>(dm), cls, self);
      static_->SetFilterName(NameForErrors());
    }
    return static_;
  }
  if (!tree_ && BLR.Raw().isEmpty()) return nullptr;
  auto filter = NewQueryFilter();
  if (tree_) {
    // The tree is copied by writing it to bytes and reading them back. SetRoot(tree_) on the
    // result would share the nodes with this object.
    auto writer = NewQueryFilter();
    writer->SetRoot(tree_);
    readStream(*filter, writeStream(*writer), *GetDataManager());
  } else {
    readStream(*filter, BLR.Raw(), *GetDataManager());
  }
  return filter;
}

// Runs the shared query, not a copy as CreateFilter makes; nullptr when a dynamic filter has no
// condition.
IAnyBOList TBOFilter::Execute() {
  EnsureLoaded();
  if (IsStaticList.Raw()) return CreateFilter()->Execute();
  auto query = QueryObject();
  return query ? query->Execute() : nullptr;
}

QString TBOFilter::GetConditionText(const TFilterParameterList* parameters) {
  EnsureLoaded();
  // With a tree present QueryObject cannot answer nullptr, so this check must stay ahead of the
  // call below.
  if (IsStaticList.Raw() || !GetFilterExpression()) return QStringLiteral("{filter puudub}");
  return QueryObject()->GetText(parameters);
}

TFilterParameterList TBOFilter::GetParameters() {
  EnsureLoaded();
  if (IsStaticList.Raw() || !GetFilterExpression()) return {};
  return QueryObject()->GetParameters();
}

bool TBOFilter::CanEdit(TSysBOSysUser& user) {
  // A filter not stored yet may be edited by anyone.
  if (GetID() == 0) return true;
  // The test for 0 keeps a user without an ID from matching a filter whose OwnerID is 0.
  if (user.GetID() != 0 && user.GetID() == OwnerID()) return true;
  return IsAdministrator(user);
}

std::shared_ptr<TChildsBOList<TBOStaticFilterItem>> TBOFilter::GetItems() {
  EnsureLoaded();
  if (!members_) {
    // An unsaved filter has no stored members, so it starts with an empty list and nothing is
    // requested; otherwise members are found by their Filter property.
    if (GetID() == 0) {
      members_ = std::make_shared<TChildsBOList<TBOStaticFilterItem>>(SharedThis(), 0, QString(), QString());
    } else {
      members_ = TChildsBOList<TBOStaticFilterItem>::Create(SharedThis(), 0, QString(), QStringLiteral("Filter"));
      // The stored members' rows in bulk, not one request per member on its first use.
      if (members_->GetCount() > 1) GetDataManager()->LoadBOData(members_->Copy());
    }
  }
  return members_;
}

// Adds the objects of `list` as members for the given period. An object already present is skipped
// without an error if the periods overlap: with a member for days 1 to 10, adding days 5 to 15
// does nothing, while days 11 to 20 give a second member. A null list or one of another class
// raises before anything changes.
void TBOFilter::AddItems(const IAnyBOList& list, TIntDate alates, TIntDate kuni) {
  EnsureLoaded();
  if (!IsStaticList.Raw()) throw vix::Exception(QStringLiteral("Can't add items into dynamic filter"));
  const int id = BOClassID.Raw();
  if (!list || BOClassIDOfGUID(list->GetElementGUID()) != id)
    throw EBOError(QStringLiteral("Vale BO class (expected %1)").arg(id));
  CheckChangeable();
  auto members = GetItems();
  auto self = std::static_pointer_cast<TBOFilter>(SharedThis());
  // The members by their object, so that each object is checked against its own members
  // only. The new members are made first and appended together, so a failure adds none.
  std::unordered_multimap<const TBaseBO*, std::shared_ptr<TBOStaticFilterItem>> byItem;
  for (int i = 0; i < members->GetCount(); ++i)
    if (auto m = members->GetItem(i); auto item = m->Item()) byItem.emplace(item.get(), m);  // loads stored members
  auto present = [&](const IBaseBO& bo) {
    auto [from, to] = byItem.equal_range(bo.get());
    for (auto it = from; it != to; ++it)
      if (it->second->Overlaps(alates, kuni)) return true;
    return false;
  };
  std::vector<std::shared_ptr<TBOStaticFilterItem>> added;
  for (const IBaseBO& bo : list->Items()) {
    auto item = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
    if (!item || present(item)) continue;
    auto member = NewBOOf<TBOStaticFilterItem>(*GetDataManager());
    if (!member) throw EOPFError(QStringLiteral("TBOFilter.AddItems: the data manager makes no list member"));
    // Filter has to be set before the item, because SetItem checks the list's kind and class
    // through it.
    member->Filter.Set(self);
    member->SetItem(item);
    member->Alates.Set(alates);
    member->Kuni.Set(kuni);
    added.push_back(member);
    // Entered at once, so that an object occurring twice in `list` meets the member just made for
    // it and is skipped the second time.
    byItem.emplace(item.get(), member);
  }
  for (const auto& member : added) members->AddChild(member);
  Modified();
}

bool TBOFilter::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  const int id = BOClassID();
  // Without a valid class neither the member list nor the condition is judged, so one error is
  // reported for the three; the category is checked in any case.
  if (!isEmployeeClass(id)) {
    errors->Add(ekRequired, QStringLiteral("BOClassID peab olema määratud"), QStringLiteral("BOClassID"), SharedThis());
  } else if (IsStaticList()) {
    // A stored list whose members were not read keeps the members it has.
    if (members_ ? members_->GetCount() == 0 : GetID() == 0)
      errors->Add(ekRequired, QStringLiteral("Objektide nimekiri ei tohi olla tühi"),
                  QStringLiteral("FilterExpression"), SharedThis());
  } else if (!tree_ && BLR.Raw().isEmpty()) {  // a stored tree not read yet stays as stored
    errors->Add(ekRequired, QStringLiteral("Filtri tingimus peab olema määratud"), QStringLiteral("FilterExpression"),
                SharedThis());
  }
  if (!Category())
    errors->Add(ekRequired, QStringLiteral("Filtri kategooria peab olema määratud"), QStringLiteral("Category"),
                SharedThis());
  return errors->GetCount() == 0;
}

// An unnamed filter is captioned by its condition's text. Building that may parse the stored
// stream, and a vix::Exception raised there gives an empty caption so that displaying the filter
// does not fail.
QString TBOFilter::GetCaption() {
  const QString name = Name();
  if (!name.isEmpty()) return name;
  try {
    IFilterNodePtr tree = GetFilterExpression();
    return tree ? FilterTreeText(*tree, nullptr) : QString();
  } catch (const vix::Exception&) {
    return QString();
  }
}

void TBOFilter::BeforeChange() {
  // Only the first change records the category: after moves from A to B to C it is still A. The
  // separate flag is needed because "no category" is a value to remember too.
  if (!loadedCategoryKept_) {
    loadedCategory_ = Category.Raw();
    loadedCategoryKept_ = true;
  }
}

void TBOFilter::Save() {
  // Both pointers are taken before the base class saves, as ClearData would empty the fields. The
  // categories drop their items only after the save succeeded: a move from A to B refreshes both,
  // a filter that stayed put refreshes its category once.
  auto held = Category.Raw();
  auto loaded = loadedCategoryKept_ ? loadedCategory_ : held;
  TBaseRegisterBO::Save();
  if (held) held->DropItems();
  if (loaded && loaded != held) loaded->DropItems();
}

void TBOFilter::Delete() {
  // Category is read raw below, so an object known only by its ID must be loaded first, or its
  // category would not be told.
  EnsureLoaded();
  auto held = Category.Raw();
  TBaseRegisterBO::Delete();
  if (held) held->DropItems();
}

void TBOFilter::ClearData() {
  // Everything reset here is derived from the stored data or remembers it, and would be stale
  // after a reload.
  TBaseRegisterBO::ClearData();
  tree_.reset();
  query_.reset();
  static_.reset();
  members_.reset();
  loadedCategory_.reset();
  loadedCategoryKept_ = false;
}

// --- TBOFilterCategory ---

const TBOClass& TBOFilterCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOFilterCategory>(QStringLiteral("TBOFilterCategory"),
                                                                 &TBaseCategoryBO::StaticClass(), BOClassGUID(20))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

// Class 0 is the number under which TBOFilter registers itself.
TGUID TBOFilterCategory::GetItemClassGUID() const { return BOClassGUID(0); }

// --- TBOStaticFilterItem ---

const TBOClass& TBOStaticFilterItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOStaticFilterItem>(QStringLiteral("TBOStaticFilterItem"),
                                           &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(53))
          .Declares(IID_IDateRange)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Filter"), BOClassGUID(0), &TBOStaticFilterItem::Filter)
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOStaticFilterItem::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOStaticFilterItem::Kuni)
          .Build();
  return cls;
}

IBaseBO TBOStaticFilterItem::Clone() {
  IBaseBO copy = bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
  // Item is not in the class table, so it is copied by hand here and reset by hand in ClearData.
  // Load bypasses the checks of SetItem.
  if (auto member = std::dynamic_pointer_cast<TBOStaticFilterItem>(copy)) member->Item.Load(Item());
  return copy;
}

// The checks need the filter: while Filter is unset, an item of whatever class is taken. A null
// item passes the class check and clears the reference.
void TBOStaticFilterItem::SetItem(const IPersistentBO& item) {
  if (auto filter = Filter()) {
    if (!filter->IsStaticList()) throw EBOError(QStringLiteral("Itemeid saab lisada ainult staatilsse filtrisse"));
    if (item && BOClassIDOfGUID(item->GetClassGUID()) != filter->BOClassID())
      throw EBOError(QStringLiteral("Filtri itemi tyyp ei klapi"));
  }
  Item.Set(item);
}

// Tells whether two periods share a day. Both ends are inclusive and NoDate means open on that
// side, so days 10 to 20 and days 1 to 10 overlap on day 10.
bool TBOStaticFilterItem::Overlaps(TIntDate alates, TIntDate kuni) {
  const TIntDate a = Alates(), k = Kuni();
  // A period open on both sides meets every other, and two periods open towards the same side
  // always meet.
  if (a == NoDate && k == NoDate) return true;
  if (alates == NoDate && kuni == NoDate) return true;
  if (a == NoDate && alates == NoDate) return true;
  if (k == NoDate && kuni == NoDate) return true;
  // The cases above leave `alates` and `k` set here, so the comparison never sees NoDate. The next
  // two lines rely on the order in the same way: `kuni` is set in the first, `k` in the second.
  if (a == NoDate) return alates <= k;
  if (k == NoDate || alates == NoDate) return kuni >= a;
  if (kuni == NoDate) return k >= alates;
  // With four real dates, periods overlap exactly when one of them starts inside the other: for 1
  // to 10 and 5 to 15 the second test holds, as 5 lies within 1 to 10.
  return (a >= alates && a <= kuni) || (alates >= a && alates <= k);
}

bool TBOStaticFilterItem::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  auto filter = Filter();
  auto item = Item();
  if (!filter)
    errors->Add(ekRequired, QStringLiteral("Filter peab olema määratud"), QStringLiteral("Filter"), SharedThis());
  if (!item)
    errors->Add(ekRequired, QStringLiteral("Subjekt peab olema määratud"), QStringLiteral("Item"), SharedThis());
  if (Alates() != NoDate && Kuni() != NoDate && Kuni() < Alates())
    errors->Add(ekInvalid, QStringLiteral("Alguskuupäev ei saa olla hilisem kui lõppkuupäev"), QStringLiteral("Alates"),
                SharedThis());
  if (filter && item) {
    // The duplicate check is skipped when HeldItems answers nullptr.
    if (auto members = filter->HeldItems()) {
      for (int i = 0; i < members->GetCount(); ++i) {
        auto other = members->GetItem(i);
        // Objects are compared with IsSameBO, not by pointer as in AddItems. The member itself is
        // left out, since it would overlap its own period.
        if (other.get() == this || !item->IsSameBO(other->Item())) continue;
        if (other->Overlaps(Alates(), Kuni())) {
          errors->Add(ekAdded, QLatin1Char('"') + item->GetCaption() + QStringLiteral("\" on juba nimekirjas"),
                      QStringLiteral("Item"), SharedThis());
          break;
        }
      }
    }
  }
  return errors->GetCount() == 0;
}

void TBOStaticFilterItem::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  Item.Reset();
}

void TBOStaticFilterItem::BeforeChange() {
  // A changed member counts as a change of its filter. The reference is weak, so a member without
  // a living filter tells nobody.
  if (auto filter = Filter.Raw().lock()) filter->Modified();
}

// Lists the stored filters ordered by Name. A `classId` of -1 sets no condition and gives those of
// all classes; 2 gives only filters whose BOClassID is 2.
vix::opf::IAnyBOList StoredFiltersFor(vix::opf::IOPF& dm, int classId) {
  const vix::opf::TGUID cls = TBOFilter::StaticClass().GUID();
  auto filter = dm.CreateFilterFor(cls);
  if (classId != -1)
    filter->GetRoot()->AddTermAND(cls, QStringLiteral("BOClassID"), vix::opf::ftoEq, vix::opf::TVariant(classId));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

}  // namespace qor
