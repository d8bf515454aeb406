#include <algorithm>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "opf/firebird/fbquery.h"

namespace qor {

int TDataMngrFireBirdUIB::GetConnectionCount() {
  int rows = 0;
  vix::opf::TFBQuery::Read(GetDatabase(), [&](vix::opf::TFBQuery& q) {
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT COUNT(*) FROM SYS_Connection"));
    if (st.fetch()) rows = st.asInt(0);
  });
  return std::max(rows, TOPFDMFireBirdUIB::GetConnectionCount());
}

QString ExclusiveAccessText(int connections) {
  return QStringLiteral(
             "SQL skriptide käivitamiseks peab omama andmebaasile eksklusiivset juurdepääsu, kuid hetkel on "
             "süsteemis %1 kasutajat!")
      .arg(connections);
}

}  // namespace qor
