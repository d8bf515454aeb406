// The extra-pay reports over the report fixture (March 2016): "Lisatasu saanud
// töölepingud" (id 4), "Allüksuse lisatasude koond" (id 5), "Töölepingu lisatasude summad"
// (id 6) and "Töölepingute lisatasude koond" (id 19): their definitions, the element
// columns and their set text, the tables, titles, outlines and totals, the extra-pay right,
// a cancel between tables and the reads together.
#include <gtest/gtest.h>

#include "lib/format.h"
#include "model/boreport.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "rep/defsyntax.h"
#include "rep/param.h"
#include "reports/lisatasukoond.h"
#include "reports/lisatasusaanud.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"
#include "reports/tllisatasukoond.h"
#include "schedule/bolisatasu.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"
#include "support/testdb.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

// Names of the four definition files, in report order 4, 5, 6 and 19. Tests hand them to
// ReportFolderFile, so what runs here is the text of the definition in the report folder and not a
// copy made for the test.
const QString kLTSaanud = QStringLiteral("LTSaanud.ini");
const QString kLTAYKoond = QStringLiteral("LTAYKoond.ini");
const QString kLTLepSum = QStringLiteral("LTLepSum.ini");
const QString kTLLTKoond = QStringLiteral("TLLTKoond.ini");

// First and last name share one printed column in these reports, so this set adds a single column
// before the elements: FirstElementColumn is 1 in report 4 without row numbers.
const QString kContractColumns = QStringLiteral("coltEesnimi,coltPerenimi");

// Wraps an object's id as a 32-bit integer variant, the form in which the tests pass a kind or a
// subunit as a parameter.
TVariant Id(int id) { return TVariant(std::int32_t{id}); }

// A run of a definition with the contract columns of the tests.
struct LTRun : ReportRun {
  // Presets the columns and the period so that a test names only what it varies. A later Param
  // call with the same name replaces the preset, as the tests of other columns or another period
  // rely on.
  LTRun(ReportSession& s, const QString& file) : ReportRun(s.dm, ReportFolderFile(file)) {
    Param(QStringLiteral("TLepVeerud"), kContractColumns);
    Param(QStringLiteral("Alates"), TVariant(std::int32_t{kMar1}));
    Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kMar31}));
  }
  // The whole report; the file passes qpdf's check.
  QByteArray Printed() {
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a method
    // returning bytes can't do. After a failed run the check and the return therefore still
    // happen.
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes;
  }
  // Runs the report anew on every call. A test that needs both the bytes and the lines takes
  // Printed() once and reads the lines from those bytes.
  QStringList Lines() { return PdfTextLines(Printed()); }
};

std::string Text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// The strings of a page that read `text`.
std::vector<PdfShown> Shown(const PdfFile& file, int page, const QString& text) {
  // Compares the whole drawn string, so a word inside a longer string is not found. The size of
  // the result tells how often the exact text stands on the page.
  std::vector<PdfShown> found;
  for (const PdfShown& shown : file.Strings(page))
    if (shown.Text == text) found.push_back(shown);
  return found;
}

TEST(LisatasuDefinitions, ReadAsWritten) {
  ReportSession s;
  const QString order = QStringLiteral(
      "Eesnimi@VIX_BO_Isik.Eesnimi}{Perenimi@VIX_BO_Isik.Perenimi}{Isikukood@VIX_BO_Isik.Isikukood}{Töötaja "
      "kood@VIX_BO_Isik.Kood");
  // These texts have the layout built in the loop below. Here the type is rptCheckList, the
  // default names three elements, the first 5 is the number of items and the second 5 is MinValue.
  const QString elements = QStringLiteral(
      "AndmeVeerud rptCheckList Required laeSumma,laeTunnid,laeCount 5 5 Andme&veerud "
      "|Millised andmeveerud aruandesse lisada");
  const QString rows = QStringLiteral("Reanumbrid rptBoolean Optional 0 0 0 &Reanumbrid |Kas trükkida reanumbrid");
  const QString total =
      QStringLiteral("GTotal rptBoolean Optional 1 0 0 \"&Kõik kokku\" rida |Kas trükkida \"Kõik kokku\" rida");
  const QString twoRows = QStringLiteral(
      "2RowsPerIsik rptBoolean Optional 0 0 0 Töötaja andmed kahel &real |Paiguta töölepingu andmed kahele reale");
  // Dates stand as day numbers: 42430 is 1 March 2016 and 42460 is 31 March, the first and last
  // day of the month of the day set below.
  const QString from = QStringLiteral("Alates rptDate Required 42430 0 0 &Alates |");
  const QString to = QStringLiteral("Kuni rptDate Required 42460 0 0 &Kuni |");
  const struct {
    QString file;
    int id;
    const char* name;
    int boClass;
    vix::rep::TReportQueryKind kind;
    vix::rep::TNoRecordsAction noRecords;
    QString order;
    // An empty default leaves two spaces in a row, as in "rptBO Optional  0 3", so the double
    // space in the expected texts is needed.
    QStringList params;  // name, type, requirement, default, items, min, label |hint
  } definitions[] = {
      {kLTSaanud,
       4,
       "Lisatasu saanud töölepingud",
       29,
       vix::rep::TReportQueryKind::Custom,
       vix::rep::TNoRecordsAction::Continue,
       {},
       {from, to,
        "Tasuliik rptBO Optional  0 3 &Tasuliik |Millise lisatasu saajate kohta aruanne koostada, kui tühi, siis kõik "
        "lisatasud",
        "Allyksus rptBO Optional  0 3 &Allüksus |Kui on valitud siis trükitakse ainult selle allüksusega seotud "
        "lisatasu summad",
        "TLepVeerud rptCheckList Required "
        "coltEesnimi,coltPerenimi,coltIsikExtID,coltKoormus,coltYleHPeriood,coltYleHPerAlgkuu 18 5 Töö&leping "
        "|Millised andmeveerud iga töölepingulisa kohta trükkida",
        twoRows, rows, elements}},
      {kLTAYKoond,
       5,
       "Allüksuse lisatasude koond",
       29,
       vix::rep::TReportQueryKind::Custom,
       vix::rep::TNoRecordsAction::Continue,
       {},
       {from, to,
        "Tasuliik rptBO Optional  0 3 &Tasuliik |Millise lisatasu saajate kohta aruanne koostada (kui valimata, siis "
        "kõik tasuliigid)",
        "Allyksus rptBO Optional  0 3 A&llüksus |Kui on valitud siis trükitakse ainult selle allüksusega seotud "
        "lisatasu summad",
        "Grupeeri rptList Required yksus 2 8 &Grupeeri |Kas grupeerida andmed tabelitesse lisatasu või allüksuse "
        "põhjal",
        elements, rows}},
      {kLTLepSum,
       6,
       "Töölepingu lisatasude summad",
       2,
       vix::rep::TReportQueryKind::Standard,
       vix::rep::TNoRecordsAction::Abort,
       order,
       {"Allyksus rptBO Optional  0 3 &Allüksus |Kui on valitud siis trükitakse ainult selle allüksusega seotud "
        "lisatasud",
        elements, total, rows}},
      {kTLLTKoond,
       19,
       "Töölepingute lisatasude koond",
       2,
       vix::rep::TReportQueryKind::Standard,
       vix::rep::TNoRecordsAction::Abort,
       order,
       {"Allyksus rptBO Optional  0 3 &Allüksus |Kui on valitud siis trükitakse ainult selle allüksusega seotud "
        "lisatasud",
        "TLepVeerud rptCheckList Required coltEesnimi,coltPerenimi,coltIsikExtID 7 7 &Tööleping "
        "|Millised andmeveerud iga töölepingulisa kohta trükkida",
        twoRows,
        "Tootunnid rptBoolean Optional 0 0 0 Trüki ka lisatasuga seotud töötundide veerg |Kas väljastada iga lisatasu "
        "kohta ka sellega seotud töötundide veerg",
        total, rows}},
  };
  for (const auto& d : definitions) {
    SCOPED_TRACE(d.file.toStdString());
    const QByteArray bytes = ReportFolderFile(d.file);
    // The definition must start with the UTF-8 byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    auto report = vix::opf::NewBOOf<TBONOXReport>(*s.dm);
    // A fixed today, 10 March 2016, keeps the period's defaults at 42430 and 42460. With the real
    // date the expected texts would hold for one month only.
    report->SetToday([] { return kMar1 + 9; });
    report->SetSetupData(bytes);
    // Reads the raw text of a key, for values such as the id and the category that are compared as
    // written; the checks on kinds and enumerations go through the report's typed methods.
    const auto setup = [&](const char* section, const char* key) {
      return report->ReadSetupString(QString::fromLatin1(section), QString::fromLatin1(key));
    };
    EXPECT_EQ(setup("report", "id"), QString::number(d.id));
    EXPECT_EQ(report->Name(), QString::fromUtf8(d.name));
    EXPECT_EQ(setup("report", "category"), QStringLiteral("Lisatasud"));
    // Compared as one list, so that a failure shows the three values together.
    EXPECT_EQ(QStringList({setup("report", "ver"), setup("report", "dbv"), setup("report", "exe")}),
              QStringList({"1", "1", "m.m.b"}));
    EXPECT_EQ(report->Engine(), vix::rep::rePDF);
    // Class names are compared through their numeric ids: 29 for reports 4 and 5, 2 for reports 6
    // and 19.
    EXPECT_EQ(BOKindClassID(report->BOClassName()), d.boClass);
    EXPECT_EQ(report->QueryKind(), d.kind);
    EXPECT_EQ(report->FilterDateReq(), vix::rep::TParamReqKind::Required);
    EXPECT_EQ(report->FilterDateKind(), vix::rep::TDateParamKind::Range);
    EXPECT_EQ(report->NoRecordsAction(), d.noRecords);
    EXPECT_EQ(report->OrderByIetms(), d.order);
    QStringList params;
    for (int i = 0; i < report->ParamCount(); ++i) {
      const vix::rep::TReportParameter& p = report->Params(i);
      // Only the two list types keep choices in Items. For an rptBO parameter Items holds a class
      // name, so it must not be parsed and its count is written as 0.
      const bool listed = p.ParamType == vix::rep::rptList || p.ParamType == vix::rep::rptCheckList;
      // Each arg call fills the lowest numbered places left: four texts, then the item count, then
      // MinValue, then caption and hint. A date is cut to its whole day number; other values are
      // written by repparam::Text.
      params << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 |%8")
                    .arg(p.Name, vix::rep::RepEnumName(p.ParamType), vix::rep::RepEnumName(p.ReqKind),
                         p.ParamType == vix::rep::rptDate ? QString::number(std::int64_t(p.Value.ToDouble()))
                                                          : repparam::Text(p.Value))
                    .arg(listed ? vix::rep::ParseRepItems(p.Items).size() : 0)
                    .arg(p.MinValue)
                    .arg(p.Caption, p.Hint);
    }
    // One comparison covers the parameters' number, order and content. The loop below checks a
    // parameter only where it occurs, so a missing one is caught here.
    EXPECT_EQ(params, d.params);
    // The kinds' and subunits' parameters name their classes; the element items are the
    // enumeration's members.
    for (int i = 0; i < report->ParamCount(); ++i) {
      const vix::rep::TReportParameter& p = report->Params(i);
      if (p.Name == QStringLiteral("Tasuliik")) {
        EXPECT_EQ(BOKindClassID(p.Items), 28);
      }
      if (p.Name == QStringLiteral("Allyksus")) {
        EXPECT_EQ(BOKindClassID(p.Items), 5);
      }
      if (p.Name != QStringLiteral("AndmeVeerud")) continue;
      QStringList values;
      for (const vix::rep::TRepItem& item : vix::rep::ParseRepItems(p.Items)) values << item.Value;
      // All item values joined must parse to five members, so a misspelt or repeated item would
      // show. Report 19 has no such parameter and passes through the loop without this check.
      EXPECT_EQ(repparam::SetMembers<TLisatasuAruandeElement>(TVariant(values.join(u','))).size(), 5u);
    }
  }
  // Sections written but never asked: id 4's "PagePerTable", id 6's "TootajaVeerud".
  EXPECT_TRUE(
      ReportFolderFile(kLTSaanud).contains("[PagePerTable]\ntype=rptBoolean\nlabel=&Iga andmetabel eraldi lehel"));
  EXPECT_TRUE(ReportFolderFile(kLTLepSum).contains("[TootajaVeerud]"));
}

// The element texts and values: money with two decimals on the whole number, short times,
// counts; sums add, maxima keep the largest from 0.
TEST(LisatasuElements, ValuesAndTexts) {
  // Currency counts ten-thousandths: 12.5 becomes 125000 and 0.005 becomes 50. The cast drops
  // anything smaller.
  const auto money = [](double value) { return vix::Currency{std::int64_t(value * 10000)}; };
  const struct {
    double summa;
    const char* text;
  } amounts[] = {{12.5, "12,50"},
                 {2000, "2000,00"},
                 {-10, "-10,00"},
                 {0.005, "0,01"},
                 {-0.005, "-0,01"},
                 {0.0049, "0,00"},
                 {123456789.12, "123456789,12"}};
  // Halves round away from zero: 0.005 gives "0,01" and -0.005 gives "-0,01", while 0.0049 gives
  // "0,00". Thousands are not separated.
  for (const auto& a : amounts) EXPECT_EQ(MoneyText(money(a.summa)), QString::fromUtf8(a.text)) << a.summa;
  TElementValue sum, minutes, count, maxSum, maxH;
  // Three extra pays folded into every element: the amounts 10 - 10 - 2 make -2,00, the minutes 60
  // + 0 + 90 make 150 or 2:30, the count is 3, the largest amount 10,00 and the longest time 90
  // minutes or 1:30.
  for (const auto& [summa, minutid] : std::vector<std::pair<double, int>>{{10, 60}, {-10, 0}, {-2, 90}}) {
    FoldLisatasu(laeSumma, money(summa), minutid, sum);
    FoldLisatasu(laeTunnid, money(summa), minutid, minutes);
    FoldLisatasu(laeCount, money(summa), minutid, count);
    FoldLisatasu(laeMaxSum, money(summa), minutid, maxSum);
    FoldLisatasu(laeMaxH, money(summa), minutid, maxH);
  }
  EXPECT_EQ(QStringList({ElementText(laeSumma, sum), ElementText(laeTunnid, minutes), ElementText(laeCount, count),
                         ElementText(laeMaxSum, maxSum), ElementText(laeMaxH, maxH)}),
            QStringList({"-2,00", "2:30", "3", "10,00", "1:30"}));
  TElementValue negative;
  // -5 does not exceed the starting 0, so the maximum stays 0, and a zero amount is printed as an
  // empty text. A zero count, checked next, is printed as "0".
  FoldLisatasu(laeMaxSum, money(-5), 0, negative);
  EXPECT_EQ(ElementText(laeMaxSum, negative), QString());
  EXPECT_EQ(ElementText(laeCount, TElementValue{}), QStringLiteral("0"));
  TElementValue total;
  // The total of a maximum is again a maximum: after 30 and 20 minutes it is 30, where adding
  // would give 50.
  AddToTotal(laeMaxH, TElementValue{{}, 30, 0}, total);
  AddToTotal(laeMaxH, TElementValue{{}, 20, 0}, total);
  EXPECT_EQ(total.Minutid, 30);
}

// "AndmeVeerud" as a set text: with or without brackets, any case, any order; an empty set
// and an unknown member stop the report before it writes anything.
TEST(LisatasuElements, ReadFromTheSetText) {
  ReportSession s;
  const struct {
    const char* text;
    // The expected members stand in the enumeration's order, whatever the order in the text,
    // because the columns follow that order.
    TLisatasuElementArray elements;
    const char* error;
  } cases[] = {
      {"laeSumma,laeCount", {laeSumma, laeCount}, nullptr},
      {"[laeCount,laeSumma]", {laeSumma, laeCount}, nullptr},
      {"[LAEMAXH]", {laeMaxH}, nullptr},
      {" [ laeMaxH , laeTunnid, laeSumma ] ", {laeSumma, laeTunnid, laeMaxH}, nullptr},
      {"", {}, "Parameetri \"Andmeveerud\" väärtus peab olema määratud!"},
      {"[]", {}, "Parameetri \"Andmeveerud\" väärtus peab olema määratud!"},
      {"laeFoo", {}, "Invalid property element: laeFoo"},
      {"laeSumma,laeFoo", {}, "Invalid property element: laeFoo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LTRun run(s, kLTLepSum);
    run.Rows = ContractList(*s.dm, {kMariContract});
    run.Param(QStringLiteral("AndmeVeerud"), QString::fromUtf8(c.text));
    // An empty set gives the message about the missing value, an unknown name the conversion's
    // message. One unknown member is enough to stop the report, even after a valid one.
    if (c.error) {
      EXPECT_FALSE(run.ReportRun::Run());
      EXPECT_EQ(run.Error, QString::fromUtf8(c.error));
      EXPECT_TRUE(run.Bytes.isEmpty());
      continue;
    }
    // The object is made by hand because its fields are inspected; `object` owns it and must
    // outlive `r`. A report of another class makes the reference cast throw, which fails the test.
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    auto& r = dynamic_cast<TQORPDFReportLepinguLisatasudeKoond&>(*object);
    // The qualified name calls the base class's Execute alone, without virtual dispatch, so the
    // elements and columns can be checked apart from what the derived class adds.
    r.TQORPDFReportLisatasudeKoondBase::Execute(run.Data());
    EXPECT_EQ(r.Elements, c.elements);
    // The kind's code and name take columns 0 and 1, so the elements start at 2. With three
    // elements the table has 5 columns, but ElementTexts has 3 entries: it is indexed by element,
    // not by column.
    EXPECT_EQ(r.FirstElementColumn, 2);
    EXPECT_EQ(r.ColumnCount(), 2 + int(c.elements.size()));
    EXPECT_EQ(r.ElementTexts.size(), c.elements.size());
  }
  // A Null value (a stored value the window left empty) is the same as an empty one.
  LTRun run(s, kLTLepSum);
  run.Rows = ContractList(*s.dm, {kMariContract});
  run.Param(QStringLiteral("AndmeVeerud"), TVariant::Null());
  EXPECT_FALSE(run.ReportRun::Run());
  EXPECT_EQ(run.Error, QStringLiteral("Parameetri \"Andmeveerud\" väärtus peab olema määratud!"));
}

// The count of an element holds more than 16 bits: 70 000 extra pays in one row.
TEST(LisatasuElements, CountBeyondSixteenBits) {
  ReportSession s;
  LTRun run(s, kLTLepSum);
  run.Rows = ContractList(*s.dm, {kMariContract});
  // The text names laeCount first, but the enumeration's order puts laeSumma before it. The count
  // is therefore element 1, in column FirstElementColumn + 1, which is 3.
  run.Param(QStringLiteral("AndmeVeerud"), QStringLiteral("laeCount,laeSumma"));
  std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
  auto& r = dynamic_cast<TQORPDFReportLepinguLisatasudeKoond&>(*object);
  r.TQORPDFReportLisatasudeKoondBase::Execute(run.Data());
  const IBOLisatasu pay = vix::opf::GetBOOf<TBOLisatasu>(*s.dm, 952);
  // The row count is set by hand to match the one row built below. That row holds the same extra
  // pay 70 000 times, which spares the database as many records.
  r.RowCount = 1;
  const TRowLisatasud rows{std::vector<IBOLisatasu>(70000, pay)};
  r.InitElementColumn(r.FirstElementColumn + 1, rows);
  // A 16-bit counter would wrap to 70000 - 65536 = 4464. Both the cell's text and the running
  // total must keep the full number.
  EXPECT_EQ(r.ElementTexts[1][0], QStringLiteral("70000"));
  EXPECT_EQ(r.ElementTotals[1].Count, 70000u);
}

// --- id 4 ---

TEST(LisatasuSaanud, TablePerKind) {
  ReportSession s;
  {
    LTRun run(s, kLTSaanud);
    run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu));
    const QByteArray pdf = run.Printed();
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("[NT] Nõudetasu, märts 2016"))) << Text(lines);
    // Mari's two amounts cancel out, so her sum is blank and the line goes on with her hours and
    // count: 60 minutes print as "1", then 2 extra pays. Jaan's half hour keeps the form "0:30".
    EXPECT_TRUE(InOrder(lines, {"Lisatasu", "Summa Tunnid tk", "Mari Maasikas 1 2", "Jaan Tamm 5,00 0:30 1"}))
        << Text(lines);
    // Totals stand on two lines, columns with an even index above the odd ones. The hours, column
    // 2, give 1:00 + 0:30 = 1:30 on the first; the amount and the count, columns 1 and 3, give
    // "5,00 3" on the second.
    EXPECT_TRUE(HasLineWith(lines, {"KOKKU"}) && InOrder(lines, {"Jaan Tamm", "1:30", "KOKKU"}) &&
                HasLineWith(lines, {"5,00 3"}))
        << Text(lines);
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({"Nõudetasu"}));
    // One table of four columns, the shared name column and three elements, with two more steps
    // for the table and two for the report: 8 in all.
    EXPECT_EQ(run.Progress.StepCount, 1 * (4 + 2) + 2);
    EXPECT_EQ(run.Progress.Texts.first(), QStringLiteral("Nõudetasu"));
  }
  {
    // A subunit: only the extra pays carrying it.
    LTRun run(s, kLTSaanud);
    run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu));
    run.Param(QStringLiteral("Allyksus"), Id(kKassa));
    const QStringList lines = run.Lines();
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("[NT] Nõudetasu, Kassa, märts 2016"))) << Text(lines);
    EXPECT_TRUE(HasLineWith(lines, {"Mari Maasikas 1 2"})) << Text(lines);
    // Jaan's extra pay of this kind belongs to the subunit Ladu, so his row must be absent and not
    // just empty.
    EXPECT_FALSE(HasLineWith(lines, {"Jaan"})) << Text(lines);
  }
  {
    // Every kind by name: a table per kind with extra pays (the crowd's "Õhtutasu" too), a
    // row per annex: Kati's two annexes each with its own extra pay.
    LTRun run(s, kLTSaanud);
    // The annex code column tells Kati's two rows apart as 3a and 3b.
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltLisaKood"));
    const QByteArray pdf = run.Printed();
    const PdfFile file(pdf);
    // The kinds come in the order of their names, with Õ before Ö. In the page titles a kind with
    // a code has it in brackets, as "[ÖT] Öötasu", and one without, such as Preemia, has the name
    // alone.
    EXPECT_EQ(file.OutlineTitles(), QStringList({"Nõudetasu", "Preemia", "Õhtutasu", "Öötasu"}));
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Preemia, märts 2016"))) << Text(lines);
    EXPECT_TRUE(InOrder(lines, {"[ÖT] Öötasu, märts 2016", "Kati Kask 3a 7,50 1", "Kati Kask 3b 7,50 1",
                                "Mari Maasikas 12,50 2 1", "KOKKU"}))
        << Text(lines);
    // Every table starts on a new page: one page for each of the three small kinds and four for
    // Õhtutasu make 7.
    EXPECT_EQ(file.PageCount(), 7);  // Õhtutasu's 200 rows take four pages
  }
  {
    // A period without extra pay: no table, so no file but the message. The period is the
    // report's own ("Alates", "Kuni"), the window's is March. (April has Peeter's Preemia.)
    LTRun run(s, kLTSaanud);
    // 31 and 61 days after 31 March are 1 May and 31 May, so the period is the whole of May.
    run.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kMar31 + 31}));
    run.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kMar31 + 61}));
    // A report without data is no failure: Run returns true, the bytes stay empty and the user
    // gets the message.
    ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
    EXPECT_TRUE(run.Bytes.isEmpty());
    EXPECT_EQ(run.Messages, QStringList({NoDataMessage()}));
  }
}

TEST(LisatasuSaanud, ElementCaptions) {
  ReportSession s;
  {
    // Captions under their groups, in the enumeration's order.
    LTRun run(s, kLTSaanud);
    run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu));
    // The set is given in reverse on purpose; the amount must still be printed left of the longest
    // time.
    run.Param(QStringLiteral("AndmeVeerud"), QStringLiteral("[laeMaxH,laeSumma]"));
    const PdfFile file(run.Printed());
    const auto summa = Shown(file, 0, QStringLiteral("Summa")), tunnid = Shown(file, 0, QStringLiteral("Tunnid"));
    const auto lisatasu = Shown(file, 0, QStringLiteral("Lisatasu")), suurim = Shown(file, 0, QStringLiteral("Suurim"));
    // Must be fatal: the lines below read element 0 of each result. Exactly one hit also makes
    // sure that the positions belong to the captions meant.
    ASSERT_TRUE(summa.size() == 1 && tunnid.size() == 1 && lisatasu.size() == 1 && suurim.size() == 1);
    EXPECT_LT(summa[0].X(), tunnid[0].X());
    EXPECT_LT(lisatasu[0].X(), suurim[0].X());
    EXPECT_LT(lisatasu[0].X(), tunnid[0].X());
    // PDF's vertical axis points up, so the group captions above the element captions have the
    // larger Y. Equal Y values put both groups on one line.
    EXPECT_GT(lisatasu[0].Y(), summa[0].Y());
    EXPECT_EQ(lisatasu[0].Y(), suurim[0].Y());
  }
  // laeMaxSum alone: Mari's largest amount; its left line in the caption band reaches only
  // the middle (the frame's edge is the page's first column's).
  for (bool rowNumbers : {false, true}) {
    SCOPED_TRACE(rowNumbers);
    LTRun run(s, kLTSaanud);
    run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu));
    run.Param(QStringLiteral("AndmeVeerud"), QStringLiteral("laeMaxSum"));
    run.Param(QStringLiteral("Reanumbrid"), TVariant(rowNumbers));
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    auto& r = dynamic_cast<TPDFReportLisatasuSaanud&>(*object);
    // Executed by hand and then saved, because the check below needs the report's Columns as well
    // as the finished page.
    r.Execute(run.Data());
    const QByteArray pdf = r.SaveToBytes();
    EXPECT_EQ(QpdfCheckErrors(pdf), QString());
    EXPECT_TRUE(HasLineWith(PdfTextLines(pdf), {"Mari Maasikas 10,00"}));
    // The row number column moves the first element from column 1 to 2, so the line is looked for
    // at another place in each pass.
    EXPECT_EQ(r.FirstElementColumn, rowNumbers ? 2 : 1);
    QList<QByteArray> ops = PdfFile(pdf).Content(0).split('\n');
    for (QByteArray& op : ops) op = op.trimmed();
    int top = 0;
    // The first rectangle of height 16 on the page is taken as the caption band. In the PDF
    // operator "x y w h re" the second number is its y, which is kept as the base of the expected
    // line.
    for (const QByteArray& op : ops)
      if (op.endsWith(" 16 re") && !top) top = op.split(' ')[1].toInt();
    ASSERT_GT(top, 0);
    const int x = r.Columns[std::size_t(r.FirstElementColumn)].Left;
    // Builds the PDF path text of a vertical line at the column's left edge, move then line, from
    // the band's y to `height` further. The text must match the page content exactly.
    const auto line = [&](int height) {
      return QByteArray::number(x) + ' ' + QByteArray::number(top) + " m " + QByteArray::number(x) + ' ' +
             QByteArray::number(top + height) + " l";
    };
    // The band is 16 high, so 8 reaches its middle. The absence of the full line is checked too,
    // because drawing both would look like a full one.
    const QByteArray half = line(8), full = line(16);
    EXPECT_TRUE(ops.contains(half)) << half.toStdString();
    EXPECT_FALSE(ops.contains(full)) << full.toStdString();
  }
}

// --- id 5 ---

TEST(YksuseLisatasudeKoond, BySubunitAndByKind) {
  ReportSession s;
  {
    LTRun run(s, kLTAYKoond);
    run.Param(QStringLiteral("Grupeeri"), QStringLiteral("yksus"));
    const QByteArray pdf = run.Printed();
    const PdfFile file(pdf);
    // Subunits come by name, and the extra pays without a subunit form the last group.
    EXPECT_EQ(file.OutlineTitles(), QStringList({"Kassa", "Ladu", "<määramata>"}));
    const QStringList lines = PdfTextLines(pdf);
    // In the last table the amounts add up to 100 + 2000 + 27,50 = 2127,50 and the counts to 1 +
    // 200 + 3 = 204. The hours, 200 + 2 = 202, are in an odd column and so stand on the lower
    // totals line.
    EXPECT_TRUE(InOrder(lines, {"Kassa märts 2016", "NT Nõudetasu 1 2", "Ladu märts 2016", "NT Nõudetasu 5,00 0:30 1",
                                "<määramata> märts 2016", "Preemia 100,00 1", "Õhtutasu 2000,00 200 200",
                                "ÖT Öötasu 27,50 2 3", "KOKKU 2127,50 204", "202"}))
        << Text(lines);
    // The rows' kinds stand under the word "Lisatasu", left of the element captions.
    const auto summa = Shown(file, 0, QStringLiteral("Summa"));
    ASSERT_EQ(summa.size(), 1u);
    const auto lisatasu = Shown(file, 0, QStringLiteral("Lisatasu"));
    // The word also stands above the element columns as their group caption, so it is enough that
    // one of its places lies left of "Summa".
    EXPECT_TRUE(std::any_of(lisatasu.begin(), lisatasu.end(), [&](const PdfShown& w) { return w.X() < summa[0].X(); }));
    EXPECT_EQ(run.Progress.Texts.mid(0, 3), QStringList({"Kassa", "Ladu", "<määramata>"}));
  }
  {
    // A kind given groups by kind whatever "Grupeeri" says: its subunits under "Allüksus".
    LTRun run(s, kLTAYKoond);
    run.Param(QStringLiteral("Grupeeri"), QStringLiteral("yksus"));
    run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu));
    const QByteArray pdf = run.Printed();
    const PdfFile file(pdf);
    EXPECT_EQ(file.OutlineTitles(), QStringList({"Nõudetasu"}));
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_TRUE(InOrder(lines, {"Nõudetasu märts 2016", "K01 Kassa 1 2", "L01 Ladu 5,00 0:30 1"})) << Text(lines);
    EXPECT_EQ(Shown(file, 0, QStringLiteral("Allüksus")).size(), 1u);
  }
  {
    // "TASU": by kind, each kind's subunits, the extra pays without one first.
    LTRun run(s, kLTAYKoond);
    run.Param(QStringLiteral("Grupeeri"), QStringLiteral("TASU"));
    run.Param(QStringLiteral("Reanumbrid"), TVariant(true));
    const QByteArray pdf = run.Printed();
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({"Nõudetasu", "Preemia", "Õhtutasu", "Öötasu"}));
    const QStringList lines = PdfTextLines(pdf);
    // The leading 1 is the row number. 27,50 is Mari's 12,50 and Kati's two times 7,50, which
    // together are the 3 extra pays.
    EXPECT_TRUE(InOrder(lines, {"Öötasu märts 2016", "1 <määramata> 27,50 2 3"})) << Text(lines);
  }
}

// A cancel ends the group loop: the later groups' filters never run and nothing is saved.
TEST(YksuseLisatasudeKoond, CancelStopsTheGroups) {
  // Steps: one at the start; per group its data, the five columns and the cleared grid.
  std::vector<std::uint64_t> executes;
  // A group takes 1 + 5 + 1 = 7 steps after the first one, so step 8 ends the first group and step
  // 15 the second. -1 lets the report run to its end.
  for (int cancelAt : {1 + 7, 1 + 2 * 7, -1}) {
    // A new session for each pass keeps objects read in one pass from lowering the number of
    // statements in the next.
    ReportSession s;
    LTRun run(s, kLTAYKoond);
    run.Param(QStringLiteral("Grupeeri"), QStringLiteral("yksus"));
    run.Progress.CancelAtStep = cancelAt;
    const auto before = s.dm->GetDatabase().counts();
    // A cancelled run still returns true, so only the empty bytes tell it from a finished one.
    ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
    executes.push_back((s.dm->GetDatabase().counts() - before).executes);
    EXPECT_EQ(run.Bytes.isEmpty(), cancelAt > 0);
    // The text for opening the report comes after the three group names, at index 3, and does not
    // appear after a cancel. "Ladu" is missing only when the first group was the last one run.
    EXPECT_EQ(run.Progress.Texts.indexOf(QStringLiteral("Aruande avamine...")), cancelAt < 0 ? 3 : -1);
    EXPECT_EQ(run.Progress.Texts.contains(QStringLiteral("Ladu")), cancelAt != 8);
  }
  // Each further group must cost more statements. Equal numbers would mean that the data of later
  // groups is read although the user has cancelled.
  EXPECT_LT(executes[0], executes[1]);
  EXPECT_LT(executes[1], executes[2]);
}

// --- id 6 ---

TEST(LepinguLisatasudeKoond, TablePerContract) {
  ReportSession s;
  {
    LTRun run(s, kLTLepSum);
    run.Rows = ContractList(*s.dm, {kMariContract});
    const QByteArray pdf = run.Printed();
    const QString title = QStringLiteral("Mari Maasikas, L-1 kehtib alates 01.01.2015; Lisatasud");
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({title}));
    const QStringList lines = PdfTextLines(pdf);
    // The totals on two lines: the even columns' ("12,50" and the count) over the odd one's.
    EXPECT_TRUE(InOrder(lines, {title + QStringLiteral(" märts 2016"), "Lisatasu", "NT Nõudetasu 1 2",
                                "ÖT Öötasu 12,50 2 1", "12,50 3", "KOKKU 3"}))
        << Text(lines);
  }
  {
    LTRun run(s, kLTLepSum);
    run.Rows = ContractList(*s.dm, {kMariContract});
    // The Öötasu extra pay carries no subunit, so this filter leaves it out. Report 19 treats such
    // an extra pay otherwise, by its annex.
    run.Param(QStringLiteral("Allyksus"), Id(kKassa));
    const QByteArray pdf = run.Printed();
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(),
              QStringList({"Mari Maasikas, L-1 kehtib alates 01.01.2015; Lisatasud allüksuses \"Kassa\""}));
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_TRUE(HasLineWith(lines, {"NT Nõudetasu 1 2"})) << Text(lines);
    EXPECT_FALSE(HasLineWith(lines, {"Öötasu"})) << Text(lines);
  }
  {
    // The title shows only the fields the role shows.
    LTRun run(s, kLTLepSum);
    run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract});
    // This role may see extra pays but hides the contract code, so "L-1" must be gone from the
    // outline and from the page alike.
    run.Role = NewRole(*s.dm, true, {coltLepKood});
    const QByteArray pdf = run.Printed();
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList({"Mari Maasikas, kehtib alates 01.01.2015; Lisatasud",
                                                         "Jaan Tamm, kehtib alates 15.03.2016; Lisatasud"}));
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_FALSE(HasLineWith(lines, {"L-1"})) << Text(lines);
    EXPECT_TRUE(HasLineWith(lines, {"Preemia 100,00 1"})) << Text(lines);
  }
}

// The contracts' annexes, persons and extra pays are read together: the transactions do not
// grow with the number of contracts.
TEST(LepinguLisatasudeKoond, ReadsTogether) {
  // Firebird's counter of the next transaction covers the whole database, so the difference around
  // a run shows how many were started. Other work on the same database at that time would be
  // counted too.
  const QString next = QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  std::vector<int> transactions;
  for (int count : {20, kCrowdCount}) {
    // The session is new for each size, so the larger run can't profit from contracts already
    // read.
    ReportSession s;
    std::vector<int> ids;
    for (int k = 0; k < count; ++k) ids.push_back(kCrowdFirstContract + k);
    LTRun run(s, kLTLepSum);
    run.Rows = ContractList(*s.dm, ids);
    const int before = ReportDb().queryInt(next);
    ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
    // Whatever the counter query itself adds is the same in both runs and does not disturb the
    // comparison.
    transactions.push_back(ReportDb().queryInt(next) - before);
    EXPECT_EQ(PdfFile(run.Bytes).OutlineTitles().size(), count);
  }
  EXPECT_EQ(transactions[0], transactions[1]);
  // Fewer than 20 means less than one transaction per contract even in the smaller run, which
  // rules out reading contract by contract.
  EXPECT_LT(transactions[1], 20);
}

// --- id 19 ---

TEST(TLepinguteLisatasudeKoond, KindsAndTotals) {
  ReportSession s;
  {
    LTRun run(s, kTLLTKoond);
    run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract, kKatiContract});
    run.Param(QStringLiteral("Tootunnid"), TVariant(true));
    std::unique_ptr<vix::rep::TPDFReport> object = run.Make();
    auto& r = dynamic_cast<TPDFReportTLepinguteLisatasudeKoond&>(*object);
    r.Execute(run.Data());
    // One name column and an amount and an hours column for each of three kinds and the sum: 1 + 2
    // * 4 = 9.
    EXPECT_EQ(r.ColumnCount(), 9);
    EXPECT_EQ(r.RowCount, 3);  // Kati's contract once, by its first annex in March
    const QByteArray pdf = r.SaveToBytes();
    EXPECT_EQ(QpdfCheckErrors(pdf), QString());
    const QStringList lines = PdfTextLines(pdf);
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Töölepingute lisatasude koond märts 2016"))) << Text(lines);
    // Mari's NT amount is zero and left blank, so her line starts with 1:00. Whole hours keep
    // their minutes here, unlike the "1" in the other reports. Jaan's Preemia has no hours, so
    // 100,00 is followed by his sum of 105,00.
    EXPECT_TRUE(InOrder(lines, {"NT Preemia ÖT Kokku", "Summa Töö.h Summa Töö.h Summa Töö.h Summa Töö.h",
                                "Mari Maasikas 1:00 12,50 2:00 12,50 3:00", "Jaan Tamm 5,00 0:30 100,00 105,00 0:30",
                                "Kati Kask 15,00 15,00"}))
        << Text(lines);
    // The totals on two lines by column index: even indexes (minutes) above the odd.
    EXPECT_TRUE(InOrder(lines, {"Kati Kask", "1:30 2:00 3:30", "5,00 100,00 27,50 132,50"})) << Text(lines);
    // The report is a single table and makes no outline entry.
    EXPECT_EQ(PdfFile(pdf).OutlineTitles(), QStringList());
    EXPECT_EQ(run.Progress.StepCount, 9 + 2);
    EXPECT_EQ(run.Progress.Texts, QStringList({"Andmete initsialiseerimine...", "Veergude väljastamine..."}));
  }
  {
    // A subunit: an extra pay without one counts by the annex valid on its date.
    LTRun run(s, kTLLTKoond);
    run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract, kKatiContract});
    run.Param(QStringLiteral("Tootunnid"), TVariant(true));
    run.Param(QStringLiteral("Allyksus"), Id(kKassa));
    const QStringList lines = run.Lines();
    EXPECT_TRUE(HasLineStarting(lines, QStringLiteral("Töölepingute lisatasude koond märts 2016 allüksuses \"Kassa\"")))
        << Text(lines);
    // Mari's 12,50 has no subunit of its own and is still counted. Only one of Kati's two amounts
    // belongs to Kassa, so the column adds up to 12,50 + 7,50 = 20,00.
    EXPECT_TRUE(InOrder(
        lines, {"Mari Maasikas 1:00 12,50 2:00 12,50 3:00", "Kati Kask 7,50 7,50", "1:00 2:00 3:00", "20,00 20,00"}))
        << Text(lines);
    // The contracts come from the given rows and not from the extra pays, so Jaan keeps his line
    // although nothing of his falls under this subunit.
    EXPECT_TRUE(HasLineWith(lines, {"Jaan Tamm"}) && !HasLineWith(lines, {"Jaan Tamm", "5,00"})) << Text(lines);
  }
  {
    // Without Tootunnid and GTotal: amount columns only, no totals line.
    LTRun run(s, kTLLTKoond);
    run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract});
    run.Param(QStringLiteral("GTotal"), TVariant(false));
    const QStringList lines = run.Lines();
    EXPECT_TRUE(InOrder(lines, {"NT Preemia ÖT Kokku", "Summa Summa Summa Summa", "Mari Maasikas 12,50 12,50",
                                "Jaan Tamm 5,00 100,00 105,00"}))
        << Text(lines);
    // 117,50 is what the totals line would show, 12,50 + 105,00. No row has this amount, so
    // finding it would mean that the line was printed.
    EXPECT_FALSE(HasLineWith(lines, {"117,50"})) << Text(lines);
  }
}

// --- the extra-pay right ---

TEST(LisatasuReports, NeedTheExtraPayRight) {
  ReportSession s;
  for (const QString& file : {kLTSaanud, kLTAYKoond, kLTLepSum, kTLLTKoond}) {
    SCOPED_TRACE(file.toStdString());
    LTRun run(s, file);
    // Reports 6 and 19 abort when they have no records. With a contract given, the missing right
    // is the only reason left to stop; reports 4 and 5 make their own query.
    run.Rows = ContractList(*s.dm, {kMariContract});
    run.Role = NewRole(*s.dm, false);
    EXPECT_FALSE(run.ReportRun::Run());
    EXPECT_EQ(run.Error, QStringLiteral("Sinu roll ei luba lisatasusid näha."));
    EXPECT_TRUE(run.Bytes.isEmpty());
  }
}

}  // namespace
}  // namespace qor::test::report

namespace qor::test::report {
namespace {

// Review only: with QOR_RENDER_DIR set, the pictures' runs are written there as
// report-ltsaanud.pdf (id 4, kind NT), report-ltaykoond.pdf (id 5 by subunit; its picture
// is the "<määramata>" table, the page report-ltaykoond.page names), report-ltlepsum.pdf
// (id 6, Mari) and report-tlltkoond.pdf (id 19, Tootunnid and totals) (scripts/render-report).
TEST(LisatasuReports, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  // An ordinary test run ends here as skipped, before a session is opened.
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  const struct {
    const char* name;
    QString file;
    // Called after the LTRun is built, so its parameters replace the presets. Lambdas that need
    // contracts capture the session by reference, which holds because it outlives the loop.
    std::function<void(LTRun&)> setup;
  } pictures[] = {
      {"ltsaanud", kLTSaanud, [](LTRun& run) { run.Param(QStringLiteral("Tasuliik"), Id(kNoudetasu)); }},
      {"ltaykoond", kLTAYKoond, [](LTRun& run) { run.Param(QStringLiteral("Reanumbrid"), TVariant(true)); }},
      {"ltlepsum", kLTLepSum,
       [&](LTRun& run) {
         run.Rows = ContractList(*s.dm, {kMariContract});
         // All five elements, so that the picture shows both caption groups at their full width.
         run.Param(QStringLiteral("AndmeVeerud"), QStringLiteral("laeSumma,laeTunnid,laeCount,laeMaxSum,laeMaxH"));
       }},
      {"tlltkoond", kTLLTKoond,
       [&](LTRun& run) {
         run.Rows = ContractList(*s.dm, {kMariContract, kJaanContract, kKatiContract});
         run.Param(QStringLiteral("Tootunnid"), TVariant(true));
         run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
       }},
  };
  for (const auto& picture : pictures) {
    LTRun run(s, picture.file);
    picture.setup(run);
    ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
    ASSERT_TRUE(SaveForReview(run.Bytes,
                              QStringLiteral("report-") + QString::fromLatin1(picture.name) + QStringLiteral(".pdf")));
  }
  // Page 3 because the run keeps the default grouping by subunit: Kassa and Ladu take a page each
  // before the "<määramata>" table.
  ASSERT_TRUE(SaveForReview("3\n", QStringLiteral("report-ltaykoond.page")));
}

}  // namespace
}  // namespace qor::test::report
