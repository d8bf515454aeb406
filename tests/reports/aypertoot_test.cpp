// "Allüksuses töötanud" over the report fixture: the definition; a table per subunit with
// the contracts that worked there and their sums counted for that subunit only; a contract
// linked by an extra pay alone; the extra-pay right; a stored filter with and without an
// open parameter; the tables' pages; cancels.
#include "reports/aypertoot.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "model/bofilter.h"
#include "model/boreport.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "schedule/botooleping.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

QByteArray AYPerToot() { return ReportFolderFile(QStringLiteral("AYPerToot.ini")); }

// March 2016 (or `start`..`end`), the names, no row numbers, the sums 1 and 1010 without
// hour kinds.
struct AYRun : ReportRun {
  AYRun(ReportSession& s, vix::TIntDate start = kMar1, vix::TIntDate end = kMar31) : ReportRun(s.dm, AYPerToot()) {
    Param(QStringLiteral("Alates"), TVariant(std::int32_t{start}));
    Param(QStringLiteral("Kuni"), TVariant(std::int32_t{end}));
    Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
    Param(QStringLiteral("Reanumbrid"), TVariant(false));
    Param(QStringLiteral("Summad"), QStringLiteral("1,1010"));
    Param(QStringLiteral("TooHDetails"), TVariant(false));
  }
  // The file's text lines, the file checked by qpdf.
  QStringList Lines() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_FALSE(Bytes.isEmpty());
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return PdfTextLines(Bytes);
  }
};

// The table of the subunit whose title line is `name`: its rows (the lines from the title on
// that start with an employee's first name) up to its "KOKKU" line, that one included.
QStringList Table(const QStringList& lines, const QString& name) {
  static const QRegularExpression row(QStringLiteral("^(Kati|Liis|Mari|Jaan|Peeter|R[0-9]+) |^KOKKU"));
  QStringList table;
  const qsizetype start = lines.indexOf(name);
  if (start < 0) return table;
  for (qsizetype k = start + 1; k < lines.size(); ++k) {
    const QString line = lines[k].simplified();
    if (row.match(line).hasMatch()) table << line;
    if (line.startsWith(QStringLiteral("KOKKU"))) break;
  }
  return table;
}

// A saved filter of contracts whose person's code is `code`, or asked as "Kood" when `code`
// is empty.
int SavedFilter(ReportSession& s, const QString& name, const QString& code) {
  static int serial = 0;
  auto category = vix::opf::NewBOOf<TBOFilterCategory>(*s.dm);
  category->Name.Set(QStringLiteral("Aruanded %1").arg(++serial));
  category->Save();
  auto query = std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(code), vix::opf::ftoEq, fopKood);
  if (code.isEmpty()) query->SetParamName(QStringLiteral("Kood"));
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Category.Set(category);
  filter->Name.Set(name + QString::number(serial));
  filter->BOClassID.Set(cid::IBOTooleping);
  filter->SetFilterExpression(query);
  filter->Save();
  return int(filter->GetID());
}

TEST(AllyksusesTootanud, Definition) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(AYPerToot());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("12"));
  EXPECT_EQ(report->Name(), QStringLiteral("Allüksuses töötanud"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Analüüs"));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Custom);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Continue);
  const QStringList params = ParamLines(*report);
  EXPECT_EQ(params, (QStringList{
                        "Alates rptDate Required ", "Kuni rptDate Required ", "Allyksus rptBO Optional ",
                        "Filter rptBO Optional ",
                        "Summad rptBOList Required VIX_HANDLE_CALC_TooH,VIX_HANDLE_CALC_PyhaH,VIX_HANDLE_CALC_LisaTasu",
                        "TooHDetails rptBoolean Optional 1",
                        "TLepVeerud rptCheckList Required coltEesnimi,coltPerenimi,coltIsikExtID",
                        "Reanumbrid rptBoolean Optional 0", "PagePerTable rptBoolean Optional 1"}))
      << params.join(u'\n').toStdString();
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("Alates"), QStringLiteral("default")), QStringLiteral("1"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("Kuni"), QStringLiteral("default")), QStringLiteral("2"));
  EXPECT_TRUE(report->ReadSetupString(QStringLiteral("TooHDetails"), QStringLiteral("hint"))
                  .contains(QStringLiteral("päevased ja ohtused tunnid")));
  for (const char* unasked : {"2RowsPerIsik", "MaaramataYksus", "DefaultYksus"}) {
    EXPECT_FALSE(report->ReadSetupString(QString::fromUtf8(unasked), QStringLiteral("type")).isEmpty()) << unasked;
    for (int i = 0; i < report->ParamCount(); ++i) EXPECT_NE(report->Params(i).Name, QString::fromUtf8(unasked));
  }
}

// March: a table per subunit with its contracts by name, each contract's sums counted for
// that subunit only (Mari in both, her Koolitus booked to Ladu), Kati's two annexes each in
// its own subunit, extra pay without a subunit by the annex of its date, the totals.
TEST(AllyksusesTootanud, TablesPerSubunit) {
  ReportSession s;
  AYRun run(s);
  const QStringList lines = run.Lines();
  EXPECT_EQ(PdfFile(run.Bytes).OutlineTitles(), (QStringList{"Kassa", "Ladu"}));
  const QStringList kassa = Table(lines, QStringLiteral("Kassa"));
  ASSERT_FALSE(kassa.isEmpty()) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("märts 2016")));
  EXPECT_TRUE(InOrder(kassa, {"Kati Kask 9 7,50", "Liis Lepp 9", "Mari Maasikas 24:30 12,50", "R1 Rida 85"}))
      << kassa.join(u'\n').toStdString();
  // The crowd of 200 in Kassa: 85 hours and 10,00 each.
  EXPECT_EQ(kassa.back(), QStringLiteral("KOKKU 17042:30 2020,00"));
  const QStringList ladu = Table(lines, QStringLiteral("Ladu"));
  EXPECT_TRUE(InOrder(ladu, {"Kati Kask 8 7,50", "Mari Maasikas 6", "Peeter Puu", "Jaan Tamm 9 105,00"}))
      << ladu.join(u'\n').toStdString();
  EXPECT_TRUE(ladu.back().startsWith(QStringLiteral("KOKKU "))) << ladu.back().toStdString();
  EXPECT_TRUE(ladu.back().endsWith(QStringLiteral(" 112,50"))) << ladu.back().toStdString();
}

// A stored filter keeps only its contracts, in every table; its open parameter is asked
// through the launch's dialog, whose Cancel leaves no file; without a dialog a clear error.
TEST(AllyksusesTootanud, StoredFilter) {
  ReportSession s;
  {
    AYRun run(s);
    run.Param(QStringLiteral("Filter"), TVariant(std::int32_t{SavedFilter(s, QStringLiteral("Mari"), "E7")}));
    const QStringList lines = run.Lines();
    EXPECT_EQ(Table(lines, QStringLiteral("Kassa")), (QStringList{"Mari Maasikas 24:30 12,50", "KOKKU 24:30 12,50"}));
    EXPECT_EQ(Table(lines, QStringLiteral("Ladu")), (QStringList{"Mari Maasikas 6", "KOKKU 6:00 0,00"}));
  }
  const int asked = SavedFilter(s, QStringLiteral("Koodiga"), QString());
  {
    AYRun run(s);
    run.Param(QStringLiteral("Filter"), TVariant(std::int32_t{asked}));
    int questions = 0;
    run.AskFilterParams = [&](vix::opf::TFilterParameterList& parameters) {
      ++questions;
      EXPECT_EQ(parameters.size(), 1U);
      for (const vix::opf::IFilterParameter& p : parameters)
        for (const vix::opf::IFilterTermPtr& term : p->Terms()) term->SetValue(TVariant(QStringLiteral("E8")));
      return true;
    };
    const QStringList lines = run.Lines();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(PdfFile(run.Bytes).OutlineTitles(), (QStringList{"Ladu"}));
    EXPECT_EQ(Table(lines, QStringLiteral("Ladu")), (QStringList{"Jaan Tamm 9 105,00", "KOKKU 9:00 105,00"}));
  }
  {
    AYRun run(s);
    run.Param(QStringLiteral("Filter"), TVariant(std::int32_t{asked}));
    run.AskFilterParams = [](vix::opf::TFilterParameterList&) { return false; };
    ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
    EXPECT_TRUE(run.Bytes.isEmpty());
  }
  {
    AYRun run(s);
    run.Param(QStringLiteral("Filter"), TVariant(std::int32_t{asked}));
    EXPECT_FALSE(run.ReportRun::Run());
    EXPECT_EQ(run.Error, QStringLiteral("Filtri parameetrite küsimine ei ole veel programmi lisatud."));
  }
}

// April: Peeter's Preemia booked to Kassa is his only link there; with a money sum he joins
// the Kassa table in name order, without one he is not there.
TEST(AllyksusesTootanud, ExtraPayAloneLinksAContract) {
  ReportSession s;
  AYRun run(s, kApr1, kApr30);
  QStringList kassa = Table(run.Lines(), QStringLiteral("Kassa"));
  ASSERT_GE(kassa.size(), 4);
  EXPECT_EQ(kassa.mid(0, 4), (QStringList{"Liis Lepp", "Mari Maasikas", "Peeter Puu 50,00", "R1 Rida"}))
      << kassa.join(u'\n').toStdString();
  EXPECT_EQ(kassa.back(), QStringLiteral("KOKKU 50,00"));

  AYRun hours(s, kApr1, kApr30);
  hours.Param(QStringLiteral("Summad"), QStringLiteral("1"));
  kassa = Table(hours.Lines(), QStringLiteral("Kassa"));
  EXPECT_FALSE(kassa.join(u'\n').contains(QStringLiteral("Peeter"))) << kassa.join(u'\n').toStdString();
}

// A role without the extra-pay right loses the money sums: with only those chosen, no page,
// so no file but the message.
TEST(AllyksusesTootanud, ExtraPayRight) {
  ReportSession s;
  AYRun run(s);
  run.Role = NewRole(*s.dm, false);
  run.Param(QStringLiteral("Summad"), QStringLiteral("1010"));
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  EXPECT_TRUE(run.Bytes.isEmpty());
  EXPECT_EQ(run.Messages, QStringList({NoDataMessage()}));

  AYRun both(s);
  both.Role = NewRole(*s.dm, false);
  const QStringList ladu = Table(both.Lines(), QStringLiteral("Ladu"));
  EXPECT_TRUE(InOrder(ladu, {"Jaan Tamm 9"})) << ladu.join(u'\n').toStdString();
  EXPECT_FALSE(ladu.join(u'\n').contains(QStringLiteral("105,00")));
}

// "PagePerTable" Null or true: each subunit on a page of its own; false: one after another.
TEST(AllyksusesTootanud, PagePerTable) {
  ReportSession s;
  const auto pagesOf = [&](const TVariant& value) {
    AYRun run(s);
    run.Param(QStringLiteral("Allyksus"), TVariant());
    run.Param(QStringLiteral("Filter"), TVariant(std::int32_t{SavedFilter(s, QStringLiteral("Mari"), "E7")}));
    run.Param(QStringLiteral("PagePerTable"), value);
    run.Lines();
    return PdfFile(run.Bytes).PageCount();
  };
  EXPECT_EQ(pagesOf(TVariant::Null()), 2);
  EXPECT_EQ(pagesOf(TVariant(true)), 2);
  EXPECT_EQ(pagesOf(TVariant(false)), 1);
}

// A cancel while the subunits' contracts are gathered leaves no file.
TEST(AllyksusesTootanud, CancelWhileGathering) {
  ReportSession s;
  AYRun run(s);
  run.Progress.CancelAtStep = 2;
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  EXPECT_TRUE(run.Bytes.isEmpty());
  // Stopped after Kassa's contracts: Ladu is never gathered.
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("Kassa")));
  EXPECT_FALSE(run.Progress.Texts.contains(QStringLiteral("Ladu")));
}

// "Allyksus" chooses the subunit.
TEST(AllyksusesTootanud, ChosenSubunit) {
  ReportSession s;
  AYRun run(s);
  run.Param(QStringLiteral("Allyksus"), TVariant(std::int32_t{kLadu}));
  run.Lines();
  EXPECT_EQ(PdfFile(run.Bytes).OutlineTitles(), (QStringList{"Ladu"}));
}

TEST(AllyksusesTootanud, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  AYRun run(s);
  run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1010"));
  run.Param(QStringLiteral("TooHDetails"), TVariant(true));
  run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-aypertoot.pdf")));
  // The definition's own sums: their long names written upward fill a higher head.
  ReportRun own(s.dm, AYPerToot());
  own.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kMar1}));
  own.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kMar31}));
  ASSERT_TRUE(own.Run()) << own.Error.toStdString();
  ASSERT_TRUE(SaveForReview(own.Bytes, QStringLiteral("report-aypertoot-summad.pdf")));
}

}  // namespace
}  // namespace qor::test::report
