/*
 * Maps class ids to what a register window needs: columns, column manager, list, category class
 * and delete refusal. These are separate switches over the same ids, so a new register class needs
 * an entry in each one that concerns it. They differ on a missing id: the manager lookup falls
 * back to None and the column lookup to nullopt, while the list and category lookups raise. The
 * routines at the end fill or refresh objects in bulk, gathering them into one list before they go
 * to the data manager.
 */
#include "views/base/registertables.h"

#include <unordered_set>

#include "lib/exception.h"
#include "model/administrator.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "schedule/userrights.h"

namespace qor {
namespace {

using vix::opf::BOClassGUID;
using vix::opf::IAnyBOList;

// Pads to two digits and makes the letters capitals: 10 gives "0A" and 43 gives "2B". An id above
// 255 comes out longer, not cut.
QString Hex2(int id) { return QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper(); }

// The captions hold letters outside ASCII, so the bytes are read as UTF-8.
TRegisterColumn Col(const char* caption, const char* prop, int width) {
  return {QString::fromUtf8(caption), QString::fromUtf8(prop), width};
}

// Lists just the objects with no parent, by name. The registers of classes 4 and 5 use it, so an
// object below another one is not an item of the list itself.
IAnyBOList RootsByName(vix::opf::IOPF& dm, int classId) {
  const vix::opf::TGUID cls = BOClassGUID(classId);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("Parent"), vix::opf::ftoIsNULL, vix::opf::TVariant());
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

}  // namespace

// Each table has exactly one column of width -1, the one that takes the remaining width; keep it
// so when adding a class. A property path may run through another object, as "Tooleping.Isik" does
// for class 3.
std::optional<std::vector<TRegisterColumn>> RegisterColumnsOfClass(int classId) {
  switch (classId) {
    case 0:
    case 4:
    case 9:
    case 13:
    case 15:
    case 18:
    case 20:
    case 26:
    case 30:
    case 31:
    case 32:
    case 43:
    case 49:
    case 50:
    case 55:
      return std::vector{Col("Nimi", "Name", -1)};
    case 23:
    case 25:
    case 28:
      return std::vector{Col("Nimi", "Name", -1), Col("Kood", "Kood", 80)};
    case 1:
      return std::vector{Col("Eesnimi", "Eesnimi", 100), Col("Perenimi", "Perenimi", -1),
                         Col("Isikukood", "Isikukood", 110), Col("Kood", "Kood", 80)};
    case 2:
      return std::vector{Col("Isik", "Isik", -1), Col("Kood", "Kood", 80), Col("Alates", "Alates", 80),
                         Col("Kuni", "Kuni", 80)};
    case 3:
      return std::vector{Col("Isik", "Tooleping.Isik", -1), Col("Kood", "Kood", 80), Col("Alates", "Alates", 80),
                         Col("Kuni", "Kuni", 80)};
    case 5:
      return std::vector{Col("Nimi", "Name", -1), Col("Kood", "Kood", 80), Col("Alates", "Alates", 80),
                         Col("Kuni", "Kuni", 80)};
    case 6:
      return std::vector{Col("Nimi", "Name", -1), Col("Kood", "Kood", 80), Col("Üle.h", "Yletunnid", 40)};
    case 7:
      return std::vector{Col("Nimi", "Name", -1), Col("Tähis", "Kood", 50), Col("Töö h", "AnnabTooH", 50),
                         Col("– Norm h", "VahendabNormH", 60)};
    case 11:
      return std::vector{Col("Nimi", "Name", -1), Col("Töö h", "Tooaeg", 80)};
    case 16:
      return std::vector{Col("Nimi", "Name", -1), Col("Meetod", "Meetod", 130)};
    case 21:
      return std::vector{Col("Nimi", "Name", -1), Col("Klass", "Category", 100), Col("Alates", "Alates", 80),
                         Col("Kuni", "Kuni", 80)};
    case 24:
      return std::vector{Col("Nimi", "UserName", -1), Col("Roll", "Role", 150), Col("Aktiivne", "ConnectionCount", 50)};
    case 35:
      return std::vector{Col("Nimi", "Name", -1), Col("Kategooria", "Category", 130)};
    case 46:
      return std::vector{Col("Nimi", "Name", -1), Col("Kiirklahv", "ShortcutStr", 80)};
    case 54:
      return std::vector{Col("Kuupäev", "Kuupaev", 80), Col("Nimi", "Name", -1)};
    default:
      return std::nullopt;
  }
}

// For callers that can't go on without columns. Class 10 has no table, for example, so its message
// ends in "$0A".
std::vector<TRegisterColumn> RegisterColumnsOfClassOrRaise(int classId) {
  auto columns = RegisterColumnsOfClass(classId);
  if (!columns) throw vix::Exception(QStringLiteral("Puudub veergude definitsioon klassile $") + Hex2(classId));
  return std::move(*columns);
}

// Classes 24, 35, 46, 54 and 55 have a column table but no manager, so they give None just as an
// unknown id does; None alone doesn't prove that a class has columns.
TRegisterManagerKind RegisterManagerKindOfClass(int classId) {
  using K = TRegisterManagerKind;
  switch (classId) {
    case 0:
    case 9:
    case 11:
    case 13:
    case 15:
    case 16:
    case 18:
    case 20:
    case 26:
    case 30:
    case 31:
    case 32:
    case 43:
    case 49:
    case 50:
      return K::Named;
    case 23:
    case 25:
    case 28:
      return K::NamedEx;
    case 1:
      return K::Isik;
    case 2:
      return K::Leping;
    case 3:
      return K::LepLisa;
    case 4:
      return K::Amet;
    case 5:
      return K::Allyksus;
    case 6:
      return K::Tasuliik;
    case 7:
      return K::Tooliik;
    case 21:
      return K::AnalKood;
    default:
      return K::None;
  }
}

// Chooses the query by class: by name, by another property, unordered, roots only, or the user's
// own objects. Class 3 has columns and a manager but no list here, so it raises like an unknown
// id.
IAnyBOList RegisterListOfClass(vix::opf::IOPF& dm, int classId, vix::TBOID userID) {
  switch (classId) {
    case 0:
    case 6:
    case 7:
    case 11:
    case 13:
    case 20:
    case 21:
    case 23:
    case 25:
    case 26:
    case 28:
    case 30:
    case 31:
    case 32:
    case 35:
    case 49:
    case 50:
    case 55:
    case 9:
    case 15:
    case 16:
    case 18:
      return dm.GetAllBOsByName(BOClassGUID(classId));
    case 1:
      return dm.GetAllBOsOrdered(BOClassGUID(classId), {QStringLiteral("Perenimi")});
    case 2:
    case 24:
      return dm.GetAllBOs(BOClassGUID(classId));
    case 4:
    case 5:
      return RootsByName(dm, classId);
    case 43:
      return TUserRights::OwnGroupings(dm, userID);
    case 46: {
      const auto user = vix::opf::GetBOOf<TBOSysUser>(dm, userID);
      // When no user object is found, the routines are asked for as for a user who is no
      // administrator.
      return TUserRights::RegisterRoutines(dm, userID, user && IsAdministrator(*user));
    }
    case 54:
      return dm.GetAllBOsOrdered(BOClassGUID(classId), {QStringLiteral("Kuupaev")});
    default:
      throw vix::Exception(QStringLiteral("Tundmatu BO class: TDummy.GetBOList($") + Hex2(classId) + u')');
  }
}

// Must cover the same classes as IsCategorisedClass: an id that passes that test but has no case
// here would raise.
int CategoryClassOf(int classId) {
  switch (classId) {
    case cid::IBOTyyppaev:
      return cid::IBOTyypaevaKategooria;
    case cid::IBOAnalyytikaKood:
      return cid::IBOAnalyytikaKlass;
    case cid::IBOTyypgraafik:
      return cid::IBOTyypgraafikuCategory;
    default:
      throw vix::Exception(QStringLiteral("Ei tea objekti kategooriat: $") + Hex2(classId));
  }
}

bool IsCategorisedClass(int classId) {
  return classId == cid::IBOTyyppaev || classId == cid::IBOAnalyytikaKood || classId == cid::IBOTyypgraafik;
}

// An empty text means there is no objection, and that is also the answer when `bo` is null or not
// of the type expected for its class.
QString RegisterDeleteRefusal(int classId, const vix::opf::IBaseBO& bo) {
  if (classId == cid::IBOSystemUser) {
    auto user = std::dynamic_pointer_cast<TSysBOSysUser>(bo);
    return user ? UserDeleteRefusal(*user) : QString();
  }
  auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  // The test of `p` also guards `bo`: a null `bo` gives a null `p`, so GetCaption is not reached.
  if (classId == cid::IBOSnapshotName && p && (p->GetID() == ReservedPlanName1Id || p->GetID() == ReservedPlanName2Id))
    return QStringLiteral("Planeeringu nime \"") + bo->GetCaption() +
           QStringLiteral("\" ei saa kustutada: programm kasutab seda.");
  return {};
}

// Gathers unloaded objects from the end of the list and passes them on whenever a batch is full.
// With 3200 such objects and a batch of 1500, `load` gets 1500, 1500 and then 200. `batch` must be
// at least 1, because the size test would otherwise hold even for an empty batch.
void LoadUnloadedItems(const IAnyBOList& list, const std::function<void(const IAnyBOList& batch)>& load, int batch) {
  if (!list || list->GetCount() < 2) return;
  std::unordered_set<const vix::opf::TBaseBO*> seen;
  IAnyBOList pending = std::make_shared<vix::opf::TBOList>(list->GetElementGUID());
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    const vix::opf::IBaseBO& bo = list->GetItem(i);
    auto* p = dynamic_cast<vix::opf::TBasePersistentBO*>(bo.get());
    // The state is tested before the insert, so `seen` holds just the objects put into a batch. It
    // compares addresses: two separate objects with the same identity both go in.
    if (p && p->GetState() == vix::opf::boID && seen.insert(bo.get()).second) pending->AddBO(bo);
    // The second condition sends the incomplete last batch once the walk reaches the first item.
    if (pending->GetCount() >= batch || (i == 0 && pending->GetCount() > 0)) {
      load(pending);
      // A new list is made instead of emptying the old one, so a batch that `load` keeps is not
      // changed afterwards.
      pending = std::make_shared<vix::opf::TBOList>(list->GetElementGUID());
    }
  }
}

void LoadUnloadedItems(vix::opf::IOPF& dm, const IAnyBOList& list) {
  LoadUnloadedItems(list, [&dm](const IAnyBOList& batch) { dm.LoadBOData(batch); });
}

// Works in two rounds: the categories first, then their members in a single list, so that the
// members aren't read category by category. The pointers must not be null, and the first category
// decides the class of both lists.
void ReloadCategories(vix::opf::IOPF& dm, const std::vector<ICategory>& categories) {
  if (categories.empty()) return;
  auto read = std::make_shared<vix::opf::TBOList>(categories.front()->GetClassGUID());
  for (const ICategory& category : categories) read->AddBO(category);
  vix::opf::ReloadBOs(dm, read);
  auto members = std::make_shared<vix::opf::TBOList>(categories.front()->GetItemClassGUID());
  for (const ICategory& category : categories) {
    // This has to come after the categories are read and before GetItems, or the members gathered
    // could be those remembered from before the reload.
    category->DropItems();  // also one an edit keeps: its members are asked again
    if (const IAnyBOList items = category->GetItems()) members->AddList(items);
  }
  vix::opf::ReloadBOs(dm, members);
}

}  // namespace qor
