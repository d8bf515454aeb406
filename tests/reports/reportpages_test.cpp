// Every built-in PDF report over the report fixture, on the usual paper, on a small one whose
// tables go on over pages to the right and below, and with a narrow contract column under
// the headings and captions: no text on a page runs into another, is crossed by a line, is
// cut short by its clip or reaches beyond the page, and no line runs past its table
// (pdflayout.h).
#include <gtest/gtest.h>

#include <functional>

#include "opf/variant.h"
#include "support/pdflayout.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

// Day numbers in the count the fixture's dates use: 42370 is 1 January 2016, so 42309, which is 61
// days (November and December) earlier, is 1 November 2015. The two names without a year belong to
// 2016, and January runs from 42370 to 42400 with both ends included.
constexpr vix::TIntDate kNov1st2015 = 42309, kDec31st2015 = 42369, kJan1st = 42370, kJan31st = 42400;

// The braces allow no narrowing, so the variant holds a 32-bit integer and the code stops
// compiling on a platform where int is wider.
TVariant Int(int value) { return TVariant(std::int32_t{value}); }

// A report's run on the fixture: its definition file and what the run sets.
struct Printed {
  // Not a key: a definition stands here once for each layout worth printing, as HStruct.ini and
  // PerSums.ini do with different sums.
  const char* file;
  // May be empty, as for pdftest.ini; calling an empty std::function throws, so the loop tests it
  // first. It is called anew for each paper on a fresh run, so it must set all it needs and keep
  // nothing between calls.
  std::function<void(ReportRun&, ReportSession&)> setup;
};

// For the reports whose rows are annexes. Contracts below does the same with contract ids; the two
// kinds of id come from different lists, so an entry needs the helper that fits its definition.
void Annexes(ReportRun& run, ReportSession& s) {
  run.Rows = AnnexList(*s.dm, {kMari, kJaan, kKati, kKati3b, kPeeter, kLiis});
}
void Contracts(ReportRun& run, ReportSession& s) {
  run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract, kKatiContract, kPeeterContract});
}
// For the reports that take their period as two parameters, first and last day. The entries that
// call this leave Rows and the window as the run made them.
void March(ReportRun& run) {
  run.Param(QStringLiteral("Alates"), Int(kMar1));
  run.Param(QStringLiteral("Kuni"), Int(kMar31));
}

// A new PDF definition in the report folder needs at least one entry here, or
// EveryPDFReportOfTheFolderIsPrinted fails. Add a second entry for the same file when another
// choice of sums or details changes how the captions are laid out.
const Printed kReports[] = {
    {"pdftest.ini", {}},
    {"GrKuu.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003,1030"));
       run.Param(QStringLiteral("Grouping"), Int(kGrouping));
       run.Param(QStringLiteral("Eripaevad"), TVariant(true));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
       run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
       run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
       run.Param(QStringLiteral("Koostas"), QStringLiteral("Mari Mets"));
     }},
    {"HStruct.ini",
     [](ReportRun& run, ReportSession& s) {
       Contracts(run, s);
       run.Param(QStringLiteral("Struktuur"), Int(0x42));
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1008,1002,1003,6"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(true));
       run.Param(QStringLiteral("seKood"), TVariant(true));
     }},
    {"HStruct.ini",  // the sums' codes in a caption frame one row high
     [](ReportRun& run, ReportSession& s) {
       run.Rows = ContractList(*s.dm, {kMariContract});
       run.Param(QStringLiteral("Struktuur"), Int(0x42));
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1008"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(false));
     }},
    {"LTSaanud.ini", [](ReportRun& run, ReportSession&) { March(run); }},
    {"LTAYKoond.ini",
     [](ReportRun& run, ReportSession&) {
       March(run);
       run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
     }},
    {"LTLepSum.ini",
     [](ReportRun& run, ReportSession& s) {
       Contracts(run, s);
       run.Param(QStringLiteral("AndmeVeerud"), QStringLiteral("laeSumma,laeTunnid,laeCount,laeMaxSum,laeMaxH"));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
     }},
    {"PerSums.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,1010"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(false));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
       run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
     }},
    {"PerSums.ini",  // a long name written upward, on the pages below the first too
     [](ReportRun& run, ReportSession& s) {
       std::vector<int> annexes{kMari, kKati};
       // Eighty consecutive ids from the fixture's crowd join the two named annexes, 82 in all, so
       // that the table is long enough to go on below the first page and repeat its upright
       // captions there.
       for (int k = 0; k < 80; ++k) annexes.push_back(kCrowdFirst + k);
       run.Rows = AnnexList(*s.dm, annexes);
       run.Param(QStringLiteral("Summad"), QStringLiteral("8,1002,1010"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(false));
     }},
    {"YHPSaldo.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Param(QStringLiteral("Lisatasud"), TVariant(true));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
     }},
    {"TLKuuGr.ini",
     [](ReportRun& run, ReportSession& s) {
       run.Rows = ContractList(*s.dm, {kPeeterContract, kMariContract});
       run.Param(QStringLiteral("Pealkiri"), QStringLiteral("Tööajakava"));
       // All five day columns this report offers (see tlkuugr_test.cpp), its widest table, so the
       // A7 paper has to carry columns over to pages on the right.
       run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("1,2,3,4,5"));
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003"));
     }},
    {"regTooliik.ini",
     [](ReportRun& run, ReportSession&) {
       run.Param(QStringLiteral("Liigid"), QStringLiteral("tlVahetus,tlToo,tlPuhkus,tlHaigus,tlTooluus,tlKellTagasi"));
       run.Param(QStringLiteral("Info"), QStringLiteral("tlcNimi,tlcTahis,tlcAlgKell,tlcLopKell,tlcKestus"));
     }},
    {"AYPerToot.ini",
     [](ReportRun& run, ReportSession&) {
       March(run);
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1010"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(true));
       run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
     }},
    {"AYPerToot.ini",  // the definition's sums: "Riigipühade tunnid" written upward over a narrow column
     [](ReportRun& run, ReportSession&) { March(run); }},
    {"TLPerSums.ini",
     [](ReportRun& run, ReportSession& s) {
       Contracts(run, s);
       // Only the start moves; the end stays as the run set it. The sums then cover a period that
       // begins in the year before the fixture's other dates.
       run.Window.Start = kNov1st2015;
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,1002,1003,1010"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(true));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
       run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltIsikExtID,coltLepKood,coltLisaKood,coltAllyksus"));
     }},
    {"KuudeGr.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Window.Start = kJan1st;
       run.Param(QStringLiteral("Summad"), QStringLiteral("1002,1,1003"));
       run.Param(QStringLiteral("Grouping"), Int(kGrouping));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
     }},
    {"pkPerAvTH.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Window.Start = kJan1st;
       run.Window.End = kJan31st;
       // The same day as Window.Start above: the parameter and the window are set apart, so a
       // change to one needs the other changed too.
       run.Param(QStringLiteral("PerAlgus"), Int(kJan1st));
       run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
       run.Param(QStringLiteral("Lisaveerg"), QStringLiteral("Märkused"));
     }},
    {"pkPiirang.ini",
     [](ReportRun& run, ReportSession& s) {
       run.Rows = ContractList(*s.dm, {kPeeterContract, 904});
       // 42369, one day before kJan1st, so the period starts on the last day of the old year.
       run.Window.Start = kDec31st2015;
       run.Param(QStringLiteral("Kontrollid"), QStringLiteral("1,2,3"));
       run.Param(QStringLiteral("AinultRikkujad"), TVariant(false));
       run.Param(QStringLiteral("TablePerPage"), TVariant(false));
     }},
    {"regToolep.ini", [](ReportRun& run, ReportSession&) { March(run); }},
    {"TLTHVT.ini",
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Param(QStringLiteral("TundideVeerud"), QStringLiteral("1,2,5,6"));
       run.Param(QStringLiteral("Summad"), QStringLiteral("1"));
     }},
    {"TLTHVT.ini",  // long names written upward
     [](ReportRun& run, ReportSession& s) {
       Annexes(run, s);
       run.Param(QStringLiteral("TundideVeerud"), QStringLiteral("1"));
       run.Param(QStringLiteral("Summad"), QStringLiteral("1,8,1002,1010"));
       run.Param(QStringLiteral("TooHDetails"), TVariant(false));
     }},
    {"TLLTKoond.ini",
     [](ReportRun& run, ReportSession& s) {
       Contracts(run, s);
       run.Param(QStringLiteral("Tootunnid"), TVariant(true));
       run.Param(QStringLiteral("GTotal"), TVariant(true));
     }},
    {"HStructSum.ini",
     [](ReportRun& run, ReportSession& s) {
       run.Rows = AnnexList(*s.dm, {kKati, kLiisLadu, kMari, kJaan});
       run.Window.Start = kNov1st2015;
       run.Param(QStringLiteral("Struktuur"), Int(0x42));
     }},
    {"AYHPaevadel.ini",
     [](ReportRun& run, ReportSession&) {
       March(run);
       run.Param(QStringLiteral("AYVeerud"), QStringLiteral("1,2"));
       run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
     }},
};

// Keeps kReports complete: it takes the names from the table and looks up each PDF definition the
// folder holds. EXPECT rather than ASSERT names all the missing files in one go. Files entered
// twice do no harm, since only their presence is asked.
TEST(ReportPages, EveryPDFReportOfTheFolderIsPrinted) {
  QStringList printed;
  for (const Printed& report : kReports) printed << QString::fromLatin1(report.file);
  for (const QString& file : PDFReportFiles()) EXPECT_TRUE(printed.contains(file)) << file.toStdString();
}

// Prints each entry on each paper, reads the finished bytes back as a PDF and lets PageClashes
// measure the texts and lines page by page. The check therefore sees what was written to the file,
// not what the layout meant to write.
TEST(ReportPages, NoTextRunsIntoAnotherOrAcrossALine) {
  // One session serves all the runs, while each report and paper gets its own ReportRun, so
  // parameters and rows do not carry over from one to the next.
  ReportSession s;
  const struct {
    const char* name;
    std::int32_t paper, orientation;  // 1 A7 .. 4 A4; 0 portrait, 1 landscape
    bool narrow;                      // the contract data only the employee's code, no row numbers
  } papers[] = {{"A4 landscape", 4, 1, false}, {"A7 portrait", 1, 0, false}, {"narrow columns", 4, 1, true}};
  for (const Printed& report : kReports)
    for (const auto& paper : papers) {
      const QByteArray definition = ReportFolderFile(QString::fromLatin1(report.file));
      // The writer's check page draws at fixed millimetres, its text across the centre line
      // of a paper narrower than A6.
      if (paper.paper == 1 && QByteArrayView(report.file) == "pdftest.ini") continue;
      // Without this section the contract columns cannot be narrowed, and the run would repeat the
      // A4 landscape one but for the row numbers. The search is for these exact bytes in the
      // definition.
      if (paper.narrow && !definition.contains("[TLepVeerud]")) continue;
      SCOPED_TRACE(testing::Message() << report.file << ", " << paper.name);
      ReportRun run(s.dm, definition);
      run.Window.Paper = paper.paper;
      run.Window.Orientation = paper.orientation;
      if (report.setup) report.setup(run, s);
      if (paper.narrow) {
        // Set after the entry's setup on purpose: TLPerSums.ini gives its own TLepVeerud and
        // several entries turn Reanumbrid on, and set earlier these values would give way to
        // those.
        run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltIsikExtID"));
        run.Param(QStringLiteral("Reanumbrid"), TVariant(false));
      }
      // A failed run ends the whole test, as there is no PDF to measure; the trace above tells
      // which report and paper it was. Clashes further down only count as failures, so the
      // remaining pages and reports are still checked.
      ASSERT_TRUE(run.Run()) << run.Error.toStdString();
      ASSERT_FALSE(run.Bytes.isEmpty());
      const PdfFile file(run.Bytes);
      // The check page's lines are figures (a frame and a cross over the paper), no table.
      const PageLines lines = QByteArrayView(report.file) == "pdftest.ini" ? PageLines::Figures : PageLines::Table;
      // Pages count from 0 here and from 1 in the message, so "page 1 of 3" is index 0.
      for (int page = 0; page < file.PageCount(); ++page) {
        const QStringList clashes = PageClashes(file, page, lines);
        EXPECT_TRUE(clashes.isEmpty()) << "page " << page + 1 << " of " << file.PageCount() << ":\n"
                                       << clashes.join(u'\n').toStdString();
      }
    }
}

}  // namespace
}  // namespace qor::test::report
