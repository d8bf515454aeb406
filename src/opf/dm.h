#pragma once
#include <QStringList>
#include <memory>
#include <vector>

#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/info.h"
#include "opf/manager.h"

class QIODevice;

// The data manager: the one object through which every business object is created,
// found, loaded, saved and deleted.
//
// IOPF is the public face, IOPFInternal the face for business objects, lists and
// filters, IOPFBOManagerService the face for business-object managers. TOPFBaseDataManager
// keeps the class registry (one TOPFBOInfoRec per class id), one identity cache per
// class, and dispatches load, save and delete to the class's manager. A database binding
// derives it and fills the abstract operations (metadata, filter and child-list loads,
// connections, scripts); the application adds its managers in InitManagers.
namespace vix::opf {

class IOPFDatabaseConnection;  // the database binding's connection
class IFilterSQLCompiler;      // the filter-to-SQL compiler
class TFilterFactories;        // filters and compilers by class id
class IProgressIndicator;      // progress and cancelling of long operations
class IChildsBOListInternal;

class IOPF {
 public:
  virtual ~IOPF() = default;
  // A new editable list for the class.
  virtual IAnyBOList CreateListFor(const TGUID& classGUID) = 0;
  // A new filter over the class.
  virtual IFilterPtr CreateFilterFor(const TGUID& classGUID) = 0;
  // A new object of the class of `iid` (ID 0, boNew, not cached). False (bo nullptr) when
  // it does not implement `iid`. Raises EOPFError "Puudub BO OPF info! ({GUID})" for an
  // unregistered class.
  virtual bool NewBO(const TGUID& iid, IBaseBO& bo) = 0;
  // The one object of the class and identity (cached; created in boID without a query
  // when new). False for ID 0 or when the object does not implement `iid`. Raises
  // EOPFError "Puudub BO OPF info! ({GUID})" for an unregistered class.
  virtual bool GetBO(const TGUID& iid, TBOID id, IBaseBO& bo) = 0;
  // The object when its row exists: the cached one, else one query. nullptr for ID 0, an
  // unregistered class or no row.
  virtual void FindBO(const TGUID& iid, TBOID id, IBaseBO& bo) = 0;
  virtual IOPFBOMetadataPtr GetMetadata(const TGUID& classGUID) = 0;
  virtual QString GetClassCaption(const TGUID& classGUID) = 0;
  // Every object of the class (identities only; objects load lazily or by LoadBOData).
  virtual IAnyBOList GetAllBOs(const TGUID& classGUID) = 0;
  virtual IAnyBOList GetAllBOsOrdered(const TGUID& classGUID, const QStringList& orderBy) = 0;
  virtual IAnyBOList GetAllBOsByName(const TGUID& classGUID) = 0;
  // Loads the fields of the listed objects in bulk.
  virtual void LoadBOData(const IAnyBOList& list) = 0;
  // The logged-in user and the system settings (business objects of the application).
  virtual IBaseBO GetCurrentUser() = 0;
  virtual IBaseBO GetSystemSetup() = 0;
  virtual void RunSQLScript(QIODevice& stream, IProgressIndicator* log) = 0;
  virtual int GetConnectionCount() = 0;
};

// Typed forms of NewBO, GetBO and FindBO for a class C with a registered GUID.
template <class C>
std::shared_ptr<C> NewBOOf(IOPF& dm) {
  IBaseBO bo;
  return dm.NewBO(C::StaticClass().GUID(), bo) ? std::dynamic_pointer_cast<C>(bo) : nullptr;
}
template <class C>
std::shared_ptr<C> GetBOOf(IOPF& dm, TBOID id) {
  IBaseBO bo;
  return dm.GetBO(C::StaticClass().GUID(), id, bo) ? std::dynamic_pointer_cast<C>(bo) : nullptr;
}
template <class C>
std::shared_ptr<C> FindBOOf(IOPF& dm, TBOID id) {
  IBaseBO bo;
  dm.FindBO(C::StaticClass().GUID(), id, bo);
  return std::dynamic_pointer_cast<C>(bo);
}

// Reads the listed objects again from the database, as the commands "Värskenda" do: every
// loaded, unchanged object that no editor holds (IsReloadable) is refreshed, then the
// list's objects that are unloaded are loaded, in bulk (LoadBOData, in batches of
// ReloadBatch) and, what a bulk load of the class leaves unloaded, one by one. New,
// changed, saving and deleted objects and those an editor holds keep what they hold. The
// list keeps its order; nullptr does nothing. Answers the objects whose rows are gone
// (another user deleted them): they stay unloaded, and their next read raises
// EOPFErrorUnknownBOID. Any other failure passes on and leaves the objects not yet read
// unloaded.
inline constexpr int ReloadBatch = 1000;
std::vector<IBaseBO> ReloadBOs(IOPF& dm, const IAnyBOList& list);
// ReloadBOs in two steps, for a caller whose own query reads the rows in between (a list's
// search run again fills the unloaded objects it finds from its rows): UnloadBOs refreshes
// the reloadable objects of the list (nullptr: none), LoadUnloadedBOs loads the list's
// objects still unloaded and answers those whose rows are gone.
void UnloadBOs(const IAnyBOList& list);
std::vector<IBaseBO> LoadUnloadedBOs(IOPF& dm, const IAnyBOList& list);

class IOPFInternal : public IOPF {
 public:
  virtual std::shared_ptr<IOPFDatabaseConnection> GetConnection() = 0;
  virtual void ReleaseConnection() = 0;
  // Dispatch to the class's manager; called by the business objects themselves.
  virtual void DeleteBO(const IPersistentBO& bo) = 0;
  virtual void LoadBO(const IPersistentBO& bo) = 0;
  virtual void SaveBO(const IPersistentBO& bo) = 0;
  // Runs a filter's query and hands each found object to filter.AddResult.
  virtual void LoadFilter(IFilterInternal& filter) = 0;
  // Appends the owner's stored children to a child list (AddLoaded).
  virtual void LoadChildList(IChildsBOListInternal& list) = 0;
};

class IOPFBOManagerService {
 public:
  virtual ~IOPFBOManagerService() = default;
  virtual IBaseBO GetCurrentUser() = 0;
  virtual IBaseBO GetSystemSetup() = 0;
  // A new compiler for filters of the class (used once, by the filter load).
  virtual std::shared_ptr<IFilterSQLCompiler> CreateSQLCompiler(const TGUID& classGUID) = 0;
  // The same method as IOPF::GetMetadata (the compilers ask it for table columns).
  virtual IOPFBOMetadataPtr GetMetadata(const TGUID& classGUID) = 0;
  // GetBO for a class record; `bo` nullptr for ID 0.
  virtual void GetBOByInfo(TOPFBOInfoRec& info, TBOID id, IPersistentBO& bo) = 0;
  // GetBO for a class GUID; `bo` nullptr for ID 0.
  virtual void GetPersistentBO(const TGUID& classGUID, TBOID id, IPersistentBO& bo) = 0;
  virtual bool GetBO(const TGUID& iid, TBOID id, IBaseBO& bo) = 0;
  // The record at the GUID's class id; nullptr when none.
  virtual TOPFBOInfo GetInfo(const TGUID& classGUID) = 0;
  // GetInfo that raises EOPFError "Puudub BO OPF info! ({GUID})" when there is none.
  TOPFBOInfoRec& InfoOf(const TGUID& classGUID);
  // Checks and stores a class record (see TOPFBaseDataManager::RegisterBOClass).
  virtual void RegisterBOClass(const TGUID& classGUID, std::unique_ptr<TOPFBOInfoRec> info) = 0;
  // Whether reads keep what each object's row held (TBasePersistentBO::ReadRow) and saves
  // refuse to replace a row that another connection changed or deleted since: the
  // database binding's choice (on for a server, where other users write too).
  virtual bool ChecksStoredRows() const { return false; }
};

class TOPFBaseDataManager : public IOPFInternal,
                            public IOPFBOManagerService,
                            public std::enable_shared_from_this<TOPFBaseDataManager> {
 public:
  explicit TOPFBaseDataManager(std::shared_ptr<IOPFDatabaseConnection> connection);
  TOPFBaseDataManager(const TOPFBaseDataManager&) = delete;
  TOPFBaseDataManager& operator=(const TOPFBaseDataManager&) = delete;
  // Sweeps every cache: objects held elsewhere are left refreshed, without a data manager.
  ~TOPFBaseDataManager() override;

  // Second step of construction (virtual calls): InitManagers. The data manager must be
  // owned by a std::shared_ptr first; MakeDataManager does both steps.
  void Init();
  // Registers the classes of `manager` (its RegisterClasses with this data manager).
  void AddManager(const std::shared_ptr<IOPFBOManager>& manager);

  // IOPF. CreateListFor raises vix::Exception "CreateListFor {GUID} is not implemented";
  // the application's data manager makes the list class of each class.
  IAnyBOList CreateListFor(const TGUID& classGUID) override;
  bool NewBO(const TGUID& iid, IBaseBO& bo) override;
  bool GetBO(const TGUID& iid, TBOID id, IBaseBO& bo) override;
  void FindBO(const TGUID& iid, TBOID id, IBaseBO& bo) override;
  QString GetClassCaption(const TGUID& classGUID) override;
  IAnyBOList GetAllBOs(const TGUID& classGUID) override;
  IAnyBOList GetAllBOsOrdered(const TGUID& classGUID, const QStringList& orderBy) override;
  IAnyBOList GetAllBOsByName(const TGUID& classGUID) override;

  // IOPFInternal.
  std::shared_ptr<IOPFDatabaseConnection> GetConnection() override { return connection_; }
  void ReleaseConnection() override { connection_.reset(); }
  // Raises EOPFError "Puudub BOOPFInfo antud objektile <class>!" for an unregistered
  // class. Save and delete look the manager's method up by the object's own class at
  // every call; a new object enters the cache after its manager gave it an identity;
  // a failing method passes its exception on and changes no cache.
  void DeleteBO(const IPersistentBO& bo) override;
  void LoadBO(const IPersistentBO& bo) override;
  void SaveBO(const IPersistentBO& bo) override;

  // IOPFBOManagerService.
  void GetBOByInfo(TOPFBOInfoRec& info, TBOID id, IPersistentBO& bo) override;
  void GetPersistentBO(const TGUID& classGUID, TBOID id, IPersistentBO& bo) override;
  TOPFBOInfo GetInfo(const TGUID& classGUID) override;
  // Copies the GUID into the record, checks it (CheckInfo; its EOPFError is replaced by
  // "{GUID} OPF info on vigane!\r\n" + message) and stores it at its class id; an occupied
  // id raises EOPFError "GUID {GUID} is already maped to <table>".
  void RegisterBOClass(const TGUID& classGUID, std::unique_ptr<TOPFBOInfoRec> info) override;

  // Sweeps every class's cache, again while a pass drops something: an object held only
  // through other cached objects (a contract held by the items of its annexes' cached
  // months, which its refresh lets go) leaves in a later pass. Objects held elsewhere are
  // refreshed.
  void SweepCaches();
  // Sweeps the class's cache; raises EOPFError "Puudub BO OPF info! ({GUID})".
  void RefreshClass(const TGUID& classGUID);

  // The filter classes and SQL compilers by class id; the application fills it before
  // the first filter is made.
  TFilterFactories& FilterFactories() { return *filterFactories_; }
  // A new filter from FilterFactories(); raises EOPFError
  // "Puudub filter factory: BOClass {GUID}" for a class without one.
  IFilterPtr CreateFilterFor(const TGUID& classGUID) override;
  // The class's compiler from FilterFactories() (TOPFSimpleFilterToSQLCompiler by default).
  std::shared_ptr<IFilterSQLCompiler> CreateSQLCompiler(const TGUID& classGUID) override;

  // Left to the database binding and the application (abstract here): GetMetadata,
  // LoadBOData, GetCurrentUser, GetSystemSetup, RunSQLScript,
  // GetConnectionCount, LoadFilter, LoadChildList, InitManagers.
  // GetCurrentUser, GetSystemSetup and GetMetadata are declared by IOPF and
  // IOPFBOManagerService alike; one override answers both.
  IBaseBO GetCurrentUser() override = 0;
  IBaseBO GetSystemSetup() override = 0;
  IOPFBOMetadataPtr GetMetadata(const TGUID& classGUID) override = 0;

 protected:
  // Creates the managers and registers them with AddManager.
  virtual void InitManagers() = 0;
  // Raises EOPFError for an incomplete record (messages in the order checked).
  static void CheckInfo(const TGUID& classGUID, const TOPFBOInfoRec* info);
  // The record of an object's class; raises EOPFError "Puudub BOOPFInfo antud objektile <class>!".
  TOPFBOInfoRec& InfoOfObject(const TBasePersistentBO& bo);
  const std::vector<std::unique_ptr<TOPFBOInfoRec>>& Registry() const { return registry_; }

 private:
  IAnyBOList RunAll(const TGUID& classGUID, const QStringList& orderBy);

  std::shared_ptr<IOPFDatabaseConnection> connection_;
  std::vector<std::unique_ptr<TOPFBOInfoRec>> registry_;  // by class id; nullptr: none
  std::vector<std::shared_ptr<IOPFBOManager>> managers_;
  std::unique_ptr<TFilterFactories> filterFactories_;
};

// Makes a data manager of class D and runs its Init.
template <class D, class... A>
std::shared_ptr<D> MakeDataManager(A&&... args) {
  auto dm = std::make_shared<D>(std::forward<A>(args)...);
  dm->Init();
  return dm;
}

}  // namespace vix::opf
