// A report's user settings, the program's report names and the start-up's registration of
// the program's own archive, over a real database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fixture.h"
#include "model/boreport.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "reports/builtinreports.h"
#include "reports/reportnames.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using namespace vix::opf;

std::shared_ptr<TBOSysSetup> SetupOf(Session& s) {
  return std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
}

TEST(ReportCatalogue, UserSetupIsWrittenSavedAndReadBack) {
  Db().execute("INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (910, 'Seaded')");
  {
    Session s;
    auto report = GetBOOf<TBONOXReport>(*s.dm, 910);
    report->SaveUserSetup();  // never used: nothing
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Params WHERE Report = 910"), 0);
    report->UserSetup()->SetInteger(QStringLiteral("Font"), 9);
    report->SaveUserSetup();
    report->UserSetup()->SetInteger(QStringLiteral("Font"), 11);
    report->SaveUserSetup();  // the view's trigger updates the one row
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Params WHERE Report = 910"), 1);
    report->Refresh();  // a reload drops the settings object with the rest
    EXPECT_EQ(report->UserSetup()->GetInteger(QStringLiteral("Font"), 0), 11);
  }
  Session s;
  EXPECT_EQ(GetBOOf<TBONOXReport>(*s.dm, 910)->UserSetup()->GetInteger(QStringLiteral("Font"), 0), 11);
  auto unsaved = NewBOOf<TBONOXReport>(*s.dm);
  EXPECT_THROW_MSG(unsaved->UserSetup(), EBOError, "TBOReport.UserSetup: the report has no identity");
}

TEST(ReportCatalogue, ClearingAReportDropsWhatItHeld) {
  Session s;
  Manager(s)->RegisterReportsFromArchive(
      vix::lib::TArchiveFormat::SevenZip,
      SevenZip({{"c.ini",
                 "[report]\nid=920\nname=Puhastus\nscript=C.PAS\ncategory=Kat920\n[query]\nparam=A\n[uses]\n"
                 "c.pas=1\n"},
                {"c.pas", "begin end."}}),
      "c.7z", nullptr, vix::rep::TPostScriptRun::Unasked);
  auto report = GetBOOf<TBONOXReport>(*s.dm, 920);
  report->BOClassID.Set(1);
  EXPECT_EQ(report->ReportSrc(), QByteArray("begin end."));
  EXPECT_EQ(report->ParamCount(), 1);
  Db().execute("UPDATE SYS_REP_Aruanne SET Kateg = NULL, Setup = NULL WHERE UID = 920");
  report->Refresh();
  EXPECT_EQ(report->BOClassID(), 65535);
  EXPECT_EQ(report->Category(), nullptr);
  EXPECT_EQ(report->ParamCount(), 0);
  EXPECT_EQ(report->ReportSrc(), std::nullopt);  // no script key any more
  EXPECT_EQ(report->ItemCount(), 1);             // the link is still stored
}

TEST(ReportNames, KindsAndHandlesWithoutRegardToCase) {
  Session s;
  Manager m(s);
  const std::tuple<const char*, int, int> cases[] = {
      // name, class id (-1 none), handle value (-1 Null)
      {"VIX_BO_Isik", 1, 1},
      {"vix_bo_isik", 1, 1},
      {"VIX_BO_Filter", 0, 0},
      {"VIX_BO_Kasutaja", 24, 24},
      {"VIX_BO_grupeering", 43, 43},
      {"VIX_BO_Calculate", 25, 25},
      {"VIX_HANDLE_CALC_TooH", -1, 1},
      {"vix_handle_calc_lisatasu", -1, 10},
      {"VIX_HANDLE_CALC_PerYH", -1, 6},
      {"VIX_BO_", -1, -1},
      {"VIX_BO_Isik ", -1, -1},
      {"Isik", -1, -1},
      {"VIX_HANDLE_CALC_Isik", -1, -1},
      {"", -1, -1},
  };
  for (const auto& [name, classID, handle] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(m->BOClassGUIDByName(name), BOClassGUID(classID));
    const TVariant v = m->HandleValue(name);
    EXPECT_EQ(v.IsNull() ? -1 : v.ToInt32(), handle);
  }
  EXPECT_EQ(BOKindNames().size(), 23u);
  EXPECT_EQ(CalcHandleNames().size(), 10u);
}

// The program's own archive as the resource that the start-up registers.
QString WriteBuiltInArchive(const QTemporaryDir& dir) {
  const QString file = dir.filePath("Reports");
  EXPECT_TRUE(vix::test::WriteArchive(file, vix::test::ArchiveKind::SevenZip,
                                      {{"sisse.ini", "[report]\nid=1001\nname=Sisseehitatud\n[uses]\nvix_comn.css=0"},
                                       {"vix_comn.css", "td{}"},
                                       {"postrrs.sql", "INSERT INTO TEST_Scratch (X) VALUES (1001);"}}));
  return file;
}

TEST(ReportStart, TheAdministratorRegistersTheProgramsArchiveOnce) {
  QTemporaryDir dir;
  const QString archive = WriteBuiltInArchive(dir);
  {
    Session s;
    Manager m(s);
    EXPECT_FALSE(RegisterBuiltInReportsOnce(*m.rm, false, *SetupOf(s), archive));  // not the administrator
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE UID = 1001"), 0);
    EXPECT_TRUE(RegisterBuiltInReportsOnce(*m.rm, true, *SetupOf(s), archive));
  }
  EXPECT_EQ(Db().queryText("SELECT Name FROM SYS_REP_Aruanne WHERE UID = 1001"), "Sisseehitatud");
  EXPECT_TRUE(ScratchRows().contains("1001"));  // the program's own script runs unasked
  Session s;
  EXPECT_EQ(SetupOf(s)->GetReportsVersion(), 13);
  Db().execute("DELETE FROM SYS_REP_Aruanne WHERE UID = 1001");
  EXPECT_FALSE(RegisterBuiltInReportsOnce(*Manager(s).rm, true, *SetupOf(s), archive));  // version 13: done
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Aruanne WHERE UID = 1001"), 0);
  // Without the resource nothing happens.
  RegisterBuiltInReports(*Manager(s).rm, nullptr, dir.filePath("missing"));
}

TEST(ReportStart, TheBuiltArchiveIsCarriedAsAResource) {
  QFile resource(QStringLiteral(":/Reports"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const vix::lib::TMemoryArchive archive(resource.readAll(), vix::lib::TArchiveFormat::SevenZip, "Reports");
  QStringList expected;  // what resources/reports holds: files and packages, hidden names left out
  for (const QString& name :
       QDir(QStringLiteral(QOR_REPORTS_FOLDER)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    expected << name;
  EXPECT_EQ(archive.Members(), expected);

  const int reports = Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Aruanne");
  const QString scratch = ScratchRows();
  Session s;
  RegisterBuiltInReports(*Manager(s).rm, nullptr);
  if (expected.isEmpty()) {  // an empty folder registers nothing and runs no script
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM SYS_REP_Aruanne"), reports);
    EXPECT_EQ(ScratchRows(), scratch);
  }
}

// A database of its own, as a new installation has it, for the first start.
vix::test::TestDatabase& FreshDb() {
  static vix::test::TestDatabase db({QStringLiteral("EXECUTE PROCEDURE SYS_GrantAdministrator;\n")});
  return db;
}
using FreshSession = SessionOn<FreshDb>;

TEST(ReportStart, TheFirstStartRegistersTheProgramsReportsAndGrantsTheHTMLReports) {
  const QString reports = QStringLiteral(
      "SELECT LIST(t, '|') FROM (SELECT a.UID || ' ' || a.Name || ' / ' || k.Name AS t FROM SYS_REP_Aruanne a "
      "JOIN SYS_REP_Kategooria k ON k.UID = a.Kateg ORDER BY a.UID)");
  const QString grants = QStringLiteral(
      "SELECT LIST(t, '|') FROM (SELECT Roll || ',' || Report AS t FROM SYS_REP_Roles ORDER BY Roll, Report)");
  {
    FreshSession s;
    auto setup = std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
    EXPECT_TRUE(RegisterBuiltInReportsOnce(*std::make_shared<TVIXNOXReportManager>(s.dm), true, *setup));
  }
  EXPECT_EQ(FreshDb().queryText(reports),
            "1 PDF test / Debug|2 Kuu graafik / Graafikud|3 Töölepingu töötundide struktuur / Analüüs|"
            "4 Lisatasu saanud töölepingud / Lisatasud|5 Allüksuse lisatasude koond / Lisatasud|"
            "6 Töölepingu lisatasude summad / Lisatasud|8 Ületundide perioodi saldod / Ületundide periood|"
            "10 Töölepingu kuu graafik / Graafikud|11 Vahetused ja tööliigid / Registrid|"
            "12 Allüksuses töötanud / Analüüs|13 Töölepingu perioodi summad / Ületundide periood|"
            "14 Kuude graafikud / Graafikud|15 Perioodi keskmine tööaeg / Analüüs|"
            "16 Graafiku vastavus piirangutele / Analüüs|17 Kehtivad töölepingud / Registrid|"
            "18 Töölepingute töötundide tabel / Analüüs|"
            "19 Töölepingute lisatasude koond / Lisatasud|20 Perioodi graafiku struktuuri koond / Analüüs|"
            "21 Allüksuste tunnid päevadel / Analüüs|1001 Kasutaja süsteemi sisenemised / Logid|"
            "1002 Graafikus tehtud muutused / Logid|1003 Kasutajate nimekiri / Registrid");
  EXPECT_EQ(FreshDb().queryText(grants), "1,1001|1,1002|1,1003");
  FreshDb().execute(QStringLiteral("DELETE FROM SYS_REP_Roles"));
  FreshSession s;
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
  EXPECT_EQ(setup->GetReportsVersion(), 13);
  EXPECT_FALSE(RegisterBuiltInReportsOnce(*std::make_shared<TVIXNOXReportManager>(s.dm), true, *setup));
  EXPECT_EQ(FreshDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Roles")), 0);  // nothing ran again
}

}  // namespace
}  // namespace qor::test
