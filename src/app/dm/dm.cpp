#include "dm/dm.h"

#include <algorithm>

#include "dm/errors.h"
#include "fb/connection.h"
#include "model/administrator.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/basefilter.h"
#include "opf/errors.h"
#include "schedule/registerclasses.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// Class ids with a filter of the plain kind. Persons, contracts and annexes (1, 2, 3) then
// get the employee filters (RegisterEmployeeFilters, mngrfilter.cpp).
constexpr int kFilterIds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 13, 14, 15, 16, 17,
                              18, 20, 21, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 38,
                              39, 40, 41, 42, 43, 45, 46, 48, 49, 50, 51, 53, 54, 55};
constexpr int kListIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 31, 39, 43, 45, 49, 50};

}  // namespace

QStringList EQORDMError::Arguments() const {
  const QString& text = exceptionText().isEmpty() ? message() : exceptionText();
  const qsizetype first = text.indexOf(u'@');
  const qsizetype last = text.lastIndexOf(u'@');
  if (first < 0 || last <= first) return {};
  return text.mid(first + 1, last - first - 1).split(u'@');
}

EQOROPFPaevadTagasiError::EQOROPFPaevadTagasiError(const vix::fb::Error& e) : EQORDMError(e) {
  if (!exceptionText().isEmpty()) setMessage(exceptionText());
}

EQOROPFPoleNahtavError::EQOROPFPoleNahtavError(const vix::fb::Error& e) : EQORDMError(e) {
  if (!exceptionText().isEmpty()) setMessage(exceptionText());
}

EQOROPFPlaaniOlekError::EQOROPFPlaaniOlekError(const vix::fb::Error& e) : EQORDMError(e) {
  if (!exceptionText().isEmpty()) setMessage(exceptionText());
}

EQOROPFPlaaniNimiError::EQOROPFPlaaniNimiError(const vix::fb::Error& e) : EQORDMError(e) {
  if (!exceptionText().isEmpty()) setMessage(exceptionText());
}

void RegisterNamedDatabaseExceptions() {
  vix::fb::registerNamedException(QStringLiteral("EXP_PoleVaba"),
                                  [](const vix::fb::Error& e) { throw EQOROPFKattuvGrItemError(e); });
  vix::fb::registerNamedException(QStringLiteral("EXP_KuuOnLukus"),
                                  [](const vix::fb::Error& e) { throw EQOROPFKuuOnLukusError(e); });
  vix::fb::registerNamedException(QStringLiteral("EXP_PaevadTagasi"),
                                  [](const vix::fb::Error& e) { throw EQOROPFPaevadTagasiError(e); });
  vix::fb::registerNamedException(QStringLiteral("EXP_PoleNahtav"),
                                  [](const vix::fb::Error& e) { throw EQOROPFPoleNahtavError(e); });
  vix::fb::registerNamedException(QStringLiteral("EXP_PlaaniOlek"),
                                  [](const vix::fb::Error& e) { throw EQOROPFPlaaniOlekError(e); });
  vix::fb::registerNamedException(QStringLiteral("EXP_PlaaniNimi"),
                                  [](const vix::fb::Error& e) { throw EQOROPFPlaaniNimiError(e); });
}

void TDataMngrFireBirdUIB::InitManagers() {
  vix::opf::MaxBOClassID = MaxBOClassID;
  system_ = std::make_shared<TBOMSystemFBUIB>(*this);
  AddManager(system_);
  registers_ = std::make_shared<TBOMRegistridFBUIB>(*this);
  AddManager(registers_);
  schedule_ = std::make_shared<TBOMGraafikFBUIB>(*this);
  AddManager(schedule_);
  for (int id : kFilterIds) {
    const TBOClass* cls = BOClassOf(id);
    FilterFactories().RegisterFilter(id, [cls](std::weak_ptr<IOPFInternal> dm) -> IFilterPtr {
      return std::make_shared<TBaseFilterCore>(std::move(dm), *cls);
    });
  }
  RegisterEmployeeFilters(FilterFactories());
}

void TDataMngrFireBirdUIB::AfterCreate() {
  // The administrator is whoever holds the administrator's role; any other user reads
  // persons, contracts and annexes through the views the system manager generated.
  auto user = CurrentUser();
  if (!IsAdministrator(*user)) {
    const int ids[] = {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa};
    for (int id : ids) GetMetadata(BOClassGUID(id));
    for (int id : {cid::IBOToolepinguLisa, cid::IBOTooleping, cid::IBOIsik}) {
      TOPFBOInfoRec& info = InfoOf(BOClassGUID(id));
      info.Table = QStringLiteral("U%1_%2").arg(user->GetID()).arg(id);
      info.KeepStatements = false;  // the administrator rebuilds the views while the user works
    }
  }
  RegisterNamedDatabaseExceptions();
}

std::shared_ptr<TBOSysUser> TDataMngrFireBirdUIB::CurrentUser() { return system_->GetCurrentUser(); }
IBaseBO TDataMngrFireBirdUIB::GetCurrentUser() { return system_->GetCurrentUser(); }
IBaseBO TDataMngrFireBirdUIB::GetSystemSetup() { return system_->GetSystemSetup(); }

IAnyBOList TDataMngrFireBirdUIB::CreateListFor(const TGUID& classGUID) {
  const int id = BOClassIDOfGUID(classGUID);
  if (std::find(std::begin(kListIds), std::end(kListIds), id) != std::end(kListIds))
    if (const TBOClass* cls = BOClassOf(id)) return cls->NewList();
  return TOPFDMFireBirdUIB::CreateListFor(classGUID);
}

void TDataMngrFireBirdUIB::LoadBOData(const IAnyBOList& list) {
  if (!list || list->GetCount() < 2) return;
  list->Sort([](const IBaseBO& a, const IBaseBO& b) {
    // Plain pointers: a shared copy per comparison would cost more than the comparison.
    const TBOID x = static_cast<const TBasePersistentBO*>(a.get())->GetID();
    const TBOID y = static_cast<const TBasePersistentBO*>(b.get())->GetID();
    return x < y ? -1 : x > y ? 1 : 0;
  });
  const TGUID guid = list->GetElementGUID();
  TOPFBOInfo info = GetInfo(guid);
  if (!info) return;
  switch (BOClassIDOfGUID(guid)) {
    case cid::IBOIsik:
    case cid::IBOTooleping:
    case cid::IBOToolepinguLisa:
    case cid::IBOTasuliik:
    case cid::IBOTootundideLiik:
    case cid::IBOLisatasuLiik:
      registers_->BulkLoad(list, *info);
      break;
    case cid::IBOTooliik:
      schedule_->BulkLoadTBOTooliik(list, *info);
      break;
    case cid::IBOLisatasu:
      schedule_->BulkLoadTBOLisatasu(list, *info);
      break;
    case cid::IBOStaticFilterItem:
      registers_->BulkLoadStaticFilterItems(list, *info);
      break;
    default:
      // A class that reads its row alone reads many rows alike.
      if (info->LoadIsGeneric) registers_->BulkLoad(list, *info);
      break;
  }
}

IAnyBOList TDataMngrFireBirdUIB::Query(int classID, const QString& orderBy, bool idsOnly,
                                       const std::function<void(IFilter&)>& terms) {
  IFilterPtr f = CreateFilterFor(BOClassGUID(classID));
  f->SetIDsOnly(idsOnly);
  if (terms) terms(*f);
  if (!orderBy.isEmpty()) f->AddOrderBy(BOClassGUID(classID), orderBy, false);
  return f->Execute();
}

IAnyBOList TDataMngrFireBirdUIB::GetCalendars() { return Query(cid::IBOKalender, QStringLiteral("Name"), false); }
IAnyBOList TDataMngrFireBirdUIB::GetNormHourMethods() {
  return Query(cid::IBONormtundideMeetod, QStringLiteral("Name"), false);
}
IAnyBOList TDataMngrFireBirdUIB::GetFilterCategories() {
  return Query(cid::IBOFilterCategory, QStringLiteral("Name"), false);
}
IAnyBOList TDataMngrFireBirdUIB::GetTopPositions() {
  return Query(cid::IBOAmet, QStringLiteral("Name"), true, [](IFilter& f) {
    f.GetRoot()->AddTermAND(BOClassGUID(cid::IBOAmet), QStringLiteral("Parent"), ftoIsNULL, TVariant());
  });
}
IAnyBOList TDataMngrFireBirdUIB::GetTopSubunits() {
  return Query(cid::IBOAllyksus, QStringLiteral("Name"), true, [](IFilter& f) {
    f.GetRoot()->AddTermAND(BOClassGUID(cid::IBOAllyksus), QStringLiteral("Parent"), ftoIsNULL, TVariant());
  });
}
IAnyBOList TDataMngrFireBirdUIB::GetPayTypes() { return Query(cid::IBOTasuliik, QStringLiteral("Name"), true); }
IAnyBOList TDataMngrFireBirdUIB::GetWorkHourMethods() {
  return Query(cid::IBOTootundideMeetod, QStringLiteral("Name"), true);
}
IAnyBOList TDataMngrFireBirdUIB::GetTypicalDayCategories() {
  return Query(cid::IBOTyypaevaKategooria, QStringLiteral("Name"), true);
}

IAnyBOList TDataMngrFireBirdUIB::GetWorkTypes(std::uint16_t kinds, int systeemne, int vahendabTooH, int vahendabNormH) {
  const TGUID wt = BOClassGUID(cid::IBOTooliik);
  return Query(cid::IBOTooliik, QStringLiteral("Name"), true, [&](IFilter& f) {
    IFilterNodePtr root = f.GetRoot();
    // Whether a work type gives worked hours is its mapped property AnnabTooH (column TooH).
    const std::pair<const char*, int> flags[] = {
        {"Systeemne", systeemne}, {"AnnabTooH", vahendabTooH}, {"VahendabNormH", vahendabNormH}};
    for (const auto& [name, value] : flags)
      if (value != 2) root->AddTermAND(wt, QString::fromLatin1(name), ftoEq, TVariant(value == 1));
    IFilterNodePtr group;
    for (int k = 0; k <= tlPuudumine; ++k) {
      if (!(kinds & (1u << k))) continue;
      const TVariant member(std::int32_t{k});  // the column Liik holds the ordinal
      group = group ? group->AddTermOR(wt, QStringLiteral("Liik"), ftoEq, member)
                    : root->AddTermAND(wt, QStringLiteral("Liik"), ftoEq, member);
    }
  });
}

IAnyBOList TDataMngrFireBirdUIB::GetSavedFilters(int isStatic, const std::vector<int>* classIDs) {
  const TGUID fg = BOClassGUID(cid::IBOFilter);
  return Query(cid::IBOFilter, QString(), true, [&](IFilter& f) {
    if (isStatic != 2) f.GetRoot()->AddTermAND(fg, QStringLiteral("IsStaticList"), ftoEq, TVariant(isStatic == 1));
    if (classIDs) {
      std::vector<TVariant> ids;
      for (int id : *classIDs) ids.emplace_back(std::int32_t{id});
      f.GetRoot()->AddTermAND(fg, QStringLiteral("BOClassID"), ftoIN, TVariant::OfArray(varInteger, std::move(ids)));
    }
  });
}

IAnyBOList TDataMngrFireBirdUIB::GetRoles(bool withReservedRoles, bool withFirstRole) {
  const TGUID rg = BOClassGUID(cid::IBOSystemRole);
  return Query(cid::IBOSystemRole, QStringLiteral("Name"), true, [&](IFilter& f) {
    if (withReservedRoles && withFirstRole) return;
    if (!withReservedRoles) {
      IFilterNodePtr t = f.GetRoot()->AddTermAND(rg, QStringLiteral("ID"), ftoGT, TVariant(std::int32_t{20}));
      if (withFirstRole) t->AddTermOR(rg, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{1}));
    } else {
      f.GetRoot()->AddTermAND(rg, QStringLiteral("ID"), ftoNotEq, TVariant(std::int32_t{1}));
    }
  });
}

std::shared_ptr<TDataMngrFireBirdUIB> TVIXFBUIBDB::DataManager() {
  if (!dataManager_) {
    auto dm = MakeDataManager<TDataMngrFireBirdUIB>(shared_from_this());
    dataManager_ = dm;
    try {
      dm->AfterCreate();
    } catch (...) {
      dataManager_.reset();
      dm->ReleaseConnection();
      throw;
    }
  }
  return std::static_pointer_cast<TDataMngrFireBirdUIB>(dataManager_);
}

std::shared_ptr<IOPF> TVIXFBUIBDB::GetDataManager() { return DataManager(); }

}  // namespace qor
