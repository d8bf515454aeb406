// The month window's copy, cut and paste of a day's and a month's schedule over a real
// database and a clipboard in memory: the framed block, a day pasted into another row and
// date, a refused paste that saves nothing, a month moved onto a shorter month, the
// enabling by the lock date and the rights, and the cut.
#include <gtest/gtest.h>

#include <QDate>
#include <QtEndian>

#include "dm/grbinexport.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "support/memclipboard.h"
#include "support/scriptedquestions.h"
#include "support/seed.h"
#include "views/base/clipboardstream.h"
#include "views/month/kuugraafikclipcmds.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

using vix::lib::EncodeDate;

// January 2023 d = 44926 + d. Work types 300 "Päev" and 301 "Õhtu".
//   Anna 1001/2001/3001 ("A"): 2 January 8:00..12:00 "Päev" holding a meeting 9:00..10:00
//     "Õhtu", and 13:00..17:00 "Õhtu"; one-hour shifts on 1, 15, 28, 29 and 31 January.
//   Berit 1002/2002/3002 ("B"): 10 January 14:00..18:00.
//   Carmen 1003/2003/3003 ("C"): 5 January 8:00..16:00; plan "Suvi" of January (701,
//     stand-alone) with 12 January 10:00..12:00 "Õhtu".
const char* kClipSeed = R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (301, 'Õhtu', 'O', 0, 'F', 'T', 'F');
)sql";

// Runs after the person seeds, because the rows name contracts 2001 to 2003. Times are minutes:
// 480 with a length of 240 is 8:00 to 12:00. A row with a Parent counts its start from the
// parent's start, so the 60 of item 5002 means 480 + 60 = 540, which is 9:00.
const char* kClipItems = R"sql(
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5001, 2001, 44928, 480, 240, 300);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5002, 5001, 2001, 44928, 60, 60, 301);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5003, 2001, 44928, 780, 240, 301);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 44927, 600, 60, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 44941, 600, 60, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 44954, 600, 60, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 44955, 600, 60, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2001, 44957, 600, 60, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2002, 44936, 840, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2003, 44931, 480, 480, 300);
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Suvi');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (701, 3, 2023, 1, 2003, 2, '2022-12-20 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (7011, 701, 44938, 600, 120, 301);
)sql";

// Built on the first call and kept until the program ends. The seeds are listed in the order they
// depend on each other: work types and people first, then the items that refer to both.
vix::test::TestDatabase& ClipDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kClipSeed),
                                     PersonWithAnnexSeed(1001, 2001, 3001, "Anna", "Allik", "A", 44562),
                                     PersonWithAnnexSeed(1002, 2002, 3002, "Berit", "Bergmann", "B", 44562),
                                     PersonWithAnnexSeed(1003, 2003, 3003, "Carmen", "Cruz", "C", 44562),
                                     QString::fromUtf8(kClipItems)});
  return db;
}
using ClipSession = SessionOn<ClipDb>;

struct TClipFilters {
  int anna = 0, berit = 0, carmen = 0;
};
// Saved once, in a session of its own that ends before the ids are returned. Each filter has a
// single term with one person's code, so a window using it shows that one person.
const TClipFilters& ClipFilters() {
  static const TClipFilters filters = [] {
    DmSession s(ClipDb().params().database);
    auto ext = [](const char* code) { return TTerm{fmoIsik, fopKood, QString::fromUtf8(code), {}}; };
    TClipFilters f;
    f.anna = SaveFilter(s, QStringLiteral("A"), cid::IBOToolepinguLisa, ext("A"));
    f.berit = SaveFilter(s, QStringLiteral("B"), cid::IBOToolepinguLisa, ext("B"));
    f.carmen = SaveFilter(s, QStringLiteral("C"), cid::IBOToolepinguLisa, ext("C"));
    return f;
  }();
  return filters;
}

// The window on one person's annex of a month, the commands over a clipboard in memory.
struct Window {
  // Members are built in the order they are declared, not in the order of this list. `questions`
  // and `wnd` must stay declared before `cmds`, which is given both.
  Window(ClipSession& s, TMemClipboard& clip, int filter, int year = 2023, int month = 1)
      : session(s),
        setup(s.dm->SystemManager()->GetSystemSetup()),
        wnd(*s.dm, setup),
        cmds(wnd, *s.dm, clip, questions) {
    wnd.SetMonth(year, month);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, filter));
    // Pinned, so the outcome does not depend on the day the test is run. Tests that paste into
    // another month set it again.
    cmds.Today = [] { return EncodeDate(2023, 1, 20); };
    Focus(1);
  }
  // Row 0 is enough because the filter leaves one person. The column is looked up by day, since
  // its position depends on the bands in front of the days.
  void Focus(int day) { wnd.SetFocusedCell(0, wnd.Grid().ColumnOf(gbDays, day)); }
  // Moves the window to another person and month while the clipboard, which lives outside it,
  // keeps its content. The focus is not set here, so the tests call Focus before they paste.
  void Show(int filter, int year, int month) {
    wnd.SetMonth(year, month);
    wnd.SetFilter(FilterOf(session, filter));
  }
  ClipSession& session;
  std::shared_ptr<TBOSysSetup> setup;
  ScriptedQuestions questions;
  TKuuGraafikWndModel wnd;
  TKuuGraafikClipCommands cmds;
};

// A contract's live items from..till as "day:start+length:type" (activities as
// "day:>start+length:type"), in date and start order.
QString Items(int contract, vix::TIntDate from, vix::TIntDate till) {
  // Reads the table by SQL in a transaction of its own, so the text shows what reached the
  // database and not what the window holds in memory.
  vix::fb::Transaction tr(ClipDb().attachment());
  // Top-level items come before activities within a day. 2 January therefore reads 480, 780 and
  // then >60, although that activity belongs to the item at 480.
  vix::fb::Statement st(tr, QStringLiteral("SELECT Kuupaev, Parent, AlgMinut, Kestus, Tooliik FROM TAB_Graafik "
                                           "WHERE Tooleping = :C AND Kuupaev BETWEEN :F AND :T "
                                           "ORDER BY Kuupaev, Parent NULLS FIRST, AlgMinut"));
  st.setInt(u"C", contract);
  st.setInt(u"F", from);
  st.setInt(u"T", till);
  QStringList out;
  while (st.fetch())
    out << QStringLiteral("%1:%2%3+%4:%5")
               .arg(vix::lib::ToQDate(st.asInt(0)).day())
               .arg(st.isNull(1) ? QString() : QStringLiteral(">"))
               .arg(st.asInt(2))
               .arg(st.asInt(3))
               .arg(st.asInt(4));
  tr.commit();
  return out.join(u' ');
}

TEST(ClipCommands, CopyADayFramesTheBlockAndAnEmptyDayLeavesTheClipboard) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().anna);
  EXPECT_TRUE(w.cmds.CopyItem().Enabled);
  w.Focus(3);  // no items
  EXPECT_EQ(w.cmds.CopyDaySchedule(), nullptr);
  EXPECT_TRUE(clip.data.isEmpty());
  w.Focus(2);
  const auto copied = w.cmds.CopyDaySchedule();
  ASSERT_NE(copied, nullptr);
  // Two, although the day has three rows in the table: the meeting travels inside its parent and
  // is not counted.
  EXPECT_EQ(copied->GetCount(), 2);
  const QByteArray block = clip.data.value(kClipboardDayFormat);
  ASSERT_GT(block.size(), 4);
  // The block opens with its own length as a little-endian 32-bit number, and that length includes
  // these four bytes.
  EXPECT_EQ(qFromLittleEndian<std::int32_t>(block.constData()), block.size());
  EXPECT_EQ(qFromLittleEndian<std::int32_t>(block.constData() + 4 + 4), 8);  // the schedule items' section
}

TEST(ClipCommands, PasteADayFromAnotherEmployee) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().anna);
  w.Focus(2);
  w.cmds.CopyDaySchedule();
  w.Show(ClipFilters().berit, 2023, 1);
  // The focused cell gives the target: the pasted items take its date and its contract, here 20
  // January and contract 2002.
  w.Focus(20);
  ASSERT_TRUE(w.cmds.PasteItem().Enabled);
  w.cmds.PasteDaySchedule();
  EXPECT_TRUE(w.questions.errors.isEmpty());
  // 44946 is 44926 + 20. Starts, lengths and work types are kept. The meeting keeps its 60 because
  // that counts from its parent, which was pasted along with it.
  EXPECT_EQ(Items(2002, 44946, 44946), "20:480+240:300 20:780+240:301 20:>60+60:301");
  EXPECT_EQ(Items(2001, 44928, 44928), "2:480+240:300 2:780+240:301 2:>60+60:301");  // the source as it was
}

TEST(ClipCommands, APasteTheDatabaseRefusesSavesNothingOfTheDay) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().anna);
  w.Focus(2);
  w.cmds.CopyDaySchedule();
  w.Show(ClipFilters().berit, 2023, 1);
  // The first pasted item ends at 480 + 240 = 720, before the existing shift starts at 840, and
  // would fit alone. The second runs from 780 to 1020 and overlaps it. The conflict thus comes
  // after an item that could be saved, which is what makes this a test of all or nothing.
  w.Focus(10);  // 14:00..18:00 meets the second item, not the first
  w.cmds.PasteDaySchedule();
  EXPECT_EQ(Items(2002, 44936, 44936), "10:840+240:300");
  // A refusal by the database is reported as one kept error and not thrown to the caller.
  ASSERT_EQ(w.questions.errors.size(), 1);
  EXPECT_TRUE(w.questions.errors[0].startsWith("Ei saa töötajale Berit Bergmann vahetust lisada"))
      << w.questions.errors[0].toStdString();
}

TEST(ClipCommands, AMonthPastedIntoAShorterMonthDropsTheDaysItLacks) {
  struct Case {
    int year;
    QString expected;
  };
  // The source month has items on 1, 2, 15, 28, 29 and 31 January. February 2023 has 28 days and
  // loses the last two; February 2024 is a leap month, keeps the 29th and loses only the 31st.
  const Case cases[] = {
      {2023, "1:600+60:300 2:480+240:300 2:780+240:301 2:>60+60:301 15:600+60:300 28:600+60:300"},
      {2024, "1:600+60:300 2:480+240:300 2:780+240:301 2:>60+60:301 15:600+60:300 28:600+60:300 29:600+60:300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ClipSession s;
    TMemClipboard clip;
    Window w(s, clip, ClipFilters().anna);
    w.cmds.CopyMonthSchedule();
    ASSERT_TRUE(clip.HasFormat(kClipboardMonthFormat));
    w.Show(ClipFilters().berit, c.year, 2);
    // Captures the loop's case by reference, which holds because the window is destroyed at the
    // end of the same round.
    w.cmds.Today = [&] { return EncodeDate(c.year, 2, 1); };
    w.Focus(1);
    ASSERT_TRUE(w.cmds.PasteMonthItem().Enabled);
    w.cmds.PasteMonthSchedule();
    EXPECT_TRUE(w.questions.errors.isEmpty());
    // The range runs on to the end of March, so a day carried over the end of February instead of
    // being dropped would show up in the text.
    EXPECT_EQ(Items(2002, EncodeDate(c.year, 2, 1), EncodeDate(c.year, 3, 31)), c.expected);
  }
}

TEST(ClipCommands, ASavedPlansMonthPastedIntoALiveRow) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().carmen);
  w.wnd.ApplyView(gvSnapshots, gdiATooH);
  // Tries the rows from the top until the focused one has a saved plan, so the test does not
  // depend on where the view puts the plan's row.
  for (int row = 0; row < w.wnd.Grid().rowCount() && !w.wnd.GetFocusedSnapshot(); ++row)
    w.wnd.SetFocusedCell(row, w.wnd.Grid().ColumnOf(gbDays, 1));
  ASSERT_NE(w.wnd.GetFocusedSnapshot(), nullptr);
  EXPECT_FALSE(w.cmds.PasteMonthItem().Enabled);  // not in gvSnapshots
  // With the plan's row focused, the copy takes the plan's items and not the contract's live ones.
  w.cmds.CopyMonthSchedule();
  w.wnd.ApplyView(gvVahetus, gdiATooH);
  w.Show(ClipFilters().berit, 2023, 3);
  w.cmds.Today = [] { return EncodeDate(2023, 3, 1); };
  w.Focus(1);
  w.cmds.PasteMonthSchedule();
  // The plan's single item of 12 January arrives on 12 March. Carmen's live shift of 5 January is
  // missing from the text, which shows that the copy did not mix the two.
  EXPECT_EQ(Items(2002, EncodeDate(2023, 3, 1), EncodeDate(2023, 3, 31)), "12:600+120:301");
}

TEST(ClipCommands, PastesFollowTheLockDateAndTheRights) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().anna);
  EXPECT_FALSE(w.cmds.PasteMonthItem().Enabled);  // no month on the clipboard
  w.cmds.CopyMonthSchedule();
  w.Focus(2);
  w.cmds.CopyDaySchedule();  // the day replaces the month
  EXPECT_FALSE(w.cmds.PasteMonthItem().Enabled);
  w.cmds.CopyMonthSchedule();
  EXPECT_TRUE(w.cmds.PasteMonthItem().Enabled);
  EXPECT_FALSE(w.cmds.PasteItem().Enabled);  // no day on the clipboard
  w.cmds.CopyDaySchedule();
  // The lock includes its own date: with 10 January set, the 10th is refused and the 11th is the
  // first day open.
  w.setup->SetLockDate(EncodeDate(2023, 1, 10));
  for (const auto& [day, enabled] : {std::pair{9, false}, {10, false}, {11, true}}) {
    SCOPED_TRACE(day);
    w.Focus(day);
    EXPECT_EQ(w.cmds.PasteItem().Enabled, enabled);
  }
  w.cmds.CopyMonthSchedule();
  // One locked day is enough to refuse a month: 11 to 31 January are still open here, yet the
  // paste is off.
  EXPECT_FALSE(w.cmds.PasteMonthItem().Enabled);  // the month is locked
  w.setup->SetLockDate(vix::NoDate);
  // Enabled again with nothing but the lock date changed, so the state has to be worked out when
  // it is asked for.
  EXPECT_TRUE(w.cmds.PasteMonthItem().Enabled);
  // Without the right to enter schedules.
  TKuuGraafikClipCommands reader(w.wnd, *s.dm, clip, w.questions, TUserRights(false, 0, 0, TToolepinguAndmevaljad()));
  // The reader works on the same window and clipboard as `w.cmds`, where the paste was enabled a
  // moment ago. The rights are the one difference between them.
  EXPECT_FALSE(reader.PasteMonthItem().Enabled);
  // Called although the item is disabled: the command has to refuse by itself and not rely on the
  // menu.
  reader.PasteMonthSchedule();
  // Items are joined by single spaces, so eight items give seven: one each on 1, 15, 28, 29 and 31
  // January and three on the 2nd.
  EXPECT_EQ(Items(2001, 44927, 44957).count(u' '), 7);  // nothing pasted: eight items as before
}

TEST(ClipCommands, CutLeavesTheClipboardFilledAndTheDayEmpty) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().carmen);
  w.Focus(4);
  EXPECT_FALSE(w.cmds.CutItem().Enabled);  // no items
  w.Focus(5);
  ASSERT_TRUE(w.cmds.CutItem().Enabled);
  w.cmds.CutDaySchedule();
  // 44931 is 44926 + 5, the day that was focused for the cut.
  EXPECT_EQ(Items(2003, 44931, 44931), "");
  ASSERT_TRUE(clip.HasFormat(kClipboardDayFormat));
  // The focus has not moved, so the shift returns to the day it was cut from with the same start,
  // length and type.
  w.cmds.PasteDaySchedule();  // back again
  EXPECT_EQ(Items(2003, 44931, 44931), "5:480+480:300");
  // The rule is replaceable.
  w.cmds.CutRule = [] { return false; };
  EXPECT_FALSE(w.cmds.CutItem().Enabled);
  // The rule is asked by the command as well as by the enabling, so a direct call deletes nothing.
  w.cmds.CutDaySchedule();
  EXPECT_EQ(Items(2003, 44931, 44931), "5:480+480:300");
}

TEST(ClipCommands, ACutTheDatabaseRefusesDeletesNothing) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().anna);
  w.Focus(2);
  // The lock covers 2 January. With the rule below forced to true, nothing but the database is
  // left to refuse the cut.
  w.setup->SetLockDate(EncodeDate(2023, 1, 31));  // the database's lock
  w.cmds.CutRule = [] { return true; };           // as if the delete rule let it through
  w.cmds.CutDaySchedule();
  w.setup->SetLockDate(vix::NoDate);
  // The items and the meeting are all still there, so the refusal left no part of the day deleted.
  EXPECT_EQ(Items(2001, 44928, 44928), "2:480+240:300 2:780+240:301 2:>60+60:301");
  EXPECT_EQ(w.questions.errors.size(), 1);
  // The clipboard is filled even though the deletion failed, so a cut that is refused still works
  // as a copy.
  EXPECT_TRUE(clip.HasFormat(kClipboardDayFormat));
}

TEST(ClipCommands, APasteNamingAWorkTypeThisDatabaseLacksSavesNothing) {
  // Declared outside the inner block, so the copied day outlives the session that wrote it.
  TMemClipboard clip;
  {
    ClipSession s;
    // The work type exists just long enough for the first session to load it and put it into a
    // copied item.
    ClipDb().execute(
        QStringLiteral("INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (399, 'Ajutine', 'AJ', 0)"));
    Window w(s, clip, ClipFilters().berit);
    // Built in memory and handed straight to the exporter; the test does not save it, so no
    // schedule row refers to type 399 when that is deleted.
    auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*s.dm);
    item->AlgMinut.Set(480);
    item->Kestus.Set(60);
    item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*s.dm, 399));
    TExporterBinGraafikBO exporter;
    exporter.AddBO(item);
    WriteClipboardStream(exporter, clip, kClipboardDayFormat);
    // Removed before the second session opens, so the paste meets a reference that the database
    // cannot resolve.
    ClipDb().execute(QStringLiteral("DELETE FROM TAB_Tooliik WHERE UID = 399"));
  }
  ClipSession s;
  Window w(s, clip, ClipFilters().berit);
  w.Focus(26);
  // Unlike a refused save, this is thrown to the caller and not kept as an error. The message ends
  // with the missing type's name, which is no longer in the database and so has to come from the
  // copied data.
  EXPECT_THROW_MSG(
      w.cmds.PasteDaySchedule(), vix::Exception,
      vix::test::StartsWith(QStringLiteral("Kleebitav graafik viitab objektile, mida andmebaasis ei ole: ")),
      vix::test::EndsWith(QStringLiteral(" \"Ajutine\"")));
  EXPECT_EQ(Items(2002, 44952, 44952), "");
  // The paste must not create the missing work type from the copied data either.
  EXPECT_EQ(ClipDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Tooliik WHERE Name = 'Ajutine'")), 0);
}

TEST(ClipCommands, PastingAnEmptyClipboardRaises) {
  ClipSession s;
  TMemClipboard clip;
  Window w(s, clip, ClipFilters().berit);
  w.Focus(25);
  // Both commands are called directly, without asking whether they are enabled, and raise the same
  // message for a missing day and a missing month.
  EXPECT_THROW_MSG(w.cmds.PasteDaySchedule(), vix::Exception, "No data on clipboard in expected format");
  EXPECT_THROW_MSG(w.cmds.PasteMonthSchedule(), vix::Exception, "No data on clipboard in expected format");
  EXPECT_EQ(Items(2002, 44951, 44951), "");
}

}  // namespace
}  // namespace qor::test
