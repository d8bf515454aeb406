/*
 * Routes every operation on a business object through a registry of class records, indexed by the
 * class id taken from the GUID. Managers fill the registry during Init, which therefore has to
 * come first. A request by identity then goes from the record to its cache and, on a miss, to
 * BOClass->Create, while load, save and delete start from the object's own class and run the
 * record's or its manager's method. The functions at the end reread whole lists in two phases,
 * using the state boID as the mark of an object still to be read.
 */
#include "opf/dm.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "opf/basefilter.h"
#include "opf/persistentbo.h"

namespace vix::opf {

namespace {
QString noInfo(const TGUID& guid) {
  return QStringLiteral("Puudub BO OPF info! (") + GUIDToString(guid) + QLatin1Char(')');
}
}  // namespace

TOPFBaseDataManager::TOPFBaseDataManager(std::shared_ptr<IOPFDatabaseConnection> connection)
    : connection_(std::move(connection)), filterFactories_(std::make_unique<TFilterFactories>()) {}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the data manager, so
// no filter can be made in the constructor or the destructor.
IFilterPtr TOPFBaseDataManager::CreateFilterFor(const TGUID& classGUID) {
  return filterFactories_->CreateFilter(std::weak_ptr<IOPFInternal>(shared_from_this()), classGUID);
}

std::shared_ptr<IFilterSQLCompiler> TOPFBaseDataManager::CreateSQLCompiler(const TGUID& classGUID) {
  return filterFactories_->CreateSQLCompiler(*this, classGUID);
}

TOPFBaseDataManager::~TOPFBaseDataManager() {
  for (auto& info : registry_) {
    if (!info) continue;
    info->Manager.reset();
    info->Metadata.reset();
    info->BOClass = nullptr;
    // Objects with other holders survive this and are only refreshed. The weak references given to
    // Create have expired by now, so they no longer lead back to this data manager.
    info->Cache->Sweep();
    info->Cache.reset();
  }
  registry_.clear();
  managers_.clear();
}

void TOPFBaseDataManager::Init() { InitManagers(); }

void TOPFBaseDataManager::AddManager(const std::shared_ptr<IOPFBOManager>& manager) {
  managers_.push_back(manager);
  manager->RegisterClasses(*this);
}

// The order matters: BOClass is proved present before its name goes into the later messages.
void TOPFBaseDataManager::CheckInfo(const TGUID& classGUID, const TOPFBOInfoRec* info) {
  if (!info) throw EOPFError(QStringLiteral("BO OPF info peab olema määratud!"));
  if (!info->BOClass) throw EOPFError(QStringLiteral("BO class peab olema määratud!"));
  if (!info->BOClass->InheritsFrom(TBasePersistentBO::StaticClass()))
    throw EOPFError(QStringLiteral("BO class peab olema TBasePersistentBO jarglane!"));
  const QString name = info->BOClass->ClassName();
  if (!info->Manager) throw EOPFError(QStringLiteral("BO manager peab olema määratud! (") + name + QLatin1Char(')'));
  if (info->Table.isEmpty()) throw EOPFError(name + QStringLiteral(" andmetabel on määramata!"));
  if (!info->LoadMethod) throw EOPFError(QStringLiteral("Puudub Load method! (") + name + QLatin1Char(')'));
  if (!IsStandardBOClassGUID(classGUID))
    throw EOPFError(QStringLiteral("Ebastandardne GUID! (") + name + QStringLiteral(": ") + GUIDToString(classGUID) +
                    QLatin1Char(')'));
}

void TOPFBaseDataManager::RegisterBOClass(const TGUID& classGUID, std::unique_ptr<TOPFBOInfoRec> info) {
  if (info) info->ClassGUID = classGUID;
  try {
    CheckInfo(classGUID, info.get());
  } catch (const EOPFError& e) {
    throw EOPFError(GUIDToString(classGUID) + QStringLiteral(" OPF info on vigane!\r\n") + e.message());
  }
  // Taken only after CheckInfo has accepted the GUID as a standard one, since the id becomes an
  // index. Registering id 7 in a registry of size 3 grows it to 8 and leaves slots 3 to 6 nullptr,
  // which is why walks over registry_ test each entry.
  const size_t id = BOClassIDOfGUID(classGUID);
  if (id >= registry_.size()) registry_.resize(id + 1);
  if (registry_[id])
    throw EOPFError(QStringLiteral("GUID ") + GUIDToString(classGUID) + QStringLiteral(" is already maped to ") +
                    registry_[id]->Table);
  registry_[id] = std::move(info);
}

TOPFBOInfo TOPFBaseDataManager::GetInfo(const TGUID& classGUID) {
  const size_t id = BOClassIDOfGUID(classGUID);
  return id < registry_.size() ? registry_[id].get() : nullptr;
}

TOPFBOInfoRec& IOPFBOManagerService::InfoOf(const TGUID& classGUID) {
  TOPFBOInfo info = GetInfo(classGUID);
  if (!info) throw EOPFError(noInfo(classGUID));
  return *info;
}

TOPFBOInfoRec& TOPFBaseDataManager::InfoOfObject(const TBasePersistentBO& bo) {
  TOPFBOInfo info = GetInfo(bo.GetClassGUID());
  if (!info) throw EOPFError(QStringLiteral("Puudub BOOPFInfo antud objektile ") + bo.ClassName() + QLatin1Char('!'));
  return *info;
}

void TOPFBaseDataManager::GetBOByInfo(TOPFBOInfoRec& info, TBOID id, IPersistentBO& bo) {
  bo.reset();
  if (id == 0) return;
  if (info.Cache->TryGet(id, bo)) return;
  bo = info.BOClass->Create(weak_from_this(), id);
  // Entered before anything is loaded, so that the next request for this id finds the same object
  // instead of making a twin. A TBOCacheNOP ignores the call.
  info.Cache->Add(bo);
}

void TOPFBaseDataManager::GetPersistentBO(const TGUID& classGUID, TBOID id, IPersistentBO& bo) {
  bo.reset();
  if (id == 0) return;
  GetBOByInfo(InfoOf(classGUID), id, bo);
}

bool TOPFBaseDataManager::GetBO(const TGUID& iid, TBOID id, IBaseBO& bo) {
  bo.reset();
  if (id == 0) return false;
  IPersistentBO found;
  GetBOByInfo(InfoOf(iid), id, found);
  // A mismatch is found only after GetBOByInfo has run, so the object may stay cached although the
  // caller gets False.
  if (!found->Implements(iid)) return false;
  bo = found;
  return true;
}

bool TOPFBaseDataManager::NewBO(const TGUID& iid, IBaseBO& bo) {
  bo.reset();
  IPersistentBO created = InfoOf(iid).BOClass->Create(weak_from_this(), 0);
  if (!created->Implements(iid)) return false;
  bo = created;
  return true;
}

void TOPFBaseDataManager::FindBO(const TGUID& iid, TBOID id, IBaseBO& bo) {
  bo.reset();
  if (id == 0) return;
  TOPFBOInfo info = GetInfo(iid);
  if (!info) return;
  IPersistentBO cached;
  // A hit ends the search even when the object does not implement `iid`: `bo` stays nullptr and no
  // query runs.
  if (info->Cache->TryGet(id, cached)) {
    if (cached->Implements(iid)) bo = cached;
    return;
  }
  // GetBOByInfo would create an object without asking whether its row exists, so a miss goes
  // through a filter on the ID instead. No result leaves `bo` at nullptr.
  IFilterPtr filter = CreateFilterFor(iid);
  filter->GetRoot()->AddTermAND(iid, QStringLiteral("ID"), ftoEq, TVariant(id));
  filter->SetIDsOnly(false);
  IAnyBOList found = filter->Execute();
  if (found && found->GetCount() == 1 && found->GetItem(0)->Implements(iid)) bo = found->GetItem(0);
}

QString TOPFBaseDataManager::GetClassCaption(const TGUID& classGUID) { return InfoOf(classGUID).Caption; }

IAnyBOList TOPFBaseDataManager::CreateListFor(const TGUID& classGUID) {
  throw vix::Exception(QStringLiteral("CreateListFor ") + GUIDToString(classGUID) +
                       QStringLiteral(" is not implemented"));
}

IAnyBOList TOPFBaseDataManager::RunAll(const TGUID& classGUID, const QStringList& orderBy) {
  IFilterPtr filter = CreateFilterFor(classGUID);
  for (const QString& prop : orderBy) filter->AddOrderBy(classGUID, prop, false);
  return filter->Execute();
}

IAnyBOList TOPFBaseDataManager::GetAllBOs(const TGUID& classGUID) { return RunAll(classGUID, {}); }

IAnyBOList TOPFBaseDataManager::GetAllBOsOrdered(const TGUID& classGUID, const QStringList& orderBy) {
  return RunAll(classGUID, orderBy);
}

IAnyBOList TOPFBaseDataManager::GetAllBOsByName(const TGUID& classGUID) {
  return RunAll(classGUID, {QStringLiteral("Name")});
}

void TOPFBaseDataManager::LoadBO(const IPersistentBO& bo) {
  TOPFBOInfoRec& info = InfoOfObject(*bo);
  info.LoadMethod(bo, info);
}

void TOPFBaseDataManager::SaveBO(const IPersistentBO& bo) {
  TOPFBOInfoRec& info = InfoOfObject(*bo);
  TOPFBOMethod method;
  bool isGeneric = false;
  info.Manager->GetMethod(bo->GetBOClass(), bmkSave, method, isGeneric);
  // Read before the method runs, because the save may assign the ID. An object going from 0 to 57
  // is cached under 57; one that had 57 all along is not added again.
  const bool wasNew = bo->GetID() == 0;
  method(bo, info);
  if (wasNew && bo->GetID() != 0) info.Cache->Add(bo);
}

void TOPFBaseDataManager::DeleteBO(const IPersistentBO& bo) {
  TOPFBOInfoRec& info = InfoOfObject(*bo);
  TOPFBOMethod method;
  bool isGeneric = false;
  info.Manager->GetMethod(bo->GetBOClass(), bmkDelete, method, isGeneric);
  method(bo, info);
  // Remove looks the entry up by the ID the object has now, so a delete method that changed the ID
  // would leave the entry behind. An entry holding a different object under that ID is kept.
  info.Cache->Remove(bo);
}

void TOPFBaseDataManager::SweepCaches() {
  // Suppose X of class 2 is held only by its cache and by Y of class 5, which nobody else holds.
  // The first pass keeps X and drops Y, the second drops X, and the third drops nothing and ends
  // the loop.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto& info : registry_) {
      if (!info || !info->Cache) continue;
      const int before = info->Cache->Count();
      info->Cache->Sweep();
      dropped = dropped || info->Cache->Count() < before;
    }
  }
}

// Makes a single pass, unlike SweepCaches: an object still held by another cached object at that
// moment is refreshed and stays.
void TOPFBaseDataManager::RefreshClass(const TGUID& classGUID) { InfoOf(classGUID).Cache->Sweep(); }

namespace {

// The persistent objects of `list`, each once, `refresh` refreshing the reloadable ones first;
// answers those unloaded.
std::vector<IBaseBO> UnloadedOf(const IAnyBOList& list, bool refresh) {
  std::vector<IBaseBO> unloaded;
  if (!list) return unloaded;
  std::unordered_set<const TBaseBO*> seen;
  for (const IBaseBO& bo : list->Items()) {
    auto* p = dynamic_cast<TBasePersistentBO*>(bo.get());
    // Skips objects that are not persistent and repeated entries, so none is refreshed or loaded
    // twice.
    if (!p || !seen.insert(p).second) continue;
    if (refresh && p->IsReloadable()) p->Refresh();
    // Tested after the refresh, so that objects which the refresh has just unloaded are counted
    // too.
    if (p->GetState() == boID) unloaded.push_back(bo);
  }
  return unloaded;
}

// Loads `unloaded` (objects of `list`'s class) in bulk, then one by one what the bulk load
// left; answers those whose rows are gone.
std::vector<IBaseBO> LoadUnloaded(IOPF& dm, const IAnyBOList& list, const std::vector<IBaseBO>& unloaded) {
  std::vector<IBaseBO> gone;
  // The bulk load sorts what it is given: batches of their own leave the list as it is.
  for (std::size_t first = 0; first < unloaded.size(); first += ReloadBatch) {
    auto batch = std::make_shared<TBOList>(list->GetElementGUID());
    // For 2500 objects and batches of 1000 the ends are 1000, 2000 and 2500; the minimum keeps the
    // last batch inside the vector.
    const std::size_t end = std::min(unloaded.size(), first + ReloadBatch);
    for (std::size_t i = first; i < end; ++i) batch->AddBO(unloaded[i]);
    dm.LoadBOData(batch);
  }
  for (const IBaseBO& bo : unloaded) {
    // The static_cast relies on UnloadedOf having let only TBasePersistentBO objects into the
    // vector.
    auto* p = static_cast<TBasePersistentBO*>(bo.get());
    if (p->GetState() != boID) continue;
    // A missing row is noted and the loop goes on. Any other exception leaves the function, and
    // the objects gathered in `gone` are lost with it.
    try {
      p->EnsureLoaded();
    } catch (const EOPFErrorUnknownBOID&) {
      gone.push_back(bo);
    }
  }
  return gone;
}

}  // namespace

std::vector<IBaseBO> ReloadBOs(IOPF& dm, const IAnyBOList& list) {
  return list ? LoadUnloaded(dm, list, UnloadedOf(list, true)) : std::vector<IBaseBO>{};
}

// The refresh is the purpose here; the returned vector is dropped.
void UnloadBOs(const IAnyBOList& list) { UnloadedOf(list, true); }

// Passes False for the refresh, so objects filled since UnloadBOs keep their data and only those
// still in boID are read.
std::vector<IBaseBO> LoadUnloadedBOs(IOPF& dm, const IAnyBOList& list) {
  return list ? LoadUnloaded(dm, list, UnloadedOf(list, false)) : std::vector<IBaseBO>{};
}

}  // namespace vix::opf
