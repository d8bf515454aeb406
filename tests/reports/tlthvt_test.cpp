// "Töölepingute töötundide tabel" over the report fixture: the definition; the worked hours
// of Mari and Jaan split by subunit and hour kind, by pay type, their extra pays' minutes and
// amounts and a sum, each block with its totals; the extra-pay right; the grey lines; the
// sums' totals on their own column band.
#include "reports/tlthvt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/boreport.h"
#include "opf/dm.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

QByteArray TLTHVT() { return ReportFolderFile(QStringLiteral("TLTHVT.ini")); }

// Mari and Jaan over March 2016, their names, no row numbers, no sums, TundideVeerud
// `columns`.
struct TableRun : ReportRun {
  TableRun(ReportSession& s, const QString& columns, const QString& sums = QString()) : ReportRun(s.dm, TLTHVT()) {
    Rows = AnnexList(*s.dm, {kMari, kJaan});
    Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    Param(QStringLiteral("2RowsPerIsik"), TVariant(false));
    Param(QStringLiteral("Reanumbrid"), TVariant(false));
    Param(QStringLiteral("TundideVeerud"), columns);
    Param(QStringLiteral("Summad"), sums);
    Param(QStringLiteral("TooHDetails"), TVariant(true));
  }
  // The file's text lines, the file checked by qpdf.
  QStringList Lines() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfTextLines(Bytes);
  }
  std::vector<PdfShown> Shown(int page = 0) { return PdfFile(Bytes).Strings(page); }
};

const PdfShown* Find(const std::vector<PdfShown>& shown, const QString& text) {
  for (const PdfShown& s : shown)
    if (s.Text == text) return &s;
  return nullptr;
}

TEST(TLTooHVordlustabel, Definition) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(TLTHVT());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("18"));
  EXPECT_TRUE(TLTHVT().contains("\nID=18")) << "the id key as written";
  EXPECT_EQ(report->Name(), QStringLiteral("Töölepingute töötundide tabel"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Analüüs"));
  for (const auto& [key, value] :
       {std::pair{"ver", "1"}, {"dbv", "1"}, {"exe", "2.2.0.320"}, {"changed", "2013-08-08"}})
    EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QString::fromUtf8(key)), QString::fromUtf8(value));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  const QStringList params = ParamLines(*report);
  EXPECT_EQ(params,
            (QStringList{"TLepVeerud rptCheckList Required "
                         "coltEesnimi,coltPerenimi,coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu",
                         "2RowsPerIsik rptBoolean Optional 0", "Reanumbrid rptBoolean Optional 0",
                         "TundideVeerud rptCheckList Required 2", "Summad rptBOList Optional VIX_HANDLE_CALC_TooH",
                         "TooHDetails rptBoolean Optional 1"}))
      << params.join(u'\n').toStdString();
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("TundideVeerud"), QStringLiteral("min")), QStringLiteral("6"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("TooHDetails"), QStringLiteral("label")),
            QStringLiteral("Summa tundide &alamliigid"));
  for (const char* unasked : {"RowObj", "Kompaktne", "Lisaveerg"}) {
    EXPECT_FALSE(report->ReadSetupString(QString::fromUtf8(unasked), QStringLiteral("type")).isEmpty()) << unasked;
    for (int i = 0; i < report->ParamCount(); ++i) EXPECT_NE(report->Params(i).Name, QString::fromUtf8(unasked));
  }
}

// By subunit: Mari's hours in Kassa in two hour kinds and a "Sum" (a wide value caption),
// her Koolitus booked to Ladu and Jaan's shift there in one kind (a one-column value, its
// caption upright too, scaled into its column); the totals under the last row, odd columns
// one size lower.
TEST(TLTooHVordlustabel, BySubunit) {
  ReportSession s;
  TableRun run(s, QStringLiteral("1"));
  const QStringList lines = run.Lines();
  EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Töötunnid märts 2016"))) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(InOrder(lines, {"Mari Maasikas 16:30 8 24:30 6", "Jaan Tamm 9"})) << lines.join(u'\n').toStdString();
  const std::vector<PdfShown> shown = run.Shown();
  const QStringList texts = TextsOf(shown);
  EXPECT_TRUE(HasRun(texts, {"Allüksused", "Kassa", "PT", "OT", "Sum", "Ladu", "PT"}))
      << texts.join(u'|').toStdString();
  const PdfShown* kassa = Find(shown, QStringLiteral("Kassa"));
  const PdfShown* ladu = Find(shown, QStringLiteral("Ladu"));
  const PdfShown* block = Find(shown, QStringLiteral("Allüksused"));
  ASSERT_TRUE(kassa && ladu && block);
  EXPECT_NEAR(kassa->Angle(), 0, 0.1);
  EXPECT_NEAR(block->Angle(), 0, 0.1);
  EXPECT_NEAR(ladu->Angle(), 0, 0.1);
  EXPECT_GT(block->Y(), kassa->Y());
  // The totals, after the last row's cells.
  ASSERT_TRUE(HasRun(texts, {"16:30", "8", "24:30", "15", "01.04.2016 10:00"})) << texts.join(u'|').toStdString();
  const qsizetype at = texts.lastIndexOf(QStringLiteral("15"));
  EXPECT_LT(shown[std::size_t(at - 3)].Y(), shown[std::size_t(at - 2)].Y()) << "PT in column 1 under OT in column 2";
  EXPECT_EQ(shown[std::size_t(at - 3)].Y(), shown[std::size_t(at - 1)].Y());
  EXPECT_EQ(shown[std::size_t(at - 2)].Y(), shown[std::size_t(at)].Y());
}

// By pay type: only Jaan's Päev of 15.03 carries one ("Lisatöö"); the items without a pay
// type make no column.
TEST(TLTooHVordlustabel, ByPayType) {
  ReportSession s;
  TableRun run(s, QStringLiteral("2"));
  const QStringList lines = run.Lines();
  EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Jaan Tamm 9"))) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Mari Maasikas"))) << lines.join(u'\n').toStdString();
  const std::vector<PdfShown> shown = run.Shown();
  const QStringList texts = TextsOf(shown);
  EXPECT_TRUE(HasRun(texts, {"Tasuliigid", "Lisatöö", "PT"})) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.count(QStringLiteral("PT")), 1);
  EXPECT_FALSE(texts.contains(QStringLiteral("Allüksused")));
  EXPECT_NEAR(Find(shown, QStringLiteral("Lisatöö"))->Angle(), 0, 0.1);
}

// Extra pays' minutes and amounts by kind in order of first occurrence, Mari's Nõudetasu of
// 10,00 and -10,00 leaving only its hour; the sum 1 with hour kinds; the totals (minutes on
// the lower line as the first extra-pay column's index is odd, a kind's minutes always).
TEST(TLTooHVordlustabel, ExtraPaysAndSums) {
  ReportSession s;
  TableRun run(s, QStringLiteral("5,6"), QStringLiteral("1"));
  const QStringList lines = run.Lines();
  EXPECT_TRUE(InOrder(lines, {"Mari Maasikas 1 2 12,50 22:30 8 30:30", "Jaan Tamm 0:30 5,00 100,00 9 9"}))
      << lines.join(u'\n').toStdString();
  const std::vector<PdfShown> shown = run.Shown();
  const QStringList texts = TextsOf(shown);
  EXPECT_TRUE(
      HasRun(texts, {"Lisatasud", "Nõudetasu", "TooH", "Sum", "Öötasu", "TooH", "Sum", "Preemia", "TooH", "Sum"}))
      << texts.join(u'|').toStdString();
  EXPECT_TRUE(HasRun(texts, {"1:30", "5,00", "2", "12,50", "0", "100,00", "31:30", "8:00", "39:30"}))
      << texts.join(u'|').toStdString();
  const qsizetype at = texts.indexOf(QStringLiteral("1:30"));
  EXPECT_LT(shown[std::size_t(at)].Y(), shown[std::size_t(at + 1)].Y());
}

// A role without the extra-pay right: no extra-pay columns and no extra-pay sum, whatever
// was ticked; the hours still shown.
TEST(TLTooHVordlustabel, ExtraPayRight) {
  ReportSession s;
  TableRun run(s, QStringLiteral("1,5,6"), QStringLiteral("1010"));
  run.Role = NewRole(*s.dm, false);
  const QStringList lines = run.Lines();
  const QStringList texts = TextsOf(run.Shown());
  EXPECT_FALSE(texts.contains(QStringLiteral("Lisatasud"))) << texts.join(u'|').toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("TooH")));
  EXPECT_FALSE(texts.contains(QStringLiteral("12,50")));
  EXPECT_TRUE(InOrder(lines, {"Mari Maasikas 16:30 8 24:30 6", "Jaan Tamm 9"})) << lines.join(u'\n').toStdString();
}

// The header's lines grey (128, 128, 128): the rectangle three caption lines high over the
// contract and analysis columns.
TEST(TLTooHVordlustabel, GreyLines) {
  ReportSession s;
  TableRun run(s, QStringLiteral("1,2,5"));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  const PdfFile file(run.Bytes);
  EXPECT_TRUE(file.StrokeColours(0).contains(PdfRgb{128, 128, 128}));
  bool header = false;
  for (const PdfRectangle& r : file.Rectangles(0))
    header = header || (r.Stroked && r.Stroke == PdfRgb{128, 128, 128} && std::abs(r.H - 24) < 0.5);
  EXPECT_TRUE(header);
}

// A page too narrow for the table: the sum column on a further column band, its totals under
// the last row on that band's page.
TEST(TLTooHVordlustabel, SumTotalsOnTheirBand) {
  ReportSession s;
  TableRun run(s, QStringLiteral("1"), QStringLiteral("1"));
  run.Window.Orientation = 0;
  run.Window.Paper = 1;  // A7
  run.Window.PageMargins = {10, 5, 10, 5};
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(QpdfCheckErrors(run.Bytes), QString());
  const PdfFile file(run.Bytes);
  ASSERT_GT(file.PageCount(), 1);
  int sumPage = -1;
  for (int p = 0; p < file.PageCount(); ++p)
    if (file.Texts(p).contains(QStringLiteral("Päevatunnid"))) sumPage = p;
  ASSERT_GT(sumPage, 0);
  const QStringList texts = file.Texts(sumPage);
  EXPECT_TRUE(HasRun(texts, {"31:30", "8:00", "39:30"})) << texts.join(u'|').toStdString();
  EXPECT_FALSE(file.Texts(0).contains(QStringLiteral("39:30")));
}

// Every block at once: the one-column captions ("Ladu", the pay-type block "Tasuliigid" and
// its value "Lisatöö") beside the extra pays' captions and the worked hours' hour kinds; no
// text runs into another or over a line.
TEST(TLTooHVordlustabel, CaptionsKeepApart) {
  ReportSession s;
  TableRun run(s, QStringLiteral("1,2,5,6"), QStringLiteral("1"));
  run.Lines();
  const PdfFile file(run.Bytes);
  const QStringList texts = file.Texts(0);
  for (const char* caption : {"Ladu", "Tasuliigid", "Lisatöö", "Lisatasud", "Nõudetasu", "Päevatunnid"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
  const QStringList clashes = PageClashes(file, 0);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

TEST(TLTooHVordlustabel, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  TableRun run(s, QStringLiteral("1,2,5,6"), QStringLiteral("1"));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-tlthvt.pdf")));
}

}  // namespace
}  // namespace qor::test::report
