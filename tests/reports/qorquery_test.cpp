// The script unit "QOR.Query" over a real database: its declarations, minutes as text, the
// members of persons, contracts and annexes with the role's field visibility, the object
// cache and descriptions.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "rep/script/script.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "views/reports/dwsqorquery.h"

namespace qor::test {
namespace {

// Person 1700 with the contracts 1800 (2020), 1801 (2021) and 1802 (from 2022); contract
// 1801 has the annexes 1900 (first half of 2021, half time, subunit 1600) and 1901 (from
// July 2021).
void SeedContracts() {
  // A function-local static runs the inserts once per process, however many tests ask for the rows
  // and whichever test comes first. The dates are day numbers counted from 30 December 1899: 44197
  // is 1 January 2021 and 44377 is 30 June 2021, so annex 1901, starting on 44378, follows 1900
  // without a gap.
  static const bool seeded = [] {
    for (
        const char* sql :
        {"INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (1600, 'Ladu', 'L')",
         "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (1700, 'Ants', 'Kask', '37001010000', "
         "'T7')",
         "INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (1800, 1700, 43831, 44196, 'L1')",
         "INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID, Uksekood) VALUES (1801, 1700, 44197, 44561, 'L2', "
         "'U2')",
         "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (1802, 1700, 44562, 'L3')",
         "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, Koormus, Allyksus, ExtID, NormPH) "
         "VALUES (1900, 1801, 44197, 44377, 0.5, 1600, 'A1', 480)",
         "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Koormus) VALUES (1901, 1801, 44378, 1)"})
      Db().execute(QString::fromLatin1(sql));
    return true;
  }();
  (void)seeded;
}

// On 1 June 2021 (44348) contract 1801 has shift 2000 (work, 08:00 for 8 hours, the work
// type's orange, analytics code 1571) with the training 2001 (of the vacation class) inside (09:00 for 30 minutes,
// its own red) and shift 2002 (work, 16:00 for 4 hours) with the vacation 2003 inside
// (16:30 for 30 minutes, no colour); an extra pay of 120 minutes. Sum 1550 counts the
// extra pays' minutes; the calendar 1560 has no holidays, method 1561 counts by it.
void SeedSchedule() {
  // The shifts and the extra pay below hang on contract 1801, so the contracts go in first; a test
  // that needs the schedule calls only this function.
  SeedContracts();
  // An activity's AlgMinut counts from the start of its shift, not from midnight: training 2001
  // has 60 inside a shift that starts at 480, which is minute 540 or 09:00, and vacation 2003 has
  // 30 inside a shift at 960, which is 16:30.
  static const bool seeded = [] {
    for (const char* sql : {
             "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) "
             "VALUES (1500, 'Päevatöö', 'PT', 0, 'F', 'T', 'F', 33023)",
             "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) "
             "VALUES (1501, 'Koolitus', 'K', 1, 'F', 'T', 'F', 536870911)",
             "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (1570, 'Projekt')",
             "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (1571, 'P1', 1570)",
             "INSERT INTO TAB_Graafik (UID, Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
             "VALUES (2000, 1500, 480, 480, 1801, 44348)",
             "INSERT INTO TAB_Graafik (UID, Parent, Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
             "VALUES (2001, 2000, 1501, 60, 30, 1801, 44348)",
             "INSERT INTO TAB_GrExtData (GrItem, BkColor) VALUES (2001, 255)",
             "INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (2000, 1571)",
             "INSERT INTO TAB_Graafik (UID, Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
             "VALUES (2002, 1500, 960, 240, 1801, 44348)",
             "INSERT INTO TAB_Graafik (UID, Parent, Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
             "VALUES (2003, 2002, 7, 30, 30, 1801, 44348)",
             "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (1551, 'Õhtutasu')",
             "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) "
             "VALUES (2100, 1801, 44348, 1551, 120, 10)",
             "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1550, 'Lisatasusumma', 8, 1, "
             "'cvsLisatasu')",
             "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1552, 'Vahetusi', 2, 0, "
             "'cvsGraafik')",
             "INSERT INTO TAB_Kalender (UID, Name) VALUES (1560, 'Tühi')",
             "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (1561, 'E-R', 1560, 2)",
         })
      Db().execute(QString::fromUtf8(sql));
    return true;
  }();
  (void)seeded;
}

// The administrator's role shows only `fields` while it lives (every field again after):
// the role's stored field names, joined by commas.
struct RoleFields {
  // Changes the stored role in the shared database, so an instance must exist before the RunQuery
  // call that is to see the restriction. Two must not overlap: the end of either one clears the
  // list for both.
  explicit RoleFields(TToolepinguAndmevaljad fields) {
    QStringList names;
    // The position of a name in the enum's name table is taken as the enum value, so the stored
    // names come out in enum order, whatever order the caller listed them in.
    for (int k = 0; k < enumNames<TToolepinguAndmevali>().count(); ++k)
      if (fields.contains(static_cast<TToolepinguAndmevali>(k)))
        names << enumNames<TToolepinguAndmevali>().name(k).toString();
    Db().execute(QStringLiteral("UPDATE SYS_Role SET TD = '%1' WHERE UID = 1").arg(names.join(u',')));
  }
  // NULL stands for no restriction. Doing this in the destructor puts the role back even when the
  // block is left early, so later tests see the fields again.
  ~RoleFields() { Db().execute(QStringLiteral("UPDATE SYS_Role SET TD = NULL WHERE UID = 1")); }
};

// Compiles and runs `script` with "QOR.Query" in a new session; the output, then the messages.
QString RunQuery(const QString& script) {
  // Each call has its own session, so objects cached by one script are not carried into the next;
  // two calls share only what is in the database. The session is declared before the unit built on
  // its dm and therefore outlives it.
  Session s;
  TdwsQORQueryUnit unit(s.dm);
  vix::script::CompileOptions options;
  options.units = {unit.Unit()};
  const auto compiled = vix::script::Compile(
      {QStringLiteral("main"), ("uses QOR.Query;\n" + script).toUtf8(), vix::script::SourceKind::Code}, options);
  QString text;
  for (const auto& m : compiled.messages) text += m.toString() + QLatin1Char('\n');
  // A script that does not compile returns its messages in place of output, so the comparison in
  // the test fails with the compiler's text in view.
  if (!compiled.ok()) return text;
  vix::script::OutputBuffer out;
  const auto run = vix::script::Run(*compiled.program, out);
  // Replaces the compile messages gathered above: after a successful compile the result holds only
  // what the script printed and the run's messages.
  text = QString::fromUtf8(out.bytes());
  // A runtime error follows the output printed before it, with no line break added, so an expected
  // text that ends in an error has no final newline.
  for (const auto& m : run.messages) text += m.toString();
  return text;
}

// The hour formats divide by 60 and round to two decimals with a decimal comma: 61 minutes are
// 1.0167 hours, so 1,02, and 10 minutes are 0,17. A negative value carries one sign in front, -90
// giving -1:30, and the short formats drop an empty fraction, 420 giving 7.
TEST(QORQuery, FormatMinutes) {
  const struct {
    int minutes;
    const char* format;
    const char* text;
  } cases[] = {
      {450, "tfTime", "7:30"},    {450, "tfHours", "7,50"}, {450, "tfMinutes", "450"}, {420, "tfShortTime", "7"},
      {420, "tfShortHours", "7"}, {-90, "tfTime", "-1:30"}, {0, "tfShortHours", "0"},  {61, "tfHours", "1,02"},
      {20, "tfHours", "0,33"},    {10, "tfHours", "0,17"},
  };
  QString script, expected;
  // One script prints all the cases, and the expected text grows in the same order, so a wrong
  // case shows up as one differing line.
  for (const auto& c : cases) {
    script += QStringLiteral("PrintLn(vix_FormatMinutes(%1, %2));\n").arg(c.minutes).arg(QLatin1String(c.format));
    expected += QString::fromUtf8(c.text) + QLatin1Char('\n');
  }
  // The default is the user's "TimeFmt": unset, tfTime.
  script += QStringLiteral("PrintLn(vix_FormatMinutes(450));\n");
  expected += QStringLiteral("7:30\n");
  EXPECT_EQ(RunQuery(script).toStdString(), expected.toStdString());
}

// Pins the numeric values of constants and enum members, reached both through the vixDatabase
// instance and through the class, then looks objects up by class ID and handle. The lookup with
// the unknown class 9 has to stay last, because its runtime error ends the script; column 13 is
// where the method name starts after "vixDatabase.".
TEST(QORQuery, DeclarationsAndClassTable) {
  EXPECT_EQ(
      RunQuery(QStringLiteral(
                   "PrintLn(vixDatabase.VIX_BO_Kasutaja); PrintLn(TVIXDatabase.VIX_BO_Filter);\n"
                   "PrintLn(vixDatabase.VIX_HANDLE_CALC_LisaTasu); PrintLn(vixDatabase.VIX_HANDLE_Planeering_Import);\n"
                   "PrintLn(Ord(tlPuudumine)); PrintLn(Ord(ptRiigipyha)); PrintLn(Ord(nhmFixGraafik));\n"
                   "PrintLn(Ord(cvkPuhkuseSaldo)); PrintLn(Ord(tfShortHours));\n"
                   "var u := vixDatabase.GetBObyHandle(24, 1);\n"
                   "PrintLn(u.ClassName + ' ' + IntToStr(u.GetBOClassID) + ' ' + (u as TBOKasutaja).GetNimi);\n"
                   "PrintLn((u as TBOKasutaja).GetRoll.GetNimi);\n"
                   "PrintLn(TBORoll.Create(1).GetBOClassID);\n"
                   "var a: TArrayOfTBOGraafikuElement; PrintLn(Length(a));\n"
                   "var w := TBOTooliik.Create(4); var k := TBOTooliik.Create(32);\n"
                   "PrintLn(w.GetOnSysteemne); PrintLn(w.GetOnTooaeg); PrintLn(w.GetVahendabNormtunde);\n"
                   "PrintLn(k.GetOnTooaeg); PrintLn(k.GetVahendabNormtunde);\n"
                   "vixDatabase.GetBObyHandle(9, 1);\n"))
          .toStdString(),
      "24\n0\n10\n3\n8\n3\n6\n9\n4\nTBOKasutaja 24 ZOVARERO\nAdministraator\n30\n0\n"
      "True\nFalse\nTrue\nTrue\nFalse\n"
      "main:14:13: runtime error: Tundmatu BO class ID (9) TVIXDatabase.GetBObyHandle");
}

TEST(QORQuery, PeopleContractsAndAnnexes) {
  SeedContracts();
  // With a date, GetToolepingud keeps one place for each contract and puts nil where the contract
  // is not valid that day: on 44348 only the middle one, 1801, is set. The comparisons with = test
  // object identity, so they hold only if the session's cache hands out the same object for the
  // same row. Day 43590 lies before both annexes and gives nil, while 44378 is the first day of
  // 1901.
  const QString script = QStringLiteral(
      "var i := TBOIsik.Create(1700);\n"
      "PrintLn(i.GetEesnimi + '|' + i.GetPerenimi + '|' + i.GetIsikukood + '|' + i.GetKood);\n"
      "var all := i.GetToolepingud; PrintLn(Length(all));\n"
      "var l := i.GetToolepingud(44348);\n"
      "PrintLn(IntToStr(Length(l)) + ' ' + IntToStr(Ord(l[0] = nil)) + ' ' + IntToStr(l[1].Handle) + ' ' + "
      "IntToStr(Ord(l[2] = nil)));\n"
      "var c := l[1];\n"
      "PrintLn(c.GetIsik = c.GetIsik); PrintLn(c.GetIsik = i);\n"
      "PrintLn(c.GetKood + '|' + c.GetUksekood + '|' + IntToStr(c.GetAlates) + '|' + IntToStr(c.GetKuni));\n"
      "PrintLn(Length(c.GetLepingulisad));\n"
      "PrintLn(c.GetKehtivLepingulisa(43590) = nil); PrintLn(c.GetKehtivLepingulisa(44378).Handle);\n"
      "var a := c.GetKehtivLepingulisa(44348);\n"
      "PrintLn(FloatToStr(a.GetKoormus) + '|' + a.GetKood + '|' + IntToStr(a.GetAlates) + '|' + IntToStr(a.GetKuni) + "
      "'|' +\n"
      "        IntToStr(a.GetNormpaevaPikkus));\n"
      "if a.GetAllyksus = nil then PrintLn('nil') else PrintLn(a.GetAllyksus.GetNimi);\n"
      "PrintLn(a.GetTooleping = c);\n"
      "PrintLn(c.GetDescription);\n");
  // The description is compared with that of a contract created directly by its handle in another
  // session, so the test does not depend on the wording.
  EXPECT_EQ(RunQuery(script).toStdString(),
            "Ants|Kask|37001010000|T7\n3\n3 1 1801 1\nTrue\nTrue\nL2|U2|44197|44561\n2\nTrue\n1901\n"
            "0,5|A1|44197|44377|480\nLadu\nTrue\n" +
                RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).toStdString());
  {
    // Left out here, and so hidden, are the personal code, the codes of person and contract, the
    // annex's start, its norm day and its subunit.
    RoleFields hide(
        {coltNimi, coltEesnimi, coltPerenimi, coltLepAlates, coltLepKuni, coltLisaKood, coltLisaKuni, coltKoormus});
    // Hidden texts come back empty, the hidden norm as 0, the subunit as nil and the annex's start
    // as -693594. Hiding affects only the values read: the search by date still finds annexes 1900
    // and 1901 although their start is not shown. Both sides run while the restriction is in
    // force, so the descriptions match.
    EXPECT_EQ(RunQuery(script).toStdString(),
              "Ants|Kask||\n3\n3 1 1801 1\nTrue\nTrue\n||44197|44561\n2\nTrue\n1901\n"
              "0,5|A1|-693594|44377|0\nnil\nTrue\n" +
                  RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).toStdString());
    // The comparison above sets one description against another and would not notice a hidden code
    // in both, so the contract's code L2 is looked for separately.
    EXPECT_FALSE(
        RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).contains(QLatin1String("L2")));
  }
  // The restriction ended with the block, so a new session shows the code again.
  EXPECT_TRUE(
      RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).contains(QLatin1String("L2")));
}

// Only the two shifts are listed by GetGraafik; activities are reached through their shift. Start
// minutes stay relative for an activity, but its moments are absolute: the training ends at 480 +
// 60 + 30 = 570. Moments are fractions of a day, hence the rounding after multiplying by 1440. The
// stored colour has red in its lowest byte, so 33023, hex 0080FF, prints as #FF8000. Day 44352 is
// a Saturday, which gives day type 1 even in a calendar without holidays.
TEST(QORQuery, ScheduleItems) {
  SeedSchedule();
  EXPECT_EQ(
      RunQuery(QStringLiteral(
                   "var c := TBOTooleping.Create(1801);\n"
                   "var g := c.GetGraafik(44348, 44348);\n"
                   "var p := c.GetGraafik(44348, 44348, TBOPlaneeringuNimi.Create(2));\n"
                   "PrintLn(IntToStr(Length(g)) + ' ' + IntToStr(Length(p)) + ' ' + IntToStr(Ord(g[0] = p[0])) + "
                   "' ' + IntToStr(Ord(g[1] = p[1])));\n"
                   "PrintLn(Length(c.GetGraafik(44349, 44360)));\n"
                   "var s := g[0]; var a := s.GetAlamtegevused[0];\n"
                   "PrintLn(IntToStr(s.Handle) + ' ' + IntToStr(a.Handle) + ' ' + "
                   "IntToStr(Length(a.GetAlamtegevused)));\n"
                   "PrintLn(IntToStr(s.GetKuupaev) + ' ' + IntToStr(s.GetAlgMinut) + ' ' + IntToStr(s.GetKestus) + "
                   "' ' + IntToStr(a.GetAlgMinut) + ' ' + IntToStr(a.GetKestus));\n"
                   "PrintLn(IntToStr(Round((s.GetAlgHetk - 44348) * 1440)) + ' ' + "
                   "IntToStr(Round((a.GetLoppHetk - 44348) * 1440)));\n"
                   "PrintLn(s.GetTooleping = c); PrintLn(s.GetTooliik.GetNimi + ' ' + a.GetTooliik.GetNimi);\n"
                   "PrintLn(Ord(s.GetAllyksus = nil)); PrintLn(Ord(s.GetTasuliik = nil));\n"
                   "var an := s.GetAnalyytika;\n"
                   "PrintLn(IntToStr(Length(an)) + ' ' + an[0].GetNimi + ' ' + an[0].GetKlass.GetNimi + ' ' + "
                   "IntToStr(Length(a.GetAnalyytika)));\n"
                   "PrintLn(s.GetTaustavarv); PrintLn(a.GetTaustavarv);\n"
                   "var v := g[1].GetAlamtegevused[0].GetTaustavarv;\n"
                   "PrintLn(VarIsNull(v));\n"
                   "PrintLn(Ord(a.GetTooliik.GetLiik)); PrintLn(s.GetTooliik.GetLiik = tlToo);\n"
                   "PrintLn(g[1].GetAlamtegevused[0].GetTooliik.GetLiik = tlPuhkus);\n"
                   "var k := TBOKalender.Create(1560);\n"
                   "PrintLn(IntToStr(Ord(k.GetKuupaevaTyyp(44348))) + ' ' + IntToStr(Ord(k.GetKuupaevaTyyp(44352))));"
                   "\n"
                   "PrintLn(TBONormHMeetod.Create(1561).GetMeetod = nhmEkuniR);\n"
                   "PrintLn(Ord(TBOGraafikuSumma.Create(1550).GetSummaLiik)); "
                   "PrintLn(TBOGraafikuSumma.Create(4).GetSummaLiik = cvkKuuYleH);\n"))
          .toStdString(),
      "2 2 1 1\n0\n2000 2001 0\n44348 480 480 60 30\n480 570\nTrue\nPäevatöö Koolitus\n1\n1\n"
      "1 P1 Projekt 0\n#FF8000\n#FF0000\nTrue\n1\nTrue\nTrue\n0 1\nTrue\n8\nTrue\n");
}

// Minutes of an item by the default worked-hours rule and by a sum's filter (sum 102: the
// vacation class), an activity counting only where its answer differs from its shift's.
TEST(QORQuery, ItemMinutes) {
  SeedSchedule();
  const struct {
    int item;
    // Script source pasted in as the argument of GetToominuteid; nil selects the default
    // worked-hours rule.
    const char* filter;
    // For an activity this is its correction to the shift's minutes, which may be negative:
    // vacation 2003 gives -30, and shift 2002 therefore 240 - 30 = 210.
    int minutes;
  } cases[] = {
      {2000, "nil", 480},  // shift and training both give hours
      {2000, "TBOGraafikuSumma.Create(1)", 480},
      {2000, "TBOGraafikuSumma.Create(102)", 30},  // the training alone is of the vacation class
      {2002, "nil", 210},                          // the shift alone passes: less the vacation
      {2002, "TBOGraafikuSumma.Create(102)", 30},  // the vacation alone passes
      {2001, "nil", 0},                            // as its shift
      {2003, "nil", -30},
  };
  QString script, expected;
  for (const auto& c : cases) {
    // Class 8 is the schedule item. GetBObyHandle returns the general object type, so the cast is
    // needed before the item's own method can be called.
    script += QStringLiteral("PrintLn((vixDatabase.GetBObyHandle(8, %1) as TBOGraafikuElement).GetToominuteid(%2));\n")
                  .arg(c.item)
                  .arg(QLatin1String(c.filter));
    expected += QString::number(c.minutes) + QLatin1Char('\n');
  }
  EXPECT_EQ(RunQuery(script).toStdString(), expected.toStdString());
}

// ArvutaInt: nothing without a sum; the computation's own value; an extra-pay sum only
// for a role that sees extra pays.
TEST(QORQuery, ContractSums) {
  SeedSchedule();
  // The computation's own answers: worked minutes (sum 1) and shifts (sum 1552).
  int worked = 0, shifts = 0;
  {
    // The block closes this session before the scripts open theirs. The objects are declared after
    // the session, so they are released before it.
    Session s;
    vix::opf::IBaseBO bo, var1, var2;
    s.dm->GetBO(vix::opf::BOClassGUID(2), 1801, bo);
    s.dm->GetBO(vix::opf::BOClassGUID(25), 1, var1);
    s.dm->GetBO(vix::opf::BOClassGUID(25), 1552, var2);
    // The reference stays valid only because bo still holds the contract; the pointer made by the
    // cast is gone at the end of this statement.
    auto& leping = *std::dynamic_pointer_cast<TBOTooleping>(bo);
    worked = TCalcVariable(std::dynamic_pointer_cast<TBOCalcVar>(var1)).GetValue(leping, 44348, 44348);
    shifts = TCalcVariable(std::dynamic_pointer_cast<TBOCalcVar>(var2)).GetValue(leping, 44348, 44348);
  }
  // The script's expected output has this 2 written out, with and without a plan name, while the
  // worked minutes are filled in from the computation.
  EXPECT_EQ(shifts, 2);
  // The last call spans 44300 to 44400, yet the answer is 120, the minutes of the single extra pay
  // on 44348.
  const QString script = QStringLiteral(
      "var c := TBOTooleping.Create(1801);\n"
      "PrintLn(c.ArvutaInt(nil, 44348, 44348));\n"
      "PrintLn(c.ArvutaInt(TBOGraafikuSumma.Create(1), 44348, 44348));\n"
      "PrintLn(c.ArvutaInt(TBOGraafikuSumma.Create(1552), 44348, 44348));\n"
      "PrintLn(c.ArvutaInt(TBOGraafikuSumma.Create(1552), 44348, 44348, TBOPlaneeringuNimi.Create(2)));\n"
      "PrintLn(c.ArvutaInt(TBOGraafikuSumma.Create(1550), 44300, 44400));\n");
  EXPECT_EQ(RunQuery(script).toStdString(), QStringLiteral("0\n%1\n2\n2\n120\n").arg(worked).toStdString());
  // 126 is 127 without its lowest bit, and with that bit gone the extra-pay sum drops from 120 to
  // 0 while the other sums stay the same.
  Db().execute(QStringLiteral("UPDATE SYS_Role SET UR = 126 WHERE UID = 1"));
  const QString without = RunQuery(script);
  // The role gets its rights back before the result is checked, so a failed check does not leave
  // the restriction behind for other tests.
  Db().execute(QStringLiteral("UPDATE SYS_Role SET UR = 127 WHERE UID = 1"));
  EXPECT_EQ(without.toStdString(), QStringLiteral("0\n%1\n2\n2\n0\n").arg(worked).toStdString());
}

}  // namespace
}  // namespace qor::test
