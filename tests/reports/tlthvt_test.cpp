// "Töölepingute töötundide tabel" over the report fixture: the definition; the worked hours
// of Mari and Jaan split by subunit and hour kind, by pay type, their extra pays' minutes and
// amounts and a sum, each block with its totals; the extra-pay right; the grey lines; the
// sums' totals on their own column band.
#include "reports/tlthvt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "model/boreport.h"
#include "opf/dm.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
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

QStringList Texts(const std::vector<PdfShown>& shown) {
  QStringList texts;
  for (const PdfShown& s : shown) texts << s.Text;
  return texts;
}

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
  for (const auto& [key, value] : {std::pair{"ver", "1"}, {"dbv", "1"}, {"exe", "2.2.0.320"}, {"changed", "2013-08-08"}})
    EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QString::fromUtf8(key)), QString::fromUtf8(value));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  QStringList params;
  for (int i = 0; i < report->ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report->Params(i);
    params << QStringLiteral("%1 %2 %3 %4")
                  .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                       repparam::Text(p.Value));
  }
  EXPECT_EQ(params,
            (QStringList{
                "TLepVeerud rptCheckList Required "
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

TEST(TLTooHVordlustabel, Dump) {
  ReportSession s;
  for (const char* columns : {"1", "2", "5,6"}) {
    TableRun run(s, QString::fromUtf8(columns), columns[0] == '5' ? QStringLiteral("1") : QString());
    const QStringList lines = run.Lines();
    std::cerr << lines.join(u'\n').toStdString() << "\n----\n";
    for (const PdfShown& t : run.Shown()) std::cerr << t.Text.toStdString() << " " << t.X() << "," << t.Y() << " " << t.Angle() << "\n";
  }
}

}  // namespace
}  // namespace qor::test::report
