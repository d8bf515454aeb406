#pragma once
#include "dm/managers.h"
#include "model/sysbo.h"
#include "opf/firebird/fbconnection.h"
#include "opf/firebird/fbdm.h"
#include "schedule/scheduleinternal.h"

// The application's connection and data manager.
namespace qor {

class TBOSysUser;

// The data manager of the application: its three managers with every class, filters,
// lists and compilers by class id, bulk loads, the user's own views of persons, contracts
// and annexes, and the ready list queries of the windows.
class TDataMngrFireBirdUIB : public vix::opf::TOPFDMFireBirdUIB,
                             public IOPFScheduleInternal,
                             public IOPFSystemInternal {
 public:
  using TOPFDMFireBirdUIB::TOPFDMFireBirdUIB;

  // Month schedules: the schedule manager's LoadKuuGraafik (a plan month list:
  // LoadPlaaniKuuGraafik), SaveKuuGraafik, SavePlaaniKuuGraafik for a plan other than the
  // reserved plan name 2 (compared by identity) and SaveImportGraafik (mngrgraafik.cpp).
  void LoadMonthSchedule(TLepingulisaKuuGrItems& items) override;
  // The live months of many annexes together: the schedule manager's LoadKuuGraafikud.
  void LoadMonthSchedules(const std::vector<TLepingulisaKuuGrItems*>& months) override;
  void SaveMonthSchedule(const vix::opf::IAnyBOList& items, vix::opf::IProgressIndicator* progress) override;
  void SaveMonthScheduleTo(const vix::opf::IAnyBOList& items, const IBOSnapshotName& plan,
                           vix::opf::IProgressIndicator* progress) override;
  void SaveImportedSchedule(const IGraafikImportInfo& importer, vix::opf::IProgressIndicator* progress) override;
  // Plan states of a contract's month: the schedule manager's GetGrPlaanOlek,
  // SetGrPlaanOlek and MaterialiseeriGr (mngrplaan.cpp).
  TKuuPlaaniOlek GetMonthPlanState(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu) override;
  // Many contracts' months: the schedule manager's GetGrPlaanOlekud.
  std::vector<TKuuPlaaniOlek> GetMonthPlanStates(vix::TBOID plan, const std::vector<vix::TBOID>& contracts,
                                                 int firstMonth, int lastMonth) override;
  void SetMonthPlanState(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu, TKuuPlaaniMuutus operation) override;
  void MaterializeMonthPlan(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu) override;

  // Run once after creation (the connection does it): for a user who is not the
  // administrator, the metadata of classes 1, 2, 3 is read from the base tables and the
  // records then name the user's views "U<user id>_<class id>"; the named database
  // exceptions are registered.
  void AfterCreate();

  // The system manager's commands and bulk deletions (mngrsys.cpp; see TBOMSystemFBUIB).
  void ExecuteSysCommand(TSysCommandKind kind, const TSysCommandArgs& params, vix::opf::IProgressIndicator* progress,
                         TSysCommandArgs& results);
  void DeleteSchedules(int year, int month, const vix::opf::IAnyBOList& contracts, bool deleteSchedule,
                       bool deleteAbsences, bool deletePlan, bool deleteExtraPay, const IBOSnapshotName& planName,
                       vix::opf::IProgressIndicator* progress);
  void DeleteItemsAndAbsences(const vix::opf::IAnyBOList& items, const vix::opf::IAnyBOList& absences,
                              vix::opf::IProgressIndicator* progress);
  // The lock command with a new lock date (the system settings' SetLockDate).
  void SetLukusKuu(std::int32_t day) override;

  // Run once at start-up after a successful login: the plan names with identities 1 and 2
  // (a filter over class 50, rows walked from the last to the first) become `reserved1`
  // and `reserved2`; a missing row leaves its reference as it was. Database errors pass
  // on (mngruser.cpp).
  void LoadDefaultSnapshotNames(IBOSnapshotName& reserved1, IBOSnapshotName& reserved2);

  vix::opf::IBaseBO GetCurrentUser() override;
  vix::opf::IBaseBO GetSystemSetup() override;
  // The number of the database's connections that exist: every live attachment the
  // monitoring tables show this connection (all of them to SYSDBA, the database's owner and
  // a login with the role RDB$ADMIN; his own user's to anyone else), and the rows of
  // SYS_Connection (written by the database's connect and disconnect triggers) of the other
  // users' attachments that this connection cannot see. Rows of attachments gone without
  // their disconnect trigger (a server stopped under them) count for no connection that
  // can tell they are gone. RemoveGoneConnections runs first (connections.cpp).
  int GetConnectionCount() override;
  // Removes the rows of SYS_Connection whose attachment is gone, as far as this connection
  // can tell: every such row when it sees every attachment, else those of its own user
  // name; never a live attachment's row. Only a connection that may delete the rows (the
  // administrator's role, RDB$ADMIN, the owner, SYSDBA) removes them; for any other it does
  // nothing.
  void RemoveGoneConnections();
  std::shared_ptr<TBOSysUser> CurrentUser();
  // An editable list of the class for ids 0-8, 31, 39, 43, 45, 49 and 50; other ids raise
  // "CreateListFor {GUID} is not implemented".
  vix::opf::IAnyBOList CreateListFor(const vix::opf::TGUID& classGUID) override;
  // Sorts the list by ID (the caller's list changes order) and fills its unloaded objects
  // with one query per 1000 identities: persons, contracts, annexes, pay types, work
  // types, extra pays, static list members and every class that loads its row
  // generically; other classes and lists of fewer than two objects are left to lazy
  // loading.
  void LoadBOData(const vix::opf::IAnyBOList& list) override;

  // The class's delete (TOPFBaseDataManager::DeleteBO); a delete the database refuses
  // because other rows still refer to the object's row raises EQORRowInUseError naming the
  // object and what uses it (ReferringText), and the database's own text (the constraint,
  // the statement) goes to the log only. Other failures pass on as they came (rowinuse.cpp).
  void DeleteBO(const vix::opf::IPersistentBO& bo) override;
  // What the rows of `table` (a table's name as the server reports it, any case) are to a
  // user: the caption of the class kept there, or of the class whose object a link table's
  // rows belong to (the analytics codes of a work type: "Tööliik"); empty for another table.
  QString ReferringText(const QString& table);

  // Persons by Perenimi answer GetPersons; every other class and order as the base does.
  vix::opf::IAnyBOList GetAllBOsOrdered(const vix::opf::TGUID& classGUID, const QStringList& orderBy) override;

  // Ready list queries (ordered by the property named).
  // Every person by Perenimi as the database's ORDER BY orders them (equal names by
  // identity), each known only by identity; the names are sorted in the program where the
  // column's collation allows (personlist.cpp).
  vix::opf::IAnyBOList GetPersons();
  vix::opf::IAnyBOList GetCalendars();             // by Name, full rows
  vix::opf::IAnyBOList GetNormHourMethods();       // by Name, full rows
  vix::opf::IAnyBOList GetFilterCategories();      // by Name, full rows
  vix::opf::IAnyBOList GetTopPositions();          // Parent IS NULL, by Name
  vix::opf::IAnyBOList GetTopSubunits();           // Parent IS NULL, by Name
  vix::opf::IAnyBOList GetPayTypes();              // by Name
  vix::opf::IAnyBOList GetWorkHourMethods();       // by Name
  vix::opf::IAnyBOList GetTypicalDayCategories();  // by Name
  // Work types by Name: `kinds` a bit set of TTegevuseLiik (empty: any); each flag 0
  // false, 1 true, 2 any.
  vix::opf::IAnyBOList GetWorkTypes(std::uint16_t kinds, int systeemne, int vahendabTooH, int vahendabNormH);
  // Saved filters: isStatic 0, 1 or 2 (any); classIDs: the filtered class ids (none: any).
  vix::opf::IAnyBOList GetSavedFilters(int isStatic, const std::vector<int>* classIDs);
  // Roles by Name; identities 1 to 20 are reserved roles.
  vix::opf::IAnyBOList GetRoles(bool withReservedRoles, bool withFirstRole);

  std::shared_ptr<TBOMSystemFBUIB> SystemManager() const { return system_; }
  std::shared_ptr<TBOMRegistridFBUIB> RegistersManager() const { return registers_; }
  std::shared_ptr<TBOMGraafikFBUIB> ScheduleManager() const { return schedule_; }

 protected:
  void InitManagers() override;

 private:
  vix::opf::IAnyBOList Query(int classID, const QString& orderBy, bool idsOnly,
                             const std::function<void(vix::opf::IFilter&)>& terms = {});
  std::shared_ptr<TBOMSystemFBUIB> system_;
  std::shared_ptr<TBOMRegistridFBUIB> registers_;
  std::shared_ptr<TBOMGraafikFBUIB> schedule_;
};

// The application's connection: "VIX Plenno"; makes the data manager on first request.
class TVIXFBUIBDB : public vix::opf::TOPFFireBirdDatabaseConnectionUIB {
 public:
  using TOPFFireBirdDatabaseConnectionUIB::TOPFFireBirdDatabaseConnectionUIB;
  static QString GetAppTitle() { return QStringLiteral("VIX Plenno"); }
  // Created (all classes registered) and AfterCreate run on the first call; kept.
  std::shared_ptr<vix::opf::IOPF> GetDataManager() override;
  std::shared_ptr<TDataMngrFireBirdUIB> DataManager();
};

// "SQL skriptide käivitamiseks peab omama andmebaasile eksklusiivset juurdepääsu, kuid
// hetkel on süsteemis <n> kasutajat!"
QString ExclusiveAccessText(int connections);

}  // namespace qor
