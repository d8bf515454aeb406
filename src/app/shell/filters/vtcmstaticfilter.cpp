/*
 * Extends the employee column managers to the members of a static list. The base manager makes the
 * employee columns, two date columns follow, and a default layout is worked out from the fields
 * the user may see. A cell's column tag then decides whether its text comes from the member itself
 * (the dates) or from the object it refers to. NewStaticFilterItemCM picks the manager by class
 * id.
 */
#include "shell/filters/vtcmstaticfilter.h"

#include "model/bofilter.h"
#include "model/ids.h"
#include "views/base/guitypes.h"
#include "views/filters/staticlist.h"

namespace qor {

namespace {

constexpr int kDateWidth = 80;

// The default case serves the annexes; NewStaticFilterItemCM checks the class id before a manager
// is made.
std::vector<TToolepinguAndmevali> MemberDefaultOrder(int classId) {
  switch (classId) {
    case cid::IBOIsik:
      return {coltIsikExtID, coltEesnimi, coltPerenimi};
    case cid::IBOTooleping:
      return {coltEesnimi, coltPerenimi, coltIsikukood, coltLepKood};
    default:
      return {coltEesnimi, coltPerenimi, coltLisaKood, coltAmet, coltAllyksus, coltKoormus};
  }
}

}  // namespace

template <class Base>
std::vector<TToolepinguAndmevali> TStaticFilterItemCM<Base>::GetDefaultOrder() {
  return MemberDefaultOrder(this->GetClassId());
}

// The base runs first, so the date columns come after its own: with 10 employee columns they get
// the indexes 10 and 11.
template <class Base>
void TStaticFilterItemCM<Base>::CreateColumns() {
  Base::CreateColumns();
  this->AddColumn({kStaticListAlatesTag, QStringLiteral("Alates"), kDateWidth, false, true, DayWidthSample()});
  this->AddColumn({kStaticListKuniTag, QStringLiteral("Kuni"), kDateWidth, false, true, DayWidthSample()});
  // The default employee columns the user sees, then the dates.
  TVTHeaderState state;
  // Each column enters the state at its own index with the same width; ApplyVisibleColumns then
  // works the chosen ones into it.
  for (int i = 0; i < this->ColumnCount(); ++i)
    state.push_back({this->columns_[static_cast<std::size_t>(i)].Tag, kDateWidth, i, false});
  std::vector<TVTVisibleColumn> shown;
  const TToolepinguAndmevaljad mask = this->GetFieldMask();
  // Fields outside the user's mask are left out and the rest keep their order. For a contract
  // without coltIsikukood in the mask this gives coltEesnimi, coltPerenimi, coltLepKood, Alates,
  // Kuni.
  for (TToolepinguAndmevali field : GetDefaultOrder())
    if (mask.contains(field)) shown.push_back({field, kDateWidth});
  shown.push_back({kStaticListAlatesTag, kDateWidth});
  shown.push_back({kStaticListKuniTag, kDateWidth});
  ApplyVisibleColumns(state, shown);
  this->designedLayout_ = state;
}

template <class Base>
QString TStaticFilterItemCM<Base>::GetCellText(const vix::opf::IBaseBO& bo, int column) {
  // An object of another type, or a column out of range, gives an empty text.
  auto member = std::dynamic_pointer_cast<TBOStaticFilterItem>(bo);
  if (!member || column < 0 || column >= this->ColumnCount()) return {};
  switch (const int tag = this->columns_[static_cast<std::size_t>(column)].Tag) {
    case kStaticListAlatesTag:
      return StaticListDateText(member->Alates());
    case kStaticListKuniTag:
      return StaticListDateText(member->Kuni());
    default:
      // The employee fields belong to the member's object, so that is passed on, not the member.
      return this->FieldText(member->Item(), static_cast<TToolepinguAndmevali>(tag));
  }
}

// The member functions are defined in this source, so every base in use needs its instantiation
// here, matched by the header's extern declaration.
template class TStaticFilterItemCM<TIsikVTColMngr>;
template class TStaticFilterItemCM<TLepingVTColMngr>;
template class TStaticFilterItemCM<TLepLisaVTColMngr>;

std::unique_ptr<TVTColumnManager> NewStaticFilterItemCM(int classId, QTreeView* tree,
                                                        std::shared_ptr<IEmployeeFieldTexts> user,
                                                        std::shared_ptr<vix::lib::ISetupStore> store) {
  CheckStaticListMemberClass(classId);
  switch (classId) {
    case cid::IBOIsik:
      return TVTColumnManager::Make<TIsikSFICM>(tree, std::move(user), std::move(store));
    case cid::IBOTooleping:
      return TVTColumnManager::Make<TLepingSFICM>(tree, std::move(user), std::move(store));
    default:
      return TVTColumnManager::Make<TLepLisaSFICM>(tree, std::move(user), std::move(store));
  }
}

}  // namespace qor
