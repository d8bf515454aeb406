// The several months' schedules report "Kuude graafikud" over the report fixture, January
// to March 2016: its definition, one table per month holding the annexes valid in it, the
// months' outline entries and pages, the title once, the grand total and the legend, the
// extra column in every month.
#include "reports/grkuud.h"

#include <gtest/gtest.h>

#include "model/bocalcvar.h"
#include "model/boreport.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "schedule/botleplisa.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

// Dates count whole days, so January ends at 42400 and 42401 is 1 February. The window from here
// to kMar31 gives the report three months to print.
constexpr vix::TIntDate kJan1 = 42370;  // 1 January 2016

QByteArray KuudeGr() { return ReportFolderFile(QStringLiteral("KuudeGr.ini")); }

// A run over January..March 2016 of the given annexes.
struct MonthsRun : ReportRun {
  // The options set here are starting values. A test replaces one by calling Param with the same
  // name before the run, as the legend test does with PaevaSisu.
  MonthsRun(ReportSession& s, std::initializer_list<int> rows) : ReportRun(s.dm, KuudeGr()) {
    Window.Start = kJan1;
    Window.End = kMar31;
    Rows = AnnexList(*s.dm, rows);
    Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTTooH"));
  }
  // Runs the report, has qpdf check the bytes and hands them on for reading. The checks are EXPECT
  // because gtest's ASSERT macros return without a value and so cannot stand in a function that
  // returns one.
  PdfFile Printed() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfFile(Bytes);
  }
};

TEST(KuudeGraafikudDefinition, ReadsAsWritten) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  // The definition is read through the report object and nothing is run, so the values as parsed
  // are tested, not the text of the ini file.
  report->SetSetupData(KuudeGr());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("14"));
  EXPECT_EQ(report->Name(), QStringLiteral("Kuude graafikud"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Graafikud"));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::MonthRange);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  EXPECT_EQ(report->ParamWndClass(), QStringLiteral("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"));
  QStringList order;
  for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(report->OrderByIetms())) order << item.Caption;
  EXPECT_EQ(order, (QStringList{QStringLiteral("Eesnimi"), QStringLiteral("Perenimi"), QStringLiteral("Isikukood"),
                                QStringLiteral("Töötaja kood")}));
  QStringList names;
  for (int i = 0; i < report->ParamCount(); ++i) names << report->Params(i).Name;
  // Joined into one string, so a missing, added or moved parameter fails here. The index used
  // below depends on this order.
  EXPECT_EQ(names.join(u','), QStringLiteral("Nimetus,PaevaSisu,Allyksus,TLepVeerud,Summad,RowStyle,Grouping,"
                                             "GrByStyle,GTotal,Reanumbrid,IgaKuuUuelLehel,Lisaveerg"));
  // Counted from 0 in the list above, 10 is IgaKuuUuelLehel: Nimetus is 0, GTotal 8 and Reanumbrid
  // 9. A parameter inserted before it shifts this index.
  const vix::rep::TReportParameter& page = report->Params(10);
  EXPECT_EQ(page.Caption, QStringLiteral("&Alusta iga kuu graafikut uuel lehel"));
  EXPECT_EQ(page.ParamType, vix::rep::rptBoolean);
  // Off by default: the months share a page, and a test that wants a page per month has to set the
  // parameter.
  EXPECT_FALSE(page.Value.ToBool());
}

// Kati alone: every month's sum columns are narrow, so their rotated names stand close
// together; none runs into another or over a line.
TEST(KuudeGraafikud, NarrowMonthsKeepTheirSumNamesApart) {
  ReportSession s;
  MonthsRun run(s, {kKati});
  run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
  const PdfFile file = run.Printed();
  ASSERT_EQ(file.PageCount(), 1);
  const QStringList clashes = PageClashes(file, 0);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
  // Sum 1002 has one column in each of the three months, so its name stands three times on the
  // single page.
  EXPECT_EQ(file.Texts(0).count(QStringLiteral("Normtunnid")), 3);
}

TEST(KuudeGraafikud, OneTablePerMonthWithItsAnnexes) {
  ReportSession s;
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
  run.Param(QStringLiteral("Nimetus"), QStringLiteral("Tööajakava"));
  // A page per month makes the page index equal to the month index, so the checks below can tell
  // what belongs to January, February or March.
  run.Param(QStringLiteral("IgaKuuUuelLehel"), TVariant(true));
  const PdfFile file = run.Printed();
  EXPECT_EQ(file.OutlineTitles(), (QStringList{QStringLiteral("jaanuar 2016"), QStringLiteral("veebruar 2016"),
                                               QStringLiteral("märts 2016")}));
  // Stops the test when the count is wrong, since the lines below read pages 0 to 2 by index.
  ASSERT_EQ(file.PageCount(), 3);
  const QStringList jan = file.Texts(0), feb = file.Texts(1), mar = file.Texts(2);
  // Each page begins with its month; February has 29 day columns.
  EXPECT_TRUE(jan.contains(QStringLiteral("jaanuar 2016")) && jan.contains(QStringLiteral("P 31")));
  EXPECT_TRUE(feb.contains(QStringLiteral("veebruar 2016")) && feb.contains(QStringLiteral("E 29")));
  // A day caption joins the weekday's letter and the day's number. February 2016 begins on a
  // Monday and 1 March is a Tuesday, so "T 1" here would mean that the columns run on into March.
  EXPECT_FALSE(feb.contains(QStringLiteral("T 1")));  // no column after 29 February
  EXPECT_TRUE(mar.contains(QStringLiteral("märts 2016")) && mar.contains(QStringLiteral("N 31")));
  // January and February hold Mari and Kati ("3a"), March Jaan and Kati's "3b" too.
  for (const QStringList& texts : {jan, feb}) {
    EXPECT_TRUE(texts.contains(QStringLiteral("Maasikas")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kask")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Tamm")));
  }
  EXPECT_TRUE(mar.contains(QStringLiteral("Tamm")));
  // A row stands for an annex, not for a person. Both of Kati's annexes are valid in March, so her
  // surname stands twice there but once in January.
  EXPECT_EQ(mar.count(QStringLiteral("Kask")), 2);
  EXPECT_EQ(jan.count(QStringLiteral("Kask")), 1);
  // The title above January only.
  EXPECT_EQ(jan.count(QStringLiteral("Tööajakava")), 1);
  EXPECT_EQ(feb.count(QStringLiteral("Tööajakava")) + mar.count(QStringLiteral("Tööajakava")), 0);
  const QStringList footers{QStringLiteral("Leht 1"), QStringLiteral("Leht 2"), QStringLiteral("Leht 3")};
  for (int page = 0; page < 3; ++page) {
    EXPECT_TRUE(file.Texts(page).contains(footers[page])) << page;
    // The expected print time is a constant, so the run has to work with a fixed clock and not
    // with the machine's.
    EXPECT_TRUE(file.Texts(page).contains(QStringLiteral("01.04.2016 10:00"))) << page;
  }
  // Computing a month and writing it out are announced by separate texts; one of each kind is
  // looked for.
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("2016 jaanuar arvutamine...")));
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("2016 märts väljastamine...")));
}

TEST(KuudeGraafikud, MonthsFollowOnOnePageAndEmptyMonthsCostNothing) {
  ReportSession s;
  {
    MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
    // IgaKuuUuelLehel is left at its default here, so all three tables have to fit on one page.
    const PdfFile file = run.Printed();
    ASSERT_EQ(file.PageCount(), 1);
    const QStringList texts = file.Texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("jaanuar 2016")) && texts.contains(QStringLiteral("märts 2016")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Leht 1")));
    // The months stand one under another in their order.
    double janY = 0, marY = 0;
    // PDF's vertical axis points upwards, so the month that stands higher on the page has the
    // larger Y.
    for (const PdfShown& shown : file.Strings(0)) {
      if (shown.Text == QStringLiteral("jaanuar 2016")) janY = shown.Y();
      if (shown.Text == QStringLiteral("märts 2016")) marY = shown.Y();
    }
    EXPECT_GT(janY, marY);
  }
  // Jaan's annex starts in March, which leaves January and February without rows. They must add no
  // table, outline entry or blank page, whether or not each month starts a new page; with page
  // breaks on, an empty month could otherwise cost a page.
  for (const bool newPage : {false, true}) {
    MonthsRun run(s, {kJaan});
    run.Param(QStringLiteral("IgaKuuUuelLehel"), TVariant(newPage));
    const PdfFile file = run.Printed();
    EXPECT_EQ(file.OutlineTitles(), QStringList{QStringLiteral("märts 2016")});
    EXPECT_EQ(file.PageCount(), 1);
    EXPECT_FALSE(file.Texts(0).contains(QStringLiteral("jaanuar 2016")));
  }
}

TEST(KuudeGraafikud, GrandTotalIsTheMonthsOwn) {
  ReportSession s;
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
  run.Param(QStringLiteral("GTotal"), TVariant(true));
  run.Param(QStringLiteral("Summad"), QStringLiteral("1"));
  run.Param(QStringLiteral("IgaKuuUuelLehel"), TVariant(true));
  const PdfFile file = run.Printed();
  const IBOCalcVariable tooH = vix::opf::GetBOOf<TBOCalcVar>(*s.dm, kTooH);
  TCalcVarValue total;
  QStringList rows;
  // The expected total is worked out apart from the printed file: the value of each annex over 1
  // to 31 March is taken and added up. The values are summed before they become text, and the row
  // texts are kept for the comparison below.
  for (int id : {kMari, kJaan, kKati, kKati3b}) {
    const IBOToolepinguLisa annex = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id);
    const TCalcVarValue value =
        TQORPDFReport::SnapshotCalcVarValue(tooH, *annex->GetGraafikugaObjekt(nullptr, kMar1, kMar31), kMar1, kMar31);
    total += value;
    rows << TQORPDFReport::CalcVarValueText(tooH, value);
  }
  const QString text = TQORPDFReport::CalcVarValueText(tooH, total);
  // An empty text could match an empty string on the page, so the search below needs a real
  // figure.
  ASSERT_FALSE(text.isEmpty());
  // If the total read the same as Mari's own figure, finding it on the page would prove nothing,
  // as her row could have supplied it.
  EXPECT_NE(text, rows[0]);
  // Page 2 is March, because each month has a page of its own in this run.
  EXPECT_TRUE(file.Texts(2).contains(text)) << text.toStdString();
  // January's total is Mari's and Kati's January: nothing worked, so no March figure.
  EXPECT_FALSE(file.Texts(0).contains(text));
}

TEST(KuudeGraafikud, LegendOnceAfterTheLastMonth) {
  ReportSession s;
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
  // Replaces the gdiTTooH set by the constructor; the legend is looked for with this day content.
  run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
  const PdfFile file = run.Printed();
  ASSERT_EQ(file.PageCount(), 1);
  double marchY = 0, legendY = 0;
  int legends = 0;
  // Both heights start at 0. Were the March caption not found, marchY would stay 0 and the last
  // check would fail, since a legend on the page lies above 0.
  for (const PdfShown& shown : file.Strings(0)) {
    if (shown.Text == QStringLiteral("märts 2016")) marchY = shown.Y();
    if (shown.Text == QStringLiteral("Öö")) {
      ++legends;
      legendY = shown.Y();
    }
  }
  // A legend repeated under each month would raise this count above one.
  EXPECT_EQ(legends, 1);
  EXPECT_LT(legendY, marchY);
}

TEST(KuudeGraafikud, ExtraColumnAndDayColumnsInEveryMonth) {
  ReportSession s;
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
  run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
  run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002"));
  // The object is made but not printed, so that the table's measures can be asked for directly. It
  // must outlive r, which refers to it, and the cast throws if the run makes a report of another
  // class.
  std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
  auto& r = dynamic_cast<TPDFReportKuudeGraafikud&>(*object);
  r.Execute(run.Data());
  vix::rep::TPageInfo page;
  const int days[] = {31, 29, 31};
  for (int month = 0; month < 3; ++month) {
    vix::rep::TTableLayout layout;
    // Measuring a month also makes it the current one: the day column fields and InitColumnData
    // below answer for the month measured last. Do not measure another month in between.
    r.GetSubreportDimensions(month, layout);
    EXPECT_EQ(r.LastDayColumn - r.FirstDayColumn + 1, days[month]);
    // FirstDayColumn is also the number of columns before the days. After these January has 31 day
    // columns, 2 sums and 1 extra column; the extra one is last, hence ColCount - 1 in the next
    // check.
    EXPECT_EQ(layout.ColCount, r.FirstDayColumn + days[month] + 2 + 1);
    EXPECT_EQ(r.InitColumnData(layout.ColCount - 1, page), 113) << month;
    EXPECT_EQ(layout.RowCount, month < 2 ? 2 : 4);  // March: Kati's "3a" and "3b" too
    // At least the month's own band; more where the narrow sums' names need it.
    EXPECT_GE(layout.Bands.Top, 2 * r.FontSize + (month == 0 ? 12 : 20));
    // InitColumnData returns a column's width. The layout's total must equal the sum over the
    // columns, or the table would be drawn wider or narrower than its frame says.
    int width = 0;
    for (std::int32_t c = 0; c < layout.ColCount; ++c) width += r.InitColumnData(c, page);
    EXPECT_EQ(layout.Width, width);
  }
}

TEST(KuudeGraafikud, GroupColumnOnlyInMonthsWithTwoGroups) {
  ReportSession s;
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b});
  run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
  std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
  auto& r = dynamic_cast<TPDFReportKuudeGraafikud&>(*object);
  r.Execute(run.Data());
  vix::rep::TPageInfo page;
  // January holds group "A" alone (Jaan of "B" starts in March): the column stays, empty.
  for (const auto& [month, width] : {std::pair{0, 0}, std::pair{2, r.FontSize + 4}}) {
    vix::rep::TTableLayout layout;
    r.GetSubreportDimensions(month, layout);
    ASSERT_TRUE(r.IsGroupColumn(r.ContractColumn + 1));
    // The first day column has the same number in both months, because an unneeded group column
    // gets width 0 and is not taken out. Column numbers therefore do not depend on the month's
    // groups.
    EXPECT_EQ(r.FirstDayColumn, r.ContractColumn + 2) << month;
    // With a font of 8 points, for example, the column would be 12 wide in March and 0 in January.
    EXPECT_EQ(r.InitColumnData(r.ContractColumn + 1, page), width) << month;
  }
}

TEST(KuudeGraafikud, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  // Without the variable the test is skipped, so an ordinary run leaves no files behind.
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  // More people, grouping, the total and three sums together let one file show many parts of the
  // report at once.
  MonthsRun run(s, {kMari, kJaan, kKati, kKati3b, kPeeter, kLiis});
  run.Param(QStringLiteral("Nimetus"), QStringLiteral("Tööajakava"));
  run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiName"));
  run.Param(QStringLiteral("Grouping"), TVariant(std::int32_t{kGrouping}));
  run.Param(QStringLiteral("GTotal"), TVariant(true));
  run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-kuudegr.pdf")));
  // Kati alone: narrow sum columns every month.
  MonthsRun narrow(s, {kKati});
  narrow.Param(QStringLiteral("Nimetus"), QStringLiteral("Tööajakava"));
  narrow.Param(QStringLiteral("GTotal"), TVariant(true));
  narrow.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
  ASSERT_TRUE(narrow.ReportRun::Run()) << narrow.Error.toStdString();
  // A file name of its own keeps this output from replacing the one saved above.
  ASSERT_TRUE(SaveForReview(narrow.Bytes, QStringLiteral("report-kuudegr-kitsas.pdf")));
}

}  // namespace
}  // namespace qor::test::report
