// "Allüksuste tunnid päevadel" over the report fixture: the definition; the subunits' hours
// day by day under their months with the row and column totals; one day, two months, the
// leading columns; a sum of another kind; a day measured twice; the cells of the subunits the
// items reach against every cell evaluated.
#include "reports/ayhpaevadel.h"

#include <gtest/gtest.h>

#include "model/boreport.h"
#include "opf/dm.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "schedule/tootunnid.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;
using Report = TPDFReportAllyksusteTunnidPaevadel;

QByteArray AYHPaevadel() { return ReportFolderFile(QStringLiteral("AYHPaevadel.ini")); }

struct DaysRun : ReportRun {
  DaysRun(ReportSession& s, vix::TIntDate start, vix::TIntDate end) : ReportRun(s.dm, AYHPaevadel()) {
    Param(QStringLiteral("Alates"), TVariant(std::int32_t{start}));
    Param(QStringLiteral("Kuni"), TVariant(std::int32_t{end}));
    Param(QStringLiteral("Summa"), QStringLiteral("1"));
    Param(QStringLiteral("Reanumbrid"), TVariant(false));
  }
  // The strings of the file's first page, the file checked by qpdf.
  QStringList Shown() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfFile(Bytes).Texts(0);
  }
  // What runs together on the run's first page (pdflayout.h), one clash a line.
  std::string Clashes() const { return PageClashes(PdfFile(Bytes), 0).join(u'\n').toStdString(); }
};

TEST(AllyksusteTunnidPaevadel, Definition) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(AYHPaevadel());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("21"));
  EXPECT_EQ(report->Name(), QStringLiteral("Allüksuste tunnid päevadel"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Analüüs"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("dbv")), QStringLiteral("72"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("exe")), QStringLiteral("2.3.403"));
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Custom);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Continue);
  const QStringList params = ParamLines(*report);
  EXPECT_EQ(params, (QStringList{"Alates rptDate Required ", "Kuni rptDate Required ",
                                 "Summa rptBO Required VIX_HANDLE_CALC_TooH", "AYVeerud rptCheckList Required 1",
                                 "Reanumbrid rptBoolean Optional 0"}))
      << params.join(u'\n').toStdString();
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("Summa"), QStringLiteral("mask")), QStringLiteral("cvkMinutes"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("AYVeerud"), QStringLiteral("items")),
            QStringLiteral("Allüksuse nimi@1}{Allüksuse kood@2"));
}

// 7 to 10 March: Kassa's hours each day (Mari's and the crowd's: Päev on odd days, Öö on even
// ones), Ladu's row empty, the totals the same as Kassa's.
TEST(AllyksusteTunnidPaevadel, DaysUnderTheirMonth) {
  ReportSession s;
  DaysRun run(s, March(7), March(10));
  const QStringList shown = run.Shown();
  for (const char* text : {"Töötunnid 07.03.2016 .. 10.03.2016", "Allüksus", "märts", "Kokku", "E 7", "T 8", "K 9",
                           "N 10", "Kassa", "Ladu"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.join(u'|').toStdString();
  // 200 x 9:00 + Mari's 8:30; 200 x 8:00 + her Õhtu; 200 x 9:00; 200 x 8:00 + her Öö.
  for (const char* text : {"1808:30", "1800:00", "6824:30"})
    EXPECT_EQ(shown.count(QString::fromUtf8(text)), 2) << text;  // the cell and the total
  EXPECT_EQ(shown.count(QStringLiteral("1608:00")), 4);
}

// One day: no "Kokku", the day's title; across a month's end two month groups; code and name.
// The names' column narrower than "Allüksus" over it and "KOKKU" beside the first total:
// the caption is cut to its box, "KOKKU" shrunk clear of the total.
TEST(AllyksusteTunnidPaevadel, Periods) {
  ReportSession s;
  {
    DaysRun run(s, March(7), March(7));
    const QStringList shown = run.Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("Töötunnid 7. märts 2016"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Kokku")));
    EXPECT_EQ(run.Clashes(), "");
  }
  {
    DaysRun run(s, kMar1 - 1, kMar1);
    const QStringList shown = run.Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("veebr"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("märts")));
    EXPECT_TRUE(shown.contains(QStringLiteral("E 29")));
    EXPECT_TRUE(shown.contains(QStringLiteral("T 1")));
    EXPECT_EQ(run.Clashes(), "");
  }
  {
    DaysRun run(s, kMar1, kMar31);
    run.Param(QStringLiteral("AYVeerud"), QStringLiteral("1,2"));
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    object->Execute(run.Data());
    EXPECT_EQ(object->ColumnCount(), 34);
    auto& r = dynamic_cast<Report&>(*object);
    EXPECT_TRUE(r.CodeColumn && r.NameColumn && r.TotalColumn);
    EXPECT_EQ(r.CellTexts[0], (std::vector<QString>{"K01", "L01"}));
    EXPECT_EQ(r.CellTexts[1], (std::vector<QString>{"Kassa", "Ladu"}));
  }
}

TEST(AllyksusteTunnidPaevadel, SumOfAnotherKind) {
  ReportSession s;
  DaysRun run(s, March(7), March(10));
  run.Param(QStringLiteral("Summa"), QStringLiteral("1002"));
  EXPECT_FALSE(run.Run());
  EXPECT_EQ(run.Error, QStringLiteral("Summa liik peab olema \"tunnid\""));
  EXPECT_TRUE(run.Bytes.isEmpty());
}

// A day column measured again (as on a page too narrow for the table) adds nothing more to
// the rows' totals.
TEST(AllyksusteTunnidPaevadel, DayMeasuredTwice) {
  ReportSession s;
  DaysRun run(s, March(7), March(10));
  std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
  object->Execute(run.Data());
  auto& r = dynamic_cast<Report&>(*object);
  const std::size_t total = std::size_t(r.ColumnCount() - 1);
  EXPECT_EQ(r.CellTexts[total][0], QStringLiteral("6824:30"));
  vix::rep::TPageInfo& page = *r.Pages[0][0];
  for (std::int32_t c = r.FirstDayColumn(); c <= r.LastDayColumn(); ++c) r.InitColumnData(c, page);
  r.InitColumnData(std::int32_t(total), page);
  EXPECT_EQ(r.CellTexts[total][0], QStringLiteral("6824:30"));
  EXPECT_EQ(r.TotalTexts[total], QStringLiteral("6824:30"));
}

// The cells of the subunits the items reach are those of every cell evaluated, day by day,
// kind by kind (Mari's Koolitus booked to Ladu on 21.03, Kati's annexes in two subunits).
TEST(AllyksusteTunnidPaevadel, ReachedSubunitsOnly) {
  ReportSession s;
  DaysRun run(s, kMar1, kMar31);
  std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
  object->Execute(run.Data());
  auto& r = dynamic_cast<Report&>(*object);
  int cells = 0;
  for (vix::TIntDate day = kMar1; day <= kMar31; ++day) {
    const std::vector<ITootunnid> reached = r.DayCells(day), every = r.DayCells(day, true);
    ASSERT_EQ(reached.size(), every.size());
    for (std::size_t row = 0; row < reached.size(); ++row) {
      const int a = reached[row] ? reached[row]->GetKokku() : 0, b = every[row] ? every[row]->GetKokku() : 0;
      EXPECT_EQ(a, b) << "day " << day - kMar1 + 1 << " row " << row;
      if (a == 0) continue;
      ++cells;
      for (const IBOTootundideLiik& kind : every[row]->GetLiigid())
        EXPECT_EQ(reached[row]->GetMinutid(kind), every[row]->GetMinutid(kind));
    }
  }
  EXPECT_GE(cells, 15);
  // Mari's Koolitus of 21.03 booked to Ladu, her annex in Kassa.
  const std::vector<ITootunnid> koolitus = r.DayCells(March(21));
  ASSERT_TRUE(koolitus[1]);
  EXPECT_EQ(koolitus[1]->GetKokku(), 360);
}

TEST(AllyksusteTunnidPaevadel, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  DaysRun run(s, kMar1, kMar31);
  run.Param(QStringLiteral("AYVeerud"), QStringLiteral("1,2"));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-ayhpaevadel.pdf")));
}

}  // namespace
}  // namespace qor::test::report
