/*
 * Sets up the one database that the users of MonthDb share, and small helpers for reading results
 * from it. MonthDb builds it at its first call from three seed scripts; MonthFilters then opens a
 * session on it, saves five filters through the program's own objects and keeps only their
 * numbers. FilterOf turns such a number into an object of the caller's session. The filters tell
 * the seeded people apart by ExtID: "F" for the 11 hand-made persons, "H" for 200 and "S" for
 * 1600. RowIDs and Shown reduce rows and values to numbers and text that compare easily.
 */
#include "views/monthgrid/monthfixture.h"

#include <QDate>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/tootajatefilter.h"
#include "opf/persistentbo.h"
#include "support/seed.h"

namespace qor::test {

namespace {

// Days: 1 Jan 2024 = 45292, 15 Feb = 45337, 20 Feb = 45342, 29 Feb = 45351, March d =
// 45351 + d, 10 Apr = 45392.
const char* kSeed = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (800, 'Kalender');
-- The default calendar: a holiday on Friday 8 March 2024 shortens Thursday 7 March. Special
-- days: 20 March with its colours, 22 March without colours.
INSERT INTO TAB_Kalender (UID, Name) VALUES (1, 'Vaikimisi');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (810, 'Naistepäev', 1, 1, 'calFixDate', 3, 8, 2000, 0, 180, 0);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (820, 'Spordipäev', 45371, 65535, 255, 16711680, 65280);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (821, 'Koolitus', 45373, 536870911, 536870911, 536870911, 536870911);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (801, 'Graafik', 800, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (802, 'Peatatud', 800, 0, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (803, 'E-R', 800, 2, 'T', 'F', 28);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F', 255);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (301, 'Öö', NULL, 0, 'F', 'T', 'F', 536870911);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (303, 'Puhkus', 'PH', 1, 'F', 'F', 'T', 536870911);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1100, 'Norm', 4, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1101, 'Raha', 8, 0, 'cvsLisatasu');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1102, 'Ületunnid', 5, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1103, 'Vahetused', 2, 0, 'cvsGraafik');

-- Mari: two annexes in March (to the 15th, from the 16th), a night shift on the 15th.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1001, 'Mari', 'Maasikas', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2001, 1001, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, NHMeetod) VALUES (3001, 2001, 45292, 45366, 801);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3002, 2001, 45367, 801);
-- Jüri: the day cells' example days; the hours belong to the day they fall on (method 701),
-- the norm is 8 h a day from Monday to Friday.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1002, 'Jüri', 'Juurikas', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2002, 1002, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod, THMeetod, NormPH, Koormus) VALUES (3003, 2002, 45292, 803, 701, 480, 1);
-- Kati: suspended.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1003, 'Kati', 'Kask', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2003, 1003, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (3004, 2003, 45292, 802);
-- Peeter: on vacation from before March to after it.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1004, 'Peeter', 'Puu', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2004, 1004, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3005, 2004, 45292);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (401, 1004, 303, 45342, 45392);
-- Liis: a vacation of 1..19 March leaves days free.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1005, 'Liis', 'Lepp', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2005, 1005, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3006, 2005, 45292);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (402, 1005, 303, 45352, 45370);
-- Ants: the annex ends on 20 March, the vacation of 1..25 March covers its part.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1006, 'Ants', 'Saar', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2006, 1006, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (3007, 2006, 45292, 45371);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (403, 1006, 303, 45352, 45376);
-- Toomas: an open sick leave from 1 February; Malle: one from 10 March.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1007, 'Toomas', 'Tamm', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2007, 1007, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3008, 2007, 45292);
INSERT INTO TAB_Haigusleht (UID, Isik, Liik, Alates) VALUES (501, 1007, 303, 45323);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1008, 'Malle', 'Mänd', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2008, 1008, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3009, 2008, 45292);
INSERT INTO TAB_Haigusleht (UID, Isik, Liik, Alates) VALUES (502, 1008, 303, 45361);
-- Vello: contract and annex ended in February.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1009, 'Vello', 'Vana', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni) VALUES (2009, 1009, 45292, 45337);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (3010, 2009, 45292, 45337);
-- Anu and Rein: the shift view's shifts.
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1010, 'Anu', 'Aas', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2010, 1010, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3011, 2010, 45292);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1011, 'Rein', 'Rand', 'F');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2011, 1011, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3012, 2011, 45292);

-- Mari: a night shift on 15 March, the last day of her first annex.
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 45366, 1320, 480, 301);
-- Jüri: 29 Feb night 22:00..6:00; 1 March 8:00..12:00 and 12:00..16:00; 2 March a vacation
-- day; 3 March 8:00..12:00 and a night 22:00..6:00; 4 March 8:00..12:00 and 16:00..20:00.
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45351, 1320, 480, 301);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45352, 480, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45352, 720, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45353, 0, 1440, 303);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45354, 480, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45354, 1320, 480, 301);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45355, 480, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 45355, 960, 240, 300);
-- Anu: 5 March 8:00 for 480, 6 March 22:00 for 480, 7 March 8:00 for 420.
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2010, 45356, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2010, 45357, 1320, 480, 301);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2010, 45358, 480, 420, 300);
-- Rein: 8:00 for 480 on 5..14 March, 22:00 for 480 on 20 March.
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2011, 45371, 1320, 480, 301);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE d INTEGER = 45356;
BEGIN
  WHILE (d <= 45365) DO
  BEGIN
    INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2011, :d, 480, 480, 300);
    d = d + 1;
  END
END^
SET TERM ; ^
-- Plan states of March (after the items, which would change a confirmed plan).
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (601, 1, 2024, 3, 2010, 0, '2024-02-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (602, 1, 2024, 3, 2011, 1, '2024-02-20 10:00');
-- A grouping of the administrator: Jüri in "Esimene".
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (900, 1, 'Grupid');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (901, 900, 'Esimene');
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (901, 3003);
)sql";

// 200 annexes of persons "H" with shifts on 1..10 March (8:00 "Päev" on odd days, 22:00
// "Öö" on even ones), the first 50 persons on vacation all March; 1600 contracts of persons
// "S" with one shift each on 1 March, "Päev" and "Öö" by turns.
const char* kCrowdSeed = R"sql(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE i INTEGER = 1;
  DECLARE d INTEGER;
BEGIN
  WHILE (i <= 200) DO
  BEGIN
    INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (5000 + :i, 'E' || :i, 'H' || :i, 'H');
    INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (6000 + :i, 5000 + :i, 45292);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, NHMeetod) VALUES (7000 + :i, 6000 + :i, 45292, 801);
    IF (i <= 50) THEN
      INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni) VALUES (5000 + :i, 303, 45352, 45382);
    d = 1;
    WHILE (d <= 10) DO
    BEGIN
      IF (MOD(d, 2) = 1) THEN
        INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (6000 + :i, 45351 + :d, 480, 480, 300);
      ELSE
        INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (6000 + :i, 45351 + :d, 1320, 480, 301);
      d = d + 1;
    END
    i = i + 1;
  END
  i = 1;
  WHILE (i <= 1600) DO
  BEGIN
    INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (10000 + :i, 'S' || :i, 'S' || :i, 'S');
    INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (20000 + :i, 10000 + :i, 45292);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (30000 + :i, 20000 + :i, 45292);
    INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik)
      VALUES (20000 + :i, 45352, 480, 480, IIF(MOD(:i, 2) = 1, 300, 301));
    i = i + 1;
  END
END^
SET TERM ; ^
)sql";

}  // namespace

// Builds a filter with a single equality term, saves it and returns its number. Only the number is
// handed out because the object belongs to session s, which may end long before the filter is
// used. classId goes both into the filter's own field and into the query the expression is built
// with, so the two cannot disagree. A second call with the same name makes a second filter.
int SaveFilter(DmSession& s, const QString& name, int classId, const TTerm& term) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(name);
  filter->BOClassID.Set(classId);
  // 710 is the category "Testid" from kSeed, so the seed has to be in the database before a filter
  // can be saved.
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(*s.dm, 710));
  // The result of the cast is used without a test, so classId must name a class whose filter is a
  // TTootajateFilterCore. The callers here pass persons and contract annexes.
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(classId)));
  // The node returned is kept because the parameter name can only be given to the finished term.
  auto node = query->GetTootajaRoot()->AddTerm(term.mo, term.prop, vix::opf::TVariant(term.value), vix::opf::ftoEq);
  // An empty name leaves the term with its fixed value. With a name the term is a parameter, and
  // the value given to AddTerm above stays with it. The cast is needed because AddTerm's result
  // does not offer SetParamName itself.
  if (!term.param.isEmpty()) std::dynamic_pointer_cast<vix::opf::IFilterTerm>(node)->SetParamName(term.param);
  // Comes after the parameter name is set, so the expression handed over is complete whether the
  // filter keeps it or writes it out at once. It is the root of the whole expression that is
  // stored, not the employee part the term was added to.
  filter->SetFilterExpression(query->GetRoot());
  // Saving comes before the number is read, so a returned number stands for a row that other
  // sessions can load.
  filter->Save();
  return filter->GetID();
}

// The database is a static local: it is built at the first call, the same one is returned to later
// callers, and it goes away when the program ends. A test that changes rows therefore changes them
// for those that run after it, and has to put them back.
vix::test::TestDatabase& MonthDb() {
  // The order of the scripts matters. kSeed gives Jüri's annex the hours method 701 without
  // inserting it, and kCrowdSeed uses the work types 300, 301 and 303 and the method 801 that
  // kSeed inserts. The texts are read as UTF-8 because names such as "Jüri" and "Öö" are compared
  // later and would be spoilt by another encoding.
  static vix::test::TestDatabase db(
      {QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kSeed), QString::fromUtf8(kCrowdSeed)});
  return db;
}

// Gives the numbers of the saved filters and saves them at the first call only, so asking often
// does not fill the database with copies. That first call also builds the database if nothing has
// used it yet.
const TMonthFilters& MonthFilters() {
  // The lambda is called on the spot to fill the static. If it throws, C++ leaves the static unset
  // and the next call runs the lambda from its beginning.
  static const TMonthFilters filters = [] {
    // This session lives only as long as the lambda. Objects loaded in it should not outlast it,
    // which is why the structure holds plain numbers.
    DmSession s(MonthDb().params().database);
    TMonthFilters f;
    const QString ext = QStringLiteral("F");
    // The term is on the person's code, which the seed keeps in ExtID. The class decides what the
    // filter returns, here persons.
    f.persons = SaveFilter(s, QStringLiteral("Isikud"), cid::IBOIsik, {fmoIsik, fopKood, ext, {}});
    // The same term over annexes gives another count: the seed has 11 persons with "F" but 12
    // annexes, 3001 to 3012, because Mari has two.
    f.annexes = SaveFilter(s, QStringLiteral("Lisad"), cid::IBOToolepinguLisa, {fmoIsik, fopKood, ext, {}});
    // The one filter with a parameter. Its value "Maasikas" is Mari's last name, so unless another
    // value is given it stands for her annexes 3001 and 3002.
    f.byName = SaveFilter(s, QStringLiteral("Nimega"), cid::IBOToolepinguLisa,
                          {fmoIsik, fopNimi_2, QStringLiteral("Maasikas"), QStringLiteral("Perenimi")});
    // Picks the 200 persons who have ten shifts each, 2000 in all, of whom the first 50 are also
    // on vacation from 1 to 31 March.
    f.crowd = SaveFilter(s, QStringLiteral("Hulk"), cid::IBOIsik, {fmoIsik, fopKood, QStringLiteral("H"), {}});
    // Picks 1600 annexes with one shift each on 1 March. Here the number of rows is large and each
    // row is light, the other way round from the filter above.
    f.large =
        SaveFilter(s, QStringLiteral("Suur"), cid::IBOToolepinguLisa, {fmoIsik, fopKood, QStringLiteral("S"), {}});
    return f;
  }();
  return filters;
}

// Loads the filter through the session given, so the object can be used together with that
// session's other objects. Each session has to fetch its own; the number is what they share.
IBOFilter FilterOf(DmSession& s, int id) { return vix::opf::GetBOOf<TBOFilter>(*s.dm, id); }

// Lists the numbers of the rows' objects in the order of the records, so a test can check both
// which rows are there and how they are sorted. A row without a persistent object is passed over:
// the list can be shorter than the record count, and a place in it is then not the record's
// number.
std::vector<int> RowIDs(TBaseQORDataSource& ds) {
  std::vector<int> ids;
  // The cast gives null both for a row without an object and for an object of another kind, so one
  // test covers the two cases.
  for (int r = 0; r < ds.GetRecordCount(); ++r)
    if (auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(ds.GetRowBO(r))) ids.push_back(bo->GetID());
  return ids;
}

QString Shown(const QVariant& value) {
  if (!value.isValid()) return QStringLiteral("<none>");
  // Dates get a fixed form that does not depend on the machine's regional settings: 20 March 2024
  // is "2024-03-20".
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
  return value.toString();
}

}  // namespace qor::test
