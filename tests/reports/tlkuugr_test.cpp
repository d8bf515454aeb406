// The contract month schedule report "Töölepingu kuu graafik" over the report fixture
// (Peeter's March 2016): its definition, the rows of shifts and activities (also across
// midnight, with and without the shift's date), the day figures, the sums, the captions,
// the cells covered and shaded, the title and outline by plan and role, columns beyond the
// page.
#include "reports/tlkuugr.h"

#include <gtest/gtest.h>

#include "model/boreport.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

// The definition as it lies in the report folder, not a copy made for the test: a change to its
// defaults shows in ReadsAsWritten and can also change the runs below, which override only some
// parameters.
QByteArray TLKuuGr() { return ReportFolderFile(QStringLiteral("TLKuuGr.ini")); }

// A run over Peeter's contract in March 2016.
struct ContractRun : ReportRun {
  // Summad replaces the three sums the definition names with a single one, so the tests find just
  // the "Töötunnid" line. A test that wants other sums sets the parameter again afterwards.
  explicit ContractRun(ReportSession& s, std::initializer_list<int> contracts = {kPeeterContract})
      : ReportRun(s.dm, TLKuuGr()) {
    Rows = ContractList(*s.dm, contracts);
    Param(QStringLiteral("Summad"), QStringLiteral("1"));
  }
  // Runs the whole report anew at each call. The checks are EXPECT because ASSERT cannot leave a
  // function that returns a value; after a failed run the PDF is still read from whatever Bytes
  // holds.
  PdfFile Printed() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfFile(Bytes);
  }
  // The report executed (pages laid out, not written).
  TPDFReportLepinguKuuGraafik& Executed() {
    // The run keeps the report, so the reference returned is good until the next call of Executed
    // or the end of the run, whichever comes first.
    object_ = Make();
    object_->Execute(Data());
    // A cast to a reference throws std::bad_cast if the definition makes a report of another
    // class, so a wrong class fails the test at once.
    return dynamic_cast<TPDFReportLepinguKuuGraafik&>(*object_);
  }

 private:
  // Being a member of the derived struct, it is destroyed before the ReportRun base, so the report
  // goes before the run it was made from.
  std::unique_ptr<vix::rep::TPDFReport> object_;
};

// The upright strings of a page grouped by their baseline, in order of appearance: one
// table row's texts written at its top.
std::vector<QStringList> Lines(const PdfFile& file, int page) {
  // A list searched from the start rather than a map by height: heights are compared with a
  // tolerance, and the order of appearance has to stay.
  std::vector<std::pair<double, QStringList>> lines;
  for (const PdfShown& shown : file.Strings(page)) {
    // Leaves out captions written upward or otherwise turned, whose baseline says nothing about a
    // table row.
    if (std::abs(shown.Angle()) > 0.5) continue;
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const auto& line) { return std::abs(line.first - shown.Y()) < 0.01; });
    if (it == lines.end()) it = lines.insert(lines.end(), {shown.Y(), {}});
    it->second << shown.Text;
  }
  std::vector<QStringList> result;
  for (auto& line : lines) result.push_back(line.second);
  return result;
}

// The whole line must match, in order and with nothing more on it. {"E 7", "-8:00"} thus also
// proves that the date shows no time and no activity, and {"8:00 .. 12:00", "Päev"} that the date
// and figures stand on other rows.
bool HasLine(const std::vector<QStringList>& lines, const QStringList& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The rows of a date (1..31 March, 32 the day after) as "start .. end work type".
QStringList DayRows(const TPDFReportLepinguKuuGraafik& r, int day) {
  QStringList rows;
  for (const TPDFReportLepinguKuuGraafik::TTooInfo& row : r.Rows) {
    // Row dates count from 0: 3 March is Day 2, and the day after the month, asked for as 32, is
    // Day 31.
    if (row.Day != day - 1) continue;
    // A date without items still has one row, given as an empty string; a date with no row at all
    // gives an empty list. The tests tell the two apart.
    if (!row.Item) {
      rows << QString();
      continue;
    }
    const auto time = [](vix::TDateTime t) {
      // Rounding to whole minutes takes up the error of the day fraction, and the remainder drops
      // the date. 22:00 is 1320 minutes on whatever day; midnight at a shift's end is a multiple
      // of 1440 and so reads 0:00, not 24:00.
      const long long m = std::llround(t * 1440.0) % 1440;
      return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    rows << time(row.Start) + QStringLiteral(" .. ") + time(row.End) + u' ' + row.Item->Tooliik()->Name();
  }
  return rows;
}

TEST(LepinguKuuGraafikDefinition, ReadsAsWritten) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(TLKuuGr());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("10"));
  EXPECT_EQ(report->Name(), QStringLiteral("Töölepingu kuu graafik"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Graafikud"));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Month);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  EXPECT_EQ(report->ParamWndClass(), QStringLiteral("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"));
  QStringList order;
  for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(report->OrderByIetms())) order << item.Caption;
  EXPECT_EQ(order, (QStringList{QStringLiteral("Eesnimi"), QStringLiteral("Perenimi"), QStringLiteral("Isikukood"),
                                QStringLiteral("Töötaja kood")}));
  QStringList params;
  for (int i = 0; i < report->ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report->Params(i);
    // Strings are taken as they are, null as nothing and the rest as 0 or 1, so a null title and
    // an empty one both read "Pealkiri=".
    params << p.Name + u'=' +
                  (p.Value.IsString() ? p.Value.ToString()
                   : p.Value.IsNull() ? QString()
                                      : QString::number(p.Value.ToBool()));
  }
  // The defaults the later tests build on: the lunch is shown (AinultVahetus=0) and what follows
  // midnight stays on the shift's date (VahPaeval=1).
  EXPECT_EQ(params.join(u'|'), QStringLiteral("Pealkiri=|TootajaVeerud=coltIsikExtID|PaevaVeerud=1,2|"
                                              "Summad=VIX_HANDLE_CALC_TooH,VIX_HANDLE_CALC_NormH,VIX_HANDLE_CALC_YleH|"
                                              "AinultVahetus=0|VahPaeval=1"));
  EXPECT_EQ(report->Params(4).Caption, QStringLiteral("Ainult vahetuse andmed"));
  EXPECT_EQ(report->Params(5).Caption, QStringLiteral("Tegevused alati vahetuse päeval"));
}

TEST(LepinguKuuGraafik, RowsFiguresAndSums) {
  ReportSession s;
  ContractRun run(s);
  run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("3,5"));
  const PdfFile file = run.Printed();
  ASSERT_EQ(file.PageCount(), 1);
  const std::vector<QStringList> lines = Lines(file, 0);
  // 1 March 2016 is a Tuesday. 8:00 to 17:00 makes 9:00, which is 1:00 over the norm of 8:00.
  EXPECT_TRUE(HasLine(lines, {"T 1", "8:00 .. 17:00", "Päev", "9:00", "1:00"}));
  // A shift cut round its lunch; the date in the middle of its rows, its figures on its last.
  EXPECT_TRUE(HasLine(lines, {"8:00 .. 12:00", "Päev"}));
  EXPECT_TRUE(HasLine(lines, {"N 3", "12:00 .. 12:30", "Lõuna"}));
  // The lunch is not counted: 4:00 before it and 4:30 after it make 8:30, 0:30 over the norm.
  EXPECT_TRUE(HasLine(lines, {"12:30 .. 17:00", "Päev", "8:30", "0:30"}));
  // The night shift keeps its morning on its own date.
  EXPECT_TRUE(HasLine(lines, {"22:00 .. 1:00", "Öö"}));
  EXPECT_TRUE(HasLine(lines, {"R 4", "1:00 .. 2:00", "Lõuna"}));
  // 3:00 before the break and 4:00 after it make 7:00, so the difference from the norm is
  // negative.
  EXPECT_TRUE(HasLine(lines, {"2:00 .. 6:00", "Öö", "7:00", "-1:00"}));
  // A weekday without items: one row, its norm missing.
  EXPECT_TRUE(HasLine(lines, {"E 7", "-8:00"}));
  // The three shifts above give 9:00 + 8:30 + 7:00 = 24:30; the other 14:00 stand on dates not
  // looked at here.
  EXPECT_TRUE(HasLine(lines, {"Töötunnid", "38:30"}));
  // One time cell per run of a shift's rows: a white cover three rows high over 03.03.
  const int rowHeight = 9;
  const auto& rects = file.Rectangles(0);
  EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PdfRectangle& r) {
    return r.Filled && r.Fill == PdfRgb{255, 255, 255} && std::abs(r.H - 3 * rowHeight) < 0.01;
  }));
  // Columns 4 and 5: "Töö h" and "ΔNorm".
  EXPECT_TRUE(file.AllTexts().contains(QStringLiteral("Töö h")));
  EXPECT_TRUE(file.AllTexts().contains(QStringLiteral("ΔNorm")));
  EXPECT_FALSE(file.AllTexts().contains(QStringLiteral("ΔPlaan")));
}

TEST(LepinguKuuGraafik, SegmentsByOptions) {
  ReportSession s;
  {
    ContractRun run(s);
    TPDFReportLepinguKuuGraafik& r = run.Executed();
    EXPECT_EQ(DayRows(r, 3), (QStringList{"8:00 .. 12:00 Päev", "12:00 .. 12:30 Lõuna", "12:30 .. 17:00 Päev"}));
    // Two shifts on one date. The second starts at midnight and still belongs to 06.03, and the
    // gap from 0:30 to 1:00 makes no row.
    EXPECT_EQ(DayRows(r, 6), (QStringList{"20:00 .. 0:00 Õhtu", "0:00 .. 0:30 Lõuna", "1:00 .. 3:00 Päev"}));
    EXPECT_EQ(DayRows(r, 7), QStringList{QString()});
    EXPECT_EQ(r.Days.size(), 31u);  // no spare date without rows
    // The runs of one shift's rows.
    std::int32_t first = -1;
    for (std::size_t k = 0; k < r.Rows.size(); ++k)
      if (r.Rows[k].Day == 2 && first < 0) first = std::int32_t(k);
    bool found = false;
    // A run names its first and last row, both included, so the three rows of 03.03 are the pair
    // first, first + 2.
    for (const TPDFReportLepinguKuuGraafik::TIntPair& p : r.Runs)
      found = found || (p.First == first && p.Second == first + 2);
    EXPECT_TRUE(found);
  }
  {
    ContractRun run(s);
    run.Param(QStringLiteral("AinultVahetus"), TVariant(true));
    TPDFReportLepinguKuuGraafik& r = run.Executed();
    // With only the shift's data the lunch neither has a row nor cuts the shift.
    EXPECT_EQ(DayRows(r, 3), QStringList{"8:00 .. 17:00 Päev"});
  }
  {
    // Without the shift's date what starts after midnight stands on the next date, added
    // to what that date holds: both shifts of 06.03 reach 07.03.
    ContractRun run(s);
    run.Param(QStringLiteral("VahPaeval"), TVariant(false));
    TPDFReportLepinguKuuGraafik& r = run.Executed();
    // The start of a piece decides its date: this one ends at 1:00 on 05.03 but stays whole on
    // 04.03, while the pieces that start at 1:00 and 2:00 move on.
    EXPECT_EQ(DayRows(r, 4), QStringList{"22:00 .. 1:00 Öö"});
    EXPECT_EQ(DayRows(r, 5), (QStringList{"1:00 .. 2:00 Lõuna", "2:00 .. 6:00 Öö"}));
    EXPECT_EQ(DayRows(r, 6), QStringList{"20:00 .. 0:00 Õhtu"});
    EXPECT_EQ(DayRows(r, 7), (QStringList{"0:00 .. 0:30 Lõuna", "1:00 .. 3:00 Päev"}));
  }
}

TEST(LepinguKuuGraafik, DayColumnsInTheListsOrder) {
  ReportSession s;
  {
    ContractRun run(s);
    run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("4"));
    EXPECT_TRUE(
        HasLine(Lines(run.Printed(), 0), {"T 1", "8:00 .. 17:00", "Päev", "1:00"}));  // 9:00 less the plan's 8:00
  }
  ContractRun run(s);
  // The second 3 and the unknown 7 are dropped without an error; the others keep the order of the
  // list, not that of their numbers.
  run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("3,1,3,5,7"));
  TPDFReportLepinguKuuGraafik& r = run.Executed();
  EXPECT_EQ(r.ColumnTitles.mid(2), (QStringList{"Kellaaeg", "Tegevus", "Töö h", "Allüksus", "ΔNorm"}));
  // Positions count from 0 over all columns, with the two skipped above as 0 and 1, so "Töö h" is
  // 4. A column not asked for has 0, which no day column can have.
  EXPECT_EQ(std::vector<int>({r.HoursColumn, r.SubunitColumn, r.NormDiffColumn, r.PayTypeColumn, r.PlanDiffColumn}),
            std::vector<int>({4, 5, 6, 0, 0}));
  // Executed shows only the layout's own figures; this second run checks that the captions reach
  // the paper in the same order, each of them once.
  ContractRun printed(s);
  printed.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("3,1,3,5"));
  const PdfFile file = printed.Printed();
  std::vector<QString> captions;
  for (const PdfShown& shown : file.Strings(0))
    if (shown.Text == QStringLiteral("Töö h") || shown.Text == QStringLiteral("Allüksus") ||
        shown.Text == QStringLiteral("ΔNorm"))
      captions.push_back(shown.Text);
  EXPECT_EQ(captions, (std::vector<QString>{"Töö h", "Allüksus", "ΔNorm"}));
}

TEST(LepinguKuuGraafik, WeekendsTitleEmployeeAndOutline) {
  ReportSession s;
  {
    ContractRun run(s);
    run.Param(QStringLiteral("Pealkiri"), QStringLiteral("Tööajakava"));
    run.Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 2);
    const PdfFile file = run.Printed();
    int weekend = 0;
    for (const PdfRectangle& r : file.Rectangles(0)) weekend += r.Filled && r.Fill == PdfRgb{255, 140, 140};
    // Four Saturdays and four Sundays in March 2016. 06.03 has three rows but counts once, so the
    // shade is one rectangle for a date, not one for a row.
    EXPECT_EQ(weekend, 8);
    const QStringList texts = file.AllTexts();
    // Compares whole texts, so it also proves that this plan's name is not added to the title, as
    // "(Suvi)" is further down.
    EXPECT_TRUE(texts.contains(QStringLiteral("Tööajakava")));
    EXPECT_TRUE(texts.contains(QStringLiteral("E10 Peeter Puu")));
    EXPECT_EQ(file.OutlineTitles(), QStringList{QStringLiteral("Peeter Puu, L-4")});
  }
  {
    // Without a title the employee line takes its place, above the columns' captions.
    ContractRun run(s);
    const PdfFile file = run.Printed();
    double employee = 0, caption = 0;
    for (const PdfShown& shown : file.Strings(0)) {
      if (shown.Text == QStringLiteral("E10 Peeter Puu")) employee = shown.Y();
      if (shown.Text == QStringLiteral("Kellaaeg")) caption = shown.Y();
    }
    // PDF heights grow upward, so the larger Y is the higher line.
    EXPECT_GE(employee - caption, 10);
  }
  {
    ContractRun run(s, {kPeeterContract, kNoAnnexContract});
    run.Param(QStringLiteral("Pealkiri"), QStringLiteral("Tööajakava"));
    run.Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
    const PdfFile file = run.Printed();
    EXPECT_TRUE(file.AllTexts().contains(QStringLiteral("Tööajakava (Suvi)")));
    EXPECT_TRUE(file.Info(QStringLiteral("/Keywords")).contains(QStringLiteral("Suvi")));
    // The contract without an annex in March has no table.
    EXPECT_EQ(file.PageCount(), 1);
    EXPECT_EQ(file.OutlineTitles().size(), 1);
  }
  {
    ContractRun run(s);
    run.Role = NewRole(*s.dm, true, {coltLepKood});
    // The same contract gave "Peeter Puu, L-4" above; under this role the contract's code is left
    // out of the outline.
    EXPECT_EQ(run.Printed().OutlineTitles(), QStringList{QStringLiteral("Peeter Puu")});
  }
}

TEST(LepinguKuuGraafik, ColumnsBeyondThePageContinueToTheRight) {
  ReportSession s;
  ContractRun run(s);
  run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("1,2,3,4,5"));
  run.Window.Paper = 1;  // A7
  run.Window.Orientation = 0;
  const PdfFile file = run.Printed();
  const QStringList texts = file.AllTexts();
  for (const char* caption : {"Allüksus", "Tasuliik", "Töö h", "ΔPlaan", "ΔNorm"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
  bool normOnSecondBand = false;
  for (int page = 0; page < file.PageCount(); ++page) {
    const QStringList strings = file.Texts(page);
    // The number in brackets counts the parts of a sheet to the right, so "Leht 1 (2)" is the
    // second part of the first sheet. ΔNorm, last in the list, must stand there.
    if (strings.contains(QStringLiteral("ΔNorm"))) normOnSecondBand = strings.contains(QStringLiteral("Leht 1 (2)"));
  }
  EXPECT_TRUE(normOnSecondBand);
}

// Writes a PDF for a person to look at, and only when the variable names a folder; otherwise the
// test is skipped. It checks that the report runs and the file is saved, not how it looks.
TEST(LepinguKuuGraafik, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  ContractRun run(s);
  run.Param(QStringLiteral("Pealkiri"), QStringLiteral("Tööajakava"));
  run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("1,2,3,4,5"));
  run.Param(QStringLiteral("VahPaeval"), TVariant(false));
  run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003"));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-tlkuugr.pdf")));
}

}  // namespace
}  // namespace qor::test::report
