#include "dm/absencerows.h"

#include "fb/statement.h"
#include "lib/intdate.h"
#include "lib/types.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/firebird/fbquery.h"

namespace qor {

namespace {

void BindID(vix::fb::Statement& st, QStringView name, vix::TBOID id) {
  if (id != 0)
    st.setInt(name, id);
  else
    st.setNull(name);
}

template <class T>
void BindRef(vix::fb::Statement& st, QStringView name, const std::shared_ptr<T>& bo) {
  BindID(st, name, bo ? bo->GetID() : 0);
}

bool isNoDay(vix::TIntDate day) { return day == vix::NoDate || day == 0; }

}  // namespace

vix::TBOID SalvestaPuudumine(vix::opf::TFBQuery& query, TBasePuudumineBO& absence) {
  auto* haigusleht = dynamic_cast<TBOHaigusleht*>(&absence);
  vix::fb::Statement& st =
      query.Prepare(haigusleht ? QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(:UID,:Isik,:Tooliik,:Alates,"
                                                ":Kuni,:Kood,:Eelmine)")
                               : QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(:UID,:Isik,:Tooliik,:Alates,"
                                                ":Kuni,:Kood)"));
  BindID(st, u"UID", absence.GetID());
  BindRef(st, u"Isik", absence.Isik());
  BindRef(st, u"Tooliik", absence.Tooliik());
  static const vix::TIntDate kFirstDay = vix::lib::EncodeDate(1, 1, 1);
  st.setDate(u"Alates", isNoDay(absence.Alates()) ? kFirstDay : absence.Alates());
  st.setDate(u"Kuni", isNoDay(absence.Kuni()) ? kFirstDay : absence.Kuni());
  if (const QString kood = absence.Kood(); kood.isEmpty())
    st.setNull(u"Kood");
  else
    st.setText(u"Kood", kood);
  if (haigusleht) BindRef(st, u"Eelmine", haigusleht->Eelmine());
  st.execute();
  return st.asInt(0);
}

vix::fb::Statement& PrepareKustutaPuudumine(vix::opf::TFBQuery& query) {
  return query.Prepare(QStringLiteral("EXECUTE PROCEDURE KustutaPuudumine(:ID, :Isik, :Liik, :Alates, :Kuni)"));
}

void KustutaPuudumine(vix::fb::Statement& st, TBasePuudumineBO& absence) {
  st.setInt(u"ID", absence.GetID());
  BindRef(st, u"Isik", absence.Isik());
  BindRef(st, u"Liik", absence.Tooliik());
  for (const auto& [name, day] : {std::pair{u"Alates", absence.Alates()}, std::pair{u"Kuni", absence.Kuni()}}) {
    if (isNoDay(day))
      st.setNull(name);
    else
      st.setInt(name, day);
  }
  st.execute();
}

}  // namespace qor
