// The run command's demo database: the seed on a new database of the product's structure
// gives a calendar with Estonia's public holidays, the methods, hour kinds, a subunit and a
// position and the PDF reports of the administrator's role; an annex saves with them at
// once and a PDF report prints it; a second seed adds nothing.
#include "start/demoseed.h"

#include <gtest/gtest.h>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "support/dmsession.h"
#include "support/pdfread.h"
#include "support/reportrun.h"

namespace qor {
namespace {

using vix::lib::EncodeDate;
using vix::opf::NewBOOf;

// The row of `table` named `name` as an object of class C.
template <class C>
std::shared_ptr<C> Named(vix::opf::IOPF& dm, const QString& database, const char* table, const char* name) {
  const int id = test::QueryIntOn(
      database,
      QStringLiteral("SELECT UID FROM %1 WHERE Name = '%2'").arg(QLatin1String(table), QString::fromUtf8(name)));
  EXPECT_GT(id, 0) << table << " " << name;
  return vix::opf::GetBOOf<C>(dm, id);
}

// The rows the seed writes, table by table.
QString RowCounts(const QString& database) {
  QStringList counts;
  for (const char* table : {"TAB_Kalender", "TAB_Pyhad", "TAB_NrmHMeetod", "TAB_TooHLiik", "TAB_TooHMeetod",
                            "TAB_TooHOsaPaevast", "TAB_Allyksus", "TAB_Amet", "SYS_REP_Aruanne", "SYS_REP_Roles"})
    counts << QStringLiteral("%1 %2")
                  .arg(QLatin1String(table))
                  .arg(test::QueryIntOn(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
  return counts.join(u", ");
}

TEST(DemoSeed, AnAnnexSavesAtOnceAndAPdfReportPrintsIt) {
  const QString database = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  {
    test::DmSession s(database);
    const QStringList added = SeedDemoDatabase(s.dm, EncodeDate(2024, 2, 10));
    EXPECT_EQ(added.size(), 9) << added.join(u'\n').toStdString();
  }
  const QString seeded = RowCounts(database);
  {
    // A second run adds nothing.
    test::DmSession s(database);
    EXPECT_EQ(SeedDemoDatabase(s.dm, EncodeDate(2025, 6, 1)), QStringList());
  }
  EXPECT_EQ(RowCounts(database), seeded);

  test::DmSession s(database);
  vix::opf::IOPF& dm = *s.dm;
  // The calendar of 2024 and 2025: Easter's holidays move with it, 2026 has none, and the
  // day before Independence Day is three hours short.
  const IBOKalender calendar = Named<TBOKalender>(dm, database, "TAB_Kalender", "Eesti");
  ASSERT_TRUE(calendar);
  for (const auto& [date, holiday] : {std::pair{EncodeDate(2024, 3, 29), true},
                                      {EncodeDate(2024, 3, 31), true},
                                      {EncodeDate(2024, 5, 19), true},
                                      {EncodeDate(2025, 4, 18), true},
                                      {EncodeDate(2025, 6, 8), true},
                                      {EncodeDate(2025, 12, 24), true},
                                      {EncodeDate(2024, 3, 28), false},
                                      {EncodeDate(2026, 1, 1), false}})
    EXPECT_EQ(calendar->IsPyha(date), holiday) << vix::lib::DayText(date).toStdString();
  EXPECT_EQ(calendar->GetLyhendusteSumma(EncodeDate(2024, 2, 23), EncodeDate(2024, 2, 23)), 180);

  // An employee with an annex of the seeded registers.
  auto person = NewBOOf<TBOIsik>(dm);
  person->Eesnimi.Set(QStringLiteral("Mari"));
  person->Perenimi.Set(QStringLiteral("Maasikas"));
  person->Isikukood.Set(QStringLiteral("49403136515"));
  person->Save();
  auto contract = NewBOOf<TBOTooleping>(dm);
  contract->Isik.Set(person);
  contract->Kood.Set(QStringLiteral("L-1"));
  contract->Alates.Set(EncodeDate(2024, 1, 1));
  contract->Save();
  auto annex = NewBOOf<TBOToolepinguLisa>(dm);
  annex->Tooleping.Set(contract);
  annex->Alates.Set(EncodeDate(2024, 1, 1));
  annex->NormHMeetod.Set(Named<TBONormtundideMeetod>(dm, database, "TAB_NrmHMeetod", "Eesti tööpäevad"));
  annex->TooHMeetod.Set(Named<TBOTootundideMeetod>(dm, database, "TAB_TooHMeetod", "Päev ja öö"));
  annex->Allyksus.Set(Named<TBOAllyksus>(dm, database, "TAB_Allyksus", "Kontor"));
  annex->Amet.Set(Named<TBOAmet>(dm, database, "TAB_Amet", "Spetsialist"));
  annex->Koormus.Set(vix::Currency::fromRaw(10000));
  annex->NormpaevaH.Set(480);
  annex->YleHPeriood.Set(1);
  annex->YleHPerAlgkuu.Set(1);
  EXPECT_EQ(test::Findings(*annex), QStringList());
  annex->Save();
  ASSERT_NE(annex->GetID(), 0);

  // The administrator's role holds the PDF reports (not the debugging one); "Kuu graafik"
  // prints March 2024 with its norm of 20 working days, Good Friday off.
  const IBOSystemRole role = vix::opf::GetBOOf<TBOSysUserRole>(dm, AdministratorRoleId);
  QList<vix::TBOID> granted;
  for (int i = 0; i < role->GetReports()->GetCount(); ++i)
    granted << std::dynamic_pointer_cast<TBONOXReport>(role->GetReports()->GetItem(i))->GetID();
  for (vix::TBOID id : {2, 3, 13, 14, 18}) EXPECT_TRUE(granted.contains(id)) << id;
  EXPECT_FALSE(granted.contains(1));
  auto report = vix::opf::GetBOOf<TBONOXReport>(dm, 2);
  test::report::ReportRun run(s.dm, report->SetupData());
  run.Window.Start = EncodeDate(2024, 3, 1);
  run.Window.End = EncodeDate(2024, 3, 31);
  auto rows = TBOToolepinguLisa::StaticClass().NewList();
  rows->AddBO(annex);
  run.Rows = rows;
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
  run.Param(QStringLiteral("RowStyle"), QStringLiteral("1"));
  run.Param(QStringLiteral("Summad"), QString::number(NormHCalcVarId));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(test::report::QpdfCheckErrors(run.Bytes), QString());
  const QStringList lines = test::report::PdfTextLines(run.Bytes);
  EXPECT_TRUE(test::report::HasLineWith(lines, {"Mari", "160"})) << lines.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qor
