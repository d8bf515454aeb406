// "Töölepingu perioodi summad" over the report fixture: the three overtime-period reports'
// definitions; a contract's table widened to whole overtime periods with its month and
// total rows, sums, red deficits and grand totals; the annex lines, heading and outline;
// the years, shading and pages; the reads together.
#include "reports/tlpersums.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "opf/dm.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "schedule/botooleping.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"
#include "support/testdb.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;
using Report = TPDFReportToolepinguPerioodiSummad;

constexpr vix::TIntDate kNov1st2015 = 42309, kJan1st = 42370, kJan31 = 42400, kFeb1st = 42401;

QByteArray TLPerSums() { return ReportFolderFile(QStringLiteral("TLPerSums.ini")); }

// The run's file, checked by qpdf.
QByteArray CheckedRun(ReportRun& run) {
  EXPECT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(QpdfCheckErrors(run.Bytes), QString());
  return run.Bytes;
}

// The strings shown as `text`.
std::vector<PdfShown> Shown(const std::vector<PdfShown>& shown, const QString& text) {
  std::vector<PdfShown> result;
  for (const PdfShown& s : shown)
    if (s.Text == text) result.push_back(s);
  return result;
}

constexpr std::array<int, 3> kRedText{255, 0, 0}, kBlackText{0, 0, 0};

// Kati from February to March 2016 with her sums; `setup` changes the run.
ReportRun& KatiRun(ReportRun& run, ReportSession& s, const std::function<void(ReportRun&)>& setup = {}) {
  run.Window.Start = kFeb1st;
  run.Window.End = kMar31;
  run.Rows = ContractList(*s.dm, {kKatiContract});
  run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,1010"));
  run.Param(QStringLiteral("YHPerSumRead"), TVariant(true));
  run.Param(QStringLiteral("GTotal"), TVariant(true));
  run.Param(QStringLiteral("TooHDetails"), TVariant(false));
  run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltLisaKood,coltAllyksus"));
  if (setup) setup(run);
  return run;
}

// The report object of a run with its settings read and the query's contracts loaded.
struct Prepared {
  ReportRun run;
  std::unique_ptr<vix::rep::TPDFReport> object;
  Report& r;

  Prepared(ReportSession& s, const std::function<void(ReportRun&)>& setup)
      : run(s.dm, TLPerSums()), object(Make(setup)), r(dynamic_cast<Report&>(*object)) {
    r.Prepare(run.Data());
  }
  std::unique_ptr<vix::rep::TPDFReport> Make(const std::function<void(ReportRun&)>& setup) {
    setup(run);
    return run.Make();
  }
  // The table of the query's contract `table`.
  vix::rep::TTableLayout Table(int table) {
    vix::rep::TTableLayout layout;
    r.GetSubreportDimensions(table, layout);
    return layout;
  }
};

TEST(OvertimePeriodDefinitions, ReadAsWritten) {
  ReportSession s;
  const QString tlep14 =
      "coltIsikukood,coltIsikExtID,coltLepKood,coltLepAlates,coltLepKuni,coltLisaKood,coltAmet,coltAllyksus,"
      "coltNormHMeetod,coltTooHMeetod,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu,coltNormpaev";
  const QString tlep18 =
      "coltEesnimi,coltPerenimi,coltIsikukood,coltIsikExtID,coltLepKood,coltLepAlates,coltLepKuni,coltLisaKood,"
      "coltLisaAlates,coltLisaKuni,coltAmet,coltAllyksus,coltNormHMeetod,coltTooHMeetod,coltKoormus,coltYleHPeriood,"
      "coltYleHPerAlgkuu,coltNormpaev";
  const QString sums = "VIX_HANDLE_CALC_NormH,VIX_HANDLE_CALC_TooH,VIX_HANDLE_CALC_YleH";
  const QString contractColumns =
      "coltEesnimi,coltPerenimi,coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu";
  const QStringList byFirstName{"Eesnimi=VIX_BO_Isik.Eesnimi", "Perenimi=VIX_BO_Isik.Perenimi",
                                "Isikukood=VIX_BO_Isik.Isikukood", "Töötaja kood=VIX_BO_Isik.Kood"};
  struct Case {
    const char* file;
    const char* id;
    const char* name;
    const char* category;
    int classID;
    vix::rep::TDateParamKind dates;
    QStringList order;
    // name type requirement default min [items]
    QStringList params;
    const char* unasked;  // a section that is no parameter of the run
  };
  const Case cases[] = {
      {"TLPerSums.ini",
       "13",
       "Töölepingu perioodi summad",
       "Ületundide periood",
       2,
       vix::rep::TDateParamKind::MonthRange,
       {"Eesnimi=VIX_BO_Isik.Eesnimi,VIX_BO_Isik.Perenimi", "Perenimi=VIX_BO_Isik.Perenimi,VIX_BO_Isik.Eesnimi",
        "Isikukood=VIX_BO_Isik.Isikukood", "Töötaja kood=VIX_BO_Isik.Kood"},
       {"Summad rptBOList Required " + sums + " 5", "TooHDetails rptBoolean Optional 1 0",
        "YHPerSumRead rptBoolean Optional 1 0", "GTotal rptBoolean Optional 0 0",
        "TLepVeerud rptCheckList Required "
        "coltIsikExtID,coltLisaKood,coltLisaAlates,coltLisaKuni,coltAmet,coltAllyksus,coltKoormus,coltNormpaev 10 " +
            tlep14,
        "TablePerPage rptBoolean Optional 0 0"},
       "YHPerTaielik"},
      {"YHPSaldo.ini",
       "8",
       "Ületundide perioodi saldod",
       "Ületundide periood",
       3,
       vix::rep::TDateParamKind::Month,
       byFirstName,
       {"TLepVeerud rptCheckList Required " + contractColumns + " 5 " + tlep18, "2RowsPerIsik rptBoolean Optional 1 0",
        "Reanumbrid rptBoolean Optional 1 0", "TooHDetails rptBoolean Optional 1 0",
        "Lisatasud rptBoolean Optional 0 0", "GTotal rptBoolean Optional 0 0"},
       nullptr},
      {"PerSums.ini",
       "7",
       "Perioodi summad",
       "",
       3,
       vix::rep::TDateParamKind::Range,
       byFirstName,
       {"Summad rptBOList Required " + sums + " 5", "TooHDetails rptBoolean Optional 1 0",
        "TLepVeerud rptCheckList Required " + contractColumns + " 5 " + tlep18, "2RowsPerIsik rptBoolean Optional 1 0",
        "Reanumbrid rptBoolean Optional 1 0", "GTotal rptBoolean Optional 0 0", "Lisaveerg rptString Checked  0"},
       "Pealkiri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
    report->SetSetupData(ReportFolderFile(QString::fromUtf8(c.file)));
    EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QString::fromUtf8(c.id));
    EXPECT_EQ(report->Name(), QString::fromUtf8(c.name));
    EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")),
              QString::fromUtf8(c.category));
    EXPECT_EQ(report->Engine(), vix::rep::rePDF);
    EXPECT_EQ(BOKindClassID(report->BOClassName()), c.classID);
    EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
    EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
    EXPECT_EQ(report->FilterDateKind(), c.dates);
    EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
    QStringList order;
    for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(report->OrderByIetms()))
      order << item.Caption + u'=' + item.Value;
    EXPECT_EQ(order, c.order);
    QStringList params;
    for (int i = 0; i < report->ParamCount(); ++i) {
      const vix::rep::TReportParameter& p = report->Params(i);
      QString line = QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                              repparam::Text(p.Value))
                         .arg(p.ParamType == vix::rep::rptString ? 0 : p.MinValue);
      if (p.ParamType == vix::rep::rptCheckList) {
        QStringList values;
        for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(p.Items)) values << item.Value;
        line += u' ' + values.join(u',');
      }
      params << line;
    }
    EXPECT_EQ(params, c.params);
    if (c.unasked) {
      EXPECT_FALSE(report->ReadSetupString(QString::fromUtf8(c.unasked), QStringLiteral("type")).isEmpty());
      for (int i = 0; i < report->ParamCount(); ++i) EXPECT_NE(report->Params(i).Name, QString::fromUtf8(c.unasked));
    }
  }
}

// Kati's contract, February to March 2016: the range widens to the overtime period from
// January; month rows, the period's total row, the sums and the grand total.
TEST(TLPerSums, ContractTableOverWholePeriods) {
  ReportSession s;
  ReportRun run(s.dm, TLPerSums());
  const std::vector<PdfShown> shown = PdfFile(CheckedRun(KatiRun(run, s))).Strings(0);
  const QStringList texts = TextsOf(shown);
  EXPECT_TRUE(HasRun(texts, {"jaan", "veebr", "märts", "kokku"})) << texts.join(u'|').toStdString();
  EXPECT_TRUE(HasRun(texts, {"45", "36", "17", "98"}));
  EXPECT_TRUE(HasRun(texts, {"40", "40", "40", "120"}));
  EXPECT_TRUE(HasRun(texts, {"5", "-4", "-23", "-22"}));
  EXPECT_TRUE(HasRun(texts, {"15,00", "15,00", "98:00"}));  // March and the total; the grand total follows
  EXPECT_TRUE(HasRun(texts, {"98:00", "120:00", "-22:00", "15,00"}));
  // Negative overtime in red, the total row in bold one point smaller.
  for (const char* text : {"-4", "-23", "-22", "-22:00"}) EXPECT_EQ(Shown(shown, text).at(0).Fill, kRedText) << text;
  EXPECT_EQ(Shown(shown, "5").at(0).Fill, kBlackText);
  const PdfShown month = Shown(shown, "45").at(0), total = Shown(shown, "98").at(0);
  EXPECT_EQ(month.Size, 8);
  EXPECT_EQ(total.Size, 7);
  EXPECT_NE(total.Font, month.Font);
  EXPECT_EQ(Shown(shown, "kokku").at(0).Font, total.Font);
  // The annexes: the first one's fields, then the second one's start and its changed fields,
  // a line a row (none beyond the rows).
  EXPECT_TRUE(HasRun(texts, {"3a", "Kassa", "Alates 15.03.2016", "3b", "2016", "jaan"}));

  // Without period totals no total rows.
  ReportRun plain(s.dm, TLPerSums());
  const QStringList months = TextsOf(PdfFile(CheckedRun(KatiRun(plain, s, [](ReportRun& r) {
                                       r.Param(QStringLiteral("YHPerSumRead"), TVariant(false));
                                     }))).Strings(0));
  EXPECT_TRUE(HasRun(months, {"jaan", "veebr", "märts", "45", "36", "17"}));
  EXPECT_FALSE(months.contains(QStringLiteral("kokku")));
}

// With the hour kinds the worked hours have a sub-column per kind met over the range.
TEST(TLPerSums, WorkedHoursByKind) {
  ReportSession s;
  Prepared p(s, [&](ReportRun& run) {
    KatiRun(run, s, [](ReportRun& r) { r.Param(QStringLiteral("TooHDetails"), TVariant(true)); });
  });
  const vix::rep::TTableLayout layout = p.Table(0);
  EXPECT_EQ(layout.RowCount, 4);
  EXPECT_EQ(layout.ColCount, 7);
  EXPECT_EQ(p.r.Lines, QStringList({"3a", "Kassa", "Alates 15.03.2016", "3b", "Ladu"}));
  EXPECT_EQ(p.r.First, kJan1st);
  EXPECT_EQ(p.r.Last, kMar31);
  const TCalcVarColumn& worked = p.r.SumColumns.at(0);
  QStringList kinds;
  for (const IBOTootundideLiik& kind : worked.HourKinds) kinds << kind->Kood();
  EXPECT_EQ(kinds, QStringList({"PT", "OT"}));
  EXPECT_EQ(worked.Texts.at(2), QStringList({"9", "8", "17"}));
  EXPECT_EQ(worked.Texts.at(3), QStringList({"90", "8", "98"}));
  EXPECT_EQ(worked.Texts.at(4), QStringList({"90:00", "8:00", "98:00"}));  // the whole range
  EXPECT_EQ(worked.Widths.size(), 3U);
  // Month overtime: the period's deficit and surplus behind the rows.
  const TCalcVarColumn& overtime = p.r.SumColumns.at(2);
  ASSERT_EQ(overtime.Texts.size(), 6U);
  EXPECT_EQ(overtime.Texts.at(0), QStringList({"5", "5"}));  // above 0: by kind too
  EXPECT_EQ(overtime.Texts.at(3), QStringList({"", "-22"}));
  EXPECT_EQ(overtime.Texts.at(4), QStringList({"-22:00"}));
  EXPECT_EQ(overtime.Texts.at(5), QStringList({"", ""}));
}

// The heading over the fields the role shows (a field without a value left out with its
// separator), and the outline entry.
TEST(TLPerSums, HeadingAndOutline) {
  ReportSession s;
  const IBOTooleping mari = vix::opf::GetBOOf<TBOTooleping>(*s.dm, kMariContract);
  struct Case {
    const char* name;
    QString fields;
    bool withEnd;
    std::shared_ptr<TBOSysUserRole> role;
    QString heading, outline;
  };
  const Case cases[] = {
      {"code, contract and start", "coltIsikExtID,coltLepKood,coltLepAlates", false, nullptr,
       "[E7] Mari Maasikas ; tööleping L-1 kehtib alates 01.01.2015", "Mari Maasikas, L-1"},
      {"and the end", "coltIsikExtID,coltLepKood,coltLepAlates,coltLepKuni", true, nullptr,
       "[E7] Mari Maasikas ; tööleping L-1 kehtib alates 01.01.2015  kuni 31.12.2016", "Mari Maasikas, L-1"},
      {"an open end alone", "coltLepKuni", false, nullptr, "Mari Maasikas", "Mari Maasikas, L-1"},
      {"an empty personal code", "coltIsikukood,coltLepKood", false, nullptr, "Mari Maasikas ; tööleping L-1",
       "Mari Maasikas, L-1"},
      {"the contract code hidden", "coltIsikExtID,coltLepKood,coltLepAlates", false,
       NewRole(*s.dm, true, {coltLepKood}), "[E7] Mari Maasikas ; tööleping kehtib alates 01.01.2015", "Mari Maasikas"},
      {"the personal code hidden", "coltIsikukood", false, NewRole(*s.dm, true, {coltIsikukood}), "Mari Maasikas",
       "Mari Maasikas, L-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mari->Kuni.Load(c.withEnd ? vix::lib::EncodeDate(2016, 12, 31) : vix::NoDate);
    ReportRun run(s.dm, TLPerSums());
    run.Rows = ContractList(*s.dm, {kMariContract});
    run.Role = c.role;
    run.Param(QStringLiteral("TLepVeerud"), c.fields);
    const QByteArray pdf = CheckedRun(run);
    EXPECT_EQ(TextsOf(PdfFile(pdf).Strings(0)).at(0), c.heading);
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({c.outline}));
  }
  mari->Kuni.Load(vix::NoDate);
}

// Rows from the contract's start, the years beside the months, one-month periods.
TEST(TLPerSums, RowsAndYears) {
  ReportSession s;
  {
    Prepared p(s, [&](ReportRun& run) { run.Rows = ContractList(*s.dm, {kJaanContract}); });
    p.Table(0);
    ASSERT_EQ(p.r.Rows.size(), 1U);
    EXPECT_EQ(p.r.Rows[0].Caption, QStringLiteral("15 märts"));
    EXPECT_EQ(p.r.Rows[0].Flags, Report::rfMonth | Report::rfFirst | Report::rfLast);
  }
  const auto mari = [&](ReportRun& run) {
    run.Rows = ContractList(*s.dm, {kMariContract});
    run.Window.Start = kNov1st2015;
    run.Window.End = kJan31;
  };
  Prepared p(s, mari);
  p.Table(0);
  QStringList captions;
  std::vector<int> flags;
  for (const Report::TRowSetup& row : p.r.Rows) {
    captions << row.Caption;
    flags.push_back(row.Flags);
  }
  EXPECT_EQ(captions, QStringList({"nov", "dets", "jaan"}));
  EXPECT_EQ(flags, std::vector<int>({13, 29, 13}));  // each a period of its own; December closes a year
  // "2015" upright along November and December; the January row alone holds the year's last
  // two digits ("16", 6 points: four digits need more room than a row).
  ReportRun run(s.dm, TLPerSums());
  mari(run);
  const std::vector<PdfShown> shown = PdfFile(CheckedRun(run)).Strings(0);
  std::vector<PdfShown> years;
  for (const PdfShown& y : shown)
    if (std::abs(y.Angle() + 90) < 0.5) years.push_back(y);
  ASSERT_EQ(years.size(), 2U);
  EXPECT_EQ(years[0].Text, QStringLiteral("2015"));
  EXPECT_EQ(years[1].Text, QStringLiteral("16"));
  const double nov = Shown(shown, "nov").at(0).Y(), dets = Shown(shown, "dets").at(0).Y(),
               jaan = Shown(shown, "jaan").at(0).Y();
  EXPECT_GT(years[0].Y(), dets);  // starts above December's baseline ...
  EXPECT_LT(years[0].Y(), nov + 9);
  EXPECT_LT(years[1].Y(), dets);  // ... and the open segment below the line under December
  EXPECT_GT(years[1].Y(), jaan);
}

// The grand totals of the balances at the period's start and end stay empty.
TEST(TLPerSums, BalancesWithoutGrandTotals) {
  ReportSession s;
  Prepared p(s, [&](ReportRun& run) {
    KatiRun(run, s, [](ReportRun& r) { r.Param(QStringLiteral("Summad"), QStringLiteral("4,5,3")); });
  });
  p.Table(0);
  ASSERT_EQ(p.r.SumColumns.size(), 3U);
  for (int k = 0; k < 2; ++k) {
    const TCalcVarColumn& column = p.r.SumColumns[std::size_t(k)];
    ASSERT_EQ(column.Texts.size(), p.r.Rows.size() + 2);
    EXPECT_TRUE(column.Texts[p.r.Rows.size()].isEmpty()) << k;
    EXPECT_TRUE(column.Texts[p.r.Rows.size() + 1].isEmpty()) << k;
  }
  EXPECT_EQ(p.r.SumColumns[2].Texts.back(), QStringList({""}));
  EXPECT_EQ(p.r.SumColumns[2].Texts[p.r.Rows.size()], QStringList({"-22:00"}));
}

// The shaded rectangles of a page: the "re" operators drawn in the period colour.
int ShadedRectangles(const QByteArray& content) {
  int count = 0;
  bool shading = false;
  for (const QByteArray& line : content.split('\n')) {
    const QByteArray l = line.trimmed();
    if (l.endsWith(" rg")) {
      const QList<QByteArray> parts = l.split(' ');
      const auto part = [&](int k) { return std::lround(parts[k].toDouble() * 256); };
      shading = parts.size() == 4 && part(0) == 255 && part(1) == 255 && part(2) == 160;
    }
    if (l == "Q") shading = false;
    if (shading && l.endsWith(" re")) ++count;
  }
  return count;
}

// Each contract a table of its own: with "TablePerPage" Null on its own page, with its
// outline entry; every second period shaded.
TEST(TLPerSums, TablesPagesAndShading) {
  ReportSession s;
  ReportRun run(s.dm, TLPerSums());
  run.Window.Start = kJan1st;
  run.Rows = ContractList(*s.dm, {kKatiContract, kMariContract});
  run.Param(QStringLiteral("TablePerPage"), TVariant::Null());
  const PdfFile pdf(CheckedRun(run));
  EXPECT_EQ(pdf.PageCount(), 2);
  EXPECT_EQ(pdf.OutlineTitles(), QStringList({"Kati Kask, L-3", "Mari Maasikas, L-1"}));
  EXPECT_EQ(pdf.FillColours(0).count({255, 255, 160}), 1U);
  EXPECT_EQ(ShadedRectangles(pdf.Content(0)), 1);  // Kati: one period of three months
  EXPECT_EQ(ShadedRectangles(pdf.Content(1)), 2);  // Mari: January and March of three
  EXPECT_EQ(run.Progress.StepCount, 6);
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("Mari Maasikas")));

  ReportRun together(s.dm, TLPerSums());
  together.Rows = ContractList(*s.dm, {kKatiContract, kMariContract});
  together.Param(QStringLiteral("TablePerPage"), TVariant(false));
  EXPECT_EQ(PdfFile(CheckedRun(together)).PageCount(), 1);
}

// The contracts' annexes, persons and months are read together: the transactions of a run
// do not grow with the number of contracts.
TEST(TLPerSums, ReadsTogether) {
  const QString next = QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  std::vector<int> transactions;
  for (int count : {20, kCrowdCount}) {
    ReportSession s;
    auto rows = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
    for (int k = 0; k < count; ++k) rows->Add(vix::opf::GetBOOf<TBOTooleping>(*s.dm, 6001 + k));
    ReportRun run(s.dm, TLPerSums());
    run.Rows = rows;
    run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,6,1010"));
    run.Param(QStringLiteral("GTotal"), TVariant(true));
    const int before = ReportDb().queryInt(next);
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    transactions.push_back(ReportDb().queryInt(next) - before);
  }
  EXPECT_EQ(transactions[0], transactions[1]);
  EXPECT_LT(transactions[1], 30);
}

}  // namespace
}  // namespace qor::test::report

namespace qor::test::report {
namespace {

// Kati from November 2015 with the hour kinds and three contract fields: a narrow table (no
// annex lines) under a long heading.
void NarrowKatiRun(ReportRun& run, ReportSession& s) {
  KatiRun(run, s, [&](ReportRun& r) {
    r.Window.Start = kNov1st2015;
    r.Param(QStringLiteral("TooHDetails"), TVariant(true));
    r.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltIsikExtID,coltLepKood,coltLepAlates"));
  });
}

// A narrow table under a long heading, worked hours by hour kind beside the norm, overtime
// and money: the rotated sum names stay below the heading and clear of their neighbours, the
// hour kinds' captions stand apart, and no text runs over a line.
TEST(TLPerSums, NarrowTableKeepsItsTextsApart) {
  ReportSession s;
  ReportRun run(s.dm, TLPerSums());
  NarrowKatiRun(run, s);
  const PdfFile file(CheckedRun(run));
  ASSERT_EQ(file.PageCount(), 1);
  const QStringList texts = file.Texts(0);
  for (const char* caption : {"Normtunnid", "Ületunnid", "Lisatasud", "Päevatunnid", "Sum"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
  const QStringList clashes = PageClashes(file, 0);
  EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

// Review only: with QOR_RENDER_DIR set, report-tlpersums.pdf (Kati and Mari from November
// 2015 to March 2016 with the hour kinds and grand totals: shading, years, red deficits),
// report-tlpersums-mitu.pdf (forty contracts' tables over several pages) and
// report-tlpersums-kitsas.pdf (the narrow table above).
TEST(TLPerSums, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  ReportRun run(s.dm, TLPerSums());
  KatiRun(run, s, [&](ReportRun& r) {
    r.Window.Start = kNov1st2015;
    r.Rows = ContractList(*s.dm, {kKatiContract, kMariContract});
    r.Param(QStringLiteral("TooHDetails"), TVariant(true));
    r.Param(QStringLiteral("TLepVeerud"),
            QStringLiteral("coltIsikExtID,coltLepKood,coltLisaKood,coltAllyksus,coltKoormus"));
  });
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-tlpersums.pdf")));
  // Forty contracts, a table each, over several pages.
  ReportRun many(s.dm, TLPerSums());
  auto rows = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (int k = 0; k < 40; ++k) rows->Add(vix::opf::GetBOOf<TBOTooleping>(*s.dm, 6001 + k));
  many.Rows = rows;
  many.Window.Start = kJan1st;
  many.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,6,1010"));
  many.Param(QStringLiteral("GTotal"), TVariant(true));
  ASSERT_TRUE(many.Run()) << many.Error.toStdString();
  ASSERT_TRUE(SaveForReview(many.Bytes, QStringLiteral("report-tlpersums-mitu.pdf")));
  // A narrow table under a long heading.
  ReportRun narrow(s.dm, TLPerSums());
  NarrowKatiRun(narrow, s);
  ASSERT_TRUE(narrow.Run()) << narrow.Error.toStdString();
  ASSERT_TRUE(SaveForReview(narrow.Bytes, QStringLiteral("report-tlpersums-kitsas.pdf")));
}

}  // namespace
}  // namespace qor::test::report
