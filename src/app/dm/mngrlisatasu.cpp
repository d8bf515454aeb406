// The schedule manager's own loads and saves of extra pays of contracts (the row with its
// analytics codes, link table TAB_LisatasuAnalyytika) and of vacation balances.
#include <optional>
#include <utility>

#include "dm/itemrows.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/bolisatasu.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

namespace {

// The bit of TAB_Lisatasu.Flags the database sets while the extra pay has analytics rows.
constexpr int kLisatasuAnalyytika = 2;

}  // namespace

// Maps each published name to a member function through one table, so a further method needs only
// a row here with the same signature.
void TBOMGraafikFBUIB::PublishLisatasuMethods() {
  using TMethod = void (TBOMGraafikFBUIB::*)(const IPersistentBO&, TOPFBOInfoRec&);
  const std::pair<const char16_t*, TMethod> methods[] = {
      {u"LoadTBOLisatasu", &TBOMGraafikFBUIB::LoadTBOLisatasu},
      {u"SaveTBOLisatasu", &TBOMGraafikFBUIB::SaveTBOLisatasu},
      {u"SaveTBOPuhkuseSaldo", &TBOMGraafikFBUIB::SaveTBOPuhkuseSaldo},
  };
  // The init-capture copies the member pointer into the handler, because the table is local and is
  // gone by the time the handler runs. The handler also keeps `this`, so it must not be called
  // after the manager is destroyed.
  for (const auto& [name, method] : methods)
    Methods().Publish(QString::fromUtf16(name), [this, method = method](const IPersistentBO& bo, TOPFBOInfoRec& info) {
      (this->*method)(bo, info);
    });
}

void TBOMGraafikFBUIB::LoadTBOLisatasu(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto lisatasu = std::dynamic_pointer_cast<TBOLisatasu>(bo);
  if (!lisatasu) throw EOPFError(QStringLiteral("LoadTBOLisatasu: %1 ei ole lisatasu").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // Flags is added as the last column of the row, which is why it is read below at columnCount()
    // - 1.
    vix::fb::Statement& row = LoadRow(q, bo, info, QStringLiteral(",Flags"));
    // Without the bit the second query is skipped and the code list is left untouched: Flags 6
    // gives 6 & 2 = 2 and reads the codes, Flags 5 gives 0 and returns.
    if (!(FlagsOf(row, row.columnCount() - 1) & kLisatasuAnalyytika)) return;
    ReadCodeRows(q, Service(), QStringLiteral("TAB_LisatasuAnalyytika"), QStringLiteral("Lisatasu"), bo->GetID(),
                 *lisatasu->Analyytika());
  });
}

void TBOMGraafikFBUIB::BulkLoadTBOLisatasu(const IAnyBOList& sorted, TOPFBOInfoRec& info) {
  BulkLoadWithCodes(sorted, info, QStringLiteral("TAB_LisatasuAnalyytika"), QStringLiteral("Lisatasu"),
                    [](const IBaseBO& bo) -> std::shared_ptr<TTooHItemAnalyytika> {
                      // An object of another class yields a null list here, whereas the single
                      // load throws for it.
                      auto l = std::dynamic_pointer_cast<TBOLisatasu>(bo);
                      return l ? l->Analyytika() : nullptr;
                    });
}

// Writes the extra pay's row first, then its codes under the UID that write returned, all in one
// Write call. The class check comes before it, so a wrong object reaches no statement.
void TBOMGraafikFBUIB::SaveTBOLisatasu(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto lisatasu = std::dynamic_pointer_cast<TBOLisatasu>(bo);
  if (!lisatasu) throw EOPFError(QStringLiteral("SaveTBOLisatasu: %1 ei ole lisatasu").arg(bo->ClassName()));
  // The error passes as the database raised it.
  TFBQuery::Write(Database(), TFBFailureContext::None(), [&](TFBQuery& q) {
    // Taken before anything is written, since GiveIdentity below ends the state in which the ID is
    // 0.
    const bool isNew = bo->GetID() == 0;
    const TBOID uid = WriteObjectRow(q, info, *bo);
    // The codes are linked by uid and not by bo->GetID(), because a new object receives its
    // identity only after them.
    WriteCodeRows(q, QStringLiteral("TAB_LisatasuAnalyytika"), QStringLiteral("Lisatasu"), uid,
                  lisatasu->Analyytika().get(), isNew);
    if (isNew) q.GiveIdentity(*bo, uid);
  });
}

// Saves a balance along one of two paths: ID 0 upserts by person and date, any other ID updates
// its own row after a check for a clash.
void TBOMGraafikFBUIB::SaveTBOPuhkuseSaldo(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto saldo = std::dynamic_pointer_cast<TBOPuhkuseSaldo>(bo);
  if (!saldo) throw EOPFError(QStringLiteral("SaveTBOPuhkuseSaldo: %1 ei ole puhkuse saldo").arg(bo->ClassName()));
  const IBOIsik isik = saldo->Isik();
  const TBOID isikID = isik ? isik->GetID() : 0;
  const TIntDate kuupaev = saldo->Kuupaev();
  // Carries a clash out of the lambda, so that the error is raised only after Write has returned.
  std::optional<TBOID> taken;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    // Shared by the upsert and the update, so both must keep the parameter names I, K and S. A
    // missing person is written as NULL, not as 0.
    auto bindValues = [&](vix::fb::Statement& st) {
      if (isikID == 0)
        st.setNull(u"I");
      else
        st.setInt(u"I", isikID);
      st.setInt(u"K", kuupaev);
      st.setCurrency(u"S", saldo->Saldo());
    };
    if (bo->GetID() == 0) {
      // A new balance takes the row of its person and date when there is one.
      vix::fb::Statement& st =
          q.Prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_PuhkuseSaldo(Isik,Kuupaev,Saldo) VALUES(:I, :K, :S) "
                                   "MATCHING(Isik,Kuupaev) RETURNING UID"));
      bindValues(st);
      st.execute();
      // RETURNING gives the UID of the matched row as well as of an inserted one: if row 17
      // already holds this person and date, its Saldo is overwritten and the new object becomes
      // 17.
      q.GiveIdentity(*bo, st.asInt(0));
      return;
    }
    // A stored balance keeps its row; another balance of the person on the date refuses.
    q.CheckStoredRow(info, *bo);
    vix::fb::Statement& other =
        q.Prepare(QStringLiteral("SELECT UID FROM TAB_PuhkuseSaldo WHERE Isik = :I AND Kuupaev = :K AND UID <> :U"));
    other.setInt(u"I", isikID);
    other.setInt(u"K", kuupaev);
    // Leaves out the balance's own row, which would otherwise count as a clash whenever person and
    // date stay the same.
    other.setInt(u"U", bo->GetID());
    if (other.fetch()) {
      // Returning here skips the UPDATE, so the stored balance keeps its old values.
      taken = other.asInt(0);
      return;
    }
    other.close();
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("UPDATE TAB_PuhkuseSaldo SET Isik = :I, Kuupaev = :K, Saldo = :S WHERE UID = :U"));
    bindValues(st);
    st.setInt(u"U", bo->GetID());
    st.execute();
  });
  if (taken)
    throw EBOError(QStringLiteral("Isikul on kuupäeval ") + vix::lib::DayText(kuupaev) +
                   QStringLiteral(" juba puhkuse saldo"));
}

}  // namespace qor
