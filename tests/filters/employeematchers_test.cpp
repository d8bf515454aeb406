// Employee filter trees compiled to matchers and asked about objects loaded from a real
// embedded database: every term matcher's answers as one table, the compilation of group
// nodes, starting-with on Estonian letters, and the same trees run through the SQL
// compiler, whose selected identities agree with the matchers' except where the two are
// known to differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "lib/varvalue.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

using namespace vix::opf;

// Subunits 601 (1..6) with children 602 (2..3) and 603 (4..5), 604 (7..8) apart; pay types
// 611 (overtime) and 612; work types 621 (reduces the norm), 622 (work); calendar 300 with
// a shortening holiday on Saturday 24 February 2024, norm-hours method 330 on it;
// persons 501 Mari Tamm, 502 Jüri Õun, 503 Ants Tammik (no contract); contracts 511 (of
// 501, code L1, door code U1), 512 (of 502, code L2, no door code); annexes 521 (511, subunit 602, code A1), 522
// (512, subunit 604, code A2), both exact work hours (701) and method 330; items of 511:
// shift 541 (Wed 10.01.2024 08:00-16:00, 602, 621, overtime pay 611, analytics code 652 of
// class 651) with activity 542 (603, 622), shift 544 (Fri 23.02.2024, no subunit, 622,
// 612), shift 545 (Sat 24.02.2024 22:00 for 4 hours, 602, 622); of 512: shift 543 (Mon
// 05.02.2024 08:00-16:00, 604, 622, no pay type); extra pays 691 (511, 15.01.2024, kind
// 631, subunit 603), 692 (512, 01.02.2024, kind 632); static lists 661 (persons: 502), 662
// (contracts: 511, January only), 663 (annexes: 522), 664 (persons, none); calculated
// variable 1000 without a condition.
vix::test::TestDatabase& Db() {
  // Built on the first call and shared by the tests here, so none may leave changed rows behind.
  // Dates are day numbers, 45292 being 1 January 2024: 45301 is the 10th and 45346 is 24 February.
  // Times are minutes, so item 545 with AlgMinut 1320 and Kestus 240 runs from 22:00 to 02:00 on
  // Sunday. Lft and Rgt nest the subunits: 601 (1..6) encloses 602 (2..3) and 603 (4..5) but not
  // 604 (7..8). Rows stand after the rows of this block they refer to.
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QStringLiteral(R"sql(
INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (601, 'Firma', 1, 6);
INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (602, 601, 'Köök', 2, 3);
INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (603, 601, 'Saal', 4, 5);
INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (604, 'Muu', 7, 8);
INSERT INTO TAB_Tasuliik (UID, Name, Yletunnid) VALUES (611, 'Ületunnid', 'T');
INSERT INTO TAB_Tasuliik (UID, Name, Yletunnid) VALUES (612, 'Põhitasu', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (621, 'Koolitus', 0, 'F', 'T', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (622, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (301, 'Iseseisvuspäev', 300, 1, 'calFixDate', 2, 24, 2000, 0, 180, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'Graafik', 300, 1, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (501, 'Mari', 'Tamm', '1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (502, 'Jüri', 'Õun', '2');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (503, 'Ants', 'Tammik', '3');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (511, 501, 45292, 'L1', 'U1');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (512, 502, 45292, 'L2');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus, ExtID, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (521, 511, 45292, 602, 'A1', 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus, ExtID, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (522, 512, 45292, 604, 'A2', 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Allyksus, Tooliik, Tasuliik, AlgMinut, Kestus)
  VALUES (541, 511, 45301, 602, 621, 611, 480, 480);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Allyksus, Tooliik, AlgMinut, Kestus)
  VALUES (542, 541, 511, 45301, 603, 622, 60, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Allyksus, Tooliik, AlgMinut, Kestus)
  VALUES (543, 512, 45327, 604, 622, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, Tasuliik, AlgMinut, Kestus)
  VALUES (544, 511, 45345, 622, 612, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Allyksus, Tooliik, AlgMinut, Kestus)
  VALUES (545, 511, 45346, 602, 622, 1320, 240);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (651, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (652, 'P1', 651);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (541, 652);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (631, 'Lisatasu');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (632, 'Õhtutasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Allyksus, Summa) VALUES (691, 511, 45306, 631, 603, 10);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Summa) VALUES (692, 512, 45323, 632, 10);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (531, 'Üldine');
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (661, 'Isikud', 531, 1, 'T');
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (662, 'Lepingud', 531, 2, 'T');
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (663, 'Lisad', 531, 3, 'T');
INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (664, 'Tühi', 531, 1, 'T');
INSERT INTO TAB_FilterItems (UID, FilterID, Isik) VALUES (681, 661, 502);
INSERT INTO TAB_FilterItems (UID, FilterID, Tooleping, Alates, Kuni) VALUES (682, 662, 511, 45292, 45322);
INSERT INTO TAB_FilterItems (UID, FilterID, LepLisa) VALUES (683, 663, 522);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1000, 'Kõik tunnid', 0, 0, 'cvsGraafik');
)sql")});
  return db;
}
using Session = SessionOn<Db>;

// Loads the object through the session and casts it to TBaseBO before wrapping it, so that the
// variant is made from the same pointer type whatever class C is.
template <class C>
TVariant BO(Session& s, int id) {
  return TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<C>(*s.dm, id)));
}
TVariant Text(const char* text) { return TVariant(QString::fromUtf8(text)); }
// A root with no owning filter. It needs a term before it is compiled: an empty one is refused
// with "Unknown node kind".
std::shared_ptr<TTootajaFilterRootNode> NewRoot() {
  return std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>());
}

// The object a test is asked about: 'I' person, 'L' contract, 'A' annex, 'G' schedule
// item, 'P' extra pay.
bool Ask(Session& s, ITootajaFilterMatcher& m, char kind, int id) {
  // The letter picks both the class loaded and the test of the engine that is asked, so the
  // identity must be one of that class. Any letter other than I, L, A and G ends in the extra-pay
  // branch.
  switch (kind) {
    case 'I':
      return m.MatchesIsik(GetBOOf<TBOIsik>(*s.dm, id));
    case 'L':
      return m.MatchesTooleping(GetBOOf<TBOTooleping>(*s.dm, id));
    case 'A':
      return m.MatchesLepinguLisa(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
    case 'G':
      return m.MatchesGrItem(GetBOOf<TBOGraafikuItem>(*s.dm, id));
    default:
      return m.MatchesLisatasu(GetBOOf<TBOLisatasu>(*s.dm, id));
  }
}

// A term on a fresh root of a person query.
std::shared_ptr<TTootajateFilterCore> NewQuery(Session& s, int classID) {
  // classID chooses what the query selects: 1 persons, 2 contracts, 3 annexes. Identities are
  // enough, because the test reads nothing but GetID from the results.
  auto f = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(classID)));
  f->SetIDsOnly(true);
  return f;
}

// One row of the table: the term (mo, prop, op, value), the object it is asked about (kind, id)
// and the outcome. The term and the object may be of different classes; the answer then goes
// through the objects that link them. A person's code asked of annex 521 is read through contract
// 511 from person 501.
struct TermCase {
  // For schedule items the choice matters: fmoGrItem reads the item itself, fmoGrVahetus the shift
  // it belongs to, fmoGrToo an activity. Asked of activity 542, fmoGrVahetus finds subunit 602 of
  // its parent 541. Asked of shift 541, fmoGrToo finds nothing, so ftoIsNULL gives 1 and an
  // equality 0. fmoPaev works on the item's whole day.
  TFilterMainObject mo;
  // For day types fopAlates reads the day an item starts and fopKuni the day it ends: shift 545
  // starts on Saturday (6) and ends on Sunday (7). One day can have more than one type: that
  // Saturday is 6 and, by the calendar, DayTypeRiigipyha as well, while Friday 23 February, the
  // day before the holiday, is DayTypePyhaEelne.
  TFilterObjProperty prop;
  // Some operators change meaning with the property. For fopAllyksus, ftoLike takes no value and
  // compares the item's subunit with its annex's: 541 has 602 like annex 521 and gives 1, 542 has
  // 603 and gives 0. ftoContaining there asks for the subtree, so 601 contains 602. For
  // fopAnalyytika, ftoLike takes a class and ftoContaining a code.
  TFilterTermOperator op;
  // A function and not a value, because the table is written before the session opens and an
  // object has to be loaded through that session.
  std::function<TVariant(Session&)> value;
  char kind;
  int id;
  // "1" or "0", else the exact error message
  const char* expected;
};

std::function<TVariant(Session&)> V(TVariant value) {
  return [value](Session&) { return value; };
}
template <class C>
std::function<TVariant(Session&)> Obj(int id) {
  return [id](Session& s) { return BO<C>(s, id); };
}
// Builds the array a calculated-sum term takes: the kind, the amount, a variable and, unless
// second is 0, another variable, so three or four items. Raw currency counts ten-thousandths:
// 4800000 is 480 and 1000000 is 100. In the table, kind 2 compares the sum itself with 480
// minutes; kind 1, with two variables, compares the share, 480 of 480, with 100.
std::function<TVariant(Session&)> Calc(int kind, std::int64_t amountRaw, int first, int second = 0) {
  return [=](Session& s) -> TVariant {
    std::vector<TVariant> items{TVariant(kind), TVariant(vix::Currency::fromRaw(amountRaw)), BO<TBOCalcVar>(s, first)};
    if (second != 0) items.push_back(BO<TBOCalcVar>(s, second));
    return TVariant::OfArray(static_cast<vix::opf::TVarType>(vix::lib::varVariant), std::move(items));
  };
}

// Persons are judged by their contracts and annexes: 503 has none, so a contract term gives 0 for
// that person even with ftoNotEq or ftoNotIN, as there is no contract to differ. A missing value
// is not handled in one way: item 544 without a subunit passes ftoNotContaining, but item 543
// without a pay type fails ftoNotEq on fopYleH.
TEST(EmployeeMatchers, TermsAnswerTheObjectTheyAreGiven) {
  // In the saved-list rows a list of one class can be asked about another. List 663 holds annex
  // 522, which leads through contract 512 to person 502, so 502 is in it and 501 is not. List 661
  // holds person 502: contract 512 is in it, 511 is not. List 664 has no members, so ftoNotIN
  // gives 1 and ftoIN 0. ftoEq on a list, or fmoGrItem with one, gives 0 and no error.
  const TermCase cases[] = {
      // texts: exact by code units, starting-with without regard to case
      {fmoIsik, fopNimi_2, ftoStarting, V(Text("tamm")), 'I', 503, "1"},
      {fmoIsik, fopNimi_2, ftoStarting, V(Text("tamm")), 'I', 502, "0"},
      {fmoIsik, fopNimi_2, ftoStarting, V(Text("Tammikas")), 'I', 503, "0"},
      {fmoIsik, fopNimi_1, ftoEq, V(Text("mari")), 'I', 501, "0"},
      {fmoIsik, fopNimi_1, ftoLT, V(Text("N")), 'I', 501, "1"},
      {fmoIsik, fopNimi_1, ftoGT, V(Text("N")), 'I', 501, "0"},
      {fmoIsik, fopIsikukood, ftoNotEq, V(Text("1")), 'A', 521, "0"},
      {fmoIsik, fopKood, ftoIsNULL, V(TVariant()), 'L', 512, "1"},
      {fmoTooleping, fopUksekood, ftoEq, V(Text("U1")), 'I', 501, "1"},
      {fmoTooleping, fopUksekood, ftoNotNULL, V(TVariant()), 'L', 512, "0"},
      {fmoTooleping, fopKood, ftoEq, V(Text("L1")), 'A', 521, "1"},
      {fmoLepLisa, fopKood, ftoEq, V(Text("A2")), 'L', 512, "1"},
      {fmoLepLisa, fopKood, ftoEq, V(Text("A2")), 'I', 501, "0"},
      {fmoIsik, fopNimi_1, ftoContaining, V(Text("ar")), 'I', 501, "Can't match: fmoIsik; fopNimi_1; ftoContaining"},
      {fmoTooleping, fopNimi_1, ftoEq, V(Text("Mari")), 'L', 511, "Can't match: fmoTooleping; fopNimi_1; ftoEq"},
      {fmoGrItem, fopNimi_1, ftoEq, V(Text("Mari")), 'I', 501, "Can't match: fmoGrItem; fopNimi_1; ftoEq"},
      {fmoIsik, fopNimi_1, ftoEq, V(Text("Mari")), 'G', 541, "Abstract Error"},
      // business objects through the object's person, contract and annexes
      {fmoIsik, fopIsik, ftoEq, Obj<TBOIsik>(501), 'G', 542, "1"},
      {fmoTooleping, fopTooleping, ftoEq, Obj<TBOTooleping>(512), 'I', 502, "1"},
      {fmoTooleping, fopTooleping, ftoEq, Obj<TBOTooleping>(512), 'P', 692, "1"},
      {fmoTooleping, fopTooleping, ftoNotEq, Obj<TBOTooleping>(512), 'I', 503, "0"},
      {fmoLepLisa, fopLepingulisa, ftoEq, Obj<TBOToolepinguLisa>(521), 'G', 541, "1"},
      {fmoLepLisa, fopLepingulisa, ftoEq, Obj<TBOToolepinguLisa>(522), 'I', 502, "1"},
      {fmoLepLisa, fopNormHMeetod, ftoEq, Obj<TBONormtundideMeetod>(330), 'G', 543, "1"},
      {fmoLepLisa, fopAmet, ftoIsNULL, V(TVariant()), 'P', 692, "1"},
      {fmoLepLisa, fopAllyksus, ftoEq, Obj<TBOAllyksus>(602), 'I', 501, "Can't match: fmoLepLisa; fopAllyksus; ftoEq"},
      {fmoLepLisa, fopAllyksus, ftoContaining, Obj<TBOAllyksus>(601), 'A', 521, "1"},
      {fmoLepLisa, fopAllyksus, ftoContaining, Obj<TBOAllyksus>(601), 'A', 522, "0"},
      {fmoLepLisa, fopAllyksus, ftoNotContaining, Obj<TBOAllyksus>(601), 'A', 522, "1"},
      {fmoIsik, fopIsik, ftoContaining, Obj<TBOIsik>(501), 'A', 521, "Can't match: fmoIsik; fopIsik; ftoContaining"},
      {fmoLepLisa, fopAllyksus, ftoEq, Obj<TBOAllyksus>(602), 'G', 542, "1"},
      {fmoGrItem, fopAllyksus, ftoContaining, Obj<TBOAllyksus>(601), 'G', 544, "0"},
      {fmoGrItem, fopAllyksus, ftoNotContaining, Obj<TBOAllyksus>(601), 'G', 544, "1"},
      {fmoGrVahetus, fopAllyksus, ftoEq, Obj<TBOAllyksus>(602), 'G', 542, "1"},
      {fmoGrToo, fopAllyksus, ftoIsNULL, V(TVariant()), 'G', 541, "1"},
      {fmoGrItem, fopAllyksus, ftoLike, V(TVariant()), 'G', 541, "1"},
      {fmoGrItem, fopAllyksus, ftoLike, V(TVariant()), 'G', 542, "0"},
      // unlike SQL, an item without a subunit differs from its annex's subunit
      {fmoGrItem, fopAllyksus, ftoNotLike, V(TVariant()), 'G', 544, "1"},
      {fmoGrToo, fopTooliik, ftoEq, Obj<TBOTooliik>(622), 'G', 542, "1"},
      {fmoGrToo, fopTooliik, ftoEq, Obj<TBOTooliik>(622), 'G', 541, "0"},
      {fmoGrItem, fopTasuliik, ftoEq, Obj<TBOTasuliik>(611), 'G', 541, "1"},
      {fmoGrItem, fopTasuliik, ftoIsNULL, V(TVariant()), 'G', 543, "1"},
      {fmoLepLisa, fopTasuliik, ftoIsNULL, V(TVariant()), 'G', 543, "Can't match: fmoLepLisa; fopTasuliik; ftoIsNULL"},
      {fmoGrItem, fopAnalyytika, ftoLike, Obj<TBOAnalyytikaKlass>(651), 'G', 541, "1"},
      {fmoGrItem, fopAnalyytika, ftoContaining, Obj<TBOAnalyytikaKood>(652), 'G', 543, "0"},
      {fmoGrVahetus, fopAnalyytika, ftoNotNULL, V(TVariant()), 'G', 542, "1"},
      {fmoGrToo, fopAnalyytika, ftoIsNULL, V(TVariant()), 'G', 541, "0"},
      {fmoGrItem, fopTooliik, ftoIN, V(TVariant::OfArray(varInteger, {TVariant(621)})), 'G', 541,
       "Can't match: fmoGrItem; fopTooliik; ftoIN"},
      {fmoLisatasu, fopAllyksus, ftoContaining, Obj<TBOAllyksus>(601), 'P', 691, "1"},
      {fmoLepLisa, fopAllyksus, ftoEq, Obj<TBOAllyksus>(602), 'P', 691, "1"},
      {fmoLisatasu, fopTasuliik, ftoEq, Obj<TBOLisatasuLiik>(631), 'P', 691, "1"},
      {fmoGrItem, fopAllyksus, ftoEq, Obj<TBOAllyksus>(602), 'P', 691, "Can't match: fmoGrItem; fopAllyksus; ftoEq"},
      // schedule items: day types by the calendar of the annex valid on the day
      {fmoGrItem, fopKuupaev, ftoEq, V(TVariant(3)), 'G', 541, "1"},
      {fmoGrItem, fopAlates, ftoNotEq, V(TVariant(6)), 'G', 545, "0"},
      {fmoGrVahetus, fopKuni, ftoEq, V(TVariant(7)), 'G', 545, "1"},
      {fmoGrItem, fopKuupaev, ftoEq, V(TVariant(DayTypeRiigipyha)), 'G', 545, "1"},
      {fmoGrItem, fopKuupaev, ftoNotEq, V(TVariant(DayTypeRiigipyha)), 'G', 545, "0"},
      {fmoGrItem, fopKuupaev, ftoEq, V(TVariant(DayTypePyhaEelne)), 'G', 544, "1"},
      {fmoGrItem, fopKuupaev, ftoEq, V(TVariant(DayTypePyhaEelne)), 'G', 543, "0"},
      {fmoGrToo, fopKuupaev, ftoEq, V(TVariant(3)), 'G', 541, "0"},
      {fmoGrItem, fopKuupaev, ftoLT, V(TVariant(3)), 'G', 541, "Can't match: fmoGrItem; fopKuupaev; ftoLT"},
      // work-type and pay-type flags, activity class, minutes
      {fmoGrItem, fopVotabNormH, ftoEq, V(TVariant(true)), 'G', 541, "1"},
      {fmoGrItem, fopVotabNormH, ftoEq, V(TVariant(true)), 'G', 543, "0"},
      {fmoGrItem, fopAnnabTooH, ftoNotEq, V(TVariant(true)), 'G', 543, "0"},
      {fmoGrVahetus, fopYleH, ftoEq, V(TVariant(true)), 'G', 542, "1"},
      // unlike SQL, an item without a pay type is not "not overtime pay"
      {fmoGrItem, fopYleH, ftoNotEq, V(TVariant(true)), 'G', 543, "0"},
      {fmoGrItem, fopTooliigiKlass, ftoEq, V(TVariant(0)), 'G', 543, "1"},
      {fmoGrItem, fopTooliigiKlass, ftoNotEq, V(TVariant(0)), 'G', 543, "0"},
      {fmoGrItem, fopTooH, ftoEq, V(TVariant(480)), 'G', 543, "1"},
      {fmoGrItem, fopTooH, ftoGT, V(TVariant(480)), 'G', 543, "0"},
      {fmoGrToo, fopTooH, ftoGTEq, V(TVariant(0)), 'G', 541, "0"},
      {fmoPaev, fopTooH, ftoGTEq, V(TVariant(480)), 'G', 543, "1"},
      {fmoPaev, fopTooH, ftoLT, V(TVariant(480)), 'G', 543, "0"},
      {fmoLisatasu, fopTooH, ftoEq, V(TVariant(480)), 'G', 543, "Can't match: fmoLisatasu; fopTooH; ftoEq"},
      {fmoGrItem, fopYleH, ftoEq, V(TVariant(true)), 'I', 501, "Abstract Error"},
      // saved lists by their members' identities
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(661), 'I', 502, "1"},
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(661), 'L', 512, "1"},
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(661), 'G', 543, "1"},
      {fmoIsik, fopNimekiri, ftoNotIN, Obj<TBOFilter>(661), 'P', 691, "1"},
      {fmoIsik, fopNimekiri, ftoEq, Obj<TBOFilter>(661), 'I', 502, "0"},
      {fmoTooleping, fopNimekiri, ftoIN, Obj<TBOFilter>(662), 'A', 521, "1"},
      {fmoTooleping, fopNimekiri, ftoIN, Obj<TBOFilter>(662), 'I', 503, "0"},
      {fmoTooleping, fopNimekiri, ftoNotIN, Obj<TBOFilter>(662), 'I', 503, "0"},
      {fmoLepLisa, fopNimekiri, ftoIN, Obj<TBOFilter>(663), 'L', 512, "1"},
      {fmoLepLisa, fopNimekiri, ftoNotIN, Obj<TBOFilter>(663), 'G', 541, "1"},
      {fmoIsik, fopNimekiri, ftoNotIN, Obj<TBOFilter>(664), 'I', 501, "1"},
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(664), 'I', 501, "0"},
      {fmoGrItem, fopNimekiri, ftoIN, Obj<TBOFilter>(661), 'I', 502, "0"},
      // Lists of another class, converted to the class asked about.
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(663), 'I', 502, "1"},
      {fmoIsik, fopNimekiri, ftoIN, Obj<TBOFilter>(663), 'I', 501, "0"},
      {fmoTooleping, fopNimekiri, ftoIN, Obj<TBOFilter>(661), 'L', 512, "1"},
      {fmoTooleping, fopNimekiri, ftoNotIN, Obj<TBOFilter>(661), 'L', 511, "1"},
      {fmoLepLisa, fopNimekiri, ftoIN, Obj<TBOFilter>(662), 'A', 521, "1"},
      {fmoLepLisa, fopNimekiri, ftoIN, Obj<TBOFilter>(662), 'A', 522, "0"},
      // calculated sums of the item's day: 480 worked minutes of 480
      {fmoPaev, fopCalc, ftoEq, Calc(2, 4800000, 1000), 'G', 543, "1"},
      {fmoPaev, fopCalc, ftoEq, Calc(1, 1000000, 1000, 1), 'G', 543, "1"},
      {fmoPaev, fopCalc, ftoLT, Calc(1, 1000000, 1000, 1), 'G', 543, "0"},
      {fmoGrItem, fopCalc, ftoEq, Calc(2, 0, 1000), 'G', 543, "0"},
      {fmoPaev, fopCalc, ftoEq, Calc(2, 0, 1000), 'I', 501, "Ei saa kasutada isikuga: TMatchCompareCalc"},
      {fmoPaev, fopCalc, ftoEq, Calc(2, 0, 1000), 'P', 691, "Ei saa kasutada lisatasuga: TMatchCompareCalc"},
  };
  Session s;
  for (const TermCase& c : cases) {
    // A new root per row: AddTerm adds to the tree it is called on, so a shared root would join
    // the terms of earlier rows.
    auto root = NewRoot();
    root->AddTerm(c.mo, c.prop, c.value(s), c.op);
    SCOPED_TRACE(root->GetDebugText().toStdString() + " asked of " + c.kind + std::to_string(c.id));
    // Compiled outside the expectations below, so the terms of this table must compile, also the
    // ones that fail: their error comes only when an object is asked about. Terms refused at
    // compilation belong to TreesThatCannotBeCompiledAreRefused.
    TTootajaFilterEngine engine(root);
    const std::string expected = c.expected;
    if (expected == "1" || expected == "0") {
      try {
        EXPECT_EQ(Ask(s, engine, c.kind, c.id), expected == "1");
      } catch (const vix::Exception& e) {
        // Reported as a failure of this row, with its trace; let out, the exception would end the
        // test and leave the later rows unasked.
        ADD_FAILURE() << e.message().toStdString();
      }
    } else {
      // Three sorts of refusal are expected. "Can't match" names a term whose property or operator
      // the matcher does not take for the object asked about. "Abstract Error" comes when a
      // first-name term is asked about a schedule item, or an overtime-flag term about a person.
      // The Estonian texts come from calculated sums asked about a person or an extra pay.
      EXPECT_THROW_MSG(Ask(s, engine, c.kind, c.id), vix::Exception, c.expected);
    }
  }
}

// The Estonian letters and their lower-case forms, the short text and the exact operators.
TEST(EmployeeMatchers, StartingWithIgnoresTheCaseOfEstonianLetters) {
  struct Case {
    const char* perenimi;
    const char* value;
    TFilterTermOperator op;
    bool expected;
  };
  // The capital stands now in the name, now in the value. A name shorter than the value does not
  // start with it (Ma, mar), and a letter without its mark is another letter (Oun, õ). ftoEq and
  // ftoGT stay exact: Šveits is greater than Sveits because Š has the higher code unit.
  const Case cases[] = {
      {"Õun", "õu", ftoStarting, true},    {"õun", "ÕU", ftoStarting, true},
      {"Ärm", "äR", ftoStarting, true},    {"Öövaht", "ÖÖ", ftoStarting, true},
      {"Ülle", "ül", ftoStarting, true},   {"Šveits", "š", ftoStarting, true},
      {"Žukov", "žUK", ftoStarting, true}, {"Martinson", "mar", ftoStarting, true},
      {"Ma", "mar", ftoStarting, false},   {"Oun", "õ", ftoStarting, false},
      {"Aun", "ä", ftoStarting, false},    {"Žukov", "z", ftoStarting, false},
      {"Õun", "õun", ftoEq, false},        {"Õun", "Õun", ftoEq, true},
      {"Šveits", "Sveits", ftoGT, true},   {"", "", ftoStarting, true},
  };
  Session s;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.perenimi) + " / " + c.value);
    // A person made in the session and not saved here, so any last name can be tried without a row
    // in the seed.
    auto isik = NewBOOf<TBOIsik>(*s.dm);
    isik->Perenimi.Set(QString::fromUtf8(c.perenimi));
    auto root = NewRoot();
    root->AddTerm(fmoIsik, fopNimi_2, Text(c.value), c.op);
    EXPECT_EQ(TTootajaFilterEngine(root).MatchesIsik(isik), c.expected);
  }
}

// Children are asked in order and the chain stops at the known answer: the later terms
// here cannot answer a person at all. A group of one child is that child.
TEST(EmployeeMatchers, GroupsAskTheirChildrenInOrderAndStop) {
  Session s;
  const auto isik = GetBOOf<TBOIsik>(*s.dm, 501);
  const TVariant yes(true);
  // Builds a group of the given kind from pairs of a name and a flag. With the flag false the
  // child asks whether the first name is that name. With it true the name is ignored and the child
  // is an overtime term of schedule items, which throws when a person is asked about, so that
  // reaching it is seen.
  auto make = [&](TFilterNodeKind kind, std::vector<std::pair<const char*, bool>> names) {
    auto node = std::make_shared<TTootajaFilterNode>(kind);
    for (auto [name, abstract] : names) {
      IFilterNodePtr term = abstract ? std::make_shared<TTootajaFilterNode>(fmoGrItem, yes, ftoEq, fopYleH)
                                     : std::make_shared<TTootajaFilterNode>(fmoIsik, Text(name), ftoEq, fopNimi_1);
      kind == fnkAND ? node->AddAND(term) : node->AddOR(term);
    }
    return IFilterNodePtr(node);
  };
  // a AND b AND (not answerable) AND (not answerable): b is false
  EXPECT_FALSE(
      TTootajaFilterEngine(make(fnkAND, {{"Mari", false}, {"Jüri", false}, {"", true}, {"", true}})).MatchesIsik(isik));
  // Jüri is false, so Mari is asked and is true; the OR is then known and the third child is not
  // reached.
  EXPECT_TRUE(TTootajaFilterEngine(make(fnkOR, {{"Jüri", false}, {"Mari", false}, {"", true}})).MatchesIsik(isik));
  // The counterpart: with both names true the AND is still open, so the third child is asked and
  // throws. This shows that the two checks above pass by stopping early and not because that child
  // can answer.
  EXPECT_THROW_MSG(TTootajaFilterEngine(make(fnkAND, {{"Mari", false}, {"Mari", false}, {"", true}})).MatchesIsik(isik),
                   vix::Exception, "Abstract Error");

  // A root after one AddTerm is an AND of one child.
  auto root = NewRoot();
  root->AddTerm(fmoIsik, fopNimi_1, Text("Mari"), ftoEq);
  ASSERT_EQ(root->GetKind(), fnkAND);
  ASSERT_EQ(root->GetCount(), 1);
  EXPECT_TRUE(TTootajaFilterEngine(root).MatchesIsik(isik));
  // Negated after the engine above was made, so another engine is compiled from the changed tree.
  // The answer for Mari was true before and is false now.
  root->Negate();
  EXPECT_FALSE(TTootajaFilterEngine(root).MatchesIsik(isik));
}

TEST(EmployeeMatchers, TreesThatCannotBeCompiledAreRefused) {
  struct Case {
    const char* name;
    std::function<IFilterNodePtr()> tree;
    vix::test::MessagePart message;
  };
  // Returns a builder of a root with one term. The captures are copies, because the parameters are
  // gone when the loop calls the builder.
  auto term = [](TFilterMainObject mo, TFilterObjProperty prop, TVariant value, TFilterTermOperator op) {
    return [=]() -> IFilterNodePtr {
      auto root = NewRoot();
      root->AddTerm(mo, prop, value, op);
      return root;
    };
  };
  // The first two trees lack content: a root without terms and an OR without children. The next
  // three hold terms that do not compile, and the message names the object and the property. In
  // the last the property is known, but its value is a plain 5 where an array like the one of Calc
  // is needed.
  const Case cases[] = {
      {"empty root", [] { return NewRoot(); }, vix::test::Contains("Unknown node kind")},
      {"group without children", [] { return std::make_shared<TTootajaFilterNode>(fnkOR); },
       vix::test::Contains("Node fnkOR has no operands")},
      {"load", term(fmoLepLisa, fopKoormus, TVariant(0.5), ftoLT),
       vix::test::StartsWith(QStringLiteral("Ei oska kompileerida: fmoLepLisa fopKoormus"))},
      {"plan state", term(fmoTooleping, fopPlaan, TVariant(), ftoNotNULL),
       vix::test::StartsWith(QStringLiteral("Ei oska kompileerida: fmoTooleping fopPlaan"))},
      {"contract start", term(fmoTooleping, fopAlates, TVariant(45292), ftoLTEq),
       vix::test::StartsWith(QStringLiteral("Ei oska kompileerida: fmoTooleping fopAlates"))},
      {"sum without an array", term(fmoPaev, fopCalc, TVariant(5), ftoGT),
       vix::test::Contains("TMatchCompareCalc Value must be array")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Building the engine is enough to throw; no object is asked about.
    EXPECT_THROW_MSG((void)TTootajaFilterEngine(c.tree()), vix::Exception, c.message);
  }
}

// The same trees through the SQL compiler and the matchers. Where the answers differ, the
// case gives the matchers' own answer and says why.
TEST(EmployeeMatchers, AgreeWithTheSQLOfTheSameTree) {
  // One tree run both ways. Class 1 selects persons, 2 contracts, 3 annexes; sql holds the
  // identities in ascending order, as the found ones are sorted before they are compared.
  struct Case {
    const char* name;
    int classID;
    std::function<void(Session&, ITootajaFilterNode&)> build;
    QList<int> sql;
    // the matchers' identities when they differ from the SQL's, or their error
    std::variant<std::monostate, QList<int>, const char*> memory;
  };
  const auto subunit = [](Session& s, int id) { return BO<TBOAllyksus>(s, id); };
  // Left as {}, memory means that the matchers must give the list in sql. A list there replaces
  // it, and a text is the error they must raise. Where the matchers alone should find nothing,
  // write an empty QList<int> in full, as {} means the first.
  const Case cases[] = {
      {"last name starting, any case",
       1,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimi_2, Text("tamm"), ftoStarting); },
       {501, 503},
       {}},
      {"person of a contract",
       2,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopIsikukood, Text("2"), ftoEq); },
       {512},
       {}},
      {"annex subunit in a subtree",
       3,
       [&](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopAllyksus, subunit(s, 601), ftoContaining); },
       {521},
       {}},
      {"annex code from persons",
       1,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopKood, Text("A2"), ftoEq); },
       {502},
       {}},
      {"contract of annexes, from contracts",
       2,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopTooleping, BO<TBOTooleping>(s, 511), ftoEq); },
       {511},
       {}},
      {"contract code from annexes",
       3,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopKood, Text("L1"), ftoEq); },
       {521},
       {}},
      {"either first name, not the second",
       1,
       [](Session&, ITootajaFilterNode& r) {
         // Builds Mari, OR (Jüri OR Ants), AND NOT Jüri. Jüri, 502, is let in by the second term
         // and taken out by the last, which leaves 501 and 503.
         r.AddTerm(fmoIsik, fopNimi_1, Text("Mari"), ftoEq);
         auto either = std::make_shared<TTootajaFilterNode>(fmoIsik, Text("Jüri"), ftoEq, fopNimi_1);
         either->AddOR(std::make_shared<TTootajaFilterNode>(fmoIsik, Text("Ants"), ftoEq, fopNimi_1));
         r.AddOR(either);
         auto notJuri = std::make_shared<TTootajaFilterNode>(fmoIsik, Text("Jüri"), ftoEq, fopNimi_1);
         notJuri->Negate();
         r.AddAND(notJuri);
       },
       {501, 503},
       {}},
      {"a static list of persons, from contracts",
       2,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimekiri, BO<TBOFilter>(s, 661), ftoIN); },
       {512},
       {}},
      {"not in a static list of annexes",
       3,
       [](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopNimekiri, BO<TBOFilter>(s, 663), ftoNotIN); },
       {521},
       {}},
      {"contract code not L1, from persons",
       1,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopKood, Text("L1"), ftoNotEq); },
       {502},
       {}},
      // a text the database holds as NULL is an empty text to the matchers, which it
      // differs from
      {"door code not U1, from contracts",
       2,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoTooleping, fopUksekood, Text("U1"), ftoNotEq); },
       {},
       QList<int>{512}},
      // annex properties: SQL joins the annexes of a person or contract, the matchers answer
      // them by the annex test only
      {"annex subunit from persons",
       1,
       [&](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoLepLisa, fopAllyksus, subunit(s, 602), ftoEq); },
       {501},
       "Can't match: fmoLepLisa; fopAllyksus; ftoEq"},
      // SQL tests that a contract exists; the matcher has no such operator
      {"person has a contract",
       1,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopTooleping, TVariant(), ftoExists); },
       {501, 502},
       "Can't match: fmoIsik; fopTooleping; ftoExists"},
      // schedule-item terms are answered by the item test only
      {"shift subunit, from persons",
       1,
       [&](Session& s, ITootajaFilterNode& r) { r.AddTerm(fmoGrVahetus, fopAllyksus, subunit(s, 602), ftoEq); },
       {501},
       "Can't match: fmoGrVahetus; fopAllyksus; ftoEq"},
      // IN lists of objects are SQL's only
      {"persons in a list of identities",
       1,
       [](Session&, ITootajaFilterNode& r) {
         r.AddTerm(fmoIsik, fopIsik, TVariant::OfArray(varInteger, {TVariant(502)}), ftoIN);
       },
       {502},
       "Can't match: fmoIsik; fopIsik; ftoIN"},
      // texts: SQL also writes containing
      {"first name containing",
       1,
       [](Session&, ITootajaFilterNode& r) { r.AddTerm(fmoIsik, fopNimi_1, Text("ar"), ftoContaining); },
       {501},
       "Can't match: fmoIsik; fopNimi_1; ftoContaining"},
  };
  // The persons, contracts and annexes of the seed, indexed by classID; index 0 is empty, as the
  // classes used start at 1. A person, contract or annex added to the seed has to be added here
  // too, or the SQL could select it while the matchers are not asked about it.
  const QList<int> all[] = {{}, {501, 502, 503}, {511, 512}, {521, 522}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A session for each case, declared first so that it outlives the query and the engine made
    // from its objects.
    Session s;
    auto f = NewQuery(s, c.classID);
    // The terms go into the root of the query itself, so the SQL and the engine below work from
    // the same tree.
    c.build(s, *f->GetTootajaRoot());
    QList<int> sql;
    const IAnyBOList found = f->Execute();
    for (const IBaseBO& bo : found->Items())
      sql << static_cast<int>(std::dynamic_pointer_cast<TBasePersistentBO>(bo)->GetID());
    std::sort(sql.begin(), sql.end());
    EXPECT_EQ(sql, c.sql);

    TTootajaFilterEngine engine(f->GetRoot());
    // Maps classID to the letter Ask expects: 1 to I, 2 to L, 3 to A. The ? only fills index 0,
    // which no case uses.
    const char kind = "?ILA"[c.classID];
    if (const char* const* error = std::get_if<const char*>(&c.memory)) {
      // The first object that throws ends the loop, so the error need not come for each of them;
      // one that raises it is enough.
      auto askAll = [&] {
        for (int id : all[c.classID]) Ask(s, engine, kind, id);
      };
      EXPECT_THROW_MSG(askAll(), vix::Exception, *error);
      continue;
    }
    // Comes out in ascending order because the lists in all are ascending, so it is compared
    // without sorting.
    QList<int> memory;
    for (int id : all[c.classID])
      if (Ask(s, engine, kind, id)) memory << id;
    if (const QList<int>* differs = std::get_if<QList<int>>(&c.memory))
      EXPECT_EQ(memory, *differs);
    else
      EXPECT_EQ(memory, c.sql);
  }
}

}  // namespace
}  // namespace qor::test
