// The bases of the working-time PDF reports over an embedded database: the texts of
// calculated variables and sum columns by kind, the lists of variables and contract fields,
// the contract-data column on one and two lines with the role's field visibility, weekend
// shading, captions, the totals row, signature lines and the document's keywords. The test
// report (tlrowsreport.h) runs as the PDF engine runs a report; page contents are read as
// operator lines and widths come from the font the writer found.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <optional>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "pdf/doc.h"
#include "pdf/font.h"
#include "pdf/page.h"
#include "schedule/botleplisa.h"
#include "schedule/grplaan.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"
#include "tlrowsreport.h"

namespace qor {
namespace {

using vix::TIntDate;
using vix::opf::GetBOOf;
using vix::rep::TPageInfo;
using vix::test::Day;

// Work types 200 work and 220 downtime; calendar 300 without holidays; norm-hours method
// 330 Monday to Friday. Persons 800 "Mari Maasikas" (personal code 48001010000, code K1)
// and 801 "Jüri Juurikas" (code K2) with contracts 900 ("L-1") and 901 ("L-2") from
// 1 January 2016 and one annex each (910, 911) from that day, exact hours (701), norm 8 h,
// overtime period 3 months starting in February. May 2016: 910 works 2 May 08-16 and
// 3 May 22-02, 911 works 4 May 08-16. March 2024: 910 works 4 March 08-16, 911 works
// 5 March 08-16 and 6 March 22-02; 910 has an extra pay of 10.50 on 4 March. Variables:
// the seeded 1 (worked hours) and 7 (downtime), 1011 shifts, 1012 days, 1020 norm, 1030
// extra pay. Plan name 150 "Kevad".
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Luus', 4, 'F', 'F', 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'E-R', 300, 2, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (800, 'Mari', 'Maasikas', '48001010000', 'K1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (801, 'Jüri', 'Juurikas', 'K2');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (900, 800, 42370, 'L-1');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (901, 801, 42370, 'L-2');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 42370, 701, 330, 480, 1, 3, 2);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 901, 42370, 701, 330, 480, 1, 3, 2);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (920, 900, 42492, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (921, 900, 42493, 200, 1320, 240);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (922, 901, 42494, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (930, 900, 45355, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (931, 901, 45356, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (932, 901, 45357, 200, 1320, 240);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45355, 500, 60, 10.5);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1011, 'Vahetused', 2, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1012, 'Päevad', 3, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1020, 'Norm', 4, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1030, 'Lisatasusumma', 8, 0, 'cvsLisatasu');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Kevad');
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}
using Session = test::SessionOn<Db>;

const TIntDate kMay1 = Day(2016, 5, 1), kMay31 = Day(2016, 5, 31);
const TIntDate kMar1 = Day(2024, 3, 1), kMar31 = Day(2024, 3, 31);
const QString kFiveFields = QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID,coltLepAlates,coltLepKuni");

vix::opf::IAnyBOList Annexes(Session& s) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  for (int id : {910, 911}) list->Add(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
  return list;
}

TBOSysUser& User(Session& s) { return dynamic_cast<TBOSysUser&>(*s.dm->GetCurrentUser()); }

// A role of the session's data manager, never saved (the tests give it to the current user
// in memory only).
std::shared_ptr<TBOSysUserRole> NewRole(Session& s) {
  vix::opf::IBaseBO bo;
  s.dm->NewBO(TBOSysUserRole::StaticClass().GUID(), bo);
  return std::dynamic_pointer_cast<TBOSysUserRole>(bo);
}

// The operator lines of a content stream.
QList<QByteArray> Lines(const QByteArray& content) {
  QList<QByteArray> lines;
  for (const QByteArray& line : content.split('\n')) lines << line.trimmed();
  return lines;
}

// The rectangles ("x y w h re") of a content stream, in order.
std::vector<std::array<int, 4>> Rectangles(const QByteArray& content) {
  std::vector<std::array<int, 4>> out;
  for (const QByteArray& line : Lines(content)) {
    const QList<QByteArray> w = line.split(' ');
    if (w.size() == 5 && w[4] == "re") out.push_back({w[0].toInt(), w[1].toInt(), w[2].toInt(), w[3].toInt()});
  }
  return out;
}

// One text shown: where it starts (tracking Tm and Td) and its encoded string.
struct Shown {
  int x = 0, y = 0;
  QByteArray text;
};
std::vector<Shown> TextsOf(const QByteArray& content) {
  std::vector<Shown> texts;
  int x = 0, y = 0;
  for (const QByteArray& line : Lines(content)) {
    const QList<QByteArray> words = line.split(' ');
    for (int k = 0; k < words.size(); ++k) {
      if (words[k] == "Tm" && k >= 2) {
        x = words[k - 2].toInt();
        y = words[k - 1].toInt();
      } else if (words[k] == "Td" && k >= 2) {
        x += words[k - 2].toInt();
        y += words[k - 1].toInt();
      } else if (words[k].endsWith("Tj")) {
        texts.push_back({x, y, words[k].left(words[k].size() - 2)});
      }
    }
  }
  return texts;
}

// The content a call adds to the page.
template <class F>
QByteArray Added(TPageInfo& page, F call) {
  const qsizetype before = page.Page->ContentBytes().size();
  call();
  return page.Page->ContentBytes().mid(before);
}

// A sum column's texts, rows joined by "|" and sub-columns by "/".
QString TextsOf(const TCalcVarColumn& column) {
  QStringList rows;
  for (const QStringList& row : column.Texts) rows << row.join(u'/');
  return rows.join(u'|');
}

TEST(QORPDFReportTexts, ContractColumnsAndVariableLists) {
  const struct {
    const char* text;
    TOrderOfToolepinguAndmevaljad expected;
  } cases[] = {
      {"coltEesnimi,COLTPERENIMI, coltLepKuni", {coltEesnimi, coltPerenimi, coltLepKuni}},
      {"coltPiirang,tundmatu,,coltNimi", {coltPiirang, coltNimi}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TQORPDFReport::ParseContractColumns(QString::fromUtf8(c.text)), c.expected);
  }

  Session s;
  test::TLRowsRun run(*s.dm, Annexes(s), kMar1, kMar31, test::TLRowsDefinition({}, false));
  run.Execute();
  const TCalcVarArray vars = run.report->ParseCalcVarList(QStringLiteral("1,x,99999, 1011 ,1.5"));
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(vars[0]->GetID(), 1);
  EXPECT_EQ(vars[1]->GetID(), 1011);
  // Without "TLepVeerud" the contract column is empty: only the sums follow (no row numbers).
  EXPECT_TRUE(run.report->ContractFields.empty());
  EXPECT_EQ(run.report->ContractWidth, 0);
  EXPECT_EQ(run.report->ContractColumn, 0);
}

TEST(QORPDFReportTexts, CalcVarTextByKindSummedAndForOneObject) {
  Session s;
  auto a910 = GetBOOf<TBOToolepinguLisa>(*s.dm, 910);
  auto a911 = GetBOOf<TBOToolepinguLisa>(*s.dm, 911);
  const TQORPDFReport::TObjects both{a910, a911};
  const struct {
    int variable;
    TIntDate start, end;
    const char* sum;
    const char* first;
  } cases[] = {
      {1, kMay1, kMay31, "20", "12"},                     // 720 + 480 minutes
      {1011, kMay1, kMay31, "3", "2"},                    // shifts
      {1011, Day(2016, 4, 1), Day(2016, 4, 30), "", ""},  // none: empty, not "0"
      {7, kMay1, kMay31, "", ""},                         // no downtime
      {1030, kMar1, kMar31, "10,50", "10,50"},            // money with two decimals
      {1030, kMay1, kMay31, "0,00", "0,00"},              // money also for 0
      {1020, kMay1, kMay31, "352", "176"},                // 22 working days of 8 h
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    const IBOCalcVariable v = GetBOOf<TBOCalcVar>(*s.dm, c.variable);
    EXPECT_EQ(TQORPDFReport::CalcVarText(v, both, c.start, c.end), QString::fromUtf8(c.sum));
    EXPECT_EQ(TQORPDFReport::SnapshotCalcVarText(v, *a910, c.start, c.end), QString::fromUtf8(c.first));
  }
}

TEST(QORPDFReportTexts, SnapshotTextOverASavedPlanDiffersWhereThePlanDiffers) {
  Session s;
  const IBOSnapshotName plan = GetBOOf<TBOSnapshotName>(*s.dm, 150);
  s.dm->SaveMonthScheduleTo(test::ListOf({test::NewItem(*s.dm, 900, Day(2024, 3, 4), 480, 480, 200),
                                          test::NewItem(*s.dm, 900, Day(2024, 3, 11), 480, 600, 200)}),
                            plan, nullptr);
  auto annex = GetBOOf<TBOToolepinguLisa>(*s.dm, 910);
  const IBOCalcVariable worked = GetBOOf<TBOCalcVar>(*s.dm, 1);
  const IBOCalcVariable shifts = GetBOOf<TBOCalcVar>(*s.dm, 1011);
  const IGraafikugaObjektPtr view = annex->GetGraafikugaObjekt(plan, kMar1, kMar31);
  EXPECT_EQ(TQORPDFReport::SnapshotCalcVarText(worked, *annex, kMar1, kMar31), QStringLiteral("8"));
  EXPECT_EQ(TQORPDFReport::SnapshotCalcVarText(worked, *view, kMar1, kMar31), QStringLiteral("18"));
  EXPECT_EQ(TQORPDFReport::SnapshotCalcVarText(shifts, *view, kMar1, kMar31), QStringLiteral("2"));
}

TEST(QORPDFReportSums, SumColumnTextsAndWidthsByKind) {
  Session s;
  test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition({}, false));
  run.report->Sums.clear();
  run.Execute();
  test::TTLRowsTestReport& r = *run.report;
  ASSERT_EQ(r.RowCount, 3);
  auto width = [&](const QString& text) { return r.Font->TextWidth(text, r.FontSize); };
  const struct {
    int variable;
    bool hourKinds;
    TIntDate start, end;
    const char* texts;
    std::vector<int> extra;  // added to each sub-column's total-row text width; none: no widths asked
    std::vector<const char*> kinds;
  } cases[] = {
      {1011, false, kMay1, kMay31, "2|1|3", {4}, {}},
      {1011, false, Day(2016, 4, 1), Day(2016, 4, 30), "", {}, {}},  // a zero count empties the column
      {1020, false, kMay1, kMay31, "176|176|352:00", {3}, {}},
      {1020, false, Day(2016, 4, 1), Day(2015, 4, 30), "||0:00", {3}, {}},  // a norm total shows always
      {1030, false, kMay1, kMay31, "||0,00", {3}, {}},
      {1030, false, kMar1, kMar31, "10,50||10,50", {3}, {}},
      {1, false, kMay1, kMay31, "12|8|20:00", {2}, {}},
      {1, true, kMay1, kMay31, "8/4/12|8//8|16:00/4:00/20:00", {2, 2, 2}, {"Päevatunnid", "Öötunnid"}},
      {1, true, kMar1, kMar31, "8//8|8/4/12|16:00/4:00/20:00", {2, 2, 2}, {"Päevatunnid", "Öötunnid"}},
      {7, true, kMay1, kMay31, "", {}, {}},  // no downtime: empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variable << (c.hourKinds ? " by kind " : " ") << c.texts);
    TCalcVarColumn column;
    r.BuildSumColumn(GetBOOf<TBOCalcVar>(*s.dm, c.variable), r.AnnexObjects(), c.start, nullptr, c.end, c.hourKinds,
                     column);
    EXPECT_EQ(TextsOf(column), QString::fromUtf8(c.texts));
    EXPECT_EQ(column.CalcVar->GetID(), c.variable);
    QStringList kinds;
    for (const IBOTootundideLiik& k : column.HourKinds) kinds << k->Name();
    QStringList expectedKinds;
    for (const char* k : c.kinds) expectedKinds << QString::fromUtf8(k);
    EXPECT_EQ(kinds, expectedKinds);
    if (c.extra.empty()) {
      EXPECT_EQ(column.Widths, std::vector<std::uint16_t>{std::uint16_t(r.CaptionFontSize + 1)});
      continue;
    }
    ASSERT_EQ(column.Widths.size(), c.extra.size());
    // Under the two-row caption of hour kinds each sub-column is also as wide as its caption
    // (the kind's name, "Sum") + 3: the kinds' names are wider than their totals.
    const auto captionWidth = [&](std::size_t k) {
      if (c.kinds.empty()) return 0;
      const QString caption = k < c.kinds.size() ? QString::fromUtf8(c.kinds[k]) : QStringLiteral("Sum");
      return r.CaptionFont->TextWidth(caption, r.CaptionFontSize) + 3;
    };
    for (std::size_t k = 0; k < c.extra.size(); ++k)
      EXPECT_EQ(column.Widths[k], std::max(width(column.Texts.back()[qsizetype(k)]) + c.extra[k], captionWidth(k)));
    int sum = 0;
    for (auto w : column.Widths) sum += w;
    EXPECT_EQ(TQORPDFReport::ColumnGroupWidth(column), sum);
  }
}

TEST(QORPDFReportSums, ExtraPayIsDroppedForAUserWhoMayNotSeeIt) {
  Session s;
  for (bool seesExtraPay : {true, false}) {
    SCOPED_TRACE(seesExtraPay);
    const auto role = NewRole(s);
    role->opf_URFlags.Load(seesExtraPay ? 1 << rfLisatasudeNagemine : 0);
    User(s).Role.Load(role);
    test::TLRowsRun run(*s.dm, Annexes(s), kMar1, kMar31, test::TLRowsDefinition({}, false));
    run.report->Sums = QStringLiteral("1030,1");
    run.Execute();
    std::vector<int> ids;
    for (const TCalcVarColumn& c : run.report->SumColumns) ids.push_back(c.CalcVar->GetID());
    EXPECT_EQ(ids, seesExtraPay ? std::vector<int>({1030, 1}) : std::vector<int>({1}));
  }
  User(s).Role.Load(nullptr);
}

// The encoded form of a text in the report's font, as the content stream shows it.
QByteArray Encoded(TQORPDFReport& r, const QString& text) { return r.Font->Encode(text).first; }
bool Shows(TQORPDFReport& r, const QByteArray& content, const QString& text) {
  const QByteArray encoded = Encoded(r, text);
  for (const Shown& t : TextsOf(content))
    if (t.text == encoded) return true;
  return false;
}

TEST(QORPDFReportLayout, WeekendShadingOfMay2016) {
  Session s;
  TUserOptions& options = User(s).Options();
  options.SetGrNVBC(0x00C0FFC0);
  test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition({}, false));
  run.Execute();
  test::TTLRowsTestReport& r = *run.report;
  TPageInfo& page = *r.Pages.at(0).at(0);
  ASSERT_EQ(page.FirstCol, 0);
  ASSERT_GE(page.LastCol, r.DayColumn(30));
  const int bottom = page.Table.Top - page.RowsShown() * r.RowHeight, height = page.RowsShown() * r.RowHeight;
  // Days d..e of May (1-based) as one rectangle.
  auto days = [&](int d, int e) {
    const auto& a = r.Columns[size_t(r.DayColumn(d - 1))];
    const auto& b = r.Columns[size_t(r.DayColumn(e - 1))];
    return std::array<int, 4>{a.Left, bottom, b.Left + b.Width - a.Left, height};
  };
  using Rects = std::vector<std::array<int, 4>>;
  auto shade = [&](TPageInfo& p) {
    return Added(p, [&] { r.ShadeWeekendColumns(p, r.DayColumn(0), kMay1, r.DayColumn(30)); });
  };

  // 1 May is a Sunday: alone, then the Saturday-Sunday pairs; filled and stroked in the
  // colour (red in the low byte).
  const QByteArray whole = shade(page);
  EXPECT_EQ(Rectangles(whole), (Rects{days(1, 1), days(7, 8), days(14, 15), days(21, 22), days(28, 29)}));
  EXPECT_TRUE(whole.contains(".750 .996 .750 rg")) << whole.constData();
  EXPECT_TRUE(Lines(whole).contains("B"));
  EXPECT_TRUE(r.Pages[0][0]->Page->ContentBytes().contains(whole)) << "the report shades its page the same way";

  // A page starting on Friday 6 May; a page ending on Saturday 7 May.
  TPageInfo fromFriday = page;
  fromFriday.FirstCol = r.DayColumn(5);
  EXPECT_EQ(Rectangles(shade(fromFriday)), (Rects{days(7, 8), days(14, 15), days(21, 22), days(28, 29)}));
  TPageInfo toSaturday = page;
  toSaturday.LastCol = r.DayColumn(6);
  EXPECT_EQ(Rectangles(shade(toSaturday)), (Rects{days(1, 1), days(7, 7)}));

  for (std::int32_t none : {kColorNone, kColorDefault}) {
    options.SetGrNVBC(none);
    EXPECT_EQ(shade(page), QByteArray());
  }
}

TEST(QORPDFReportLayout, ContractColumnOnOneAndTwoLines) {
  Session s;
  {
    test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition(kFiveFields, true));
    run.Execute();
    test::TTLRowsTestReport& r = *run.report;
    EXPECT_EQ(r.RowsPerEmployee, 2);
    EXPECT_EQ(r.RowHeight, (r.FontSize + 1) * 2);
    ASSERT_EQ(r.TextLines.size(), 2u);
    int dateLine = -1;
    for (int k = 0; k < 2; ++k) {
      const auto& line = r.TextLines[size_t(k)];
      EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
      int width = 0;
      for (TToolepinguAndmevali f : line) width += r.FieldWidths[f];
      EXPECT_EQ(width, r.ContractWidth) << "line " << k;
      const auto at = std::find(line.begin(), line.end(), coltLepAlates);
      if (at != line.end()) {
        dateLine = k;
        ASSERT_NE(at + 1, line.end());
        EXPECT_EQ(*(at + 1), coltLepKuni);
      }
    }
    ASSERT_GE(dateLine, 0);
    EXPECT_EQ(r.TextLines[0].size() + r.TextLines[1].size(), 5u);
    const QByteArray content = r.Pages[0][0]->Page->ContentBytes();
    // Separators of line 0 on for the first 9 points of each 18, of line 1 for the second 9.
    EXPECT_TRUE(content.contains("[9 9] 18 d")) << content.left(3000).constData();
    EXPECT_TRUE(content.contains("[9 9] 9 d"));
    EXPECT_TRUE(Shows(r, content, QStringLiteral("Lep.kehtib")));
    EXPECT_FALSE(Shows(r, content, QStringLiteral("Leping alates")));
    EXPECT_TRUE(Shows(r, content, QStringLiteral("Maasikas")));
    EXPECT_TRUE(Shows(r, content, QStringLiteral("01.01.2016")));
  }
  for (bool captions : {true, false}) {
    SCOPED_TRACE(captions);
    test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition(kFiveFields, false));
    run.report->ContractCaptions = captions;
    run.Execute();
    test::TTLRowsTestReport& r = *run.report;
    EXPECT_EQ(r.RowHeight, r.FontSize + 1);
    ASSERT_EQ(r.TextLines.size(), 1u);
    EXPECT_EQ(r.TextLines[0], r.ContractFields);
    int width = 0;
    for (TToolepinguAndmevali f : r.ContractFields) width += r.FieldWidths[f];
    EXPECT_EQ(r.ContractWidth, width);
    EXPECT_EQ(r.FieldWidths[coltPerenimi], r.Font->TextWidth(QStringLiteral("Maasikas"), r.FontSize) + 3);
    // A field narrower than its caption is as wide as the caption + 3 where the captions
    // stand ("Kood" over "K1" and "K2"), as its texts + 3 without them.
    EXPECT_EQ(r.FieldWidths[coltIsikExtID],
              (captions ? r.CaptionFont->TextWidth(QStringLiteral("Kood"), r.CaptionFontSize)
                        : r.Font->TextWidth(QStringLiteral("K1"), r.FontSize)) +
                  3);
  }
  {
    test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31,
                        test::TLRowsDefinition(QStringLiteral("coltPerenimi,coltEesnimi"), true));
    run.Execute();
    test::TTLRowsTestReport& r = *run.report;
    EXPECT_EQ(r.TextLines, (std::vector<TOrderOfToolepinguAndmevaljad>{{coltPerenimi}, {coltEesnimi}}));
    EXPECT_EQ(r.ContractWidth, std::max(r.FieldWidths[coltPerenimi], r.FieldWidths[coltEesnimi]));
  }
}

TEST(QORPDFReportLayout, TheRoleHidesFieldTextsButKeepsTheirColumnAndCaption) {
  Session s;
  const auto role = NewRole(s);
  TToolepinguAndmevaljad fields((1U << 21) - 1);
  fields.erase(coltIsikukood);
  role->SetTootajaValjad(fields);
  const QString chosen = QStringLiteral("coltNimi,coltIsikukood,coltYleHPerAlgkuu");
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    User(s).Role.Load(hidden ? role : nullptr);
    test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition(chosen, false));
    run.Execute();
    test::TTLRowsTestReport& r = *run.report;
    const std::vector<QString> codes{hidden ? QString() : QStringLiteral("48001010000"), QString()};
    EXPECT_EQ(r.FieldTexts[coltIsikukood], codes);
    EXPECT_EQ(r.FieldTexts[coltYleHPerAlgkuu],
              (std::vector<QString>{QStringLiteral("veebr"), QStringLiteral("veebr")}));
    EXPECT_EQ(r.TextLines.at(0), r.ContractFields);
    const QByteArray content = r.Pages[0][0]->Page->ContentBytes();
    EXPECT_TRUE(Shows(r, content, QStringLiteral("Isikukood")));
    EXPECT_EQ(Shows(r, content, QStringLiteral("48001010000")), !hidden);
  }
  User(s).Role.Load(nullptr);
}

TEST(QORPDFReportLayout, TotalsRowSignatureSumCaptionsAndKeywords) {
  Session s;
  test::TLRowsRun run(*s.dm, Annexes(s), kMar1, kMar31, test::TLRowsDefinition({}, false));
  run.Execute();
  test::TTLRowsTestReport& r = *run.report;
  EXPECT_EQ(r.DocumentInfo()->Keywords(), (QStringList{QStringLiteral("Tööaja test"), QStringLiteral("märts 2024")}));
  TPageInfo& page = *r.Pages.at(0).at(0);

  const std::vector<QString> texts{
      {}, QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33"), QStringLiteral("44")};
  const std::vector<Shown> totals = TextsOf(Added(page, [&] { r.DrawTotalsRow(page, texts); }));
  ASSERT_EQ(totals.size(), 5u);
  const int y = page.Table.Top - page.RowsShown() * r.RowHeight - r.FontSize;
  EXPECT_EQ(totals[0].text, Encoded(r, QStringLiteral("KOKKU")));
  EXPECT_EQ(totals[0].x, r.Columns[0].Left + 2);
  EXPECT_EQ(totals[0].y, y + r.FontSize / 2 - r.FontSize);
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const auto& c = r.Columns[size_t(j)];
    EXPECT_EQ(totals[size_t(j)].text, Encoded(r, texts[size_t(j)]));
    EXPECT_EQ(totals[size_t(j)].x, c.Left + c.Width - r.Font->TextWidth(texts[size_t(j)], r.FontSize));
    EXPECT_EQ(totals[size_t(j)].y, j % 2 ? y : y - r.FontSize);
  }

  int width = 0;
  const QByteArray signature = Added(page, [&] {
    width = r.DrawSignatureLine(page, 100, QStringLiteral("Mari Maasikas"), QStringLiteral("Koostas"), 50);
  });
  EXPECT_EQ(width, r.TrueTypeFont(QStringLiteral("Arial"), 0)->TextWidth(QStringLiteral("Koostas: Mari Maasikas"), 8));
  const std::vector<Shown> lines = TextsOf(signature);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, Encoded(r, QStringLiteral("Kuupäev")));
  EXPECT_EQ(std::make_pair(lines[0].x, lines[0].y), std::make_pair(100, 50));
  EXPECT_EQ(std::make_pair(lines[1].x, lines[1].y), std::make_pair(100, 39));
  EXPECT_TRUE(signature.contains(" 10 Tf"));

  // Sums "1,1012,1011": worked hours by kind (scaled name, kinds and "Sum"), then days and shifts
  // written upward at 32 degrees from their columns' centres over Header.Bottom + 1; the
  // days' name starts higher when the shifts' column stands too close for the two to pass.
  const QByteArray content = page.Page->ContentBytes();
  std::map<int, int> starts;  // x -> y of the names written upward
  static const QRegularExpression upward(QStringLiteral("0\\.85 0\\.53 -0\\.53 0\\.85 (\\d+) (\\d+) Tm"));
  for (auto m = upward.globalMatch(QString::fromLatin1(content)); m.hasNext();) {
    const auto match = m.next();
    starts[match.captured(1).toInt()] = match.captured(2).toInt();
  }
  const auto centre = [&](int k) {
    const auto& c = r.Columns[size_t(r.SumColumn(k))];
    return c.Left + c.Width / 2;
  };
  ASSERT_TRUE(starts.contains(centre(1)) && starts.contains(centre(2)));
  EXPECT_EQ(starts[centre(2)], page.Header.Bottom + 1);
  const double distance = (centre(2) - centre(1)) * std::sin(32 * M_PI / 180) +
                          (starts[centre(1)] - starts[centre(2)]) * std::cos(32 * M_PI / 180);
  EXPECT_GE(starts[centre(1)], page.Header.Bottom + 1);
  EXPECT_GE(distance, r.CaptionFontSize) << "the two names' strips stand apart";
  EXPECT_TRUE(Shows(r, content, QStringLiteral("Päevatunnid")));
  EXPECT_TRUE(Shows(r, content, QStringLiteral("Sum")));
  EXPECT_TRUE(content.contains(" Tz "));
}

TEST(QORPDFReportLayout, ColumnCaptionBoxOverTheColumnsThePageShows) {
  Session s;
  test::TLRowsRun run(*s.dm, Annexes(s), kMar1, kMar31, test::TLRowsDefinition({}, false));
  run.Execute();
  test::TTLRowsTestReport& r = *run.report;
  TPageInfo page = *r.Pages.at(0).at(0);
  const auto caption = [](std::int32_t column) {
    return column < 0 ? QStringLiteral("Grupp") : QStringLiteral("C%1").arg(column);
  };
  const auto left = [&](int c) { return r.Columns[size_t(c)].Left; };
  const auto right = [&](int c) { return left(c) + r.Columns[size_t(c)].Width; };
  const int top = page.Table.Top, middle = top + 9;  // (8 + 1) x 2 high

  // Columns 2..4 inside the page: one point wider than the columns, separators from the
  // middle line 20 points down, the group's text over it and each column's text under it.
  const QByteArray box = Added(page, [&] { r.DrawColumnCaptions(page, 2, 4, caption); });
  EXPECT_EQ(Rectangles(box), (std::vector<std::array<int, 4>>{{left(2), top, right(4) - left(2) + 1, 18}}));
  for (int c : {3, 4}) {
    SCOPED_TRACE(c);
    const QByteArray separator = QByteArray::number(left(c)) + ' ' + QByteArray::number(middle) + " m " +
                                 QByteArray::number(left(c)) + ' ' + QByteArray::number(middle - 20) + " l";
    EXPECT_TRUE(box.contains(separator)) << box.constData();
  }
  const std::vector<Shown> texts = TextsOf(box);
  ASSERT_EQ(texts.size(), 4u);
  const int groupWidth = r.Font->TextWidth(QStringLiteral("Grupp"), 8);
  EXPECT_EQ(texts[0].text, Encoded(r, QStringLiteral("Grupp")));
  EXPECT_EQ(texts[0].x, left(2) + (right(4) - left(2) + 1) / 2 - groupWidth / 2);
  EXPECT_EQ(texts[0].y, middle + 1);
  EXPECT_EQ(texts[1].y, middle - 8);

  // Clipped to the page's last column: no extra point; a range beside the page: nothing.
  page.LastCol = 3;
  EXPECT_EQ(Rectangles(Added(page, [&] { r.DrawColumnCaptions(page, 2, 9, caption); })),
            (std::vector<std::array<int, 4>>{{left(2), top, right(3) - left(2), 18}}));
  EXPECT_EQ(Added(page, [&] { r.DrawColumnCaptions(page, 5, 9, caption); }), QByteArray());
}

// A report that lays out nothing.
class BareReport : public TQORPDFReport {
 public:
  using TQORPDFReport::TQORPDFReport;
  int InitColumnData(std::int32_t, TPageInfo&) override { return 0; }
};

TEST(QORPDFReportLayout, KeywordsHoldThePeriodCaptionOnlyForAPeriod) {
  Session s;
  const struct {
    TIntDate start, end;
    QStringList keywords;
  } cases[] = {
      {kMar1, kMar31, {QStringLiteral("Tööaja test"), QStringLiteral("märts 2024")}},
      {kMar1, kMar1, {QStringLiteral("Tööaja test"), QStringLiteral("1. märts 2024")}},
      {kMar1, Day(2024, 4, 2), {QStringLiteral("Tööaja test"), QStringLiteral("01.03.2024 .. 02.04.2024")}},
      {vix::NoDate, vix::NoDate, {QStringLiteral("Tööaja test")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords.join(u';').toStdString());
    BareReport report(test::TLRowsDefinition({}, false));
    vix::rep::TReportParamValues values;
    values.Start = c.start;
    values.End = c.end;
    vix::rep::TQueryData data;
    data.DataManager = s.dm.get();
    data.ParamWindow = &values;
    report.Execute(data);
    EXPECT_EQ(report.DocumentInfo()->Keywords(), c.keywords);
    EXPECT_EQ(report.CurrentUser.get(), &User(s));
    EXPECT_EQ(report.CaptionFontSize, 8);
  }
}

// Review only: with QOR_RENDER_DIR set, the test report over May 2016 with row numbers, five
// contract fields on two lines, shading and three sums is written there as
// report-tlrows.pdf (scripts/render-report).
TEST(QORPDFReportLayout, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  Session s;
  User(s).Options().SetGrNVBC(0x00D0E0FF);
  test::TLRowsRun run(*s.dm, Annexes(s), kMay1, kMay31, test::TLRowsDefinition(kFiveFields, true, true));
  run.report->Sums = QStringLiteral("1,1020,1011");
  run.Execute();
  run.report->SaveToFile(QDir(folder).filePath(QStringLiteral("report-tlrows.pdf")));
}

}  // namespace
}  // namespace qor
