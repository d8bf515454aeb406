// The schedule manager's saves and deletes of absences: the database procedures
// SalvestaPuudumine and KustutaPuudumine write the record together with its whole-day
// schedule items in the operation's one transaction.
#include "dm/managers.h"
#include "fb/statement.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "opf/firebird/fbquery.h"

namespace qor {

using namespace vix::opf;
using vix::TIntDate;

namespace {

void BindID(vix::fb::Statement& st, QStringView name, vix::TBOID id) {
  if (id != 0)
    st.setInt(name, id);
  else
    st.setNull(name);
}

// The procedure takes dates; an absence without a date sends the first day of the
// calendar, which it refuses as a start after the end.
void BindDay(vix::fb::Statement& st, QStringView name, TIntDate day) {
  static const TIntDate kFirstDay = vix::lib::EncodeDate(1, 1, 1);
  st.setDate(name, day == vix::NoDate || day == 0 ? kFirstDay : day);
}

}  // namespace

void TBOMGraafikFBUIB::PublishPuudumineMethods() {
  Methods().Publish(QStringLiteral("SaveTBOPuhkus"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SavePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOHaigusleht"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SavePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOPuhkus"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeletePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOHaigusleht"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeletePuudumine(bo, info); });
}

void TBOMGraafikFBUIB::SavePuudumine(const IPersistentBO& bo, TOPFBOInfoRec&) {
  auto puudumine = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!puudumine) throw EOPFError(QStringLiteral("SalvestaPuudumine: %1 ei ole puudumine").arg(bo->ClassName()));
  auto haigusleht = std::dynamic_pointer_cast<TBOHaigusleht>(bo);
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st =
        q.Prepare(haigusleht ? QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(:UID,:Isik,:Tooliik,:Alates,:Kuni,"
                                              ":Kood,:Eelmine)")
                             : QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(:UID,:Isik,:Tooliik,:Alates,:Kuni,"
                                              ":Kood)"));
    BindID(st, u"UID", bo->GetID());
    const IBOIsik isik = puudumine->Isik();
    BindID(st, u"Isik", isik ? isik->GetID() : 0);
    const IBOTooliik tooliik = puudumine->Tooliik();
    BindID(st, u"Tooliik", tooliik ? tooliik->GetID() : 0);
    BindDay(st, u"Alates", puudumine->Alates());
    BindDay(st, u"Kuni", puudumine->Kuni());
    if (const QString kood = puudumine->Kood(); kood.isEmpty())
      st.setNull(u"Kood");
    else
      st.setText(u"Kood", kood);
    if (haigusleht) {
      const IBOHaigusleht eelmine = haigusleht->Eelmine();
      BindID(st, u"Eelmine", eelmine ? eelmine->GetID() : 0);
    }
    st.execute();
    if (bo->GetID() == 0) q.GiveIdentity(*bo, st.asInt(0));
  });
}

void TBOMGraafikFBUIB::DeletePuudumine(const IPersistentBO& bo, TOPFBOInfoRec&) {
  const bool haigusleht = std::dynamic_pointer_cast<TBOHaigusleht>(bo) != nullptr;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st = q.Prepare(QStringLiteral("EXECUTE PROCEDURE KustutaPuudumine(:UID,:Haigusleht)"));
    st.setInt(u"UID", bo->GetID());
    st.setText(u"Haigusleht", haigusleht ? QStringLiteral("T") : QStringLiteral("F"));
    st.execute();
  });
}

}  // namespace qor
