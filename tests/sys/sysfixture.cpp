#include "sysfixture.h"

#include "model/ids.h"
#include "schedule/botooleping.h"

namespace qor::test {

namespace {
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (400, 'Mari', 'Maasikas', '48001010000');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_Amet (UID, Name) VALUES (700, 'Kokk');
INSERT INTO TAB_Amet (UID, Name) VALUES (701, 'Ettekandja');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Amet) VALUES (600, 500, 45292, 700);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (501, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (601, 501, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (502, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Amet) VALUES (602, 502, 45292, 701);
INSERT INTO SYS_Role (UID, Name) VALUES (21, 'Lugeja');
INSERT INTO SYS_REP_Kategooria (UID, Name) VALUES (800, 'Palk');
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (900, 'Tunnid', 800);
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (901, 'Puhkused', 800);
INSERT INTO SYS_REP_Shared (UID, Name) VALUES (850, 'pais.osa');
)sql";
}  // namespace

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

vix::opf::IAnyBOList Contracts(TDataMngrFireBirdUIB& dm, std::initializer_list<int> ids) {
  vix::opf::IAnyBOList list = TBOTooleping::StaticClass().NewList();
  for (int id : ids) list->AddBO(vix::opf::GetBOOf<TBOTooleping>(dm, id));
  return list;
}

}  // namespace qor::test
