// The system manager's settings, system commands, bulk deletions and the save of imported
// objects. Every operation runs in one transaction of its own; values are bound, only
// identities appear in statement texts.
#include <QBuffer>
#include <optional>
#include <tuple>

#include "dm/absencerows.h"
#include "dm/dm.h"
#include "dm/errors.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "opf/progress.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/grimportinfo.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

namespace {

// The schedule log triggers, switched together by the settings' log switch.
constexpr const char* kLogTriggers[] = {"Graafik_Log_I",   "Graafik_Log_UD",   "GrAnalyytika_Log",
                                        "GrExtData_Log_I", "GrExtData_Log_UD", "Lisatasu_Log_I",
                                        "Lisatasu_Log_UD", "GrSnapshot_Log_I", "GrSnapshot_Log_UD"};

// Thrown inside a write's body when the user cancels: the guard rolls the transaction back
// and passes it unchanged (it is no vix::Exception).
struct TCancelled {};

// A kind without a name is shown by its number, so an error message still tells which command was
// meant.
QString KindName(TSysCommandKind kind) {
  const QStringView name = enumName(kind);
  return name.isEmpty() ? QString::number(static_cast<int>(kind)) : name.toString();
}

// Answers a reference into params, which must therefore outlive its use. The alternative must
// match exactly: a bool where an int32 is asked for throws and is not converted. The position in
// the message counts from 0.
template <class V>
const V& Arg(const TSysCommandArgs& params, std::size_t i, TSysCommandKind kind) {
  if (i >= params.size() || !std::holds_alternative<V>(params[i]))
    throw EOPFError(QStringLiteral("%1: parameeter %2 puudub või on vale tüüpi").arg(KindName(kind)).arg(i));
  return std::get<V>(params[i]);
}

// The test for optional and alternative arguments. It does not throw, and a true answer makes a
// following std::get of the same type valid.
template <class V>
bool Has(const TSysCommandArgs& params, std::size_t i) {
  return i < params.size() && std::holds_alternative<V>(params[i]);
}

// Grows the list just far enough to reach i and keeps what is already there. Writing position 1
// into an empty list gives two entries, the first with its default value.
void SetResult(TSysCommandArgs& results, std::size_t i, TSysCommandArg value) {
  if (results.size() <= i) results.resize(i + 1);
  results[i] = std::move(value);
}

// Forwards to the caller's progress display and counts the objects written; remembers a
// cancel it answered.
class TCountingProgress : public IProgressIndicator {
 public:
  // The display is not owned and must not be null. SaveImportedBOs creates this wrapper only when
  // it was given a display.
  explicit TCountingProgress(IProgressIndicator* inner) : inner_(inner) {}
  void SetText(const QString& text) override { inner_->SetText(text); }
  void SetStepCount(int count) override { inner_->SetStepCount(count); }
  void Step() override {
    ++steps_;
    inner_->Step();
  }
  // Once a cancel has been answered it stays, and the inner display is not asked again. SaveList
  // is handed this object, and Cancelled() tells SaveImportedBOs afterwards whether a cancel was
  // seen on the way.
  bool IsCancelled() override { return cancelled_ = cancelled_ || inner_->IsCancelled(); }
  int Steps() const { return steps_; }
  bool Cancelled() const { return cancelled_; }

 private:
  IProgressIndicator* inner_;
  int steps_ = 0;
  bool cancelled_ = false;
};

// Keeps the order of the list and drops nulls and objects that are not persistent, so the result
// may be shorter than the list. A null list gives an empty result.
std::vector<IPersistentBO> PersistentItems(const IAnyBOList& list) {
  std::vector<IPersistentBO> out;
  if (!list) return out;
  for (const IBaseBO& bo : list->Items())
    if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(bo)) out.push_back(p);
  return out;
}

// Drops the cached months of the person's contracts over alates..kuni.
void ResetPersonMonths(const IBOIsik& isik, TIntDate alates, TIntDate kuni) {
  // An unset date or a reversed range names no months, so nothing is reset for it, as for a
  // missing person.
  if (!isik || alates == vix::NoDate || kuni == vix::NoDate || kuni < alates) return;
  isik->ForEachLeping<TBOTooleping>(alates, kuni, [](const IBOTooleping& leping, TIntDate from, TIntDate to) {
    vix::lib::ForEachMonth(from, to, [&](TIntDate, TIntDate, int aasta, int kuu) { leping->ResetKuu(aasta, kuu); });
  });
}

}  // namespace

// This method and the three after it only pass the work to the system manager, which opens the
// transactions and resets the cached months.
void TDataMngrFireBirdUIB::ExecuteSysCommand(TSysCommandKind kind, const TSysCommandArgs& params,
                                             IProgressIndicator* progress, TSysCommandArgs& results) {
  system_->ExecuteSysCommand(kind, params, progress, results);
}

void TDataMngrFireBirdUIB::SetLukusKuu(std::int32_t day) {
  TSysCommandArgs results;
  // The true in position 0 selects the setting branch of sckLukusKuu, which takes the day from
  // position 1 and writes no result. The day has to stay an int32, because Arg accepts no other
  // type there.
  system_->ExecuteSysCommand(sckLukusKuu, {true, day}, nullptr, results);
}

void TDataMngrFireBirdUIB::DeleteSchedules(int year, int month, const IAnyBOList& contracts, bool deleteSchedule,
                                           bool deleteAbsences, bool deletePlan, bool deleteExtraPay,
                                           const IBOSnapshotName& planName, IProgressIndicator* progress) {
  system_->DeleteSchedules(year, month, contracts, deleteSchedule, deleteAbsences, deletePlan, deleteExtraPay, planName,
                           progress);
}

void TDataMngrFireBirdUIB::DeleteItemsAndAbsences(const IAnyBOList& items, const IAnyBOList& absences,
                                                  IProgressIndicator* progress) {
  system_->DeleteItemsAndAbsences(items, absences, progress);
}

void TBOMSystemFBUIB::PublishSysMethods() {
  Methods().Publish(QStringLiteral("LoadTBOSysSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOSysSetup(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOSysSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOSysSetup(bo, info); });
  PublishUserMethods();
}

// -- Settings ---------------------------------------------------------------------------------

void TBOMSystemFBUIB::LoadTBOSysSetup(const IPersistentBO& bo, TOPFBOInfoRec&) {
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(bo);
  if (!setup) throw EOPFError(QStringLiteral("LoadTBOSysSetup: %1 ei ole süsteemi seaded").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // Integers and blobs are in separate columns of the same table, so it is read twice. A row
    // with both filled reaches both setters.
    vix::fb::Statement& ints =
        q.Prepare(QStringLiteral("SELECT UID, PARINT FROM SYS_PARAMS WHERE(PARINT IS NOT NULL)"));
    while (ints.fetch()) setup->SetIntValue(ints.asInt(0), ints.asInt(1));
    vix::fb::Statement& bins =
        q.Prepare(QStringLiteral("SELECT UID, PARBLOB FROM SYS_PARAMS WHERE(PARBLOB IS NOT NULL)"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    while (bins.fetch()) {
      // One buffer serves all rows. The seek after the assignment puts the position back to 0, so
      // SetBinValue reads each value from its first byte.
      buffer.seek(0);
      bytes = bins.asBlob(1);
      buffer.seek(0);
      setup->SetBinValue(bins.asInt(0), buffer);
    }
    // The log switch has no row in SYS_PARAMS; it is read from the state of one trigger. That one
    // can speak for the others because SaveTBOSysSetup switches them together. Trim removes the
    // padding of the system table's name column.
    vix::fb::Statement& log = q.Prepare(QStringLiteral(
        "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE(Trim(RDB$TRIGGER_NAME) = 'GRAAFIK_LOG_I')"));
    // A 0 in the column means the trigger is active. The fetch comes first in the condition, so
    // the column is read only when there is a row; a missing trigger or a NULL counts as logging
    // off.
    setup->SetLogGr(log.fetch() && !log.isNull(0) && log.asInt(0) == 0);
  });
}

void TBOMSystemFBUIB::SaveTBOSysSetup(const IPersistentBO& bo, TOPFBOInfoRec&) {
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(bo);
  if (!setup) throw EOPFError(QStringLiteral("SaveTBOSysSetup: %1 ei ole süsteemi seaded").arg(bo->ClassName()));
  const auto ints = setup->GetIntValueEnumerator();
  const auto bins = setup->GetBinValueEnumerator();
  const bool logGr = setup->GetLogGr();
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (!ints.empty()) {
      // Without a MATCHING clause Firebird finds the row by the table's primary key. Only ParInt
      // is set, so an existing row keeps its ParBLOB, and the blob statement below leaves ParInt
      // alone in the same way.
      vix::fb::Statement& st =
          q.Prepare(QStringLiteral("UPDATE OR INSERT INTO SYS_Params (UID,ParInt) VALUES(:ID,:IntVal)"));
      for (const auto& [number, value] : ints) {
        st.setInt(u"ID", number);
        st.setInt(u"IntVal", value);
        st.execute();
      }
    }
    if (!bins.empty()) {
      vix::fb::Statement& st =
          q.Prepare(QStringLiteral("UPDATE OR INSERT INTO SYS_Params (UID,ParBLOB) VALUES(:ID,:BinVal)"));
      for (const TBOSysSetup::TBinValue& value : bins) {
        st.setInt(u"ID", value.Number);
        // A value without data is written as NULL. LoadTBOSysSetup selects only non-NULL blobs, so
        // after a reload that value is not set at all.
        if (value.Data)
          st.setBlob(u"BinVal", *value.Data);
        else
          st.setNull(u"BinVal");
        st.execute();
      }
    }
    const QString state = logGr ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
    // A trigger name cannot be a bound parameter, so it is put into the text from the constant
    // list above. A trigger added to that list is switched with the rest, in the same transaction
    // as the values.
    for (const char* trigger : kLogTriggers)
      q.Prepare(QStringLiteral("ALTER TRIGGER ") + QLatin1String(trigger) + u' ' + state).execute();
  });
}

// -- System commands --------------------------------------------------------------------------

void TBOMSystemFBUIB::ExecuteSysCommand(TSysCommandKind kind, const TSysCommandArgs& params,
                                        IProgressIndicator* progress, TSysCommandArgs& results) {
  // Each case ends in a return, so the throw after the switch is reached only by a kind that has
  // no case. A new case must return too.
  switch (kind) {
    case sckDBMaintenance:
      TFBQuery::Write(Database(),
                      [&](TFBQuery& q) { q.Prepare(QStringLiteral("EXECUTE PROCEDURE SetAllStatistics")).execute(); });
      return;
    case sckImport: {
      const auto& importer = Arg<std::shared_ptr<IDataImporter>>(params, 0, kind);
      if (!importer) throw EOPFError(QStringLiteral("sckImport: importija puudub"));
      // A cast to a reference throws std::bad_cast when the service is of another class, so dm
      // needs no test.
      auto& dm = dynamic_cast<TDataMngrFireBirdUIB&>(Service());
      // The order of the tests decides. An importer that offers IGraafikImportInfo goes the first
      // way even if its class is the schedule item; a plain list of schedule items is saved by
      // month; anything else takes the general path of SaveImportedBOs.
      if (auto* schedule = dynamic_cast<const IGraafikImportInfo*>(importer.get()))
        dm.SaveImportedSchedule(*schedule, progress);
      else if (BOClassIDOfGUID(importer->GetClassGUID()) == cid::IBOGraafikuItem)
        dm.SaveMonthSchedule(importer->GetMainList(), progress);
      else
        SaveImportedBOs(*importer, progress);
      return;
    }
    case sckLukusKuu:
      // Position 0 gives the direction. True stores the day from position 1; false answers the
      // stored day in result 0, with NoDate standing for NULL.
      if (Arg<bool>(params, 0, kind)) {
        const std::int32_t day = Arg<std::int32_t>(params, 1, kind);
        TFBQuery::Write(Database(), [&](TFBQuery& q) {
          vix::fb::Statement& st = q.Prepare(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(:Kuupaev)"));
          st.setInt(u"Kuupaev", day);
          st.execute();
        });
      } else {
        TFBQuery::Read(Database(), [&](TFBQuery& q) {
          vix::fb::Statement& st = q.Prepare(QStringLiteral("EXECUTE PROCEDURE GetLukusKuu"));
          st.execute();
          SetResult(results, 0, std::int32_t{st.isNull(0) ? vix::NoDate : st.asInt(0)});
        });
      }
      return;
    case sckGrPlaanOlek:
      GrPlaanOlek(params, progress, results);
      return;
    case sckSetRoleReports:
      SetRoleReports(params);
      return;
    case cskConnectionCount:
      TFBQuery::Read(Database(), [&](TFBQuery& q) {
        // A SUM without grouping gives one row even when the table is empty, so the fetch is not
        // tested. The value is then NULL and is answered as 0.
        vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT sum(ACC) FROM SYS_USER"));
        st.fetch();
        SetResult(results, 0, std::int32_t{st.isNull(0) ? 0 : st.asInt(0)});
      });
      return;
    case sckMaterialiseeriGr: {
      // True writes the snapshot row of this plan, contract and month with Olek 2 and a new time;
      // false deletes it. The two are not mirror images: the upsert sets Olek to 2 on a matching
      // row whatever it held before, while the delete touches only a row whose Olek is 2.
      const bool upsert = Arg<bool>(params, 0, kind);
      const std::int32_t aasta = Arg<std::int32_t>(params, 1, kind);
      const std::int32_t kuu = Arg<std::int32_t>(params, 2, kind);
      const std::int32_t leping = Arg<std::int32_t>(params, 3, kind);
      const TBOID plan = vix::opf::IdOf(Arg<IBaseBO>(params, 4, kind));
      TFBQuery::Write(Database(), [&](TFBQuery& q) {
        vix::fb::Statement& st = q.Prepare(
            upsert ? QStringLiteral("UPDATE OR INSERT INTO TAB_GrSnapshot(Name, Aasta, Kuu, Tooleping, Olek, Loodud)"
                                    "VALUES(:GrSShot, :Aasta, :Kuu, :Tooleping, 2, CURRENT_TIMESTAMP)"
                                    "MATCHING(Aasta, Kuu, Tooleping, Name)")
                   : QStringLiteral("delete from TAB_GrSnapshot where Name=:GrSShot and Aasta=:Aasta and Kuu=:Kuu "
                                    "and Tooleping=:Tooleping and Olek=2"));
        st.setInt(u"GrSShot", plan);
        st.setInt(u"Aasta", aasta);
        st.setInt(u"Kuu", kuu);
        st.setInt(u"Tooleping", leping);
        st.execute();
      });
      return;
    }
  }
  throw EOPFError(QStringLiteral("Unknown command: ") + KindName(kind));
}

// Reads or changes the state of a plan for one month. Positions 0 to 4 are the change switch,
// year, month, contract and plan; a change adds the operation in position 5 and options after it.
// A read takes one contract identity and answers two flags, while a change also takes a list of
// contracts and writes no result.
void TBOMSystemFBUIB::GrPlaanOlek(const TSysCommandArgs& params, IProgressIndicator* progress,
                                  TSysCommandArgs& results) {
  constexpr TSysCommandKind kind = sckGrPlaanOlek;
  const bool change = Arg<bool>(params, 0, kind);
  const std::int32_t aasta = Arg<std::int32_t>(params, 1, kind);
  const std::int32_t kuu = Arg<std::int32_t>(params, 2, kind);
  const TBOID plan = vix::opf::IdOf(Arg<IBaseBO>(params, 4, kind));
  // Binds the three values that the read statement and the block for a change have in common; the
  // contract is bound apart.
  const auto bindMonth = [&](vix::fb::Statement& st) {
    st.setInt(u"PlanID", plan);
    st.setInt(u"Aasta", aasta);
    st.setInt(u"Kuu", kuu);
  };

  if (!change) {
    const std::int32_t leping = Arg<std::int32_t>(params, 3, kind);
    TFBQuery::Read(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& st = q.Prepare(
          QStringLiteral("SELECT Kinnitatud, Salvestatud FROM GetGrSnapshotOlek(:PlanID, :TLepID, :Aasta, :Kuu)"));
      bindMonth(st);
      st.setInt(u"TLepID", leping);
      const bool row = st.fetch();
      // The procedure answers its flags as the texts T and F. When it gives no row, both results
      // are false.
      SetResult(results, 0, row && st.asText(0) == u"T");
      SetResult(results, 1, row && st.asText(1) == u"T");
    });
    return;
  }

  const std::int32_t operation = Arg<std::int32_t>(params, 5, kind);
  // The text is put together once for the operation and then run for each contract. The header
  // declares all five parameters, OtherID included, so the bindings in the loop are the same
  // whatever the body uses.
  QString sql = QStringLiteral(
      "EXECUTE BLOCK(TLepID INTEGER = :TLepID, PlanID INTEGER = :PlanID, Aasta INTEGER = :Aasta, "
      "Kuu INTEGER = :Kuu, OtherID INTEGER = :OtherID) AS BEGIN\r\n");
  TBOID other = 0;
  // Operation 4 restores the plan's snapshot and may first act on another plan. That part is added
  // only with exactly 8 parameters and an object of nonzero identity in position 6; the assignment
  // inside the condition fills other on the way. Otherwise the block holds just RestoreSnapshot.
  if (operation == 4) {
    if (params.size() == 8 && Has<IBaseBO>(params, 6) && (other = vix::opf::IdOf(std::get<IBaseBO>(params[6]))) != 0) {
      // With true in position 7 the other plan is touched only for contracts where both its flags
      // are F. The IF governs the BEGIN and END pair added next, so both calls depend on it, while
      // RestoreSnapshot follows the END and runs in either case.
      if (Has<bool>(params, 7) && std::get<bool>(params[7]))
        sql += QStringLiteral(
            "IF(EXISTS(SELECT 1 FROM GetGrSnapshotOlek(:OtherID, :TLepID, :Aasta, :Kuu)"
            "WHERE Kinnitatud='F' AND Salvestatud='F'))THEN\r\n");
      sql += QStringLiteral(
          "BEGIN\r\n"
          "EXECUTE PROCEDURE SetGrSnapshotOlek(:OtherID, :TLepID, :Aasta, :Kuu, 'F');\r\n"
          "EXECUTE PROCEDURE SetGrSnapshotOlek(:OtherID, :TLepID, :Aasta, :Kuu, 'T');\r\n"
          "END\r\n");
    }
    sql += QStringLiteral("EXECUTE PROCEDURE RestoreSnapshot(:TLepID, :PlanID, :Aasta, :Kuu, 'T');\r\nEND");
  } else if (operation == 1 || operation == 2) {
    // Operation 1 passes F and operation 2 passes T; everything else in the call is the same.
    sql += QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(:PlanID, :TLepID, :Aasta, :Kuu, ") +
           (operation == 1 ? QStringLiteral("'F');\r\n") : QStringLiteral("'T');\r\n"));
    // With exactly 7 parameters and true in position 6, KustutaGraafik runs after the state
    // change. Its flags come in the order used in DeleteSchedules, so here only the first, Gr, is
    // on and the plan, absence and extra pay flags are off.
    if (params.size() == 7 && Has<bool>(params, 6) && std::get<bool>(params[6]))
      sql += QStringLiteral("EXECUTE PROCEDURE KustutaGraafik(:Aasta, :Kuu, :TLepID, 'T','F','F','F');\r\n");
    sql += QStringLiteral("END");
  } else {
    // Thrown while the text is being built, so an unknown operation opens no transaction.
    throw EOPFError(QStringLiteral("Tundmatu planeeringu oleku muutmine: %1").arg(operation));
  }

  std::vector<std::pair<TBOID, IBaseBO>> contracts;
  // A contract given by its identity has no object. It therefore shows no progress, cannot be
  // cancelled and has no cached month to reset below.
  if (Has<std::int32_t>(params, 3)) {
    contracts.emplace_back(std::get<std::int32_t>(params[3]), nullptr);
  } else {
    const IAnyBOList& list = Arg<IAnyBOList>(params, 3, kind);
    if (list)
      for (const IBaseBO& bo : list->Items()) contracts.emplace_back(vix::opf::IdOf(bo), bo);
  }
  try {
    // All contracts share one transaction: a cancel or an error at the third also undoes the first
    // two.
    TFBQuery::Write(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& st = q.Prepare(sql);
      for (const auto& [id, bo] : contracts) {
        if (bo && progress) {
          // Asked before the contract is run, so a cancel that comes during the last contract no
          // longer stops the change.
          if (progress->IsCancelled()) throw TCancelled{};
          progress->SetText(bo->GetCaption());
          progress->Step();
        }
        bindMonth(st);
        st.setInt(u"TLepID", id);
        st.setInt(u"OtherID", other);
        st.execute();
      }
    });
  } catch (const TCancelled&) {
    // The database is as it was before, so the cached months still hold and the reset below is
    // skipped.
    return;
  }
  // The contracts keep their months' plan states and items: they read them again.
  for (const auto& [id, bo] : contracts)
    if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo)) leping->ResetKuu(aasta, kuu);
}

void TBOMSystemFBUIB::SetRoleReports(const TSysCommandArgs& params) {
  const IAnyBOList& roles = Arg<IAnyBOList>(params, 0, sckSetRoleReports);
  // A null list writes nothing and is no error; a parameter missing or of another type has already
  // thrown in Arg.
  if (!roles) return;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    for (const IBaseBO& bo : roles->Items()) {
      auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
      // The class is checked inside the transaction, so a wrong object in the middle of the list
      // also undoes the roles written before it.
      if (!role) throw EOPFError(QStringLiteral("sckSetRoleReports: %1 ei ole kasutaja roll").arg(bo->ClassName()));
      WriteRoleReports(q, *role);
    }
  });
}

// -- Bulk deletions ---------------------------------------------------------------------------

void TBOMSystemFBUIB::DeleteItemsAndAbsences(const IAnyBOList& items, const IAnyBOList& absences,
                                             IProgressIndicator* progress) {
  const std::vector<IPersistentBO> itemList = PersistentItems(items);
  const std::vector<IPersistentBO> absenceList = PersistentItems(absences);
  // Called after each deletion, steps first and asks second. A cancel seen after the very last row
  // therefore still rolls everything back. Without a display the deletion cannot be cancelled.
  const auto stepOrStop = [&] {
    if (!progress) return;
    progress->Step();
    if (progress->IsCancelled()) throw TCancelled{};
  };
  // What the caches keep of the deleted rows, read while the rows are there.
  std::vector<std::pair<IBOTooleping, TIntDate>> days;
  std::vector<std::tuple<IBOIsik, TIntDate, TIntDate>> ranges;
  try {
    for (const IPersistentBO& bo : itemList)
      if (auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo); item && item->GetID() != 0)
        days.emplace_back(item->Tooleping(), item->Kuupaev());
    for (const IPersistentBO& bo : absenceList)
      if (auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo); absence && absence->GetID() != 0)
        ranges.emplace_back(absence->Isik(), absence->Alates(), absence->Kuni());
  } catch (const EOPFErrorUnknownBOID&) {
    // A row already gone: there is nothing of it to forget.
  }
  try {
    TFBQuery::Write(Database(), [&](TFBQuery& q) {
      if (!itemList.empty()) {
        // Prepared once and bound anew for each item. An identity without a row deletes nothing
        // and raises no error.
        vix::fb::Statement& st = q.Prepare(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = :ID"));
        for (const IPersistentBO& item : itemList) {
          st.setInt(u"ID", item->GetID());
          st.execute();
          stepOrStop();
        }
      }
      if (!absenceList.empty()) {
        vix::fb::Statement& st = PrepareKustutaPuudumine(q);
        for (const IPersistentBO& bo : absenceList) {
          // PersistentItems checks only that the objects are persistent, so the class is tested
          // here. The throw also undoes the items deleted above, since both lists share the
          // transaction.
          auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
          if (!absence) throw EOPFError(QStringLiteral("KustutaPuudumine: %1 ei ole puudumine").arg(bo->ClassName()));
          KustutaPuudumine(st, *absence);
          stepOrStop();
        }
      }
    });
  } catch (const TCancelled&) {
    return;
  }
  // Done only after the write succeeded. An item affects one day of its one contract, whereas an
  // absence belongs to the person and so resets months in each contract that ForEachLeping hands
  // over for the range.
  for (const auto& [leping, day] : days)
    if (leping && day != vix::NoDate) leping->ResetPaev(day);
  for (const auto& [isik, alates, kuni] : ranges) ResetPersonMonths(isik, alates, kuni);
}

void TBOMSystemFBUIB::DeleteSchedules(int year, int month, const IAnyBOList& contracts, bool deleteSchedule,
                                      bool deleteAbsences, bool deletePlan, bool deleteExtraPay,
                                      const IBOSnapshotName& planName, IProgressIndicator* progress) {
  // The two flags divide the plan between the procedure and a direct delete. No plan named gives
  // both ways; the reserved plan gives only the procedure's Plaan flag; another plan gives only
  // the delete from TAB_GrSnapshot. Here deletePlan is already part of planRows, while statePlan
  // is joined with it where Plaan is bound.
  const bool statePlan = !planName || planName->GetID() == ReservedPlanName1Id;
  const bool planRows = deletePlan && (!planName || planName->GetID() != ReservedPlanName1Id);
  // Indexed by a bool: false is 0 and gives F, true is 1 and gives T.
  const QString yesNo[2] = {QStringLiteral("F"), QStringLiteral("T")};
  const std::vector<IPersistentBO> list = PersistentItems(contracts);
  try {
    TFBQuery::Write(Database(), [&](TFBQuery& q) {
      for (const IPersistentBO& leping : list) {
        vix::fb::Statement& main = q.Prepare(
            QStringLiteral("EXECUTE PROCEDURE KustutaGraafik(:Aasta, :Kuu, :TLepID, :Gr, :Plaan, :PuHa, :LTasud)"));
        main.setInt(u"Aasta", year);
        main.setInt(u"Kuu", month);
        main.setInt(u"TLepID", leping->GetID());
        main.setText(u"Gr", yesNo[deleteSchedule]);
        main.setText(u"Plaan", yesNo[deletePlan && statePlan]);
        main.setText(u"PuHa", yesNo[deleteAbsences]);
        main.setText(u"LTasud", yesNo[deleteExtraPay]);
        main.execute();
        if (planRows) {
          vix::fb::Statement& rows =
              q.Prepare(planName ? QStringLiteral("DELETE FROM TAB_GrSnapshot WHERE(Aasta = :Aasta)AND(Kuu = :Kuu)"
                                                  "AND(Tooleping = :Tooleping)AND(Name = :Name)")
                                 : QStringLiteral("DELETE FROM TAB_GrSnapshot WHERE(Aasta = :Aasta)AND(Kuu = :Kuu)"
                                                  "AND(Tooleping = :Tooleping)"));
          rows.setInt(u"Aasta", year);
          rows.setInt(u"Kuu", month);
          rows.setInt(u"Tooleping", leping->GetID());
          // The parameter Name is only in the text used for a named plan. Without one, the delete
          // covers the month's rows of every plan of the contract.
          if (planName) rows.setInt(u"Name", planName->GetID());
          rows.execute();
        }
        if (progress) {
          progress->Step();
          // Asked after the contract's deletions, so a cancel at any contract, the last included,
          // rolls back the whole list.
          if (progress->IsCancelled()) throw TCancelled{};
        }
      }
    });
  } catch (const TCancelled&) {
    return;
  }
  // Skipped after a cancel by the return above, when the contracts' cached months still agree with
  // the database.
  for (const IPersistentBO& bo : list)
    if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo)) leping->ResetKuu(year, month);
}

// -- Import -----------------------------------------------------------------------------------

void TBOMSystemFBUIB::SaveImportedBOs(const IDataImporter& importer, IProgressIndicator* progress) {
  // Saves the importer's referenced lists and then its main list in one transaction. The caches
  // learn of the objects only after the commit, and a cancel reaches the caller as an exception
  // and not as a silent return.
  std::vector<IAnyBOList> lists;
  for (int i = 0; i < importer.GetReferencedListCount(); ++i)
    if (IAnyBOList list = importer.GetReferencedList(i); list && list->GetCount() > 0) lists.push_back(list);
  const IAnyBOList main = importer.GetMainList();
  // Referenced lists of 3 and 5 objects with a main list of 10 give 18. The number sets the
  // display's step count and is the second figure in the cancel message.
  int total = main ? main->GetCount() : 0;
  for (const IAnyBOList& list : lists) total += list->GetCount();
  if (progress) {
    progress->SetText(QStringLiteral("Ettevalmistused salvestamiseks..."));
    progress->SetStepCount(total);
  }
  std::optional<TCountingProgress> counting;
  if (progress) counting.emplace(progress);
  // Stays null without a display; SaveList then gets no progress and the cancel test below is
  // passed over.
  IProgressIndicator* shown = counting ? &*counting : nullptr;

  // What the save changed, per class: new objects enter the class's identity cache and
  // written ones read as loaded once the transaction committed.
  std::vector<std::pair<TOPFBOInfoRec*, TFBSaved>> saved;
  const auto saveList = [&](TFBQuery& q, const IAnyBOList& list, const TGUID& classGUID) {
    const std::vector<IPersistentBO> objects = PersistentItems(list);
    // A null or empty list ends here, before the class is looked up, so an importer without a main
    // list is accepted.
    if (objects.empty()) return;
    TOPFBOInfoRec& info = Service().InfoOf(classGUID);
    if (progress) progress->SetText(QStringLiteral("Salvestan: ") + info.Caption);
    // The reference points into the vector, and the next emplace_back may move its elements. It
    // must not be kept beyond this call.
    TFBSaved& changes = saved.emplace_back(&info, TFBSaved{}).second;
    // Sorted before SaveList, while identity 0 still marks the new objects; once they have been
    // given one, they could not be told from the rest.
    for (const IPersistentBO& bo : objects) (bo->GetID() == 0 ? changes.Created : changes.Written).push_back(bo);
    SaveList(objects, info, shown, q);
    // SaveList reports no cancel to this code, so the wrapper is asked. The throw makes the guard
    // roll back this list and the ones before it.
    if (counting && counting->Cancelled()) throw TCancelled{};
  };
  try {
    TFBQuery::Write(Database(), [&](TFBQuery& q) {
      // Starts each run of the body with an empty record, so changes noted by a run that was
      // rolled back could not be applied after a later one.
      saved.clear();
      for (const IAnyBOList& list : lists) {
        // Lists without items were left out above, so there is a first item. Its class stands for
        // the whole list, and all the objects are saved with that class's info, so a list must not
        // mix classes.
        auto first = std::dynamic_pointer_cast<TBasePersistentBO>(list->GetItem(0));
        if (!first) throw EOPFError(QStringLiteral("Imporditud objekt ei ole püsiv äriobjekt"));
        saveList(q, list, first->GetBOClass().GUID());
      }
      // Comes last, so what the referenced lists hold has been written by the time the main
      // objects are saved. The class is the importer's own here, not that of the first item.
      saveList(q, main, importer.GetClassGUID());
    });
  } catch (const TCancelled&) {
    // Rolled back: the objects written so far are new again.
    throw EImportCancelled(QStringLiteral("cancelled after %1 of %2").arg(counting->Steps()).arg(total));
  }
  // Runs only after the commit. A class without an identity cache is passed over.
  for (const auto& [info, changes] : saved)
    if (info->Cache) changes.Apply(*info->Cache);
}

}  // namespace qor
