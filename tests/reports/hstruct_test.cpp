// The hours-structure reports over the report fixture: "Töölepingu töötundide struktuur"
// (id 3) per contract and "Perioodi graafiku struktuuri koond" (id 20) over annexes and
// months: their definitions, rows, captions, pruning, headers, footers and outlines.
#include "reports/hstruct.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "model/boreport.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/hstructsum.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

QByteArray HStruct() { return ReportFolderFile(QStringLiteral("HStruct.ini")); }

// A run of id 3 over `contracts` in March 2016: levels "Allüksus > Tegevus", codes off,
// names on, empty rows hidden, no hour kinds, the sums `sums`.
struct StructRun : ReportRun {
  // The window is not set here: the one ReportRun brings is March 2016. A test for other dates
  // changes Window after construction and before the run, as the one with Kati's January does.
  StructRun(ReportSession& s, const std::vector<int>& contracts, const QString& sums) : ReportRun(s.dm, HStruct()) {
    Rows = ContractList(*s.dm, contracts);
    // The levels are packed into hex digits, the outer level in the lowest one. In 0x42 the 2 is
    // the subunit and the 4 the work type below it; a single digit such as 5 gives one level.
    Param(QStringLiteral("Struktuur"), TVariant(std::int32_t{0x42}));
    Param(QStringLiteral("seKood"), TVariant(false));
    Param(QStringLiteral("seNimi"), TVariant(true));
    Param(QStringLiteral("HideEmptyRows"), TVariant(true));
    Param(QStringLiteral("AllLevels"), TVariant(false));
    // The definition has this switched on; off, the worked hours take one column instead of one
    // for each hour kind and their sum.
    Param(QStringLiteral("TooHDetails"), TVariant(false));
    Param(QStringLiteral("Summad"), sums);
  }
  // The text lines of the finished file, which passes qpdf's check.
  QStringList Lines() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    // A run that finds nothing to print leaves Bytes empty, and the text reader is then not
    // called.
    return Bytes.isEmpty() ? QStringList() : PdfTextLines(Bytes);
  }
};

// The lines of `lines` from the first that starts with `from` up to, not including, the
// first after it that starts with `to`.
QStringList Between(const QStringList& lines, const QString& from, const QString& to) {
  QStringList result;
  bool in = false;
  for (const QString& line : lines) {
    if (!in && line.startsWith(from)) in = true;
    // The end is looked for once a line has been taken, so a first line that also starts with `to`
    // does not end the search at once. The break comes before the append, which keeps the end line
    // out. If `to` never follows, the rest of the lines is returned; if `from` is missing, the
    // result is empty.
    if (in && !result.isEmpty() && line.startsWith(to)) break;
    if (in) result << line;
  }
  return result;
}

// The strings shown on the page's line of the last string `first`, left to right.
QStringList RowStrings(const PdfFile& file, int page, const QString& first) {
  const std::vector<PdfShown> strings = file.Strings(page);
  // Searches from the back, because the same text can also stand higher up, and compares whole
  // strings: "Kassa" does not match a longer string that contains it.
  const auto at = std::find_if(strings.rbegin(), strings.rend(), [&](const PdfShown& s) { return s.Text == first; });
  if (at == strings.rend()) return {};
  std::vector<PdfShown> row;
  // Strings belong to one line when their heights differ by less than half a point, which allows
  // for rounding.
  for (const PdfShown& s : strings)
    if (std::abs(s.Y() - at->Y()) < 0.5) row.push_back(s);
  // The order in the file is the order of drawing, so the strings are put in order by X. The sort
  // is stable, so strings with the same X keep their drawing order.
  std::stable_sort(row.begin(), row.end(), [](const PdfShown& a, const PdfShown& b) { return a.X() < b.X(); });
  QStringList texts;
  for (const PdfShown& s : row) texts << s.Text;
  return texts;
}

TEST(HStructDefinition, ReadsAsWritten) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(HStruct());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("3"));
  EXPECT_EQ(report->Name(), QStringLiteral("Töölepingu töötundide struktuur"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Analüüs"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("exe")), QStringLiteral("m.m.b"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("ver")), QStringLiteral("1"));
  EXPECT_EQ(report->Engine(), vix::rep::rePDF);
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 2);
  EXPECT_EQ(report->QueryKind(), vix::rep::TReportQueryKind::Standard);
  EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  QStringList order;
  // Caption and sort field are compared as a pair, so a caption tied to the wrong column is
  // noticed.
  for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(report->OrderByIetms()))
    order << item.Caption + u'=' + item.Value;
  EXPECT_EQ(order, QStringList({"Eesnimi=VIX_BO_Isik.Eesnimi", "Perenimi=VIX_BO_Isik.Perenimi",
                                "Isikukood=VIX_BO_Isik.Isikukood", "Töötaja kood=VIX_BO_Isik.Kood"}));
  // name, type, requirement, default, label, hint
  const QStringList expected{
      "Struktuur|rptCustom|Required||&Graafiku struktuur|Kuidas valitud tundide andmed struktureerida",
      "seKood|rptBoolean|Optional|1|Trüki struktuurielemendi kood|"
      "Kas trükkida iga struktuurielemendi kohta selle kood (nt allüksuse kood)",
      "seNimi|rptBoolean|Optional|1|Trüki struktuurielemendi nimi|"
      "Kas trükkida iga struktuurielemendi kohta selle nimi (nt allüksuse nimi)",
      "HideEmptyRows|rptBoolean|Optional|1|Peida tühjad read|Kas trükkida tühjad read või ei",
      "AllLevels|rptBoolean|Optional|0|Trüki alati &kõik \"määramata\" tasemed|"
      "Kas trükkida ka need alamtasemed kus ainuke rida on \"määramata\"",
      "Summad|rptBOList|Required|VIX_HANDLE_CALC_TooH,VIX_HANDLE_CALC_YleH|&Summad|"
      "Millised summad iga töölepingulisa kohta trükkida",
      "TooHDetails|rptBoolean|Optional|1|Tundide &alamliikide summad|"
      "Kas trükkida töötunnid koos alamliikide (nt päevased ja õhtused tunnid) infoga",
  };
  QStringList actual;
  // Each parameter becomes one line of six parts, so a mismatch shows which parameter differs and
  // in what. A parameter without a default leaves its part empty, as the two bars after "Required"
  // in the first line show.
  for (int i = 0; i < report->ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report->Params(i);
    actual << QStringList{p.Name,
                          vix::rep::RepEnumName(p.ParamType),
                          vix::rep::RepEnumName(p.ReqKind),
                          repparam::Text(p.Value),
                          p.Caption,
                          p.Hint}
                  .join(u'|');
  }
  EXPECT_EQ(actual, expected);
  // Settings with no place in the compared lines are read straight from the parameter's own
  // section.
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("Struktuur"), QStringLiteral("items")),
            QStringLiteral("crpkHStruct"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("Summad"), QStringLiteral("min")), QStringLiteral("5"));
  // These sections are written in the definition but are missing from the parameter list compared
  // above, so their type is read by section name.
  for (const char* section : {"Pealkiri", "TootajaVeerud", "Lisaveerg"})
    EXPECT_FALSE(report->ReadSetupString(QString::fromLatin1(section), QStringLiteral("type")).isEmpty()) << section;
}

// Mari in March: worked hours and shift counts by subunit and work type, the header, the
// norm and overtime under the table and the outline entry.
TEST(HStruct, MariInMarch) {
  ReportSession s;
  // Sums 1 and 1008 become the columns of the table. 1002, 1003 and 6 are printed as lines below
  // it: norm, overtime and overtime of the period.
  StructRun run(s, {kMariContract}, QStringLiteral("1,1008,1002,1003,6"));
  const QStringList lines = run.Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("E7 Mari Maasikas L-1 kehtib alates 01.01.2015")));
  EXPECT_TRUE(lines.contains(QStringLiteral("märts 2016 : Allüksus > Tegevus")));
  // Parents add up their children: Kassa has 8:30 + 8 + 8 = 24:30 hours and 1 + 1 + 1 = 3 shifts.
  // With Ladu's 6 hours and 2 shifts the total is 30:30 and 5.
  EXPECT_EQ(
      Between(lines, QStringLiteral("Kassa"), QStringLiteral("Normtunnid")),
      QStringList({"Kassa 24:30 3", "Päev 8:30 1", "Õhtu 8 1", "Öö 8 1", "Ladu 6 2", "Koolitus 6 2", "KOKKU 30:30 5"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("Normtunnid 40:00")));
  // Worked hours less the norm: 30:30 - 40:00 = -9:30. A shortfall is printed with a minus sign
  // and not cut to zero.
  EXPECT_TRUE(lines.contains(QStringLiteral("Ületunnid -9:30")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Perioodi ületunnid -9:30")));
  // Bytes holds the file since Lines ran the report above; parsing it earlier would find nothing.
  const PdfFile file(run.Bytes);
  EXPECT_EQ(file.OutlineTitles(), QStringList({"Mari Maasikas, L-1 kehtib alates 01.01.2015"}));
}

TEST(HStruct, EmptyRowsAndHourKinds) {
  ReportSession s;
  {
    StructRun run(s, {kMariContract}, QStringLiteral("1,1008"));
    run.Param(QStringLiteral("HideEmptyRows"), TVariant(false));
    // Ending at "KOKKU" leaves the total row out, so the search covers the rows of the structure
    // alone.
    const QStringList rows = Between(run.Lines(), QStringLiteral("Kassa"), QStringLiteral("KOKKU"));
    // Whole lines are compared, so each of these rows must consist of its caption with no figure
    // after it.
    for (const char* hidden : {"Koosolek", "Lõuna", "Puhkus"}) EXPECT_TRUE(rows.contains(QString::fromUtf8(hidden)));
  }
  {
    StructRun run(s, {kMariContract}, QStringLiteral("1,1008"));
    run.Param(QStringLiteral("TooHDetails"), TVariant(true));
    // Called for the run and its checks; the lines themselves are not needed, because the columns
    // are read from the file by position.
    run.Lines();
    const PdfFile file(run.Bytes);
    // The hour kinds come first, then their sum, then the shifts: 16:30 + 8 = 24:30, with 3
    // shifts. The sum equals the single figure printed when the kinds are off.
    EXPECT_EQ(RowStrings(file, 0, QStringLiteral("Kassa")), QStringList({"Kassa", "16:30", "8", "24:30", "3"}));
    // Totals are formed by column: Kassa's 16:30 and Ladu's 6 hours make 22:30 in the first one,
    // and 22:30 + 8 = 30:30.
    EXPECT_EQ(RowStrings(file, 0, QStringLiteral("KOKKU")), QStringList({"KOKKU", "22:30", "8", "30:30", "5"}));
    // The hour kinds' codes and "Sum" one point smaller under the sum's code.
    EXPECT_EQ(RowStrings(file, 0, QStringLiteral("PT")), QStringList({"PT", "OT", "Sum"}));
    // The row check above has already found "PT" and "Sum" on the page, so the loop has strings to
    // measure.
    for (const PdfShown& shown : file.Strings(0)) {
      if (shown.Text == u"PT" || shown.Text == u"Sum") {
        EXPECT_EQ(shown.Size, 7);
      }
      if (shown.Text == u"TH") {
        EXPECT_EQ(shown.Size, 8);
      }
    }
  }
}

// The captions of the Kassa row by the code and name switches, and weekday elements.
TEST(HStruct, ElementCaptions) {
  ReportSession s;
  const struct {
    bool kood, nimi;
    // With both switches off the name is printed after all, so a row is never left without a
    // caption.
    const char* kassa;
  } cases[] = {{true, true, "(K01) Kassa"}, {true, false, "K01"}, {false, true, "Kassa"}, {false, false, "Kassa"}};
  for (const auto& c : cases) {
    StructRun run(s, {kMariContract}, QStringLiteral("1"));
    run.Param(QStringLiteral("seKood"), TVariant(c.kood));
    run.Param(QStringLiteral("seNimi"), TVariant(c.nimi));
    // The figure is part of the line looked for, so a caption with its hours missing fails as
    // well.
    EXPECT_TRUE(run.Lines().contains(QString::fromUtf8(c.kassa) + QStringLiteral(" 24:30"))) << c.kassa;
  }
  StructRun days(s, {kMariContract}, QStringLiteral("1"));
  // One level, the weekday, takes the place of the subunits and work types.
  days.Param(QStringLiteral("Struktuur"), TVariant(std::int32_t{5}));
  // The same 30:30 hours cut another way: 14:30 + 8 + 8. Wednesday and Friday have no hours and
  // are hidden as empty rows.
  EXPECT_EQ(Between(days.Lines(), QStringLiteral("esmaspäev"), QStringLiteral("KOKKU")),
            QStringList({"esmaspäev 14:30", "teisipäev 8", "neljapäev 8"}));
  StructRun codes(s, {kMariContract}, QStringLiteral("1"));
  codes.Param(QStringLiteral("Struktuur"), TVariant(std::int32_t{5}));
  codes.Param(QStringLiteral("seKood"), TVariant(true));
  codes.Param(QStringLiteral("seNimi"), TVariant(false));
  // The blank after "E" matters: the heading line starts with "E7" and would otherwise be taken as
  // the first row.
  EXPECT_EQ(Between(codes.Lines(), QStringLiteral("E "), QStringLiteral("KOKKU")),
            QStringList({"E 14:30", "T 8", "N 8"}));
}

// Levels whose values the items lack: with AllLevels off the subunits keep no lone
// "<määramata>" child, with it on each has one.
TEST(HStruct, UndefinedLevels) {
  ReportSession s;
  for (const bool all : {false, true}) {
    StructRun run(s, {kMariContract}, QStringLiteral("1"));
    // Subunit outside and, as the second level, something the items of this contract have no value
    // for.
    run.Param(QStringLiteral("Struktuur"), TVariant(std::int32_t{0x32}));
    run.Param(QStringLiteral("AllLevels"), TVariant(all));
    const QStringList rows = Between(run.Lines(), QStringLiteral("Kassa"), QStringLiteral("KOKKU"));
    // The lone child repeats its parent's figure, 24:30 or 6, because all the parent's hours fall
    // under it. It adds nothing to read, which is why it is dropped unless AllLevels asks for it.
    const QStringList expected = all ? QStringList({"Kassa 24:30", "<määramata> 24:30", "Ladu 6", "<määramata> 6"})
                                     : QStringList({"Kassa 24:30", "Ladu 6"});
    EXPECT_EQ(rows, expected) << all;
  }
}

TEST(HStruct, OvertimeByHourKindAndNoTableSum) {
  ReportSession s;
  StructRun kati(s, {kKatiContract}, QStringLiteral("1,1003"));
  // 42370 to 42400 is 1 to 31 January 2016, in place of the March window that comes with the run.
  kati.Window.Start = 42370;
  kati.Window.End = 42400;
  // The overtime is followed by its split into hour kinds; here the whole 5:00 is day hours.
  EXPECT_TRUE(kati.Lines().contains(QStringLiteral("Ületunnid 5:00 sh Päevatunnid: 5:00 ;")));
  // Only a norm: no table sum, no pages, so no file but the message.
  StructRun norm(s, {kMariContract}, QStringLiteral("1002"));
  ASSERT_TRUE(norm.Run()) << norm.Error.toStdString();
  // Run has returned true, so a report with nothing to print counts as a finished run and not as
  // an error; the user learns of it from the message.
  EXPECT_TRUE(norm.Bytes.isEmpty());
  EXPECT_EQ(norm.Messages, QStringList({NoDataMessage()}));
}

// A role that hides the employee code and the contract code: neither in the heading nor in
// the outline; one that hides every contract field leaves the person's name alone.
TEST(HStruct, HeadingOfTheRole) {
  ReportSession s;
  const struct {
    std::initializer_list<TToolepinguAndmevali> Hidden;
    const char* Heading;
    const char* Outline;
  } cases[] = {
      {{coltIsikExtID, coltLepKood},
       "Mari Maasikas kehtib alates 01.01.2015",
       "Mari Maasikas, kehtib alates 01.01.2015"},
      {{coltIsikExtID, coltLepKood, coltLepAlates, coltLepKuni}, "Mari Maasikas", "Mari Maasikas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Outline);
    StructRun run(s, {kMariContract}, QStringLiteral("1"));
    // The role has to be set before the run, since the heading and the outline are built while it
    // runs.
    run.Role = NewRole(*s.dm, true, c.Hidden);
    const QStringList lines = run.Lines();
    // Next to "E7 Mari Maasikas L-1 kehtib alates 01.01.2015", a hidden code takes its blank
    // along, so no double or leading spaces remain.
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.Heading))) << lines.join(u'\n').toStdString();
    // The comma after the name stays while something follows it and goes when all the contract
    // fields are hidden.
    EXPECT_EQ(PdfFile(run.Bytes).OutlineTitles(), QStringList({QString::fromUtf8(c.Outline)}));
  }
}

// Each contract starts a page of its own and has its own outline entry; the progress takes
// its steps.
TEST(HStruct, ContractsOnPagesOfTheirOwn) {
  ReportSession s;
  StructRun run(s, {kMariContract, kJaanContract}, QStringLiteral("1"));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  const PdfFile file(run.Bytes);
  // Stops here on a wrong count, as the second page is read by index below.
  ASSERT_EQ(file.PageCount(), 2);
  EXPECT_EQ(file.OutlineTitles(),
            QStringList({"Mari Maasikas, L-1 kehtib alates 01.01.2015", "Jaan Tamm, L-2 kehtib alates 15.03.2016"}));
  const QStringList first = file.Texts(1);
  EXPECT_TRUE(first.contains(QStringLiteral("E8 Jaan Tamm L-2 kehtib alates 15.03.2016")));
  // Jaan has no hours at the till in March, and empty rows are hidden, so a "Kassa" here would
  // have come from Mari's table.
  EXPECT_FALSE(first.contains(QStringLiteral("Kassa")));
  // Two contracts give 10 steps. The count has to match the steps the report really takes, so it
  // changes when a stage of work is added.
  EXPECT_EQ(run.Progress.StepCount, (2 + 2) * 2 + 2);
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("Jaan Tamm")));
}

QByteArray HStructSum() { return ReportFolderFile(QStringLiteral("HStructSum.ini")); }

// A run of id 20 over `annexes` in March 2016 from plan 2 (the schedule), without a filter,
// levels "Allüksus > Tegevus", codes off, names on, empty rows hidden.
struct SumRun : ReportRun {
  // Summa is not set, so these runs use the worked hours that the definition names as its default.
  SumRun(ReportSession& s, const std::vector<int>& annexes) : ReportRun(s.dm, HStructSum()) {
    Rows = AnnexList(*s.dm, annexes);
    // The figures come from the plan chosen here, and its name is printed in the heading; a test
    // for another plan replaces the object before the run.
    Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 2);
    // With no query name the page says that all contracts valid in the period are included; with
    // one it prints that name instead.
    Window.QueryName.clear();
    Param(QStringLiteral("Struktuur"), TVariant(std::int32_t{0x42}));
    Param(QStringLiteral("seKood"), TVariant(false));
    Param(QStringLiteral("seNimi"), TVariant(true));
    Param(QStringLiteral("HideEmptyRows"), TVariant(true));
    Param(QStringLiteral("AllLevels"), TVariant(false));
  }
  QStringList Lines() {
    EXPECT_TRUE(Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes.isEmpty() ? QStringList() : PdfTextLines(Bytes);
  }
};

TEST(HStructSumDefinition, ReadsAsWritten) {
  ReportSession s;
  auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
  report->SetSetupData(HStructSum());
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")), QStringLiteral("20"));
  EXPECT_EQ(report->Name(), QStringLiteral("Perioodi graafiku struktuuri koond"));
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("report"), QStringLiteral("category")), QStringLiteral("Analüüs"));
  EXPECT_EQ(BOKindClassID(report->BOClassName()), 3);
  EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
  EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::MonthRange);
  EXPECT_EQ(report->NoRecordsAction(), vix::rep::TNoRecordsAction::Abort);
  EXPECT_EQ(report->ParamWndClass(), QStringLiteral("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd"));
  QStringList actual;
  // One line for each parameter, without the hint, which is checked apart for two of them below.
  for (int i = 0; i < report->ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = report->Params(i);
    actual << QStringList{p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                          repparam::Text(p.Value), p.Caption}
                  .join(u'|');
  }
  EXPECT_EQ(actual,
            QStringList({"Pealkiri|rptString|Optional||&Kommentaar", "Summa|rptBO|Optional|VIX_HANDLE_CALC_TooH|&Summa",
                         "Struktuur|rptCustom|Required||&Graafiku struktuur",
                         "seKood|rptBoolean|Optional|1|Trüki struktuurielemendi kood",
                         "seNimi|rptBoolean|Optional|1|Trüki struktuurielemendi nimi",
                         "HideEmptyRows|rptBoolean|Optional|1|Peida tühjad read",
                         "AllLevels|rptBoolean|Optional|0|Trüki alati &kõik \"määramata\" tasemed"}));
  // Index 1 is Summa and index 2 Struktuur, in the order just compared.
  EXPECT_EQ(report->Params(1).Mask, QStringLiteral("cvkLuusH,cvkMinutes,cvkItemCount,cvkRootCount,cvkDateCount"));
  EXPECT_EQ(report->Params(1).Hint, QStringLiteral("Millise summa kohta aruanne trükkida"));
  EXPECT_EQ(report->Params(2).Hint, QStringLiteral("Kuidas valitud tundide andmed struktureerida"));
  // "TooHDetails" is written but no parameter of the run.
  EXPECT_EQ(report->FindParam(QStringLiteral("TooHDetails")), nullptr);
  // The setting can still be read by section name, although the report does not offer it as a
  // parameter.
  EXPECT_EQ(report->ReadSetupString(QStringLiteral("TooHDetails"), QStringLiteral("default")), QStringLiteral("1"));
}

TEST(HStructSum, MariAndJaanInMarch) {
  ReportSession s;
  SumRun run(s, {kMari, kJaan});
  const QStringList lines = run.Lines();
  // The print date in the footer marks the end of the table. With a single month its column and
  // the total column are equal, so each figure stands twice. Ladu's 15 is Mari's 6 of training and
  // Jaan's 9 of day shift, and 24:30 + 15 = 39:30.
  EXPECT_EQ(Between(lines, QStringLiteral("Kassa"), QStringLiteral("01.04.2016")),
            QStringList({"Kassa 24:30 24:30", "Päev 8:30 8:30", "Õhtu 8 8", "Öö 8 8", "Ladu 15 15", "Koolitus 6 6",
                         "Päev 9 9", "KOKKU 39:30 39:30"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("Perioodi graafiku struktuuri koond märts 2016")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Planeeringu \"Graafik\" Töötunnid ; Struktuur: Allüksus > Tegevus")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Kõik antud perioodil kehtivad töölepingud.")));
  const PdfFile file(run.Bytes);
  // Month and year stand on separate lines of the caption band, so each is alone on its line.
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("märts")), QStringList({"märts"}));
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("2016")), QStringList({"2016"}));
  // One month gives 2 * 1 + 4 = 6 steps.
  EXPECT_EQ(run.Progress.StepCount, 2 * 1 + 4);
  EXPECT_TRUE(run.Progress.Texts.contains(QStringLiteral("Arvutan 2016 märts")));

  SumRun named(s, {kMari, kJaan});
  named.Window.QueryName = QStringLiteral("Kõik");
  // The comment is added in brackets after the title and the month, without replacing them.
  named.Param(QStringLiteral("Pealkiri"), QStringLiteral("Kontroll"));
  const QStringList namedLines = named.Lines();
  EXPECT_TRUE(namedLines.contains(QStringLiteral("Töölepingud: Kõik")));
  EXPECT_TRUE(namedLines.contains(QStringLiteral("Perioodi graafiku struktuuri koond märts 2016 (Kontroll)")));
}

TEST(HStructSum, SavedPlanAndLiveSchedule) {
  ReportSession s;
  SumRun suvi(s, {kMari, kJaan});
  // Another saved plan for the same people and month, so differing figures show that the report
  // reads the chosen plan.
  suvi.Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  const QStringList lines = suvi.Lines();
  // Here 17:30 + 8 = 25:30. The plan has no evening hours at the till, so that row is hidden.
  EXPECT_EQ(Between(lines, QStringLiteral("Kassa"), QStringLiteral("Ladu")),
            QStringList({"Kassa 25:30 25:30", "Päev 17:30 17:30", "Öö 8 8"}));
  // Kassa's 25:30 leaves 15 hours for the other subunit, as many as in plan 2: 25:30 + 15 = 40:30.
  EXPECT_TRUE(lines.contains(QStringLiteral("KOKKU 40:30 40:30")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Planeeringu \"Suvi\" Töötunnid ; Struktuur: Allüksus > Tegevus")));
  // The plan's name also goes into the document's properties, not just onto the page.
  EXPECT_TRUE(PdfFile(suvi.Bytes).Info(QStringLiteral("/Keywords")).contains(QStringLiteral("Suvi")));

  SumRun live(s, {kMari, kJaan});
  // Null stands for the live schedule. It has no name, so the quotation marks in the heading stay
  // empty, and its March total equals that of plan 2.
  live.Window.SnapshotName = nullptr;
  const QStringList liveLines = live.Lines();
  EXPECT_TRUE(liveLines.contains(QStringLiteral("Planeeringu \"\" Töötunnid ; Struktuur: Allüksus > Tegevus")));
  EXPECT_TRUE(liveLines.contains(QStringLiteral("KOKKU 39:30 39:30")));
}

// November to February: the years above November and January with a line before January.
TEST(HStructSum, MonthsOverTheTurnOfTheYear) {
  ReportSession s;
  SumRun run(s, {kKati, kLiisLadu});
  // 1 November 2015, 61 days before 42370, the first day of 2016. The end, 42429, is 29 February
  // 2016, so the window covers four months and two years.
  run.Window.Start = 42309;
  run.Window.End = 42429;
  const QStringList lines = run.Lines();
  const PdfFile file(run.Bytes);
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("nov")), QStringList({"nov", "dets", "jaan", "veebr"}));
  // Each year is written once, above the first of its months, and not over every column.
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("2015")), QStringList({"2015", "2016"}));
  // The years stand over their months.
  const std::vector<PdfShown> strings = file.Strings(0);
  // Gives the left edge of the first string with this text in drawing order, or -1 if there is
  // none. The row checks above have looked for all the texts asked for here.
  auto x = [&](const QString& text) {
    for (const PdfShown& shown : strings)
      if (shown.Text == text) return shown.X();
    return -1.0;
  };
  EXPECT_LT(x(QStringLiteral("2015")), x(QStringLiteral("nov")));
  // The new year's caption begins to the right of December and, by the next check, to the left of
  // January, so it belongs to the January column.
  EXPECT_LT(x(QStringLiteral("dets")), x(QStringLiteral("2016")));
  EXPECT_LT(x(QStringLiteral("2016")), x(QStringLiteral("jaan")));
  // Cells without hours print nothing and drop out of the row, so two months and the total remain:
  // 45 + 36 = 81.
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("Kassa")), QStringList({"Kassa", "45", "36", "81"}));
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("Ladu")), QStringList({"Ladu", "102", "136", "238"}));
  // All four months have a figure here, which shows where the others belong: 102 and 136 are
  // November and December, 45 and 36 January and February. Down the total column 81 + 238 = 319,
  // and across 102 + 136 + 45 + 36 = 319.
  EXPECT_EQ(RowStrings(file, 0, QStringLiteral("KOKKU")), QStringList({"KOKKU", "102", "136", "45", "36", "319"}));
  // Lines through the whole caption band (8 + 8 points high): at column 1's left edge, before
  // January and before the total column, nowhere else.
  QList<int> through;
  // Matches a line segment in the page's drawing commands: "x y m" moves to the start and "x y l"
  // draws to the end. Captures 1 and 2 are the start, 3 and 4 the end. Equal x values mean an
  // upright line, and an end 16 higher than the start means that it crosses both caption rows.
  static const QRegularExpression segment(QStringLiteral("(\\d+) (\\d+) m (\\d+) (\\d+) l"));
  for (const QRegularExpressionMatch& m : segment.globalMatch(QString::fromLatin1(file.Content(0))))
    if (m.captured(1) == m.captured(3) && m.captured(4).toInt() - m.captured(2).toInt() == 16)
      through << m.captured(1).toInt();
  // The two positions checked below need the list to be filled, so a wrong number of lines stops
  // the test.
  ASSERT_EQ(through.size(), 3);
  // Lines may be drawn in any order, so they are sorted from left to right before they are
  // compared by index.
  std::sort(through.begin(), through.end());
  // A caption starts one point to the right of its column's line: with the text at 101 the line is
  // at 100. Line positions are whole numbers, so the text's position is cut to one as well.
  EXPECT_EQ(through[0], int(x(QStringLiteral("2015"))) - 1);
  EXPECT_EQ(through[1], int(x(QStringLiteral("2016"))) - 1);
  EXPECT_TRUE(lines.contains(QStringLiteral("Planeeringu \"Graafik\" Töötunnid ; Struktuur: Allüksus > Tegevus")));
}

TEST(HStructSum, SumsThatCannotBeStructured) {
  ReportSession s;
  SumRun norm(s, {kMari});
  norm.Param(QStringLiteral("Summa"), TVariant(std::int32_t{kNormH}));
  // An unsuitable sum is a real failure: Run returns false and sets Error, whereas a run that is
  // cancelled or has nothing to print returns true.
  EXPECT_FALSE(norm.Run());
  EXPECT_EQ(norm.Error, QStringLiteral("Seda summat ei saa struktureerida!"));
  EXPECT_TRUE(norm.Bytes.isEmpty());
  SumRun none(s, {kMari});
  // An empty value falls back to the worked hours instead of failing.
  none.Param(QStringLiteral("Summa"), TVariant());
  EXPECT_TRUE(
      none.Lines().contains(QStringLiteral("Planeeringu \"Graafik\" Töötunnid ; Struktuur: Allüksus > Tegevus")));
  SumRun counts(s, {kMari, kJaan});
  counts.Param(QStringLiteral("Summa"), TVariant(std::int32_t{kVahetused}));
  // A sum that counts things is printed as a plain number, without hours and minutes.
  EXPECT_TRUE(counts.Lines().contains(QStringLiteral("KOKKU 6 6")));
}

// Each row evaluated only over the annexes with items under its element gives what the
// evaluation over every annex gives.
TEST(HStructSum, OwnersWithItemsGiveTheSameFigures) {
  ReportSession s;
  std::vector<int> annexes{kMari, kJaan, kKati, kPeeter, kLiis};
  // Twenty more annexes join the five named ones, so that many rows have items from just a part of
  // the owners and the shortcut has something to leave out.
  for (int i = 0; i < 20; ++i) annexes.push_back(kCrowdFirst + i);
  // Builds the whole report afresh for each setting, so nothing computed in one pass can carry
  // over into the other.
  auto rows = [&](bool all) {
    SumRun run(s, annexes);
    auto object = run.Make();
    auto& r = dynamic_cast<TPDFReportPerioodiTundideStruktuurSum&>(*object);
    // Has to be set before BuildRows, where the figures are worked out.
    r.EvaluateAllOwners = all;
    // The order is fixed: the settings decide the levels, the tree is built by those levels, and
    // the rows are taken from the tree.
    r.ReadSettings(run.Data());
    r.BuildTree();
    r.BuildRows();
    QStringList texts;
    // Hidden rows are compared too, marked with a minus, so a row that wrongly appears or vanishes
    // is noticed as well as a wrong figure.
    for (const auto& row : r.Rows) {
      QString text = QString::number(row.Level) + u' ' + row.Caption + (row.Visible ? u'+' : u'-');
      // A cell may have no Minutes object; it is then written as 0, so a missing value and a zero
      // one compare as equal.
      for (const auto& cell : row.Values)
        text +=
            u' ' + QString::number(cell.Minutes ? cell.Minutes->GetKokku() : 0) + u'/' + QString::number(cell.Count);
      texts << text;
    }
    return texts;
  };
  const QStringList some = rows(false);
  // Two empty lists would be equal, so a minimum number of rows makes sure that there is something
  // to compare.
  EXPECT_GE(some.size(), 8);
  EXPECT_EQ(some, rows(true));
}

// A cancel seen during the work stops both reports; the engine then writes nothing.
TEST(HStructSum, CancelStopsBothReports) {
  ReportSession s;
  StructRun contracts(s, {kMariContract, kJaanContract}, QStringLiteral("1"));
  contracts.Progress.CancelAtStep = 2;
  // A cancel is not an error: Run still returns true, and the empty Bytes show that no file was
  // made.
  EXPECT_TRUE(contracts.Run()) << contracts.Error.toStdString();
  EXPECT_TRUE(contracts.Bytes.isEmpty());
  SumRun annexes(s, {kMari, kJaan});
  annexes.Progress.CancelAtStep = 3;
  EXPECT_TRUE(annexes.Run()) << annexes.Error.toStdString();
  EXPECT_TRUE(annexes.Bytes.isEmpty());
  // The text that announces the output is missing, so the work stopped before that stage and was
  // not merely thrown away after it.
  EXPECT_FALSE(annexes.Progress.Texts.contains(QStringLiteral("Aruande väljastamine...")));
}

TEST(HStruct, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  // An ordinary run has no such folder and skips the test, so no files are written.
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  StructRun run(s, {kMariContract, kJaanContract}, QStringLiteral("1,1008,1002,1003,6"));
  // Codes and hour kinds are switched on against the run's usual settings, to show the widest
  // captions and the two-row column heads.
  run.Param(QStringLiteral("TooHDetails"), TVariant(true));
  run.Param(QStringLiteral("seKood"), TVariant(true));
  ASSERT_TRUE(run.Run()) << run.Error.toStdString();
  ASSERT_TRUE(SaveForReview(run.Bytes, QStringLiteral("report-hstruct.pdf")));
  SumRun sum(s, {kKati, kLiisLadu, kMari, kJaan});
  sum.Window.Start = 42309;
  // 42460 is 31 March 2016, so with the start in November 2015 the file shows five months and the
  // turn of the year.
  sum.Window.End = 42460;
  sum.Param(QStringLiteral("Pealkiri"), QStringLiteral("Kontroll"));
  ASSERT_TRUE(sum.Run()) << sum.Error.toStdString();
  ASSERT_TRUE(SaveForReview(sum.Bytes, QStringLiteral("report-hstructsum.pdf")));
}

}  // namespace
}  // namespace qor::test::report
