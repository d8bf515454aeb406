// "Ületundide perioodi saldod" and "Perioodi summad" over the report fixture: the rows'
// overtime periods and their sums, the columns by the options and the role, the period
// texts, the totals; the period's sums, the title, the totals row and the extra column.
#include "reports/persums.h"

#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/botnhmeetod.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "reports/yhpsaldod.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

constexpr vix::TIntDate kJan1st = 42370, kJan31 = 42400;

// The run's file, checked by qpdf.
QByteArray CheckedFile(ReportRun& run) {
  EXPECT_TRUE(run.Run()) << run.Error.toStdString();
  EXPECT_EQ(QpdfCheckErrors(run.Bytes), QString());
  return run.Bytes;
}

QStringList StringsOf(const QByteArray& pdf, int page = 0) { return PdfFile(pdf).Texts(page); }

// A report object of a definition executed whole (pages laid out, not written).
template <class R>
struct Executed {
  ReportRun run;
  std::unique_ptr<vix::rep::TPDFReport> object;
  R& r;

  Executed(ReportSession& s, const char* file, const std::function<void(ReportRun&)>& setup)
      : run(s.dm, ReportFolderFile(QString::fromUtf8(file))), object(Make(setup)), r(dynamic_cast<R&>(*object)) {
    r.Execute(run.Data());
  }
  std::unique_ptr<vix::rep::TPDFReport> Make(const std::function<void(ReportRun&)>& setup) {
    setup(run);
    return run.Make();
  }
  // The texts of the first row, column by column from the period's first column on.
  QStringList FirstRow() const {
    QStringList texts;
    for (std::int32_t c = r.PeriodColumn(); c < r.ColumnCount(); ++c) texts << r.Texts[std::size_t(c)].at(0);
    return texts;
  }
};
using Saldod = Executed<TQORPDFReportYleHPerioodiSaldod>;
using PerSums = Executed<TPDFReportPerioodiSummad>;

// Mari in March 2016: the period, worked hours and balance by the options and the role.
TEST(YHPSaldo, ColumnsAndTexts) {
  ReportSession s;
  const auto mari = [&](std::function<void(ReportRun&)> more) {
    return [&s, more](ReportRun& run) {
      run.Rows = AnnexList(*s.dm, {kMari});
      run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
      run.Param(QStringLiteral("TooHDetails"), TVariant(false));
      run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
      run.Param(QStringLiteral("Lisatasud"), TVariant(false));
      if (more) more(run);
    };
  };
  {
    Saldod e(s, "YHPSaldo.ini", mari({}));
    EXPECT_EQ(e.r.ColumnCount(), 8);
    EXPECT_EQ(e.FirstRow(), QStringList({"1", "märts", "", "40", "30:30", "-9:30"}));
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("YHPSaldo.ini")));
    mari([](ReportRun& r) { r.Param(QStringLiteral("2RowsPerIsik"), TVariant(false)); })(run);
    const QStringList texts = StringsOf(CheckedFile(run));
    EXPECT_TRUE(HasRun(texts, {"1", "Mari", "Maasikas", "1", "märts", "40", "30:30", "-9:30"}))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(HasRun(texts, {"Periood", "Kuid", "Algus", "Lõpp", "Norm"}));
  }
  {
    Saldod e(s, "YHPSaldo.ini", mari([](ReportRun& run) { run.Param(QStringLiteral("TooHDetails"), TVariant(true)); }));
    QStringList captions;
    for (std::int32_t c = e.r.WorkedColumn(); c < e.r.ColumnCount(); ++c) captions << e.r.Texts[std::size_t(c)].at(0);
    EXPECT_EQ(captions, QStringList({"30:30", "22:30", "8", "-9:30"}));  // Sum, PT, OT; only Üle h
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("YHPSaldo.ini")));
    mari([](ReportRun& r) { r.Param(QStringLiteral("TooHDetails"), TVariant(true)); })(run);
    EXPECT_TRUE(HasRun(StringsOf(CheckedFile(run)), {"Töötunnid", "Sum", "PT", "OT", "Saldo", "Üle h"}));
  }
  // Extra pay only for a role that may see it.
  for (const bool sees : {true, false}) {
    Saldod e(s, "YHPSaldo.ini", mari([&](ReportRun& run) {
               run.Param(QStringLiteral("Lisatasud"), TVariant(true));
               run.Role = NewRole(*s.dm, sees);
             }));
    EXPECT_EQ(e.r.ColumnCount(), sees ? 10 : 8) << sees;
  }
  {
    Saldod e(s, "YHPSaldo.ini", mari([](ReportRun& run) { run.Param(QStringLiteral("GTotal"), TVariant(true)); }));
    EXPECT_EQ(std::vector<QString>(e.r.Totals.begin() + e.r.PeriodColumn(), e.r.Totals.end()),
              std::vector<QString>({"", "", "", "40", "30:30", "-9:30"}));
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("YHPSaldo.ini")));
    mari([](ReportRun& r) { r.Param(QStringLiteral("GTotal"), TVariant(true)); })(run);
    EXPECT_TRUE(HasRun(StringsOf(CheckedFile(run)), {"KOKKU", "40", "30:30", "-9:30"}));
  }
}

// Periods of several months: the bounds' texts, the title's month.
TEST(YHPSaldo, PeriodBounds) {
  ReportSession s;
  struct Case {
    const char* name;
    int annex;
    QStringList periodTexts;  // Kuid, Algus, Lõpp
  };
  const Case cases[] = {
      {"January to March", kKati, {"3", "jaan", "märts"}},
      {"November to January", kLiis, {"3", "nov 2015", "jaan 2016"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("YHPSaldo.ini")));
    run.Rows = AnnexList(*s.dm, {c.annex});
    run.Window.Start = kJan1st;
    run.Window.End = kJan31;
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi"));
    const QStringList texts = StringsOf(CheckedFile(run));
    EXPECT_EQ(texts.at(0), QStringLiteral("Ületundide perioodi saldod, jaanuar 2016"));
    EXPECT_TRUE(HasRun(texts, c.periodTexts)) << texts.join(u'|').toStdString();
  }
  QString algus, lopp;
  using R = TQORPDFReportYleHPerioodiSaldod;
  const struct {
    int months;
    vix::TIntDate start, end;
    const char *algus, *lopp;
  } bounds[] = {
      {1, kMar1, kMar31, "märts", ""},
      {1, March(15), March(31), "15 märts", "31 märts"},
      {3, March(15), vix::lib::EncodeDate(2016, 6, 14), "15 märts", "14 juuni"},
      {2, vix::lib::EncodeDate(2015, 12, 1), vix::lib::EncodeDate(2016, 1, 20), "dets 2015", "20 jaan 2016"},
  };
  for (const auto& b : bounds) {
    R::PeriodTexts(b.months, b.start, b.end, algus, lopp);
    EXPECT_EQ(algus, QString::fromUtf8(b.algus));
    EXPECT_EQ(lopp, QString::fromUtf8(b.lopp));
  }
}

// The columns hold their texts and the groups their captions: at a large report font the
// extra pay's amount is wider than its caption; without hour kinds "Töötunnid" stands over
// "Sum" alone.
TEST(YHPSaldo, ColumnsHoldTheirTexts) {
  ReportSession s;
  {
    Saldod e(s, "YHPSaldo.ini", [&](ReportRun& run) {
      run.Rows = AnnexList(*s.dm, {kKati});
      run.Window.Size = 20;
      run.Param(QStringLiteral("Lisatasud"), TVariant(true));
    });
    const std::int32_t summa = e.r.ExtraPayColumn();
    ASSERT_EQ(e.r.Texts[std::size_t(summa)].at(0), QStringLiteral("15,00"));
    EXPECT_GE(e.r.Columns[std::size_t(summa)].Width, e.r.Font->TextWidth(QStringLiteral("15,00"), 20) + 3);
  }
  Saldod e(s, "YHPSaldo.ini", [&](ReportRun& run) {
    run.Rows = AnnexList(*s.dm, {kMari});
    run.Param(QStringLiteral("TooHDetails"), TVariant(false));
  });
  ASSERT_EQ(e.r.BalanceColumn(), e.r.WorkedColumn() + 1);
  EXPECT_GE(e.r.Columns[std::size_t(e.r.WorkedColumn())].Width,
            e.r.CaptionFont->TextWidth(QStringLiteral("Töötunnid"), 8) + 3);
}

// Mari and Jaan: the sums over the report's days, the title, the totals row.
TEST(PerSums, SumsTitleAndTotals) {
  ReportSession s;
  const auto rows = [&](ReportRun& run) {
    run.Rows = AnnexList(*s.dm, {kMari, kJaan});
    run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003"));
    run.Param(QStringLiteral("TooHDetails"), TVariant(false));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi"));
  };
  {
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("PerSums.ini")));
    rows(run);
    const QStringList texts = StringsOf(CheckedFile(run));
    EXPECT_EQ(texts.at(0), QStringLiteral("1"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Perioodi summad, märts 2016")));
    EXPECT_TRUE(HasRun(texts, {"30:30", "9"}));
    EXPECT_TRUE(HasRun(texts, {"40", "20"}));
    EXPECT_TRUE(HasRun(texts, {"-9:30", "-11"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("KOKKU")));
  }
  {
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("PerSums.ini")));
    rows(run);
    run.Param(QStringLiteral("GTotal"), TVariant(true));
    const QStringList texts = StringsOf(CheckedFile(run));
    EXPECT_TRUE(HasRun(texts, {"30:30", "9", "39:30"})) << texts.join(u'|').toStdString();
    EXPECT_TRUE(HasRun(texts, {"40", "20", "60:00"}));
    EXPECT_TRUE(HasRun(texts, {"-9:30", "-11", "-20:30"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("KOKKU")));
  }
  {
    ReportRun run(s.dm, ReportFolderFile(QStringLiteral("PerSums.ini")));
    rows(run);
    run.Window.End = March(15);
    const QStringList texts = StringsOf(CheckedFile(run));
    EXPECT_TRUE(texts.contains(QStringLiteral("Perioodi summad, 01.03.2016 .. 15.03.2016")));
    EXPECT_TRUE(texts.contains(QStringLiteral("24:30")));
  }
}

// The rows and columns by the options and the role; the totals row counted once.
TEST(PerSums, RowsAndColumns) {
  ReportSession s;
  const auto base = [&](std::function<void(ReportRun&)> more) {
    return [&s, more](ReportRun& run) {
      run.Rows = AnnexList(*s.dm, {kMari, kJaan, kKati, kPeeter});
      run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,1010"));
      run.Param(QStringLiteral("GTotal"), TVariant(true));
      if (more) more(run);
    };
  };
  {
    PerSums e(s, "PerSums.ini", base({}));
    EXPECT_EQ(e.r.RowCount, 5);
    EXPECT_EQ(e.r.SumColumns.size(), 4U);
    EXPECT_EQ(e.r.SumColumns[0].Texts.size(), 5U);
    // Measured again (the column spills onto the next page), the contract column leaves the
    // rows as they are.
    vix::rep::TPageInfo& page = *e.r.Pages.at(0).at(0);
    e.r.InitColumnData(e.r.ContractColumn, page);
    e.r.InitColumnData(e.r.ContractColumn, page);
    EXPECT_EQ(e.r.RowCount, 5);
  }
  {
    PerSums e(s, "PerSums.ini", base([&](ReportRun& run) { run.Role = NewRole(*s.dm, false); }));
    EXPECT_EQ(e.r.SumColumns.size(), 3U);
  }
  {
    // Without the totals row each row shows its own value, the last one too.
    PerSums e(s, "PerSums.ini", base([](ReportRun& run) { run.Param(QStringLiteral("GTotal"), TVariant(false)); }));
    EXPECT_EQ(e.r.RowCount, 4);
    EXPECT_EQ(e.r.SumColumns[1].Texts.size(), 4U);
    // Peeter's norm: Monday to Friday at 8:00, 23 days of March.
    EXPECT_EQ(e.r.SumColumns[1].Texts.at(3), QStringList({"184"}));
  }
  const auto extra = [&](bool grows) {
    return base([grows](ReportRun& run) {
      run.Param(QStringLiteral("Lisaveerg"), QString());
      run.Window.GrowWidth = grows;
    });
  };
  {
    PerSums e(s, "PerSums.ini", extra(true));
    EXPECT_EQ(e.r.ColumnCount(), 1 + 1 + 4 + 1);
    EXPECT_EQ(e.r.Columns.back().Width, 113);
  }
  {
    PerSums e(s, "PerSums.ini", extra(false));
    const vix::rep::TPageInfo& page = *e.r.Pages.at(0).at(0);
    ASSERT_EQ(page.LastCol, e.r.ColumnCount() - 1);
    EXPECT_EQ(e.r.Columns.back().Left + e.r.Columns.back().Width, page.Table.Right - 4);
  }
}

}  // namespace
}  // namespace qor::test::report

namespace qor::test::report {
namespace {

// Review only: with QOR_RENDER_DIR set, report-yhpsaldo.pdf (hour kinds, extra pay, totals),
// report-yhpsaldo-uksrida.pdf (an employee on one line, no hour kinds) and report-persums.pdf
// (totals row, the extra column).
TEST(PeriodSums, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  const struct {
    const char* name;
    const char* file;
    std::function<void(ReportRun&)> setup;
  } pictures[] = {
      {"yhpsaldo", "YHPSaldo.ini",
       [](ReportRun& run) {
         run.Param(QStringLiteral("Lisatasud"), TVariant(true));
         run.Param(QStringLiteral("GTotal"), TVariant(true));
       }},
      {"yhpsaldo-uksrida", "YHPSaldo.ini",
       [](ReportRun& run) {
         run.Param(QStringLiteral("2RowsPerIsik"), TVariant(false));
         run.Param(QStringLiteral("TooHDetails"), TVariant(false));
       }},
      {"persums", "PerSums.ini",
       [](ReportRun& run) {
         run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,1010"));
         run.Param(QStringLiteral("GTotal"), TVariant(true));
         run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
       }},
  };
  for (const auto& picture : pictures) {
    ReportRun run(s.dm, ReportFolderFile(QString::fromUtf8(picture.file)));
    run.Rows = AnnexList(*s.dm, {kMari, kJaan, kKati, kKati3b, kPeeter, kLiis});
    picture.setup(run);
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    ASSERT_TRUE(SaveForReview(run.Bytes,
                              QStringLiteral("report-") + QString::fromLatin1(picture.name) + QStringLiteral(".pdf")));
  }
}

}  // namespace
}  // namespace qor::test::report
