// The script unit "QOR.Query" over a real database: its declarations, minutes as text, the
// members of persons, contracts and annexes with the role's field visibility, the object
// cache and descriptions.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "rep/script/script.h"
#include "views/dwsqorquery.h"

namespace qor::test {
namespace {

// Person 1700 with the contracts 1800 (2020), 1801 (2021) and 1802 (from 2022); contract
// 1801 has the annexes 1900 (first half of 2021, half time, subunit 1600) and 1901 (from
// July 2021).
void SeedContracts() {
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

// The administrator's role shows only `fields` while it lives (every field again after):
// the role's stored field names, joined by commas.
struct RoleFields {
  explicit RoleFields(TToolepinguAndmevaljad fields) {
    QStringList names;
    for (int k = 0; k < enumNames<TToolepinguAndmevali>().count(); ++k)
      if (fields.contains(static_cast<TToolepinguAndmevali>(k)))
        names << enumNames<TToolepinguAndmevali>().name(k).toString();
    Db().execute(QStringLiteral("UPDATE SYS_Role SET TD = '%1' WHERE UID = 1").arg(names.join(u',')));
  }
  ~RoleFields() { Db().execute(QStringLiteral("UPDATE SYS_Role SET TD = NULL WHERE UID = 1")); }
};

// Compiles and runs `script` with "QOR.Query" in a new session; the output, then the messages.
QString RunQuery(const QString& script) {
  Session s;
  TdwsQORQueryUnit unit(s.dm);
  vix::script::CompileOptions options;
  options.units = {unit.Unit()};
  const auto compiled = vix::script::Compile(
      {QStringLiteral("main"), ("uses QOR.Query;\n" + script).toUtf8(), vix::script::SourceKind::Code}, options);
  QString text;
  for (const auto& m : compiled.messages) text += m.toString() + QLatin1Char('\n');
  if (!compiled.ok()) return text;
  vix::script::OutputBuffer out;
  const auto run = vix::script::Run(*compiled.program, out);
  text = QString::fromUtf8(out.bytes());
  for (const auto& m : run.messages) text += m.toString();
  return text;
}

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
  for (const auto& c : cases) {
    script += QStringLiteral("PrintLn(vix_FormatMinutes(%1, %2));\n").arg(c.minutes).arg(QLatin1String(c.format));
    expected += QString::fromUtf8(c.text) + QLatin1Char('\n');
  }
  // The default is the user's "TimeFmt": unset, tfTime.
  script += QStringLiteral("PrintLn(vix_FormatMinutes(450));\n");
  expected += QStringLiteral("7:30\n");
  EXPECT_EQ(RunQuery(script).toStdString(), expected.toStdString());
}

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
  EXPECT_EQ(RunQuery(script).toStdString(),
            "Ants|Kask|37001010000|T7\n3\n3 1 1801 1\nTrue\nTrue\nL2|U2|44197|44561\n2\nTrue\n1901\n"
            "0,5|A1|44197|44377|480\nLadu\nTrue\n" +
                RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).toStdString());
  {
    RoleFields hide(
        {coltNimi, coltEesnimi, coltPerenimi, coltLepAlates, coltLepKuni, coltLisaKood, coltLisaKuni, coltKoormus});
    EXPECT_EQ(RunQuery(script).toStdString(),
              "Ants|Kask||\n3\n3 1 1801 1\nTrue\nTrue\n||44197|44561\n2\nTrue\n1901\n"
              "0,5|A1|-693594|44377|0\nnil\nTrue\n" +
                  RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).toStdString());
    EXPECT_FALSE(
        RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).contains(QLatin1String("L2")));
  }
  EXPECT_TRUE(
      RunQuery(QStringLiteral("PrintLn(TBOTooleping.Create(1801).GetDescription);")).contains(QLatin1String("L2")));
}

}  // namespace
}  // namespace qor::test
