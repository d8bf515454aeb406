// Employee filters compiled to SQL and run on a real embedded database: the statement of
// each join path and schedule-item condition as exact text, the identities it selects, and
// the terms that have no SQL form.
#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <functional>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/errors.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Day;

// Subunits 601 (1..6) with children 602 (2..3) and 603 (4..5), 604 (7..8) apart; pay types
// 611 (overtime) and 612; work types 621 (takes norm hours) and 622; persons 501, 502, 503
// (no contract); contracts 511 (of 501), 512 (of 502); annexes 521 (511, subunit 602), 522
// (512, subunit 604); items: shift 541 (511, 10.01.2024, 602, 621, 611) with activity 542
// (603, 622), shift 543 (512, 05.02.2024, 604, 622, no pay type); analytics code 652 of class
// 651 on item 541; plan 1 of 511 in January 2024 confirmed; static lists 661 (persons: 502),
// 662 (contracts: 511); extra pays of kind 631: 691 (511, 15.01.2024), 693 (512, 01.12.2023,
// before its contract's annex). Views U7_1..U7_3 (a user's persons, contracts and annexes)
// hide person 502.
vix::test::TestDatabase& Db() {
  // A local static is built at the first call and lives until the process ends, so the tests below
  // share one database, and a test that commits a change has to undo it. Dates are day numbers:
  // 45292 is 01.01.2024, 45322 is 31.01.2024, 45327 is 05.02.2024. The subunits form nested sets:
  // 602 and 603 have a Lft between the 1 and 6 of 601, while 604 has 7. The expected identities in
  // the tests follow from these rows, so a new row can change several of them.
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (601, 'Firma', 1, 6);
INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (602, 601, 'Köök', 2, 3);
INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (603, 601, 'Saal', 4, 5);
INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (604, 'Muu', 7, 8);
INSERT INTO TAB_Tasuliik (UID, Name, Yletunnid) VALUES (611, 'Ületunnid', 'T');
INSERT INTO TAB_Tasuliik (UID, Name, Yletunnid) VALUES (612, 'Põhitasu', 'F');
INSERT INTO TAB_Tooliik (UID, Name, NegNH) VALUES (621, 'Koolitus', 'T');
INSERT INTO TAB_Tooliik (UID, Name, NegNH) VALUES (622, 'Töö', 'F');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (501, 'Mari', 'Tamm', '1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (502, 'Jüri', 'Õun', '2');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (503, 'Ants', 'Tammik', '3');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (511, 501, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (512, 502, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus) VALUES (521, 511, 45292, 602);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus) VALUES (522, 512, 45292, 604);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Allyksus, Tooliik, Tasuliik, AlgMinut, Kestus)
  VALUES (541, 511, 45301, 602, 621, 611, 480, 480);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Allyksus, Tooliik, AlgMinut, Kestus)
  VALUES (542, 541, 511, 45301, 603, 622, 60, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Allyksus, Tooliik, AlgMinut, Kestus)
  VALUES (543, 512, 45327, 604, 622, 480, 480);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (651, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (652, 'P1', 651);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (541, 652);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek) VALUES (671, 1, 2024, 1, 511, 0);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (531, 'Üldine');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (631, 'Lisatasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Summa) VALUES (691, 511, 45306, 631, 10);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Summa) VALUES (693, 512, 45261, 631, 10);
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (661, 'Isikud', 531, 1, 'T');
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (662, 'Lepingud', 531, 2, 'T');
INSERT INTO TAB_FilterItems (UID, FilterID, Isik) VALUES (681, 661, 502);
INSERT INTO TAB_FilterItems (UID, FilterID, Tooleping, Alates, Kuni) VALUES (682, 662, 511, 45292, 45322);
)sql"),
                                     QStringLiteral(R"sql(
CREATE VIEW U7_1 AS SELECT * FROM TAB_Isik WHERE UID <> 502;
CREATE VIEW U7_2 AS SELECT * FROM TAB_Tooleping WHERE Isik <> 502;
CREATE VIEW U7_3 AS SELECT a.* FROM TAB_ToolepLisa a JOIN TAB_Tooleping t ON t.UID = a.Tooleping WHERE t.Isik <> 502;
GRANT SELECT ON U7_1 TO PUBLIC;
GRANT SELECT ON U7_2 TO PUBLIC;
GRANT SELECT ON U7_3 TO PUBLIC;
)sql")});
  return db;
}
using Session = SessionOn<Db>;

// Day numbers 45292, 45322 and 45351, which appear as literals in the expected statements.
const int jan1 = Day(2024, 1, 1), jan31 = Day(2024, 1, 31), feb29 = Day(2024, 2, 29);

// Makes an employee filter for class 1 (persons), 2 (contracts) or 3 (annexes). A start of 0 means
// no period, and kuni is then ignored. A period enters the statement as date conditions or as the
// months a plan is looked up for.
std::shared_ptr<TTootajateFilterCore> NewQuery(Session& s, int classID, vix::TIntDate alates = 0,
                                               vix::TIntDate kuni = 0) {
  auto f = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(classID)));
  // Leaves m.UID as the single selected column, so the expected texts need not list the fields of
  // a class.
  f->SetIDsOnly(true);
  if (alates != 0) f->SetPeriod(alates, kuni);
  return f;
}

template <class C>
TVariant BO(Session& s, int id) {
  return TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<C>(*s.dm, id)));
}

// Sorts the identities, since a statement without ORDER BY may return its rows in whatever order.
// A test that uses this proves which rows are found, not their sequence.
QList<int> IDsOf(const IAnyBOList& list) {
  QList<int> ids;
  for (const IBaseBO& bo : list->Items())
    ids << static_cast<int>(std::dynamic_pointer_cast<TBasePersistentBO>(bo)->GetID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// One query: the class it selects, its period (0, 0 for none), the term that build adds to the
// root, then the exact text and the rows expected. The ids must be ascending because IDsOf sorts
// what it compares with them.
struct Case {
  const char* name;
  int classID;
  vix::TIntDate alates, kuni;
  std::function<void(Session&, ITootajaFilterNode&)> build;
  QString sql;
  QList<int> ids;
};

// Checks both text and rows, so a changed statement that still finds the right rows fails too.
// Going down, from a person to his contracts, takes a LEFT JOIN and DISTINCT, as several rows can
// match one person; going up, from an annex to its person, takes a plain JOIN without DISTINCT.
TEST(EmployeeFilterSQL, StatementsAndTheirRows) {
  // Negated terms have to allow for NULL: ftoNotEq on the pay type becomes IS DISTINCT FROM, so
  // annex 522 is found although its item 543 has no pay type. "Item without overtime pay" looks at
  // shifts alone (Parent IS NULL): 501 drops out through shift 541 with pay type 611, the shift of
  // 502 has none, and 503, who has no contract, stays through the LEFT JOINs. A plan has to be
  // confirmed in each month of the period: contract 511 has January's, so January finds 501 and
  // January with February finds nobody.
  const Case cases[] = {
      {"annex subunit from persons",
       1,
       0,
       0,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 602), ftoEq); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_T"
       "oolepLisa R2 ON(R2.Tooleping = R1.UID) WHERE (R2.Allyksus = :p1_)",
       {501}},
      {"last name starting, any case",
       1,
       0,
       0,
       [](Session&, ITootajaFilterNode& r) {
         // The lower-case value finds Tamm (501) and Tammik (503) through the UNICODE_CI
         // collation; the equality terms on texts below carry no COLLATE.
         r.AddTerm(fmoIsik, fopNimi_2, TVariant(QStringLiteral("tamm")), ftoStarting);
       },
       "SELECT m.UID FROM TAB_Isik m WHERE (m.Perenimi COLLATE UNICODE_CI STARTING :p1_)",
       {501, 503}},
      {"person of a contract",
       2,
       0,
       0,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopIsikukood, TVariant(QStringLiteral("2")), ftoEq); },
       "SELECT m.UID FROM TAB_Tooleping m JOIN TAB_Isik R1 ON(R1.UID = m.Isik) WHERE (R1.Isikukood "
       "= :p1_)",
       {512}},
      {"person of an annex",
       3,
       0,
       0,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimi_1, TVariant(QStringLiteral("Mari")), ftoEq); },
       "SELECT m.UID FROM TAB_ToolepLisa m JOIN TAB_Tooleping R1 ON(R1.UID = m.Tooleping) JOIN TAB_"
       "Isik R2 ON(R2.UID = R1.Isik) WHERE (R2.Eesnimi = :p1_)",
       {521}},
      {"contract of a person",
       1,
       0,
       0,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopAlates, TVariant(45292), ftoLTEq); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) WHERE (R1.Alate"
       "s <= :p1_)",
       {501, 502}},
      {"annexes of a contract",
       2,
       0,
       0,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 604), ftoEq); },
       "SELECT DISTINCT m.UID FROM TAB_Tooleping m LEFT JOIN TAB_ToolepLisa R1 ON(R1.Tooleping = m.UID) WHER"
       "E (R1.Allyksus = :p1_)",
       {512}},
      {"person has a contract",
       1,
       0,
       0,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopTooleping, TVariant(), ftoNotExists); },
       "SELECT m.UID FROM TAB_Isik m WHERE (NOT EXISTS(SELECT 1 FROM TAB_Tooleping WHERE Isik = m.U"
       "ID))",
       {503}},
      {"annex subunit in a subtree",
       3,
       0,
       0,
       [](Session& s, ITootajaFilterNode& r) {
         // The bounds of subunit 601, 1 and 6, are written into the text. Annex 521 is in 602 with
         // Lft 2 and matches; 522 is in 604 with Lft 7 and does not.
         r.AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 601), ftoContaining);
       },
       "SELECT m.UID FROM TAB_ToolepLisa m LEFT JOIN TAB_Allyksus R1 ON(R1.UID = m.Allyksus) WHERE "
       "(R1.Lft BETWEEN 1 AND 6)",
       {521}},
      {"annex subunit outside a subtree, from persons",
       1,
       0,
       0,
       [](Session& s, ITootajaFilterNode& r) {
         // Person 503 has no contract, so R3.Lft is NULL and NOT BETWEEN alone would be unknown
         // and drop him. The IS NULL branch keeps him; 502 comes in through Lft 7.
         r.AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 601), ftoNotContaining);
       },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_T"
       "oolepLisa R2 ON(R2.Tooleping = R1.UID) LEFT JOIN TAB_Allyksus R3 ON(R3.UID = R2.Allyksus) WHERE ((R3"
       ".Lft IS NULL OR R3.Lft NOT BETWEEN 1 AND 6))",
       {502, 503}},
      {"plan confirmed over January",
       1,
       jan1,
       jan31,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopPlaan, TVariant(), ftoNotNULL); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) WHERE (EXISTS(S"
       "ELECT 1 FROM GetGrSnapshotOlek(1,R1.UID, 2024, 1)WHERE Kinnitatud = 'T'))",
       {501}},
      {"plan confirmed in January and February",
       1,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopPlaan, TVariant(), ftoNotNULL); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) WHERE ((EXISTS("
       "SELECT 1 FROM GetGrSnapshotOlek(1,R1.UID, 2024, 1)WHERE Kinnitatud = 'T'))AND(EXISTS(SELECT 1 FROM G"
       "etGrSnapshotOlek(1,R1.UID, 2024, 2)WHERE Kinnitatud = 'T')))",
       {}},
      {"shift subunit in January, from persons",
       1,
       jan1,
       jan31,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoGrVahetus, fopAllyksus, BO<TBOAllyksus>(s, 602), ftoEq); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45322)AND(R2.Parent IS "
       "NULL) WHERE (R2.Allyksus = :p1_)",
       {501}},
      {"activity outside the annex's subunit, from contracts",
       2,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoGrToo, fopAllyksus, TVariant(), ftoNotLike); },
       "SELECT DISTINCT m.UID FROM TAB_Tooleping m LEFT JOIN TAB_Graafik R1 ON(R1.Tooleping = m.UID)AND(R1.K"
       "uupaev >= 45292)AND(R1.Kuupaev <= 45351)AND(R1.Parent IS NOT NULL) JOIN TAB_ToolepLisa R2 ON(R2.Tool"
       "eping = m.UID) WHERE (((m.Alates >= :p1_)AND(m.Alates <= :p2_))OR((m.Alates <= :p3_)AND((m.Kuni >= :"
       "p4_)OR(m.Kuni IS NULL))))AND((R1.Allyksus IS DISTINCT FROM R2.Allyksus)AND(R1.Allyksus  IS NOT NULL)"
       ")",
       {511}},
      {"item pay type not overtime pay, from annexes",
       3,
       jan1,
       feb29,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoGrItem, fopTasuliik, BO<TBOTasuliik>(s, 611), ftoNotEq); },
       "SELECT DISTINCT m.UID FROM TAB_ToolepLisa m LEFT JOIN TAB_Graafik R1 ON(R1.Tooleping = m.Tooleping)A"
       "ND(R1.Kuupaev >= 45292)AND(R1.Kuupaev <= 45351) WHERE (((m.Alates >= :p1_)AND(m.Alates <= :p2_))OR(("
       "m.Alates <= :p3_)AND((m.Kuni >= :p4_)OR(m.Kuni IS NULL))))AND(R1.Tasuliik IS DISTINCT FROM :p5_)",
       {521, 522}},
      {"item takes norm hours",
       1,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoGrItem, fopVotabNormH, TVariant(true), ftoEq); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351) JOIN TAB_Tooliik"
       " R3 ON(R3.UID = R2.Tooliik) WHERE (R3.NegNH = 'T')",
       {501}},
      {"item without overtime pay",
       1,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoGrVahetus, fopYleH, TVariant(true), ftoNotEq); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351)AND(R2.Parent IS "
       "NULL) WHERE ((EXISTS(SELECT 1 FROM TAB_Tasuliik WHERE(UID = R2.Tasuliik)AND(Yletunnid = 'F'))OR(R2.T"
       "asuliik IS NULL)))",
       {502, 503}},
      {"item with analytics",
       1,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoGrItem, fopAnalyytika, TVariant(), ftoNotNULL); },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351) WHERE (EXISTS(SE"
       "LECT 1 FROM TAB_GrAnalyytika WHERE GrItem = R2.UID))",
       {501}},
      {"item analytics of a class",
       1,
       jan1,
       feb29,
       [](Session& s, ITootajaFilterNode& r) {
         // ftoLike with an analytics class matches an item whose code belongs to that class: item
         // 541 has code 652, whose Category is 651.
         r.AddTerm(fmoGrItem, fopAnalyytika, BO<TBOAnalyytikaKlass>(s, 651), ftoLike);
       },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351) WHERE (EXISTS(SE"
       "LECT 1 FROM TAB_GrAnalyytika JOIN TAB_AnalKood ON(UID = AnalKood)AND(Category = :p1_) WHERE GrItem ="
       " R2.UID))",
       {501}},
      {"work types in a list of three",
       1,
       jan1,
       feb29,
       [](Session&, ITootajaFilterNode& r) {
         // The identities go into the text as integers, even 623, which is no work type in this
         // database. Shift 543 has work type 622 as well, but fmoGrToo asks for items with a
         // parent, so 502 is not found.
         r.AddTerm(fmoGrToo, fopTooliik, TVariant::OfArray(varInteger, {TVariant(621), TVariant(622), TVariant(623)}),
                   ftoIN);
       },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351)AND(R2.Parent IS "
       "NOT NULL) WHERE (R2.Tooliik IN(621,622,623))",
       {501}},
      // One object: "=", a blank and the identity (the generic compiler writes "=7").
      {"work types in a list of one object",
       1,
       jan1,
       feb29,
       [](Session& s, ITootajaFilterNode& r) {
         // The condition is built from the identities of the list's objects, here 621, the work
         // type of shift 541.
         IAnyBOList list = s.dm->CreateListFor(BOClassGUID(cid::IBOTooliik));
         list->AddBO(GetBOOf<TBOTooliik>(*s.dm, 621));
         r.AddTerm(fmoGrVahetus, fopTooliik, TVariant(std::static_pointer_cast<TBOList>(list)), ftoIN);
       },
       "SELECT DISTINCT m.UID FROM TAB_Isik m LEFT JOIN TAB_Tooleping R1 ON(R1.Isik = m.UID) LEFT JOIN TAB_G"
       "raafik R2 ON(R2.Tooleping = R1.UID)AND(R2.Kuupaev >= 45292)AND(R2.Kuupaev <= 45351)AND(R2.Parent IS "
       "NULL) WHERE (R2.Tooliik = 621)",
       {501}},
      {"a static list of persons",
       2,
       0,
       0,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimekiri, BO<TBOFilter>(s, 661), ftoIN); },
       "SELECT m.UID FROM TAB_Tooleping m WHERE (EXISTS(SELECT 1 FROM TAB_FilterItems JOIN TAB_Tool"
       "eping ON TAB_Tooleping.Isik = TAB_FilterItems.Isik WHERE(FilterID = 661)AND(m.UID = TAB_Tooleping.UI"
       "D)))",
       {512}},
      {"not in a static list of contracts in February",
       3,
       Day(2024, 2, 1),
       feb29,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimekiri, BO<TBOFilter>(s, 662), ftoNotIN); },
       "SELECT m.UID FROM TAB_ToolepLisa m WHERE (((m.Alates >= :p1_)AND(m.Alates <= :p2_))OR((m.Al"
       "ates <= :p3_)AND((m.Kuni >= :p4_)OR(m.Kuni IS NULL))))AND(NOT EXISTS(SELECT 1 FROM TAB_FilterItems J"
       "OIN TAB_ToolepLisa ON TAB_ToolepLisa.Tooleping = TAB_FilterItems.Tooleping AND( ((TAB_FilterItems.Al"
       "ates IS NULL)OR(TAB_FilterItems.Alates <= 45351)) and ((TAB_FilterItems.Kuni IS NULL)OR(TAB_FilterIt"
       "ems.Kuni >= 45323)) ) WHERE(FilterID = 662)AND(m.UID = TAB_ToolepLisa.UID)))",
       {521, 522}},
  };
  // In the last case the period decides: member 682 of list 662 covers 45292 to 45322 and February
  // starts on 45323, so contract 511 does not count as listed and its annex 521 is found along
  // with 522.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    auto f = NewQuery(s, c.classID, c.alates, c.kuni);
    c.build(s, *f->GetTootajaRoot());
    IAnyBOList found;
    // A query that throws fails its own case, with the message and the statement's text, and the
    // loop goes on with the next one.
    try {
      found = f->Execute();
    } catch (const vix::Exception& e) {
      ADD_FAILURE() << e.message().toStdString() << "\n" << f->GetSQL().toStdString();
      continue;
    }
    EXPECT_EQ(f->GetSQL(), c.sql);
    EXPECT_EQ(IDsOf(found), c.ids);
  }
}

TEST(EmployeeFilterSQL, StaticListsSelectTheirMembers) {
  Session s;
  // Executing the saved list itself returns its members in the list's own class: 661 has BOClass 1
  // and gives a person, 662 has BOClass 2 and gives a contract.
  EXPECT_EQ(IDsOf(GetBOOf<TBOFilter>(*s.dm, 661)->Execute()), QList<int>({502}));
  EXPECT_EQ(IDsOf(GetBOOf<TBOFilter>(*s.dm, 662)->Execute()), QList<int>({511}));
}

TEST(EmployeeFilterSQL, OrderItemsOfRelatedClassesJoinTheirRows) {
  Session s;
  auto f = NewQuery(s, 3);
  // The last argument asks for descending order. IDsOf sorts the result, so the direction is
  // checked by the DESC in the text alone.
  f->AddOrderBy(BOClassGUID(1), QStringLiteral("Perenimi"), true);
  EXPECT_EQ(IDsOf(f->Execute()), QList<int>({521, 522}));
  EXPECT_EQ(f->GetSQL(),
            QStringLiteral("SELECT m.UID FROM TAB_ToolepLisa m JOIN TAB_Tooleping R1 ON(R1.UID = m.Tooleping) "
                           "JOIN TAB_Isik R2 ON(R2.UID = R1.Isik) ORDER BY R2.Perenimi DESC"));
}

// IN lists: identities only, in lists of at most 1000, a long list's runs of consecutive
// identities as ranges; an empty list selects nothing (IN) or everything (NOT IN).
TEST(EmployeeFilterSQL, IdentityListsAreIntegersInBoundedLists) {
  struct Case {
    const char* name;
    TFilterTermOperator op;
    std::function<TVariant(Session&)> value;
    QList<int> ids;
    // How often "IN(" occurs in the statement, NOT IN included; ranges counts the BETWEEN of the
    // run in the same way.
    int lists;
    int ranges = 0;
  };
  // 1500 identities apart (10000, 10002, ...) or in a run (10000, 10001, ...), and 502
  const auto identities = [](int step) {
    // The first 1499 identities belong to no person: with step 2 they end at 10000 + 2 * 1498 =
    // 12996, with step 1 at 11498. Only the last one, 502, can match.
    return [step](Session&) {
      std::vector<TVariant> ids;
      for (int i = 0; i < 1500; ++i) ids.push_back(TVariant(i < 1499 ? 10000 + step * i : 502));
      return TVariant::OfArray(varInteger, std::move(ids));
    };
  };
  // Steps of 2 leave no run to shorten, so 1500 identities need two lists of at most 1000.
  const auto many = identities(2);
  // The run becomes one range, and 502 is left over in an IN list, so one of each is expected.
  const auto run = identities(1);
  // An object list of class 1 without members: the term stays valid, and its operator decides
  // between no rows and all of them.
  const auto emptyList = [](Session& s) {
    return TVariant(std::static_pointer_cast<TBOList>(s.dm->CreateListFor(BOClassGUID(1))));
  };
  const Case cases[] = {
      {"empty list, IN", ftoIN, emptyList, {}, 0},
      {"empty list, NOT IN", ftoNotIN, emptyList, {501, 502, 503}, 0},
      {"1500 identities, IN", ftoIN, many, {502}, 2},
      {"1500 identities, NOT IN", ftoNotIN, many, {501, 503}, 2},
      {"1499 in a run and one, IN", ftoIN, run, {502}, 1, 1},
      {"1499 in a run and one, NOT IN", ftoNotIN, run, {501, 503}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    auto f = NewQuery(s, 1);
    // The value is made here because an object list comes from the dm of the case's own session.
    f->GetTootajaRoot()->AddTerm(fmoIsik, fopIsik, c.value(s), c.op);
    EXPECT_EQ(IDsOf(f->Execute()), c.ids);
    EXPECT_EQ(static_cast<int>(f->GetSQL().count(QStringLiteral("IN("))), c.lists);
    EXPECT_EQ(static_cast<int>(f->GetSQL().count(QStringLiteral(" BETWEEN 10000 AND 11498"))), c.ranges);
    // The identities stand in the text, so even a long list binds no parameter. A missing
    // parameter list counts as zero.
    EXPECT_EQ(f->GetSQLParams() ? f->GetSQLParams()->Count() : 0, 0);
  }
}

TEST(EmployeeFilterSQL, TermsWithoutSQLFormAreRefusedNamingTheTerm) {
  struct Case {
    const char* name;
    TFilterMainObject mo;
    TFilterObjProperty prop;
    TFilterTermOperator op;
    TVariant value;
    const char* message;
  };
  // Identities in an IN list are written into the text unquoted, so an array of texts is refused
  // instead of copied in. The message names main object and property where the pair has no SQL
  // form, and the operator where the comparison is what does not fit.
  const Case cases[] = {
      {"extra pay", fmoLisatasu, fopTasuliik, ftoIsNULL, TVariant(), "fmoLisatasu.fopTasuliik"},
      {"day", fmoPaev, fopKuupaev, ftoEq, TVariant(45292), "fmoPaev.fopKuupaev"},
      {"no main object", fmoUnknown, fopKood, ftoEq, TVariant(QStringLiteral("x")), "fmoUnknown.fopKood"},
      {"texts in an IN list", fmoIsik, fopIsik, ftoIN,
       TVariant::OfArray(varUString, {TVariant(QStringLiteral("1 OR 1=1"))}), "Unknown argument for fto(Not)IN"},
      {"plan state compared", fmoTooleping, fopPlaan, ftoLT, TVariant(), "Unknown fopPlaan operator ftoLT"},
      {"between", fmoIsik, fopNimi_1, ftoBetween, TVariant(QStringLiteral("A")), "Unknown operator ftoBetween"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // The period gives the plan term its month, which leaves the operator as the reason for that
    // refusal.
    auto f = NewQuery(s, 1, jan1, jan31);
    f->GetTootajaRoot()->AddTerm(c.mo, c.prop, c.value, c.op);
    // Adding the term was accepted; the refusal comes when the query is compiled and run.
    EXPECT_THROW_MSG(f->Execute(), vix::Exception, vix::test::Contains(QString::fromLatin1(c.message)));
  }
}

// A user other than the administrator reads persons, contracts and annexes through the
// views of that user: every table the statements name is a view, so hidden employees
// drop out of terms, static lists and joins alike.
TEST(EmployeeFilterSQL, AUsersStatementsReadTheUsersViews) {
  Session s;
  for (int id : {1, 2, 3}) {
    s.dm->GetMetadata(BOClassGUID(id));
    // The session keeps its login; replacing the table names of persons, contracts and annexes is
    // what makes the compiler write the views. This has to come before the queries below are
    // executed.
    s.dm->InfoOf(BOClassGUID(id)).Table = QStringLiteral("U7_%1").arg(id);
  }
  auto hasContract = NewQuery(s, 1);
  // The view must stand in the subquery as well as in FROM. 502 has a contract but is hidden, and
  // 503 has none, which leaves 501.
  hasContract->GetTootajaRoot()->AddTerm(fmoIsik, fopTooleping, TVariant(), ftoExists);
  EXPECT_EQ(IDsOf(hasContract->Execute()), QList<int>({501}));
  EXPECT_EQ(hasContract->GetSQL(),
            QStringLiteral("SELECT m.UID FROM U7_1 m WHERE (EXISTS(SELECT 1 FROM U7_2 WHERE Isik = m.UID))"));

  auto byList = NewQuery(s, 3);
  // List 661 holds person 502 alone, whose contract U7_2 hides, so the way from the list to an
  // annex ends there.
  byList->GetTootajaRoot()->AddTerm(fmoIsik, fopNimekiri, BO<TBOFilter>(s, 661), ftoIN);
  EXPECT_EQ(IDsOf(byList->Execute()), QList<int>());
  EXPECT_TRUE(byList->GetSQL().contains(QStringLiteral("JOIN U7_2 ON U7_2.Isik = TAB_FilterItems.Isik JOIN U7_3")));

  auto bySubunit = NewQuery(s, 1);
  // On the base tables the same term finds 502 and 503; here U7_1 leaves out 502.
  bySubunit->GetTootajaRoot()->AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 601), ftoNotContaining);
  EXPECT_EQ(IDsOf(bySubunit->Execute()), QList<int>({503}));
  EXPECT_EQ(IDsOf(GetBOOf<TBOFilter>(*s.dm, 661)->Execute()), QList<int>());
}

// The administrator reads the base tables, so his own visibility filter joins every
// employee query; the query's own tree never takes it.
TEST(EmployeeFilterSQL, TheAdministratorsVisibilityFilterJoinsEveryQuery) {
  QByteArray visibility;
  {
    Session s;
    auto v = NewQuery(s, 3);
    // This tree, annexes within subunit 601, becomes the visibility filter: it is an ordinary
    // employee filter saved to a stream.
    v->GetTootajaRoot()->AddTerm(fmoLepLisa, fopAllyksus, BO<TBOAllyksus>(s, 601), ftoContaining);
    QBuffer buffer(&visibility);
    buffer.open(QIODevice::WriteOnly);
    v->SaveToStream(buffer);
  }
  // The administrator's own row is written by another administrator's tools; set it here.
  auto setVisibility = [](const QByteArray& bytes) {
    // Commits in a transaction of its own, so that a Session opened afterwards can see the value.
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::Statement st(tr, QStringLiteral("UPDATE SYS_User SET UR = :UR WHERE UPPER(UserName) = 'ZOVARERO'"));
    // Empty bytes store NULL, which means no visibility filter.
    if (bytes.isEmpty())
      st.setNull(u"UR");
    else
      st.setBlob(u"UR", bytes);
    st.execute();
    tr.commit();
  };
  setVisibility(visibility);
  {
    Session s;
    auto all = NewQuery(s, 1);
    EXPECT_EQ(IDsOf(all->Execute()), QList<int>({501}));  // 502's annex is in 604, 503 has none
    auto named = NewQuery(s, 1);
    // On its own this term would find 501 and 503; the visibility filter also takes out 503, who
    // has no annex.
    named->GetTootajaRoot()->AddTerm(fmoIsik, fopNimekiri, BO<TBOFilter>(s, 661), ftoNotIN);
    EXPECT_EQ(IDsOf(named->Execute()), QList<int>({501}));
    EXPECT_EQ(named->GetTootajaRoot()->GetCount(), 1);
  }
  // The database is shared, so the column goes back to NULL; otherwise the queries of other tests
  // would be filtered too. The checks above are EXPECTs, which do not leave the test, so a failed
  // one does not skip this call.
  setVisibility({});
  Session s;
  EXPECT_EQ(IDsOf(NewQuery(s, 1)->Execute()), QList<int>({501, 502, 503}));
}

// The application compiler: a term on a related class makes the joins of its path.
TEST(ApplicationFilterSQL, TermsOnRelatedClassesJoinTheirPaths) {
  // Here build gets the generic IFilterNode, whose terms name a class and a field instead of the
  // employee vocabulary.
  struct Case {
    const char* name;
    int classID;
    std::function<void(IFilterNode&)> build;
    const char* sql;
    QList<int> ids;
  };
  const TGUID annex = BOClassGUID(3), subunit = BOClassGUID(5);
  // A pay joins the annex valid on its own date: 691 on 45306 lies within annex 521, open-ended
  // from 45292, while 693 on 45261 is earlier than annex 522 and finds no row. Kind 631 in the
  // last case is therefore found through 691.
  const Case cases[] = {
      {"extra pays by the annex valid on their date, joined once",
       29,
       [&](IFilterNode& r) {
         // Both terms are on the annex, and the second uses the join R1 that the first one made.
         // With a join each, the two conditions could be met by different annexes.
         r.AddTermAND(annex, QStringLiteral("Allyksus"), ftoNotNULL, TVariant());
         r.AddTermAND(annex, QStringLiteral("Alates"), ftoLTEq, TVariant(45292));
       },
       "SELECT m.UID FROM TAB_Lisatasu m JOIN TAB_Tooleping R2 ON(R2.UID = m.Tooleping)JOIN TAB_ToolepLisa R"
       "1 ON(R1.Tooleping = R2.UID)AND(m.Kuupaev >= R1.Alates)AND((R1.Kuni IS NULL)OR(m.Kuupaev <= R1.Kuni))"
       " WHERE (R1.Allyksus IS NOT NULL)AND(R1.Alates <= :p1_)",
       {691}},
      {"contracts by their annexes' subunit",
       2,
       [&](IFilterNode& r) { r.AddTermAND(subunit, QStringLiteral("Name"), ftoEq, TVariant(QStringLiteral("Muu"))); },
       "SELECT DISTINCT m.UID FROM TAB_Tooleping m JOIN TAB_ToolepLisa R1 ON(R1.Tooleping = m.UID) LEFT JOIN"
       " TAB_Allyksus R2 ON(R2.UID = R1.Allyksus) WHERE (R2.Name = :p1_)",
       {512}},
      {"extra-pay kinds by the annexes of their pays",
       28,
       [&](IFilterNode& r) { r.AddTermAND(annex, QStringLiteral("Allyksus"), ftoEq, TVariant(602)); },
       "SELECT m.UID FROM TAB_LisatasuLiik m LEFT JOIN TAB_Lisatasu R1 ON(R1.Lisatasu = m.UID) JOIN TAB_Tool"
       "eping R3 ON(R3.UID = R1.Tooleping)JOIN TAB_ToolepLisa R2 ON(R2.Tooleping = R3.UID)AND(R1.Kuupaev >= "
       "R2.Alates)AND((R2.Kuni IS NULL)OR(R1.Kuupaev <= R2.Kuni)) WHERE (R2.Allyksus = :p1_)",
       {631}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    IFilterPtr f = s.dm->CreateFilterFor(BOClassGUID(c.classID));
    // The settings, the root and the text are reached through IFilterInternal. A cast to a
    // reference throws if the filter does not implement it, so no null check is needed.
    auto& internal = dynamic_cast<IFilterInternal&>(*f);
    internal.SetIDsOnly(true);
    c.build(*internal.GetRoot());
    EXPECT_EQ(IDsOf(f->Execute()), c.ids);
    EXPECT_EQ(internal.GetSQL(), QString::fromUtf8(c.sql));
  }
}

TEST(ApplicationFilterSQL, NoPathToTheClassIsRefused) {
  Session s;
  auto f = NewQuery(s, 1);
  // The order item is accepted here, and the search for joins from persons to class 8 fails in
  // Execute. Annexes do have such a path, as the next test shows.
  f->AddOrderBy(BOClassGUID(8), QStringLiteral("Kuupaev"), false);
  EXPECT_THROW_MSG(f->Execute(), vix::Exception, vix::test::Contains(QStringLiteral("JOINimine ebaõnnestus ")));
}

TEST(ApplicationFilterSQL, AnnexesOrderedByTheirItems) {
  Session s;
  auto f = NewQuery(s, 3);
  f->AddOrderBy(BOClassGUID(8), QStringLiteral("Kuupaev"), false);
  // Annex 521 has two items, 541 and 542, and the two item joins multiply its rows; DISTINCT
  // brings it back to one.
  EXPECT_EQ(IDsOf(f->Execute()), QList<int>({521, 522}));
  // The item join of the employee terms (items within the annex's period), then the order
  // item's own path.
  EXPECT_EQ(f->GetSQL(),
            QStringLiteral(
                "SELECT DISTINCT m.UID FROM TAB_ToolepLisa m JOIN TAB_Tooleping R4 ON(R4.UID = m.Tooleping)JOIN TAB_G"
                "raafik R1 ON(R1.Tooleping = R4.UID)AND(R1.Kuupaev >= m.Alates)AND((m.Kuni IS NULL)OR(R1.Kuupaev <= m"
                ".Kuni)) JOIN TAB_Tooleping R2 ON(R2.UID = m.Tooleping) LEFT JOIN TAB_Graafik R3 ON(R3.Tooleping = R2"
                ".UID) ORDER BY R3.Kuupaev ASC"));
}

}  // namespace
}  // namespace qor::test
