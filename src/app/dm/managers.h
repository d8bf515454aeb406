#pragma once
#include <functional>
#include <vector>

#include "dm/syscommand.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/firebird/fbbom.h"

// The application's three business-object managers. Each registers its classes of the
// class table; their own load and save methods join them as the classes get their rules.
namespace vix::fb {
class Statement;
}
namespace vix::opf {
class TFBQuery;
class IProgressIndicator;
class TFilterFactories;
}  // namespace vix::opf

namespace qor {

class TBOSysUser;
class TBOGraafikuItem;
class TLepingulisaKuuGrItems;
class TLepingulisaGrPlaanItems;
class IGraafikImportInfo;
class TBOSysSetup;
class TTooHItemAnalyytika;
class TBOAlamgrupp;

// System classes: users, roles, settings, calculated variables, reports.
class TBOMSystemFBUIB : public vix::opf::TOPFBaseFireBirdBOM {
 public:
  using TOPFBaseFireBirdBOM::TOPFBaseFireBirdBOM;
  void RegisterClasses(vix::opf::IOPFBOManagerService& service) override;
  // The user row of the connected database user, read through the view of the user's own
  // row (VIEW_User_Self: the row whose name is exactly the server's spelling of
  // CURRENT_USER, or for an account the server keeps in upper case and that holds a program
  // role the row whose name in upper case it is; a mixed-case account named like a user in
  // other letters is another user); looked up once, then kept. A database whose view knows
  // only the exact name gives its administrator his row by the same rule. Raises EOPFError
  // "Ei ole selle kasutaja objekti!" when there is none and "Andmebaasi kasutajale vastab
  // mitu programmi kasutajat!" when there are several (never the first of them).
  std::shared_ptr<TBOSysUser> GetCurrentUser();
  // The system settings object (identity 1), made on the first request and kept.
  std::shared_ptr<TBOSysSetup> GetSystemSetup();

  // -- System settings, commands, bulk deletions and the import save (mngrsys.cpp) --
  // Reads every SYS_Params row (integers, then binaries) into the settings object and the
  // log switch from the state of the trigger GRAAFIK_LOG_I (active: on).
  void LoadTBOSysSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Upserts the settings object's integer and binary pairs into SYS_Params and sets the nine
  // schedule log triggers active or inactive by the log switch, in one transaction: every
  // change or none; the error passes on with the statement context.
  void SaveTBOSysSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Runs one system command. Params and Results by kind:
  //   sckDBMaintenance: none (index statistics recomputed);
  //   sckImport: [0] the importer (see SaveImportedBOs for the generic one);
  //   sckLukusKuu: [0] true and [1] the new lock date (TIntDate), or [0] false; Results[0]
  //     the lock date (NoDate when none);
  //   sckGrPlaanOlek: [0] true change / false query, [1] year, [2] month, [3] the contract
  //     (an identity, or a list of contracts for a change), [4] the plan name, [5] the
  //     change 1 cancel, 2 confirm, 4 restore; with 1 or 2 an optional [6] true clears the
  //     live month as well; with 4 an optional [6] other plan name and [7] true ("only when
  //     that plan is neither confirmed nor saved") re-confirms the other plan first. A query
  //     gives Results[0] confirmed, [1] saved. A change runs for each contract in one
  //     transaction; cancelling through `progress` rolls every contract back;
  //   sckSetRoleReports: [0] a list of roles: each role's rows of SYS_REP_Roles become its
  //     report list;
  //   cskConnectionCount: Results[0] the sum of SYS_User.ACC (the program users' open
  //     connections);
  //   sckMaterialiseeriGr: [0] true upsert / false delete the stand-alone plan row of
  //     [1] year, [2] month, [3] contract identity and [4] the plan name.
  // A missing or mistyped argument raises EOPFError naming the command and position; an
  // unknown kind raises EOPFError "Unknown command: <kind>". Every command runs in one
  // transaction, rolled back on failure (the error passes on with the statement context).
  void ExecuteSysCommand(TSysCommandKind kind, const TSysCommandArgs& params, vix::opf::IProgressIndicator* progress,
                         TSysCommandArgs& results);
  // Deletes the schedule items (with their children) and the absences (with their items) of
  // the lists, either may be nullptr, in one transaction; after committing, the months of
  // the contracts concerned are reset. Cancelling through `progress` rolls all of it back.
  void DeleteItemsAndAbsences(const vix::opf::IAnyBOList& items, const vix::opf::IAnyBOList& absences,
                              vix::opf::IProgressIndicator* progress);
  // Empties a month of each listed contract (KustutaGraafik): its shifts, its absences
  // (`deleteAbsences`), its plan (`deletePlan`: the named plan's month, or without a plan
  // name, or with the current plan's, the state plan's confirmation and every plan row of
  // the month) and its extra pay, in one transaction, then resets the month of each
  // contract. Cancelling through `progress` rolls all of it back.
  void DeleteSchedules(int year, int month, const vix::opf::IAnyBOList& contracts, bool deleteSchedule,
                       bool deleteAbsences, bool deletePlan, bool deleteExtraPay, const IBOSnapshotName& planName,
                       vix::opf::IProgressIndicator* progress);
  // Writes the importer's referenced lists (in index order), then its main list, every
  // object whatever its state, in one transaction. Cancelling through `progress` rolls all
  // of it back and raises EOPFError "cancelled after <n> of <m>" (n objects written when
  // it stopped, m in all); new objects get back identity 0.
  void SaveImportedBOs(const IDataImporter& importer, vix::opf::IProgressIndicator* progress);

  // -- Users and roles (mngruser.cpp) --
  // Program users are database users and roles database roles; these keep both sides in
  // step. User names are bound in every query; user-management statements take the name
  // as a quoted identifier and the password as an escaped literal (usersql.h), and their
  // text never reaches an error message.
  //
  // The user's row, then the role granted to the user in the database (the SYS_Role row
  // of the user's database role) and, for a user who is not the administrator, the
  // subunits he may assign (SYS_UserAY, in row order).
  void LoadTBOSysUser(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // In one transaction: the user's row (a non-administrator's save, or the
  // administrator's save of an administrator, writes only the settings stream, the
  // connected user's own row through its view); for a new user CREATE USER with the
  // password (an empty one is refused: "Uuel kasutajal peab olema parool"; a name equal
  // to another user's without regard to case: "Sellise nimega kasutaja on juba olemas"),
  // for an existing one ALTER USER when a password is given; when the current user is the
  // administrator and the saved one is not, the user's database roles revoked, the role
  // granted, the subunits written and the user's views generated (GenerateUserViews). A
  // failure rolls everything back; the message never holds the password or a
  // user-management statement. A new user or a password needs a login that may manage the
  // server's accounts (kMayManageAccountsSql, read with the name check or the account's
  // spelling, before anything is written); without it: NoAccountRightRefusal
  // (useraccounts.h). On a database the embedded engine opened a new user and a password
  // are refused before anything is read or written (EmbeddedAccountRefusal). After the
  // commit, when a role was taken from the user, his open connections on a server are
  // ended (EndUserConnections).
  void SaveTBOSysUser(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Refuses the administrator (the seeded account or a holder of the administrator's
  // role): plain vix::Exception "Kasutajat \"<name>\" ei tohi kustutada!". A login that may
  // not manage the server's accounts reads NoAccountRightRefusal, nothing deleted.
  // Otherwise the row, the user's role grants and views go in one transaction, then the
  // database user (a user already gone from the server is no error), then his open
  // connections. On a database the embedded engine opened no database user is dropped and
  // no connection ended.
  void DeleteTBOSysUser(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Ends every open connection of the database user `serverName` (spelled as the server
  // spells him) but this one, through the monitoring tables, so that his next statement
  // fails and a new connection gets his new rights. When the connections cannot be ended
  // (this connection may not see other users' connections: it needs the role RDB$ADMIN or
  // to be the database's owner) raises EOPFError "Kasutaja \"<name>\" õigused on muudetud,
  // kuid tema avatud ühendusi andmebaasiga ei saanud sulgeda ..." with the server's
  // message; what was saved stays saved.
  void EndUserConnections(const QString& serverName);
  // The role's row and its report list (SYS_REP_Roles, in row order).
  void LoadTBOSysUserRole(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // In one transaction: the row (a new role gets its database name from the database),
  // CREATE ROLE for a new role or REVOKE ALL ON ALL for an existing one, the grants of
  // the role's rule sets (SYS_RRR; docs/database.md), the report list, and the views of
  // every user holding the role generated again. "Tundmatu relatsiooni tyyp" for a rule
  // of another kind than 0, 1 or 2. A failure rolls everything back and passes on with
  // "\r\n\r\n" and the failing statement.
  void SaveTBOSysUserRole(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Refuses a role that users hold: EOPFError "Ei saa rolli \"<name>\" kustutada kuna
  // selle rolliga on kasutajaid: <names joined by ", ">", changing nothing. Otherwise the
  // row, the role's privileges and the database role go in one transaction.
  void DeleteTBOSysUserRole(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Writes the user's three views "U<id>_1" (persons), "_2" (contracts), "_3" (annexes)
  // in `query`'s transaction: the annexes (or the class of the user's fixed list) that
  // the visibility filter or fixed list selects, every annex without either, and the
  // contracts and persons related to them; with the role's right to manage staff also
  // persons without contracts and contracts without annexes, writable through triggers.
  // The user may SELECT (with that right: change) the views, nothing else of persons,
  // contracts and annexes. A write through a view stays inside the user's visibility: an
  // update keeps the row's identity, an insert may not name an existing identity (new rows
  // take the generator's), a contract or annex hangs only on a person or contract the user
  // sees, and the written row must stay visible to him; any other write raises the
  // database exception EXP_VaateOigus with its own text and writes nothing.
  void GenerateUserViews(TBOSysUser& user, vix::opf::TFBQuery& query);
  // Drops the user's views and their triggers in `query`'s transaction (each view once no
  // other view reads it); views that are not there are no error.
  void DropUserViews(vix::opf::TFBQuery& query, vix::TBOID user);
  // Writes again, in one transaction, the views of every user who is not the administrator
  // and has them, so that they follow this program's rules (after the structure was
  // brought up to date). A failure rolls all of them back and passes on.
  void RegenerateUserViews();

  // -- Reports (mngrreport.cpp) --
  // A report with its part list (SYS_REP_ITEMS, in row order).
  void LoadTBONOXReport(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The category first when it is new or changed (its own save); then in one transaction
  // the report's row, each part (new parts saved first, changed ones after linking) linked
  // with its flags, and the links of parts no longer listed deleted. A failure rolls the
  // transaction back (a new report stays new) and passes on with the statement context.
  void SaveTBONOXReport(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The connected user's settings of a report: its stored stream loads the settings store;
  // a report without stored settings leaves the object as it is.
  void LoadTBONOXReportSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Writes the settings store as the connected user's settings of the report (replacing
  // the stored ones).
  void SaveTBONOXReportSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

 private:
  void PublishSysMethods();
  void PublishReportMethods();
  void PublishUserMethods();
  // GenerateUserViews for each of the users (identities of SYS_User) who is not the
  // administrator, in `query`'s transaction.
  void GenerateUserViews(const std::vector<vix::TBOID>& users, vix::opf::TFBQuery& query);
  // The role's report list as its rows of SYS_REP_Roles, in `query`'s transaction.
  static void WriteRoleReports(vix::opf::TFBQuery& query, TBOSysUserRole& role);
  void GrPlaanOlek(const TSysCommandArgs& params, vix::opf::IProgressIndicator* progress, TSysCommandArgs& results);
  void SetRoleReports(const TSysCommandArgs& params);
  // The rows of SYS_User whose name in upper case is the connected account, when the
  // account is in upper case and holds a program role; none without the right to read them.
  std::vector<vix::TBOID> FoldedAccountRows();

  vix::TBOID currentUserID_ = 0;  // the connected user's row
  bool ownRowInView_ = true;      // read through CurrentUserView (else from SYS_User)
  std::shared_ptr<TBOSysUser> currentUser_;
  std::shared_ptr<TBOSysSetup> systemSetup_;
};

// Bulk fill of already-known objects of one class: one query per 1000 identities,
// "SELECT UID,<columns> FROM <table> WHERE UID in(<ids>) ORDER BY UID ASC", rows and the
// list (sorted by ID) walked together. Only objects still unloaded (boID) are filled;
// objects without a row stay unloaded.
class TBulkLoader {
 public:
  static void Load(vix::fb::Attachment& db, vix::opf::IOPFBOManagerService& service, const vix::opf::IAnyBOList& sorted,
                   vix::opf::TOPFBOInfoRec& info);
  // The same walk over a class's own columns ("SELECT UID,<columns> FROM <table> ..."):
  // `fill` gets each row (the columns from 1 on) with its object while the object is
  // still unloaded, and fills it as loaded; a fill that fails leaves its object unloaded
  // (Refresh) and the error passes on.
  using TFill = std::function<void(const vix::fb::Statement& row, vix::opf::TBasePersistentBO& bo)>;
  static void Load(vix::fb::Attachment& db, const vix::opf::IAnyBOList& sorted, const QString& columns,
                   const QString& table, const TFill& fill);
};

// Registers: persons, contracts, annexes, positions, subunits, pay types, methods,
// calendars, filters, groupings and the rest of the register side.
class TBOMRegistridFBUIB : public vix::opf::TOPFBaseFireBirdBOM {
 public:
  using TOPFBaseFireBirdBOM::TOPFBaseFireBirdBOM;
  void RegisterClasses(vix::opf::IOPFBOManagerService& service) override;
  // Bulk load of a class that loads its row generically (persons, contracts, annexes, pay
  // types, the named registers and the rest).
  void BulkLoad(const vix::opf::IAnyBOList& sorted, vix::opf::TOPFBOInfoRec& info);

 private:
  // Publishes the saves of calendars (15) and work-hours methods (18) with their child
  // lists (holidays, day parts) in one transaction (mngrkalender.cpp).
  void PublishKalendrid();
  // Persons and contracts are saved with their child lists (a person with its contracts
  // and their annexes, a contract with its annexes) in one transaction: SaveTBOIsik and
  // SaveTBOTooleping (mngrisik.cpp).
  void PublishIsikMethods();

 public:
  // -- Groupings, subgroups and entry routines (mngrregister.cpp) --
  // Publishes LoadTBOAlamgrupp, SaveTBOAlamgrupp, SaveTBOGrupp and SaveTBOSisestusRutiin
  // (the routine with its activities in one transaction).
  void PublishRegisterMethods();
  // The subgroup's row, then its annexes (class 3, from the data manager) in place of the
  // ones it held. No row raises "Ei ole sellise ID-ga objekti! (TBOAlamgrupp: <ID>)".
  void LoadTBOAlamgrupp(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // SaveAlamgruppInTrn in a transaction of its own: every row or none.
  void SaveTBOAlamgrupp(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // Writes the subgroup as a subgroup of grouping `gruppID` in the caller's transaction
  // and answers its UID: a new one is upserted on (grouping, name) and takes the row's UID
  // (appended to `created`), a stored one updates its own row; its annexes are upserted and
  // the stored annexes it no longer holds are deleted (all of them when it holds none).
  // Raises EBOError "Alamgrupi "<name>" liige ei ole salvestatud" for an annex without
  // identity, before anything of the subgroup is written.
  vix::TBOID SaveAlamgruppInTrn(TBOAlamgrupp& sub, vix::TBOID gruppID, vix::opf::TFBQuery& query,
                                std::vector<vix::opf::IPersistentBO>& created);
  // The grouping as the connected user's (a new one upserted on owner and name, taking the
  // row's UID; the identity cache drops another object cached under it), each subgroup
  // that holds data written (SaveAlamgruppInTrn), and the stored subgroups it no longer
  // has deleted with their annexes, in one transaction. A stored grouping's subgroups are
  // read first. A failure rolls back; new objects stay new.
  void SaveTBOGrupp(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The routine with its activities in one transaction (SaveOwnerInTrn). A routine without
  // an owner (a new one, or one stored with the owner 0 or none) becomes the connected
  // user's, so that his register and his month window show it; a routine with an owner
  // keeps him.
  void SaveTBOSisestusRutiin(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

  // -- Saved filters and static lists (mngrfilter.cpp) --
  // Publishes SaveTBOFilter, DeleteTBOFilter and LoadTBOStaticFilterItem.
  void PublishFilterMethods();
  // The filter row (inserted with the returned UID, or updated: a row the connected user
  // cannot see raises EOPFErrorUnknownBOID) and, for a static list, its held member list:
  // removed members deleted, new and changed ones written into the member column of the
  // list's class (Isik, Tooleping or LepLisa; another class raises vix::Exception "Unknown
  // BO class $<2 hex digits>"), new members given their UIDs; one transaction. Changed
  // members are validated first; a member whose object is not saved raises EBOError. A
  // failure rolls back and leaves the filter and its members as they were.
  void SaveTBOFilter(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The filter row (its members go with it); the database refuses another user's row.
  void DeleteTBOFilter(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // A member's row: its filter, the dates set only from non-null columns, the item from the
  // first non-null of Tooleping, LepLisa, Isik. No row raises EOPFErrorUnknownBOID.
  void LoadTBOStaticFilterItem(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The rows of many members (sorted by ID) as LoadTBOStaticFilterItem reads one, kChunk
  // identities a statement; only unloaded members are filled.
  void BulkLoadStaticFilterItems(const vix::opf::IAnyBOList& sorted, vix::opf::TOPFBOInfoRec& info);
};

// Filters of persons, contracts and annexes (TTootajateFilter) with their compiler.
void RegisterEmployeeFilters(vix::opf::TFilterFactories& factories);

// Schedules: work types, schedule items, plans, extra pay, typical days, templates,
// synthesis and entry defaults.
class TBOMGraafikFBUIB : public vix::opf::TOPFBaseFireBirdBOM {
 public:
  using TOPFBaseFireBirdBOM::TOPFBaseFireBirdBOM;
  void RegisterClasses(vix::opf::IOPFBOManagerService& service) override;
  // Bulk load of work types (7): the rows, then the analytics codes of the work types the
  // rows filled (mngrtooliik.cpp).
  void BulkLoadTBOTooliik(const vix::opf::IAnyBOList& sorted, vix::opf::TOPFBOInfoRec& info);

  // Work types with their default analytics codes (mngrtooliik.cpp), published as
  // LoadTBOTooliik and SaveTBOTooliik. The load reads the row ("Ei ole sellise ID-ga
  // objekti! (TBOTooliik: <ID>)" when there is none) and the codes of the link table;
  // the save writes the row and replaces the link rows with the list's codes in one
  // transaction, which a failure rolls back (a new work type stays new), re-raising the
  // error unchanged.
  void LoadTBOTooliik(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  void SaveTBOTooliik(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

  // Absences (mngrpuudumine.cpp), published as SaveTBOPuhkus, SaveTBOHaigusleht,
  // DeleteTBOPuhkus and DeleteTBOHaigusleht. The save runs SalvestaPuudumine with the
  // values bound (a missing date as 0001-01-01, which the procedure refuses), the delete
  // KustutaPuudumine: the record and its schedule items in one transaction; a new
  // absence takes the identity the procedure returns. The save of SaveReplacing deletes
  // the replaced items' rows first in that transaction (the database's lock, days-back,
  // view and overlap rules apply to each) and, once committed, drops them from the
  // identity cache. A refusal rolls everything back and passes on with the statement
  // context.
  void SavePuudumine(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  void DeletePuudumine(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

 private:
  void PublishTooliikMethods();
  void PublishPuudumineMethods();
  // The analytics-code list of a loaded object (nullptr: it keeps none).
  using TCodesOf = std::function<std::shared_ptr<TTooHItemAnalyytika>(const vix::opf::IBaseBO&)>;
  // TBulkLoader's rows, then the codes of `codesTable` (ownerColumn, AnalKood) of the
  // objects the rows filled, kChunk identities per statement.
  void BulkLoadWithCodes(const vix::opf::IAnyBOList& sorted, vix::opf::TOPFBOInfoRec& info, const QString& codesTable,
                         const QString& ownerColumn, const TCodesOf& codesOf);

 public:
  // -- Extra pays of contracts and vacation balances (mngrlisatasu.cpp) --
  // Publishes LoadTBOLisatasu, SaveTBOLisatasu and SaveTBOPuhkuseSaldo.
  void PublishLisatasuMethods();
  // Bulk load of extra pays (29): the rows, then the analytics codes of those the rows filled.
  void BulkLoadTBOLisatasu(const vix::opf::IAnyBOList& sorted, vix::opf::TOPFBOInfoRec& info);
  // The row with its Flags; when the database's bit 2 says so, the analytics codes of
  // TAB_LisatasuAnalyytika. No row raises "Ei ole sellise ID-ga objekti! (TBOLisatasu: <ID>)".
  void LoadTBOLisatasu(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The row and its analytics codes in one transaction: each code upserted, the stored
  // codes the list no longer has deleted (a new extra pay has none). A failure rolls back
  // (a new extra pay stays new) and passes unchanged.
  void SaveTBOLisatasu(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // A new balance: UPDATE OR INSERT matching its person and date, taking the row's UID. A
  // stored balance: its own row by UID is updated; a date another balance of the person
  // holds is refused with EBOError "Isikul on kuupäeval <dd.mm.yyyy> juba puhkuse saldo"
  // and nothing is written.
  void SaveTBOPuhkuseSaldo(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

 public:
  // -- Entry defaults of users (mngrtoodefault.cpp) --
  // Publishes LoadTBOTooDefaultSetup and SaveTBOTooDefaultSetup.
  void PublishTooDefaultMethods();
  // The row, then the analytics codes of SYS_UserTooDefAnal. No row raises "Ei ole
  // sellise ID-ga objekti! (TBOTooDefaultSetup: <ID>)".
  void LoadTBOTooDefaultSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The row and its codes (the stored ones replaced by the list's) in one transaction; a
  // new set takes its UID. A failure rolls back (a new set stays new) and passes on with
  // the statement context.
  void SaveTBOTooDefaultSetup(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // The entry defaults of `user`: its stored set with the lowest UID, else a new one (not
  // saved) for the user; a new set of a user who may assign exactly one subunit
  // (SYS_UserAY) has that subunit as its default with YksusFlag ggpfReplace. Read in one
  // transaction; database errors pass on.
  IBOTooDefaultSetup GetUserTooDefaults(const std::shared_ptr<TBOSysUser>& user);

 public:
  // -- Schedule items (mngrgraafik.cpp) --
  // Publishes LoadTBOGraafikuItem, LoadTBOGrItemExtraData and SaveTBOGraafikuItem.
  void PublishScheduleMethods();
  // Fills an empty month schedule with one recursive query in a read-only snapshot: the
  // shifts of the annex's contract that reach the annex's part of the month, each with
  // its whole tree, analytics codes and flags. Cached items are reused (they get a new
  // child list and their parent); new ones enter the identity cache loaded. A row whose
  // parent is not on the path being built is attached to its parent among the items of
  // this load, or skipped with a logged warning. A failure leaves the schedule partly
  // filled and passes on with the statement context.
  void LoadKuuGraafik(TLepingulisaKuuGrItems& items);
  // The month loads' common work, in one read-only transaction: runs `monthSQL` (bound by
  // `bind`; columns UID, Parent, the item fields, Flags in column 8, parents before their
  // descendants) and builds the tree into `items`; codes are read with `analSQL` (:GID).
  // Live items (`plan` false) of the identity cache take the parent of this load, plan
  // items keep theirs; every item gets a new child list.
  void LoadMonthTree(TLepingulisaKuuGrItems& items, const QString& monthSQL, const QString& analSQL, bool plan,
                     const std::function<void(vix::fb::Statement&)>& bind);
  // The live months of many annexes (see IOPFScheduleInternal::LoadMonthSchedules) in one
  // read-only transaction: per month, the rows of the annexes' contracts from two days
  // before the month to its end by one bound statement per run of nearby contract
  // identities (at most kChunk contracts asked for per run; rows of contracts not asked
  // for are skipped), each contract's by its own day index, in no order; the trees are
  // put together in memory in the single load's order, each shift handed to every month
  // whose annex's part of the month it reaches (as LoadKuuGraafik decides), and the codes
  // of the items filled are read kChunk items a statement. Equal to the single loads
  // because the database keeps every shift within two days' reach and every activity on
  // its shift's contract and day. Plan month lists among them are loaded in the same
  // transaction: LoadPlanMonthsTogether, the rest each as LoadPlaaniKuuGraafik loads it.
  void LoadKuuGraafikud(const std::vector<TLepingulisaKuuGrItems*>& months);
  // The plan months among them whose plan row keeps items of its own (changed or
  // stand-alone), in the caller's transaction: per plan name and month, one statement per
  // run of nearby contract identities reads the plan rows and one their items, put
  // together as LoadKuuGraafikud puts live rows together (each annex's part of the month,
  // as ListSnapshotItems takes it). Answers the others (confirmed plans, months without
  // the plan) for the single load.
  std::vector<TLepingulisaGrPlaanItems*> LoadPlanMonthsTogether(vix::opf::TFBQuery& q,
                                                                const std::vector<TLepingulisaGrPlaanItems*>& plans);
  // For a root row of the statement: the month lists it goes to (none: the row and its
  // descendants are skipped without a warning).
  using TRootLists = std::function<void(const vix::fb::Statement& row, std::vector<TLepingulisaKuuGrItems*>& lists)>;
  // The trees of the rows of `st` (executed, bound; columns as LoadMonthTree's `monthSQL`)
  // built into the lists `rootLists` names, in the caller's transaction; codes by `anal`.
  // Children follow their parent's tree; an item takes the contract of its tree's first list.
  void BuildMonthTrees(vix::fb::Statement& st, vix::fb::Statement& anal, bool plan, const TRootLists& rootLists);
  // One item by UID with its flags and (gifAnalyytika) analytics codes; no row raises
  // EOPFErrorUnknownBOID "Ei ole sellise ID-ga objekti! (<class>: <UID>)".
  void LoadTBOGraafikuItem(const vix::opf::IPersistentBO& item, vix::opf::TOPFBOInfoRec& info);
  // Colour (and remarks when asked) of an item; no row raises EOPFError
  // "Ei ole sellise ID-ga objekti! (<class>: <UID>)".
  void LoadTBOGrItemExtraData(const vix::opf::IPersistentBO& data, vix::opf::TOPFBOInfoRec& info);
  // The item with its tree, codes and extra data in one transaction; on failure nothing
  // is written, new items are unsaved again and the error carries the statement context.
  void SaveTBOGraafikuItem(const vix::opf::IPersistentBO& item, vix::opf::TOPFBOInfoRec& info);
  // Writes the item (when new or changed; Parent := parentID when not 0), its codes and
  // extra data, then its children, in the caller's transaction; answers the item's UID.
  // A new item takes its UID after its children and is appended to `created`.
  vix::TBOID SaveGraafikuItemTree(TBOGraafikuItem& item, vix::TBOID parentID, vix::opf::TFBQuery& query,
                                  vix::opf::TOPFBOInfoRec& info, std::vector<vix::opf::IPersistentBO>& created);
  // Saves a list of items with their trees in one transaction (see
  // IOPFScheduleInternal::SaveMonthSchedule); every item or none.
  void SaveKuuGraafik(const vix::opf::IAnyBOList& items, vix::opf::IProgressIndicator* progress);
  // Saves what a schedule importer produced: items of class 8 into the live schedule
  // (SaveImportGraafikuItems), of class 12 into the importer's plan (SaveImportPlaaniItems);
  // other classes do nothing.
  void SaveImportGraafik(const IGraafikImportInfo& importer, vix::opf::IProgressIndicator* progress);
  // In one transaction: deletes the replaced items; for each contract month the import
  // touches, once, when the plan action asks for it (always, or where the plan to confirm
  // is not confirmed yet, read in the import's own transaction), confirms the plan
  // (SetGrSnapshotOlek) and with the clear flag empties the month (KustutaGraafik); writes
  // every item with its tree. Every item or none; errors carry the statement context.
  void SaveImportGraafikuItems(const IGraafikImportInfo& importer, vix::opf::IProgressIndicator* progress);

  // -- Typical days and template schedules (mngrtyyp.cpp) --
  // Publishes LoadTBOTyyppaevaItem, LoadTBOTyypgraafikuItem and LoadTBOTyyppaevaLisatasu
  // (the row, then the analytics codes of the link table; no row raises "Ei ole sellise
  // ID-ga objekti! (<class>: <ID>)"), SaveTBOTyyppaev and SaveTBOTyypgraafik.
  void PublishTyypMethods();
  // A typical day with its shifts, activities and extra pays in one transaction: the day's
  // row; the items removed from the shift list or from any item's child list deleted; new
  // and changed items written with their codes (replaced); every extra pay written with
  // its codes (replaced); removed extra pays deleted. A failure rolls everything back:
  // the day and every item and extra pay that got an identity in the save are new again,
  // and the error carries the statement context.
  void SaveTBOTyyppaev(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);
  // A template schedule with its day items in one transaction, as SaveTBOTyyppaev without
  // extra pays.
  void SaveTBOTyypgraafik(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

  // -- Synthesis rules (mngrsynt.cpp) --
  // Publishes LoadTBOSynteesitavToo and LoadTBOSynteesitavTooNoMatch (the row, then the
  // analytics codes of the link table), SaveTBOSynteesitavTooNoMatch (row and codes in a
  // transaction of its own), SaveInTrnTBOSynteesitavToo (in the rule set's transaction)
  // and SaveTBOGrSynthesisRule.
  void PublishSyntMethods();
  // A rule set in one transaction: its no-match template first when the no-match rule
  // uses it and it is new or changed, then the rule set's row with its match rules and
  // their templates (removed ones deleted). Every row or none.
  void SaveTBOGrSynthesisRule(const vix::opf::IPersistentBO& bo, vix::opf::TOPFBOInfoRec& info);

  // -- Saved month plans (mngrplaan.cpp) --
  // Publishes LoadTBOPlaanGrItemExtraData (the extra data of plan items, class 52).
  void PublishPlanMethods();
  // Fills an empty plan month schedule with the items ListSnapshotItems gives for the
  // plan name, month and annex, as the live month load does; plan items come from the
  // class-12 cache (a cached one keeps its parent and gets a new child list) or are made
  // loaded. A confirmed plan the database answers with the live schedule gets the live
  // items (class 8), never live rows under plan identities. A failure leaves the schedule
  // partly filled and passes on with the context.
  void LoadPlaaniKuuGraafik(TLepingulisaGrPlaanItems& items);
  // LoadPlaaniKuuGraafik in the caller's transaction.
  void LoadPlaaniKuuGraafikIn(vix::opf::TFBQuery& q, TLepingulisaGrPlaanItems& items);
  // Writes one item and its tree into plan row planUID in the caller's transaction and
  // answers the plan item's UID. A plan item (class 12) is inserted when new, updated
  // when changed (skipped otherwise) and takes its UID after its children; a live item
  // (class 8) is always inserted as a copy and keeps its own identity and state.
  vix::TBOID SavePlaaniItemTree(TBOGraafikuItem& item, vix::TBOID planUID, vix::opf::TFBQuery& query,
                                vix::opf::TOPFBOInfoRec& info, vix::TBOID parentID,
                                std::vector<vix::opf::IPersistentBO>& created);
  // Saves a list into the plan `plan` of the first item's contract (the first item to
  // delete when the list is empty) in one transaction: upserts the plan row of each month
  // the items fall in (of the first deleted item's month when there are none) as
  // stand-alone, deletes a change list's replaced plan items (rows of this plan and
  // contract only), writes each item into its
  // month's row. An empty list without deletions does nothing. Raises EOPFError when an
  // item belongs to another contract. Every item or none.
  void SavePlaaniKuuGraafik(const vix::opf::IAnyBOList& items, const IBOSnapshotName& plan,
                            vix::opf::IProgressIndicator* progress);
  // The plan month's state from the flags GetGrSnapshotOlek answers ('T' is true):
  // Kinnitatud 'F' kpoKinnitamata (also without a row), else Salvestatud 'T' kpoMuudetud
  // and 'F' kpoKinnitatud; read in a read-only transaction.
  TKuuPlaaniOlek GetGrPlaanOlek(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu);
  // The states of months firstMonth..lastMonth (vix::lib::MonthNumber) of many contracts,
  // in contracts x months order, each as GetGrPlaanOlek answers it: the plan rows of one
  // run of nearby contract identities (as LoadKuuGraafikud makes them) read by one
  // statement, in one read-only transaction.
  std::vector<TKuuPlaaniOlek> GetGrPlaanOlekud(vix::TBOID plan, const std::vector<vix::TBOID>& contracts,
                                               int firstMonth, int lastMonth);
  // SetGrSnapshotOlek with 'F' (kpmTyhista) or 'T' (kpmKinnita), or RestoreSnapshot with
  // 'T' (kpmTaasta: the plan's month replaces the live one), in one transaction;
  // EOPFError "Tundmatu planeeringu oleku muutmine: <operation number>" for other values.
  // A stand-alone plan's refusal is EQOROPFPlaaniOlekError with the database's message alone.
  void SetGrPlaanOlek(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu, TKuuPlaaniMuutus operation);
  // The two above in the caller's transaction (SetGrPlaanOlek: a known operation).
  TKuuPlaaniOlek GetGrPlaanOlek(vix::opf::TFBQuery& query, vix::TBOID plan, vix::TBOID contract, int aasta, int kuu);
  void SetGrPlaanOlek(vix::opf::TFBQuery& query, vix::TBOID plan, vix::TBOID contract, int aasta, int kuu,
                      TKuuPlaaniMuutus operation);
  // Upserts the plan's month row as stand-alone (gsoStandalone; its Loodud kept when it
  // exists).
  void MaterialiseeriGr(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu);
  // Saves imported items into the importer's plan, one plan row per contract month
  // (upserted as stand-alone on its first item), in one transaction.
  void SaveImportPlaaniItems(const IGraafikImportInfo& importer, vix::opf::IProgressIndicator* progress);
};

}  // namespace qor
