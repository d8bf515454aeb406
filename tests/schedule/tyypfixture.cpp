#include "tyypfixture.h"

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"

namespace qor::test {

namespace {
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (203, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (204, 'Puudumine', 8, 'F', 'F', 'F');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (300, 'P1', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (301, 'P2', 100);
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (110, 'Tavalised');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (111, 'Erilised');
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (120, 'Vahetused');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (130, 'Õhtutasu', 'OT');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (160, 'Ladu');
INSERT INTO TAB_Kalender (UID, Name) VALUES (140, 'Kalender');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (141, 'Kevadpüha', 140, 1, 'calFixDate', 5, 1, 2000, 0, 180, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (150, 'Graafik', 140, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (151, 'Peatatud', 140, 0, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas 0');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (600, 500, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (401, 'Mari', 'Maasikas 1');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (501, 401, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (601, 501, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (402, 'Mari', 'Maasikas 2');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (502, 402, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (602, 502, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (403, 'Mari', 'Maasikas 3');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (503, 403, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (603, 503, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (404, 'Mari', 'Maasikas 4');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (504, 404, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (604, 504, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (405, 'Mari', 'Maasikas 5');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (505, 405, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (605, 505, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (406, 'Mari', 'Maasikas 6');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (506, 406, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (606, 506, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (407, 'Mari', 'Maasikas 7');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (507, 407, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (607, 507, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (408, 'Mari', 'Maasikas 8');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (508, 408, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (608, 508, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (409, 'Mari', 'Maasikas 9');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (509, 409, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (609, 509, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (410, 'Mari', 'Maasikas 10');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (510, 410, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (610, 510, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (411, 'Mari', 'Maasikas 11');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (511, 411, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (611, 511, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (412, 'Mari', 'Maasikas 12');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (512, 412, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (612, 512, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (413, 'Mari', 'Maasikas 13');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (513, 413, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (613, 513, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (414, 'Mari', 'Maasikas 14');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (514, 414, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (614, 514, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (415, 'Mari', 'Maasikas 15');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (515, 415, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (615, 515, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (416, 'Mari', 'Maasikas 16');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (516, 416, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (616, 516, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (417, 'Mari', 'Maasikas 17');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (517, 417, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (617, 517, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (418, 'Mari', 'Maasikas 18');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (518, 418, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (618, 518, 45292, 150);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (419, 'Mari', 'Maasikas 19');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (519, 419, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (619, 519, 45292, 150);
)sql";
}  // namespace

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

IBOTyyppaevaItem NewPaevaItem(TDataMngrFireBirdUIB& dm, const IBOTyyppaev& day, int alg, int kestus, int tooliik,
                              const IBOTyyppaevaItem& parent) {
  auto item = vix::opf::NewBOOf<TBOTyyppaevaItem>(dm);
  item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(dm, tooliik));
  item->AlgMinut.Set(alg);
  item->Kestus.Set(kestus);
  item->Tyyppaev.Set(day);
  if (parent)
    parent->AddChild(item);
  else
    day->Vahetused()->AddChild(item);
  return item;
}

QString ItemTree(TBaseTooajaItemBO& item) {
  QStringList codes;
  if (auto list = item.GetItemAnalyytika())
    for (int i = 0; i < list->GetCount(); ++i) codes << QString::number(list->GetItem(i)->GetID());
  codes.sort();
  QString text = QStringLiteral("%1+%2 w%3 [%4]")
                     .arg(item.AlgMinut())
                     .arg(item.Kestus())
                     .arg(item.Tooliik() ? item.Tooliik()->GetID() : 0)
                     .arg(codes.join(u','));
  if (item.ChildCount() > 0) {
    QStringList inner;
    for (int i = 0; i < item.ChildCount(); ++i) inner << ItemTree(*item.GetChildItem(i));
    text += QStringLiteral(" {") + inner.join(QStringLiteral("; ")) + u'}';
  }
  return text;
}

int RowsOf(const QString& table, const QString& column, int owner) {
  return Db().queryInt(
      QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" = :O"),
      {{u"O", owner}});
}

int LastUidOf(const QString& table) {
  return Db().queryInt(QStringLiteral("SELECT GEN_ID(\"GEN_%1\", 0) FROM RDB$DATABASE").arg(table.toUpper()));
}

}  // namespace qor::test
