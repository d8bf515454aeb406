/*
 * Defines the register classes of the model: named entries, categories with members, two
 * parent-child trees, work types, dated codes and the date-range base that absences build on. Each
 * class describes its properties once in StaticClass, on top of its base's description, and
 * cloning works from those descriptions. Member and child lists are fetched on first request and
 * kept, so a save that alters them must drop or refresh the copies held by the category or parent.
 * Validation runs from the base class outwards and gathers findings in one shared list. Methods
 * that read fields through Raw() call EnsureLoaded first, since Raw() itself does not load.
 */
#include "model/registers.h"

#include <QIODevice>
#include <unordered_set>

#include "lib/months.h"
#include "model/bodecl.h"
#include "model/hierarchypath.h"
#include "model/tooajaanal.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

namespace {

const QString kDatesReversed = QStringLiteral("Alguskuupäev peab olema varasem kui lõppkuupäev");

// Refreshes a register another object's save has made stale. An object with unsaved
// changes or no identity keeps its fields; a category then only forgets its members.
void RefreshStale(const IPersistentBO& bo) {
  if (!bo || bo->GetID() == 0) return;
  // Refreshing is done just in state boData, where there are no edits to lose. An edited object
  // that is not a category is left as it is.
  if (bo->GetState() == boData)
    bo->Refresh();
  else if (auto* category = dynamic_cast<TBaseCategoryBO*>(bo.get()))
    category->DropItems();
}

}  // namespace

// The description is built on the first call and shared from then on. Asking for the base's
// StaticClass() inside the builder makes sure that the base description exists first. The empty
// braces stand where concrete classes give their class GUID.
const TBOClass& TBaseRegisterBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseRegisterBO>(QStringLiteral("TBaseRegisterBO"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBaseCategoryBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseCategoryBO>(QStringLiteral("TBaseCategoryBO"), &TBaseRegisterBO::StaticClass(), {})
          .Declares(IID_ICategory)
          .Build();
  return cls;
}

// Runs one query for the members whose Category is this object, sorted by Name. The member class
// comes from GetItemClassGUID, so the subclasses share this code. The result is kept until
// ClearData or DropItems; a saved member makes it stale, which is why TBOAnalyytikaKood::Save ends
// in RefreshStale.
IAnyBOList TBaseCategoryBO::GetItems() {
  if (items_) return items_;
  const TGUID member = GetItemClassGUID();
  IFilterPtr filter = GetDataManager()->CreateFilterFor(member);
  filter->GetRoot()->AddTermAND(member, QStringLiteral("Category"), ftoEq, TVariant(IBaseBO(SharedThis())));
  filter->AddOrderBy(member, QStringLiteral("Name"), false);
  items_ = filter->Execute();
  return items_;
}

void TBaseCategoryBO::ClearData() {
  TBaseRegisterBO::ClearData();
  items_.reset();
}

const TBOClass& TNameHierarchy::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TNameHierarchy>(QStringLiteral("TNameHierarchy"), &vix::opf::TBaseNamedExBO::StaticClass(), {})
          .Declares(IID_IHierarchicalBO)
          .Declares(IID_IHierarchyNode)
          .Property(TPropType::Integer, QStringLiteral("ID_Left"), &TNameHierarchy::ID_Left,
                    &TNameHierarchy::SetID_Left, &TNameHierarchy::SetID_Left)
          .Property(TPropType::Integer, QStringLiteral("ID_Right"), &TNameHierarchy::ID_Right,
                    &TNameHierarchy::SetID_Right, &TNameHierarchy::SetID_Right)
          .Build();
  return cls;
}

void TNameHierarchy::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  parent_.reset();
  children_.reset();
  idLeft_ = -1;
  idRight_ = -1;
}

void TNameHierarchy::SetParentNode(const IHierarchicalBO& value) { bo::SetWeakRef(*this, parent_, value); }

IHierarchicalBO TNameHierarchy::ParentNode() {
  EnsureLoaded();
  // The parent is held weakly, so a child does not keep it alive and the two cannot hold each
  // other in memory. The answer is null for a root and also once the parent object is gone.
  return parent_.lock();
}

IAnyBOList TNameHierarchy::ChildNodes() {
  EnsureLoaded();
  // The concrete class supplies the list, because the child class and its parent property differ.
  // It stays until ClearData, this node's Save or the Save of a child.
  if (!children_) children_ = CreateChildList();
  return children_;
}

int TNameHierarchy::NodeCount() { return ChildNodes()->GetCount(); }

IHierarchicalBO TNameHierarchy::GetChildNode(int index) {
  // The static cast relies on CreateChildList giving lists that hold nothing but TNameHierarchy
  // nodes.
  return std::static_pointer_cast<TNameHierarchy>(ChildNodes()->GetItem(index));
}

// Climbs from the parent to the root and compares identity with IsSameBO, not the pointer. The
// comparison comes before the seen test, so a node on a stored cycle is found to be its own
// ancestor: with A under B and B under A, asking A about A meets B, then A, and answers true.
bool TNameHierarchy::HasAncestor(const IBaseBO& x) {
  if (!x) return false;
  std::unordered_set<const TNameHierarchy*> seen{this};
  for (IHierarchicalBO p = ParentNode(); p; p = p->ParentNode()) {
    if (p->IsSameBO(x)) return true;
    if (!seen.insert(p.get()).second) break;  // a stored cycle: every ancestor has been asked
  }
  return false;
}

// The shared helper does the climbing and joining; this class supplies just the steps to the
// parent and to the name.
QString TNameHierarchy::PathText(const QString& separator, bool rootFirst) {
  return HierarchyPathText(
      this, ParentNode(), [](TNameHierarchy& n) { return n.ParentNode(); }, [](TNameHierarchy& n) { return n.Name(); },
      separator, rootFirst);
}

IAnyBOList TNameHierarchy::GetSubtree() {
  // The list takes its kind from the child list, so it fits the concrete class. The node itself
  // comes first, even when it has no children.
  IAnyBOList list = ChildNodes()->NewEmpty();
  CollectItems(list);
  return list;
}

void TNameHierarchy::CollectItems(const IAnyBOList& list) {
  // Pre-order without recursion; an item met a second time (a stored cycle) is skipped.
  std::unordered_set<const TNameHierarchy*> seen;
  std::vector<IHierarchicalBO> stack{std::static_pointer_cast<TNameHierarchy>(SharedThis())};
  while (!stack.empty()) {
    IHierarchicalBO item = std::move(stack.back());
    stack.pop_back();
    if (!seen.insert(item.get()).second) continue;
    list->AddBO(item);
    IAnyBOList children = item->ChildNodes();
    // Children are pushed last to first, so that the first is popped first and the child order is
    // kept. For R with children A and B, and A1 under A, the result is R, A, A1, B.
    for (int i = children->GetCount() - 1; i >= 0; --i)
      stack.push_back(std::static_pointer_cast<TNameHierarchy>(children->GetItem(i)));
  }
}

// Saving can change the child lists of two parents, the one kept in loadedParent_ and the present
// one. Both are locked before the base save, so they stay alive and known whatever that save does
// to the members. Nothing below runs if the base save throws, so the lists and loadedParent_ then
// stay as they were.
void TNameHierarchy::Save() {
  const IHierarchicalBO kept = parent_.lock();
  const IHierarchicalBO loaded = loadedParent_.lock();
  vix::opf::TBaseNamedExBO::Save();
  children_.reset();
  for (const IHierarchicalBO& p : {loaded, kept}) {
    // Either parent may be missing, and a node that is its own parent has already dropped its list
    // above.
    if (!p || p.get() == this) continue;
    // A stored parent without edits is read again in full. One that is new or edited just forgets
    // its children, since a refresh would overwrite its unsaved fields.
    if (p->GetID() != 0 && p->GetState() == boData)
      p->Refresh();
    else
      p->children_.reset();
  }
  loadedParent_.reset();
}

bool TNameHierarchy::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBaseNamedExBO::IsValid(errors);
  // Refuses a parent that would close a loop. Putting A under its own grandchild C is caught
  // because the climb from C passes B and reaches A; the direct case of A under A is caught by the
  // first test.
  if (IHierarchicalBO p = ParentNode(); p && (p->IsSameBO(SharedThis()) || p->HasAncestor(SharedThis())))
    errors->Add(ekInvalid, QStringLiteral("Element ei saa olla iseenda parentiks"), QStringLiteral("Parent"),
                SharedThis());
  return errors->GetCount() == 0;
}

// Parent is declared here and not in the base, because the reference needs the GUID of the
// concrete class. It has separate functions for reading, loading and setting, as the value lives
// in the base's weak parent_ and not in a field.
const TBOClass& TBOAmet::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAmet>(QStringLiteral("TBOAmet"), &TNameHierarchy::StaticClass(), BOClassGUID(4))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Parent"), BOClassGUID(4), &TBOAmet::Parent, &TBOAmet::LoadParent,
                     &TBOAmet::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOAmet::Clone() { return bo::CopyOwnProperties(TNameHierarchy::Clone(), *this, StaticClass()); }

IBOAmet TBOAmet::Parent() {
  EnsureLoaded();
  return std::static_pointer_cast<TBOAmet>(parent_.lock());
}

IBOList<TBOAmet> TBOAmet::GetChildren() { return BOListCast<TBOAmet>(ChildNodes()); }

IBOAmet TBOAmet::GetChild(int index) { return std::static_pointer_cast<TBOAmet>(GetChildNode(index)); }

// Nothing stored can refer to an object with ID 0, so the name of the parent property is passed
// just for an object that has an identity.
IAnyBOList TBOAmet::CreateChildList() {
  return TChildsBOList<TBOAmet>::Create(SharedThis(), 0, QStringLiteral("Name"),
                                        GetID() != 0 ? QStringLiteral("Parent") : QString());
}

// Gives null for an object of another class, so a TBOAllyksus is not taken for a node of this
// tree.
IHierarchicalBO TBOAmet::AsSameClass(const IBaseBO& bo) const { return std::dynamic_pointer_cast<TBOAmet>(bo); }

// Adds the parent to the base comparison. Two roots are equal in this respect, a root and a child
// are not, and two parents are compared by identity, not by content. For an object of another
// class the base result stands.
bool TBOAmet::IsEqual(const IBaseBO& other) {
  if (!TNameHierarchy::IsEqual(other)) return false;
  auto amet = std::dynamic_pointer_cast<TBOAmet>(other);
  if (!amet) return true;
  const IBOAmet mine = Parent(), theirs = amet->Parent();
  if (!mine || !theirs) return !mine && !theirs;
  return mine->IsSameBO(theirs);
}

const TBOClass& TBOAllyksus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAllyksus>(QStringLiteral("TBOAllyksus"), &TNameHierarchy::StaticClass(), BOClassGUID(5))
          .Creatable()
          .Lists()
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOAllyksus::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOAllyksus::Kuni)
          .Reference(QStringLiteral("Parent"), BOClassGUID(5), &TBOAllyksus::Parent, &TBOAllyksus::LoadParent,
                     &TBOAllyksus::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOAllyksus::Clone() { return bo::CopyOwnProperties(TNameHierarchy::Clone(), *this, StaticClass()); }

IBOAllyksus TBOAllyksus::Parent() {
  EnsureLoaded();
  // The cast holds as long as parent_ gets nothing but nodes of this class, which AsSameClass can
  // check.
  return std::static_pointer_cast<TBOAllyksus>(parent_.lock());
}

IBOList<TBOAllyksus> TBOAllyksus::GetChildren() { return BOListCast<TBOAllyksus>(ChildNodes()); }

IBOAllyksus TBOAllyksus::GetChild(int index) { return std::static_pointer_cast<TBOAllyksus>(GetChildNode(index)); }

IAnyBOList TBOAllyksus::CreateChildList() {
  return TChildsBOList<TBOAllyksus>::Create(SharedThis(), 0, QStringLiteral("Name"),
                                            GetID() != 0 ? QStringLiteral("Parent") : QString());
}

IHierarchicalBO TBOAllyksus::AsSameClass(const IBaseBO& bo) const { return std::dynamic_pointer_cast<TBOAllyksus>(bo); }

// Both end days count and NoDate leaves that side open: with Alates on 1 March and no Kuni, 1
// March and all later days are valid and 28 February is not.
bool TBOAllyksus::IsValidOn(TIntDate kuupaev) {
  EnsureLoaded();
  const TIntDate alates = Alates.Raw(), kuni = Kuni.Raw();
  return (alates == NoDate || alates <= kuupaev) && (kuni == NoDate || kuupaev <= kuni);
}

bool TBOAllyksus::ContainsRange(TIntDate alates, TIntDate kuni) {
  EnsureLoaded();
  return vix::lib::RangeContains(Alates.Raw(), Kuni.Raw(), alates, kuni);
}

bool TBOAllyksus::OverlapsRange(TIntDate alates, TIntDate kuni) {
  EnsureLoaded();
  return vix::lib::RangesOverlap(Alates.Raw(), Kuni.Raw(), alates, kuni);
}

// Checks the period of use in both directions, against the children and against the parent,
// because an edit here can break either relation. The checks are independent, so one call can
// report several findings.
bool TBOAllyksus::IsValid(IBOValidityInfoList& errors) {
  TNameHierarchy::IsValid(errors);
  const TIntDate a = Alates(), k = Kuni();
  if (a != NoDate && k != NoDate && a > k)
    errors->Add(ekInvalid, kDatesReversed, QStringLiteral("Alates"), SharedThis());
  // Without dates of its own this object cannot be too narrow for a child, so the children are not
  // even fetched.
  if (a != NoDate || k != NoDate) {
    const IBOList<TBOAllyksus> children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
      IBOAllyksus child = children->GetItem(i);
      // An object listed as its own child is passed over, as the base class already reports that
      // parent. Each remaining child outside the period gets its own finding with its name.
      if (child.get() == this || ContainsRange(child->Alates(), child->Kuni())) continue;
      errors->Add(ekInvalid,
                  QStringLiteral("Alam-allüksuse \"") + child->Name() +
                      QStringLiteral("\" kasutuseloleku kuupäevad peavad olema samas vahemikus kui allüksusel ") +
                      Name(),
                  QStringLiteral("Alates"), SharedThis());
    }
  }
  // Unlike the check of the children, this one also runs when both dates are open, since the
  // parent may have limits. An object that is its own parent is left to the base check.
  if (IBOAllyksus p = Parent(); p && p.get() != this && !p->ContainsRange(a, k))
    errors->Add(ekInvalid,
                QStringLiteral("Allüksuse kasutuseloleku kuupäevad peavad olema samas vahemikus kui struktuuril mille "
                               "koosseisu see kuulub"),
                QStringLiteral("Alates"), SharedThis());
  return errors->GetCount() == 0;
}

const TBOClass& TBOTasuliik::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTasuliik>(QStringLiteral("TBOTasuliik"),
                                                           &vix::opf::TBaseNamedExBO::StaticClass(), BOClassGUID(6))
                                  .Creatable()
                                  .Lists()
                                  .Property(TPropType::Boolean, QStringLiteral("Yletunnid"), &TBOTasuliik::Yletunnid)
                                  .Build();
  return cls;
}

IBaseBO TBOTasuliik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass()); }

// Fills the object from a row. Raw() writes the value directly, without the comparison and change
// mark of Set, and the name and code follow through InitData.
void TBOTasuliik::AssignRow(const QString& name, const QString& kood, bool yletunnid) {
  Yletunnid.Raw() = yletunnid;
  InitData(name, kood);
}

void TBOTasuliik::SaveToStream(QIODevice& stream) {
  vix::opf::TBaseNamedExBO::SaveToStream(stream);
  // The flag is written as a single byte, 0 or 1, straight after the base's data. The order and
  // width are part of the stream format, so a reader must match them.
  const char byte = Yletunnid() ? 1 : 0;
  stream.write(&byte, 1);
}

// Systeemne has a loader but a null setter, so it can be filled on loading but not assigned
// through the property description. opfLiik offers the value of Liik as an integer and uses one
// range-checked function both to load and to set. A TypeName call follows the property it belongs
// to, so the order of the chain matters.
const TBOClass& TBOTooliik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTooliik>(QStringLiteral("TBOTooliik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                  BOClassGUID(7))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("Liik"), bo::EnumInfo<TTegevuseLiik>(), &TBOTooliik::Liik)
          .Property(TPropType::Integer, QStringLiteral("opfLiik"), &TBOTooliik::opfLiik, &TBOTooliik::SetopfLiik,
                    &TBOTooliik::SetopfLiik)
          .Property(TPropType::Boolean, QStringLiteral("Systeemne"), &TBOTooliik::Systeemne,
                    bo::LoadTo(&TBOTooliik::systeemne_), nullptr)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBOTooliik::Tasuliik)
          .Property(TPropType::Boolean, QStringLiteral("AnnabTooH"), &TBOTooliik::AnnabTooH)
          .Property(TPropType::Boolean, QStringLiteral("VahendabNormH"), &TBOTooliik::VahendabNormH)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOTooliik::AlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOTooliik::Kestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("Color"), &TBOTooliik::Color)
          .TypeName(QStringLiteral("TColor"))
          .Build();
  return cls;
}

IBaseBO TBOTooliik::Clone() {
  IBaseBO copy = bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass());
  // The analytics are not among the declared properties, so CopyOwnProperties leaves them out.
  // They are added to the copy's own list, and the two objects do not share one.
  if (auto tooliik = std::dynamic_pointer_cast<TBOTooliik>(copy)) tooliik->Analyytika()->AddList(Analyytika());
  return copy;
}

QString TBOTooliik::LiikDescription() {
  const TTegevuseLiik liik = Liik();
  // tlPuudumine is answered with its enum name, the other kinds with their captions.
  return liik == tlPuudumine ? enumName(liik).toString() : enumCaption(liik).toString();
}

ITooajaItemAnalyytika TBOTooliik::Analyytika() {
  EnsureLoaded();
  // Created on first request with this object as its owner, then kept until ClearData.
  if (!analyytika_) analyytika_ = std::make_shared<TTooHItemAnalyytika>(SharedThis());
  return analyytika_;
}

// Fills the object from a row, like TBOTasuliik::AssignRow. systeemne_ is written directly and so
// bypasses the state check in SetSysteemne.
void TBOTooliik::AssignRow(const QString& name, const QString& kood, TTegevuseLiik liik, const IBOTasuliik& tasuliik,
                           bool systeemne, bool annabTooH, std::int32_t algMinut, std::int32_t kestus,
                           std::int32_t color, bool vahendabNormH) {
  Liik.Raw() = liik;
  Tasuliik.Raw() = tasuliik;
  systeemne_ = systeemne;
  AnnabTooH.Raw() = annabTooH;
  AlgMinut.Raw() = algMinut;
  Kestus.Raw() = kestus;
  Color.Raw() = color;
  VahendabNormH.Raw() = vahendabNormH;
  InitData(name, kood);
}

// The rules for start and duration depend on the kind of work type. Times are in minutes, counted
// from midnight for the start.
bool TBOTooliik::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBaseNamedExBO::IsValid(errors);
  const TTegevuseLiik liik = Liik();
  switch (liik) {
    case tlVahetus:
      // The mark for a missing start is -1, because 0 is a real start at midnight. A duration of 0
      // counts as missing, and both findings can appear together.
      if (AlgMinut() == -1)
        errors->Add(ekRequired, QStringLiteral("Alguse kellaaeg peab olema määratud"), QStringLiteral("AlgMinut"),
                    SharedThis());
      if (Kestus() == 0)
        errors->Add(ekRequired, QStringLiteral("Vahetuse kestus peab olema määratud"), QStringLiteral("Kestus"),
                    SharedThis());
      break;
    case tlPuhkus:
    case tlHaigus:
    case tlPeatatud:
    case tlPuudumine:
      // A whole day means start 0 and duration 1440, which is 24 times 60. A start of 480 with a
      // duration of 480, or a start of 0 with 480, fails. Either error gives the same single
      // finding, attached to AlgMinut.
      if (AlgMinut() != 0 || Kestus() != 1440)
        errors->Add(ekInvalid, QStringLiteral("Puhkus/Haigus/Puudumine peab kestma kogu päeva"),
                    QStringLiteral("AlgMinut"), SharedThis());
      break;
    // These kinds have no rule for start or duration.
    case tlToo:
    case tlLahetus:
    case tlTooluus:
    case tlKellTagasi:
      break;
    default:
      // A kind without a case is an error of the program, not a finding for the user. A new
      // TTegevuseLiik value therefore needs a case above before such an object can be validated.
      throw vix::Exception(QStringLiteral("Tundmatu tooliigi klass %1").arg(static_cast<int>(liik)));
  }
  return errors->GetCount() == 0;
}

void TBOTooliik::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  // These two are plain members and not fields, so they are reset by hand.
  systeemne_ = false;
  analyytika_.reset();
}

void TBOTooliik::SetopfLiik(std::int32_t value) {
  // Checked before the cast, so that no number outside the enumeration gets into Liik. tlPuudumine
  // serves as the highest value: a kind added after it would be refused here until the limit is
  // moved.
  if (value < 0 || value > tlPuudumine) throw EBOError(QStringLiteral("Ord(Liik) out of range: %1").arg(value));
  Liik.Raw() = static_cast<TTegevuseLiik>(value);
}

void TBOTooliik::SetSysteemne(bool value) {
  // Restricts the flag to the loading phase; at other times the call throws and the value stays.
  if (GetState() != boLoading) throw EBOError(QStringLiteral("Only OPF may assign TBOTooliik.Systeemne"));
  systeemne_ = value;
}

const TBOClass& TBOAnalyytikaKood::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAnalyytikaKood>(QStringLiteral("TBOAnalyytikaKood"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                         BOClassGUID(21))
          .Declares(IID_ICategoryMember)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Category"), BOClassGUID(31), &TBOAnalyytikaKood::Category)
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOAnalyytikaKood::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOAnalyytikaKood::Kuni)
          .Build();
  return cls;
}

IBaseBO TBOAnalyytikaKood::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass());
}

ICategory TBOAnalyytikaKood::GetCategory() { return Category(); }

// A name may occur more than once in a category as long as the periods do not overlap. A code
// valid from January to June may return with the same name from 1 July, but from 15 June it gives
// ekInUse.
bool TBOAnalyytikaKood::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBaseNamedExBO::IsValid(errors);
  const TIntDate a = Alates(), k = Kuni();
  // Uniqueness is judged within a category, so without one the query is skipped and just the
  // missing category is reported.
  if (IBOAnalyytikaKlass category = Category(); !category) {
    errors->Add(ekRequired, QStringLiteral("Klass peab olema määratud"), QStringLiteral("Category"), SharedThis());
  } else {
    const TGUID cls = StaticClass().GUID();
    IFilterPtr filter = GetDataManager()->CreateFilterFor(cls);
    IFilterNodePtr root = filter->GetRoot();
    root->AddTermAND(cls, QStringLiteral("Category"), ftoEq, TVariant(IBaseBO(category)));
    root->AddTermAND(cls, QStringLiteral("Name"), ftoEq, TVariant(Name()));
    // Keeps the stored row of this object out of the result; otherwise an edited code would
    // collide with itself.
    root->AddTermAND(cls, QStringLiteral("ID"), ftoNotEq, TVariant(std::int32_t{GetID()}));
    const IAnyBOList found = filter->Execute();
    for (const IBaseBO& bo : found->Items()) {
      auto other = std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo);
      // The query matches category and name, and the periods are compared here. Every overlapping
      // code adds a finding, so the same message can appear several times.
      if (!other || other.get() == this || !vix::lib::RangesOverlap(a, k, other->Alates(), other->Kuni())) continue;
      errors->Add(ekInUse, QStringLiteral("Kattuvate kuupäevade vahemikus on juba selle nimega kood"),
                  QStringLiteral("Name"), SharedThis());
    }
  }
  if (a != NoDate && k != NoDate && a > k)
    errors->Add(ekInvalid, kDatesReversed, QStringLiteral("Alates"), SharedThis());
  return errors->GetCount() == 0;
}

void TBOAnalyytikaKood::Save() {
  // The reference is taken before the base save and keeps the category alive until its member list
  // is refreshed.
  const IBOAnalyytikaKlass category = Category.Raw();
  vix::opf::TBaseNamedExBO::Save();
  RefreshStale(category);
}

const TBOClass& TBOLisatasuLiik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOLisatasuLiik>(QStringLiteral("TBOLisatasuLiik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                       BOClassGUID(28))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TBOClass& TBOAnalyytikaKlass::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOAnalyytikaKlass>(QStringLiteral("TBOAnalyytikaKlass"),
                                                                  &TBaseCategoryBO::StaticClass(), BOClassGUID(31))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

// Class 21 is TBOAnalyytikaKood, whose Category property is what GetItems filters on.
TGUID TBOAnalyytikaKlass::GetItemClassGUID() const { return BOClassGUID(21); }

const TBOClass& TBOTyypgraafikuCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyypgraafikuCategory>(QStringLiteral("TBOTyypgraafikuCategory"),
                                                                       &TBaseCategoryBO::StaticClass(), BOClassGUID(32))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBOTyypgraafikuCategory::GetItemClassGUID() const { return BOClassGUID(26); }

const TBOClass& TBOSnapshotName::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSnapshotName>(QStringLiteral("TBOSnapshotName"),
                                                               &TBaseRegisterBO::StaticClass(), BOClassGUID(50))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

// Paevi has neither loader nor setter, because it is computed from the two dates. Its declared
// type Word matches the 16-bit cast in Paevi().
const TBOClass& TBaseDateRngBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseDateRngBO>(QStringLiteral("TBaseDateRngBO"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBaseDateRngBO::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBaseDateRngBO::Kuni)
          .Property(TPropType::Integer, QStringLiteral("Paevi"), &TBaseDateRngBO::Paevi, nullptr, nullptr)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

IBaseBO TBaseDateRngBO::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

// True when the given range lies wholly within this one, end days included. A missing date on this
// object leaves that side unlimited.
bool TBaseDateRngBO::CoversRange(TIntDate alates, TIntDate kuni) {
  EnsureLoaded();
  return (Alates.Raw() == NoDate || alates >= Alates.Raw()) && (Kuni.Raw() == NoDate || kuni <= Kuni.Raw());
}

bool TBaseDateRngBO::ContainsDate(TIntDate kuupaev) {
  EnsureLoaded();
  // Both end days belong to the range, and without Kuni it has no end.
  return kuupaev >= Alates.Raw() && (Kuni.Raw() == NoDate || kuupaev <= Kuni.Raw());
}

// Requires Alates but accepts an open Kuni; classes that need an end add that rule themselves, as
// TBasePuudumineBO does.
bool TBaseDateRngBO::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  const TIntDate a = Alates(), k = Kuni();
  if (a == NoDate)
    errors->Add(ekRequired, QStringLiteral("Alguskuupäev peab olema määratud"), QStringLiteral("Alates"), SharedThis());
  // Equal dates pass, so a range of one day is valid: 5 March to 5 March is accepted, 5 March to 4
  // March is not.
  if (k != NoDate && k < a)
    errors->Add(ekInvalid, QStringLiteral("Alguskuupäev peab olema lõppkuupäevast varasem"), QStringLiteral("Alates"),
                SharedThis());
  return errors->GetCount() == 0;
}

// Counts both end days, so 1 to 3 March gives 3 and a single day gives 1. With either date missing
// the answer is 0. The cast keeps 16 bits, so the count holds for ranges in the right order of up
// to 65535 days.
std::int32_t TBaseDateRngBO::Paevi() {
  EnsureLoaded();
  if (Alates.Raw() == NoDate || Kuni.Raw() == NoDate) return 0;
  return static_cast<std::uint16_t>(Kuni.Raw() - Alates.Raw() + 1);
}

}  // namespace qor
