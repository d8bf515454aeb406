// The schedule auto-completer over a real database: the entry defaults a user starts
// from, the defaults on new items and extra pays, and entry routines placing their
// activities by their start and end rules, with the activity dialog's step answered here.
#include <gtest/gtest.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/borutiin.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyyppaev.h"
#include "schedule/grgenereerimine.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testdb.h"
#include "views/schedule/autocompletegraafik.h"
#include "views/schedule/rutiinitoorules.h"

namespace qor {
namespace {

using namespace vix::opf;

// Work types: 210 tlToo, 211 tlPuhkus, 217 tlVahetus 08:00 for 9 hours, 220 a tlToo break
// that gives no hours, 233 the clock change (02:00 for 30 minutes of its own); pay types
// 250, 251; subunits 260, 261; codes 300, 301. Contract 500 with annex 600 from 2024-01-01
// (norm day 480, full load) and annex 601 from 2024-03-01 suspended; it starts 2024-01-01.
// User 17 "MARI" may assign subunit 260 only, user 18 "JUKU" both. A schedule row of 777
// minutes is refused by the database.
const char* kSeed = R"sql(
INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (250, 'Põhitasu', 'PT');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (251, 'Lisatasu', 'LT');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (260, 'Kauplus', 'K');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (261, 'Ladu', 'L');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (300, 'Ehitus', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (301, 'Remont', 100);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus, Tasuliik) VALUES (210, 'Töö', 'T', 0, 'F', 'T', 'F', -1, 0, 250);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (211, 'Puhkus', 'P', 1, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (217, 'Päev', 'PV', 7, 'F', 'T', 'F', 480, 540);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (220, 'Paus', 'PA', 0, 'F', 'F', 'F', -1, 0);
UPDATE TAB_Tooliik SET AlgMinut = 120, Kestus = 30 WHERE UID = 33;
INSERT INTO TAB_Kalender (UID, Name) VALUES (285, 'Eesti');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (286, 'Graafik', 285, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (289, 'Peatatud', 285, 0, 'T', 'F', 28);
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (284, 'Päevatunnid', 'PT');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (287, 'Ööpäev', 1, 'T');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (288, 287, 284, 0, 1440);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus) VALUES (600, 500, 45292, 45351, 287, 286, 480, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus) VALUES (601, 500, 45352, 287, 289, 480, 1);
INSERT INTO SYS_User (UID, UserName) VALUES (17, 'MARI');
INSERT INTO SYS_User (UID, UserName) VALUES (18, 'JUKU');
INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (17, 260);
INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (18, 260);
INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (18, 261);
)sql";

// The trigger makes a failure that only the database can raise, when the row is inserted. SET TERM
// changes the statement end to ^, so the semicolon inside the trigger body does not cut it short.
const char* kRefuse = R"sql(
SET TERM ^ ;
CREATE TRIGGER TEST_RefuseKestus FOR TAB_Graafik BEFORE INSERT AS
BEGIN
  IF (NEW.Kestus = 777) THEN EXCEPTION EXP_INVALID;
END^
SET TERM ; ^
)sql";

// These identities must match the rows in kSeed. Kind 33 is the exception: the seed only updates
// it, so its row has to be there before the seed runs.
constexpr int kToo = 210, kPuhkus = 211, kVahetus = 217, kPaus = 220, kKell = 33;
constexpr int kPohitasu = 250, kLisatasu = 251, kKauplus = 260, kLadu = 261, kKood1 = 300, kKood2 = 301;
constexpr int kLeping = 500, kMari = 17, kJuku = 18;
constexpr vix::TIntDate kJan = 45292;  // 2024-01-01, the first day of annex 600
// 45360 is 8 days after annex 601 starts (45352), and 45200 is 92 days before the contract starts
// (45292), so neither day has an annex a routine may work under.
constexpr vix::TIntDate kSuspended = 45360, kBefore = 45200;

// The static local is built on the first call and shared by the tests of this program file. Rows
// stored by one test can still be there in the next, so tests use days of their own and compare
// only rows above a remembered identity.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed), QString::fromUtf8(kRefuse)});
  return db;
}
using Session = test::SessionOn<Db>;

// The rights of a user who enters schedules, with or without extra pays.
TUserRights Rights(bool lisatasud) {
  // Each right is one bit at the position of its enum value; the shift binds tighter than the |,
  // so the two extra pay rights join the mask without parentheses.
  std::uint32_t flags = 1U << rfGraafikuSisestamine;
  if (lisatasud) flags |= 1U << rfLisatasudeSisestamine | 1U << rfLisatasudeNagemine;
  return TUserRights(false, flags, 0, TToolepinguAndmevaljad());
}

// Rows of TAB_Graafik above identity `after` as "Parent:Kuupaev:AlgMinut:Kestus:Tooliik",
// the parent as "P" + its position among these rows (1-based), or "-" for a root, or its
// identity for an older row.
QString RowsAfter(int after) {
  vix::fb::Transaction tr(Db().attachment());
  // The order by identity gives the rows in the order they were made, and the parent positions
  // below depend on it.
  vix::fb::Statement st(tr, QStringLiteral("SELECT UID, Parent, Kuupaev, AlgMinut, Kestus, Tooliik FROM TAB_Graafik "
                                           "WHERE UID > :A ORDER BY UID"));
  st.setInt(u"A", after);
  QStringList rows;
  QList<int> ids;
  while (st.fetch()) {
    // The row's identity is noted before its parent is looked up, so position n in the list is the
    // n-th row of the result. A parent is found here only if its identity is lower than the
    // child's.
    ids << st.asInt(0);
    QString parent = QStringLiteral("-");
    if (!st.isNull(1)) {
      const int at = ids.indexOf(st.asInt(1));
      parent = at >= 0 ? QStringLiteral("P%1").arg(at + 1) : QStringLiteral("old");
    }
    QStringList cols{parent};
    // Columns 2 to 5 are the date, start, duration and kind; a null prints as "-", so it cannot be
    // mistaken for 0.
    for (int i = 2; i < 6; ++i) cols << (st.isNull(i) ? QStringLiteral("-") : QString::number(st.asInt(i)));
    rows << cols.join(u':');
  }
  tr.commit();
  return rows.join(u' ');
}

int LastGrID() {
  vix::fb::Transaction tr(Db().attachment());
  // MAX over an empty table is null, and COALESCE turns it into 0, so RowsAfter(0) then lists
  // every row. An aggregate query returns one row even then, so the fetch needs no check.
  vix::fb::Statement st(tr, QStringLiteral("SELECT COALESCE(MAX(UID), 0) FROM TAB_Graafik"));
  st.fetch();
  const int id = st.asInt(0);
  tr.commit();
  return id;
}

int RowCount(const QString& table) {
  vix::fb::Transaction tr(Db().attachment());
  // A table name cannot be a statement parameter, so it is joined into the text; callers pass a
  // fixed name.
  vix::fb::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM ") + table);
  st.fetch();
  const int n = st.asInt(0);
  tr.commit();
  return n;
}

// Each test gets a fresh session, user and answer, while the database behind them is shared. A
// test sets up its shifts with the helpers, makes a completer and then looks at the returned items
// or the stored rows.
struct Fixture : ::testing::Test {
  // The session must stay the first member: members are initialized in the order of declaration,
  // and the user below is read from its data module.
  Session s;
  // Stands in for the activity dialog: true accepts the proposed item, false cancels it. A test
  // may also change the item here, as a user would by typing.
  std::function<bool(const IBOGraafikuItem&, const IBOSisestusRutiiniToo&)> answer = [](auto&, auto&) { return true; };
  std::shared_ptr<TBOSysUser> user = s.dm->CurrentUser();

  // The completer gets the user and rights as they are at this call, so a test that needs another
  // user sets it first. The answer is looked up through the fixture at each question, so it can be
  // replaced after the completer is made.
  std::unique_ptr<TAutoCompleteGraafik> Make(bool lisatasud = true) {
    return std::make_unique<TAutoCompleteGraafik>(
        s.dm, user, Rights(lisatasud),
        [this](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& t) { return answer(item, t); });
  }
  template <class C>
  std::shared_ptr<C> Get(int id) {
    return GetBOOf<C>(*s.dm, id);
  }
  IBOTooleping Leping() { return Get<TBOTooleping>(kLeping); }

  // A stored root item of the contract (kind 210 unless given).
  IBOGraafikuItem Shift(vix::TIntDate day, int alg, int kestus, int kind = kToo) {
    auto item = NewBOOf<TBOGraafikuItem>(*s.dm);
    item->SetTooleping(Leping());
    item->SetKuupaev(day);
    item->Tooliik.Set(Get<TBOTooliik>(kind));
    item->AlgMinut.Set(alg);
    item->Kestus.Set(kestus);
    // Stored at once, so that an identity taken with LastGrID afterwards covers this row and a
    // child of it is reported as "old".
    item->Save();
    return item;
  }
  // The start counts from the shift's start, not from midnight: 60 in a shift that begins at 08:00
  // means 09:00.
  void AddChild(const IBOGraafikuItem& shift, int alg, int kestus, int kind) {
    auto child = NewBOOf<TBOGraafikuItem>(*s.dm);
    child->SetTooleping(shift->Tooleping());
    child->SetKuupaev(shift->Kuupaev());
    child->Tooliik.Set(Get<TBOTooliik>(kind));
    child->AlgMinut.Set(alg);
    child->Kestus.Set(kestus);
    // The child is linked to its shift before it is saved, so that its row is stored with the
    // parent.
    shift->AddChild(child);
    child->Save();
  }

  // One routine activity in short form. A start of -1 means that none is given and the rule or the
  // work kind has to supply it; a case that names no end rule or kind gets the asked duration and
  // kToo.
  struct Template {
    TRutiiniTooAlgus algus;
    int algMinut;
    int kestus;
    TRutiiniTooLopp lopp = rtlKysiKestus;
    int kind = kToo;
  };
  // The routine is built in memory and not saved. The order of the templates matters, since a
  // later one can be nested in the shift an earlier one made.
  IBOSisestusRutiin Routine(std::initializer_list<Template> templates) {
    auto rutiin = NewBOOf<TBOSisestusRutiin>(*s.dm);
    for (const Template& t : templates) {
      auto a = rutiin->NewActivity();
      a->SetAlguseLiik(t.algus);
      a->SetLopuLiik(t.lopp);
      a->AlgMinut.Set(t.algMinut);
      a->Kestus.Set(t.kestus);
      // A kind of 0 leaves the activity without a work kind.
      if (t.kind) a->Tooliik.Set(Get<TBOTooliik>(t.kind));
      rutiin->GetActivities()->Add(a);
    }
    return rutiin;
  }
};

// The load is a raw currency value with four decimals, so 5000 is half. Half of 481 is 240.5 and
// goes down to 240, half of 483 is 241.5 and goes up to 242; rounding halves up would give 241 for
// the first. 7500 of 481 is 360.75, which is no tie and gives 361.
TEST(NormToopaev, RoundsHalfToEven) {
  struct {
    std::int64_t koormus;
    int normpaev;
    int minutes;
  } cases[] = {{5000, 481, 240}, {5000, 483, 242}, {10000, 480, 480}, {7500, 481, 361}, {0, 480, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.normpaev);
    EXPECT_EQ(NormToopaev(vix::Currency::fromRaw(c.koormus), c.normpaev), c.minutes);
  }
}

// Each case lays its shift (and maybe a break in it) on a day of its own and runs one
// template; the new rows are the shift's children ("old") or roots.
TEST_F(Fixture, StartRulesPlaceTheActivity) {
  // The starts follow from the shift. The middle is (481 - 60) / 2 = 210.5, cut to 210; 60 before
  // the end of 480 is 420; the first free minute after a shift of 480 to 960 is 960, as a root. A
  // norm day of 480 fits in a shift of 540 but makes nothing in one of 480.
  struct Case {
    const char* name;
    int shiftAlg, shiftKestus;
    // Rules that count hours step over this break: 240 minutes of work are 60 before it and 180
    // after it, which ends at 120 + 180 = 300. The norm day's 480 end at 540 in the same way.
    bool pause;  // a break 60..120 minutes into the shift that gives no hours
    // With an end rule the duration is worked out from the start: to the end of a 480 shift from
    // 100 leaves 380, and an end after 200 minutes of hours with a start at 30 leaves 170.
    Template t;
    // An empty list means that the routine must store nothing, which RowsAfter reports as an empty
    // string.
    QStringList rows;  // the rows made, with the day as D
  } cases[] = {
      {"norm day not below the shift", 480, 480, false, {rtaNormToopaev, -1, 30}, {}},
      {"norm day inside a longer shift", 480, 540, false, {rtaNormToopaev, -1, 30}, {"old:D:480:30:210"}},
      {"middle of the shift, truncated", 480, 481, false, {rtaVahKeskel, -1, 60}, {"old:D:210:60:210"}},
      {"before the shift's end", 480, 480, false, {rtaVahLopust, 60, 30}, {"old:D:420:30:210"}},
      {"after the shift's start", 480, 480, false, {rtaVahAlgusest, 90, 30}, {"old:D:90:30:210"}},
      {"free place of the day", 480, 480, false, {rtaPaevVabaKoht, -1, 30}, {"-:D:960:30:210"}},
      {"after hours, the break skipped", 0, 540, true, {rtaVahPealeTooH, 240, 30}, {"old:D:300:30:210"}},
      {"after the norm day's hours", 0, 600, true, {rtaVahNormTooH, -1, 30}, {"old:D:540:30:210"}},
      {"end at the shift's end", 480, 480, false, {rtaVahAlgusest, 100, 0, rtlVahLopp}, {"old:D:100:380:210"}},
      {"end at the norm day", 480, 540, false, {rtaVahAlgusest, 0, 0, rtlNormToopaev}, {"old:D:0:480:210"}},
      {"end after the hours", 0, 540, false, {rtaVahAlgusest, 30, 200, rtlVahPealeTooH}, {"old:D:30:170:210"}},
  };
  auto ac = Make();
  // The eleven cases take the days kJan + 1 to kJan + 11. New cases must stay below kJan + 20,
  // where the next test begins, and all days must lie before annex 600 ends at kJan + 59.
  vix::TIntDate day = kJan + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IBOGraafikuItem shift = Shift(day, c.shiftAlg, c.shiftKestus);
    if (c.pause) AddChild(shift, 60, 60, kPaus);
    // Taken after the shift and its break are stored, so only the routine's own rows are compared.
    const int before = LastGrID();
    ac->ExecRutiin(Routine({c.t}), Leping(), day);
    QStringList expected;
    // The row is a copy because replace changes the string in place. It is case sensitive, so the
    // d of "old" stays.
    for (QString row : c.rows) expected << row.replace(u'D', QString::number(day));
    EXPECT_EQ(RowsAfter(before), expected.join(u' '));
    ++day;
  }
}

// The shift made by the routine's first template is the parent of the second; a child
// keeps its shift's date also when it starts after the shift's midnight.
TEST_F(Fixture, NestedItemsTakeTheRunsShiftAndTheirStartsDate) {
  // The first template has neither start nor duration, so the shift takes 480 and 540 from its
  // work kind. The second starts 60 minutes into that shift and is reported with the parent P1.
  auto ac = Make();
  const vix::TIntDate day = kJan + 20;
  int before = LastGrID();
  const auto made =
      ac->ExecRutiin(Routine({{rtaFixAlgus, -1, 0, rtlKysiKestus, kVahetus}, {rtaVahAlgusest, 60, 30}}), Leping(), day);
  ASSERT_TRUE(made);
  // The result lists the nested item beside its shift, so two templates give a count of two.
  EXPECT_EQ(made->GetCount(), 2);
  const QString d = QString::number(day);
  EXPECT_EQ(RowsAfter(before), "-:" + d + ":480:540:217 P1:" + d + ":60:30:210");

  // With the shift at 480, a child at 960 starts exactly at midnight (1440) and one at 961 a
  // minute past it; both keep the shift's date. The last case starts at midnight with its shift.
  struct {
    int shiftAlg, childAlg;
  } dates[] = {{480, 960}, {480, 961}, {0, 0}};
  vix::TIntDate shiftDay = day + 1;
  for (const auto& c : dates) {
    SCOPED_TRACE(c.childAlg);
    Shift(shiftDay, c.shiftAlg, 1440);
    before = LastGrID();
    ac->ExecRutiin(Routine({{rtaVahAlgusest, c.childAlg, 30}}), Leping(), shiftDay);
    EXPECT_EQ(RowsAfter(before), QStringLiteral("old:%1:%2:30:210").arg(shiftDay).arg(c.childAlg));
    // A shift of 1440 minutes from 08:00 runs until 08:00 of the next day, so the next case skips
    // a day to stay clear of it.
    shiftDay += 2;
  }
}

TEST_F(Fixture, RoutineOutsideAValidAnnexMakesNothing) {
  auto ac = Make();
  int asked = 0;
  // The ask rule would normally bring up the dialog, so a count of 0 shows that the annex is
  // checked before the user is asked anything.
  answer = [&](auto&, auto&) { return ++asked, true; };
  const int before = LastGrID();
  for (vix::TIntDate day : {kSuspended, kBefore}) {
    SCOPED_TRACE(day);
    // The result is null here, not an empty list, so callers have to test it before reading the
    // count.
    EXPECT_EQ(ac->ExecRutiin(Routine({{rtaKysi, 480, 60}}), Leping(), day), nullptr);
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(RowsAfter(before), QString());
}

TEST_F(Fixture, CancelDropsOneTemplateAndAnErrorKeepsWhatWasSaved) {
  auto ac = Make();
  const vix::TIntDate day = kJan + 30;
  int calls = 0;
  answer = [&](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo&) {
    // The calls so far give the starts 480, 600 and 720. The first call returns false, so the row
    // at 480 is dropped and the routine goes on with the other two.
    item->AlgMinut.Set(480 + 120 * calls);  // the start the user types
    return ++calls != 1;
  };
  int before = LastGrID();
  auto made = ac->ExecRutiin(Routine({{rtaKysi, -1, 60}, {rtaKysi, -1, 60}, {rtaKysi, -1, 30}}), Leping(), day);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetCount(), 2);
  const QString d = QString::number(day);
  EXPECT_EQ(RowsAfter(before), "-:" + d + ":600:60:210 -:" + d + ":720:30:210");

  // The counter starts again so that the second routine's first item is at 480.
  calls = 0;
  answer = [&](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo&) {
    item->AlgMinut.Set(480 + 120 * calls++);
    return true;
  };
  before = LastGrID();
  // The second item has the duration the trigger refuses. The first row is then still found by a
  // separate transaction, so it was committed before the second was tried, and an error does not
  // undo it.
  EXPECT_ANY_THROW(ac->ExecRutiin(Routine({{rtaKysi, -1, 60}, {rtaKysi, -1, 777}}), Leping(), day + 1));
  EXPECT_EQ(RowsAfter(before), "-:" + QString::number(day + 1) + ":480:60:210");
}

TEST_F(Fixture, ApplyTooliik) {
  auto ac = Make();
  // This is the completer's own object, not a copy: the changes made to it below steer the calls
  // that follow.
  auto defaults = ac->GetTooDefaults();
  auto item = ac->NewGrItem(Leping(), kJan);
  item->Tooliik.Set(Get<TBOTooliik>(kToo));
  item->AlgMinut.Set(480);
  item->Kestus.Set(240);
  // False means that nothing was applied: the item already has this kind, or no kind is given. Its
  // start of 480 must stay as it was.
  EXPECT_FALSE(ac->ApplyTooliik(item, Get<TBOTooliik>(kToo)));
  EXPECT_FALSE(ac->ApplyTooliik(item, nullptr));
  EXPECT_EQ(item->AlgMinut(), 480);

  // The clock change gives 03:00 for an hour whatever its own times.
  EXPECT_TRUE(ac->ApplyTooliik(item, Get<TBOTooliik>(kKell)));
  EXPECT_EQ(item->AlgMinut(), 180);
  EXPECT_EQ(item->Kestus(), 60);

  // A vacation clears what the defaults would set.
  defaults->Allyksus.Set(Get<TBOAllyksus>(kLadu));
  defaults->YksusFlag.Set(ggpfReplace);
  defaults->Tasuliik.Set(Get<TBOTasuliik>(kLisatasu));
  defaults->TasuFlag.Set(ggpfReplace);
  // The subunit and the code are put on the item first, so that the vacation has something to
  // clear.
  item->Allyksus.Set(Get<TBOAllyksus>(kKauplus));
  item->GetItemAnalyytika()->Add(Get<TBOAnalyytikaKood>(kKood1));
  EXPECT_TRUE(ac->ApplyTooliik(item, Get<TBOTooliik>(kPuhkus)));
  EXPECT_EQ(item->AlgMinut(), 0);
  EXPECT_EQ(item->Kestus(), 1440);
  EXPECT_FALSE(item->Allyksus());
  EXPECT_FALSE(item->Tasuliik());
  EXPECT_EQ(item->GetItemAnalyytika()->GetCount(), 0);

  // TasuFlag ggpfReplace without a default pay type takes away the kind's.
  defaults->Tasuliik.Set(nullptr);
  // A new item has no kind yet, as the defaults hold none, so kToo counts as a change and is
  // applied.
  auto fresh = ac->NewGrItem(Leping(), kJan);
  EXPECT_TRUE(ac->ApplyTooliik(fresh, Get<TBOTooliik>(kToo)));
  EXPECT_FALSE(fresh->Tasuliik());
  // In this mode a missing default pay type leaves the kind's own in place, here 250.
  defaults->TasuFlag.Set(ggpfDefault);
  auto other = ac->NewGrItem(Leping(), kJan);
  EXPECT_TRUE(ac->ApplyTooliik(other, Get<TBOTooliik>(kToo)));
  ASSERT_TRUE(other->Tasuliik());
  EXPECT_EQ(other->Tasuliik()->GetID(), kPohitasu);
}

TEST_F(Fixture, NewItemsFollowTheKeptDefaults) {
  auto ac = Make();
  auto defaults = ac->GetTooDefaults();
  // This compares the pointers: the completer hands out the same object each time, so an edit to
  // the defaults holds for the items made later.
  EXPECT_EQ(ac->GetTooDefaults(), defaults);
  defaults->Tooliik.Set(Get<TBOTooliik>(kToo));
  defaults->AlgMinut.Set(420);
  defaults->Kestus.Set(300);
  defaults->Allyksus.Set(Get<TBOAllyksus>(kLadu));
  defaults->YksusFlag.Set(ggpfDefault);
  defaults->GetItemAnalyytika()->Add(Get<TBOAnalyytikaKood>(kKood2));
  defaults->AnalFlag.Set(ggpfAdd);
  auto item = ac->NewGrItem(Leping(), kJan + 3);
  EXPECT_EQ(item->Kuupaev(), kJan + 3);
  EXPECT_EQ(item->AlgMinut(), 420);
  EXPECT_EQ(item->Kestus(), 300);
  // No pay type was set in the defaults, so this one comes from work kind 210.
  ASSERT_TRUE(item->Tasuliik());
  EXPECT_EQ(item->Tasuliik()->GetID(), kPohitasu);
  ASSERT_TRUE(item->Allyksus());
  EXPECT_EQ(item->Allyksus()->GetID(), kLadu);
  EXPECT_EQ(item->GetItemAnalyytika()->GetCount(), 1);

  // The subunit and the code are still in the defaults; only the modes change, and that is enough
  // to keep both off the new item.
  defaults->YksusFlag.Set(ggpfIgnore);
  defaults->AnalFlag.Set(ggpfIgnore);
  item = ac->NewGrItem(Leping(), kJan + 3);
  EXPECT_FALSE(item->Allyksus());
  EXPECT_EQ(item->GetItemAnalyytika()->GetCount(), 0);
}

// MARI has one subunit, so it becomes the default and replaces others. JUKU has two, so none is
// chosen and the mode is ignore; 0 stands for no subunit.
TEST_F(Fixture, OnlyAllowedSubunitIsTheDefaultInMemory) {
  struct {
    int user;
    int yksusFlag;
    int allyksus;
  } cases[] = {{kMari, ggpfReplace, kKauplus}, {kJuku, ggpfIgnore, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    // Must come before Make, which passes the user on to the completer.
    user = Get<TBOSysUser>(c.user);
    auto ac = Make();
    auto defaults = ac->GetTooDefaults();
    EXPECT_EQ(defaults->YksusFlag(), c.yksusFlag);
    EXPECT_EQ(defaults->Allyksus() ? defaults->Allyksus()->GetID() : 0, c.allyksus);
    EXPECT_EQ(ac->GetTooDefaults(), defaults);
    // The defaults are made without storing a record. The count covers the whole table of the
    // shared database, so no test here may save entry defaults.
    EXPECT_EQ(RowCount(QStringLiteral("SYS_UserTooDefaults")), 0);
    auto item = ac->NewGrItem(Leping(), kJan);
    EXPECT_EQ(item->Allyksus() ? item->Allyksus()->GetID() : 0, c.allyksus);
  }
}

// Without the extra pay rights a single extra pay is null, but the list from a typical day is
// empty and not null, even when no day is given.
TEST_F(Fixture, NewLisatasu) {
  EXPECT_EQ(Make(false)->NewLisatasu(Leping(), kJan + 40), nullptr);
  EXPECT_EQ(Make(false)->LisatasudFromTyyppaev(nullptr, Leping(), kJan + 40)->GetCount(), 0);

  const vix::TIntDate day = kJan + 40;
  const IBOGraafikuItem first = Shift(day, 480, 240);
  first->GetItemAnalyytika()->Add(Get<TBOAnalyytikaKood>(kKood1));
  first->Save();
  const IBOGraafikuItem second = Shift(day, 780, 120);
  // This activity lies inside the second shift, so its 60 minutes are not counted again: the day's
  // hours are 240 + 120 = 360 minutes.
  AddChild(second, 0, 60, kToo);
  second->GetChild(0)->GetItemAnalyytika()->Add(Get<TBOAnalyytikaKood>(kKood2));
  second->GetChild(0)->Save();

  auto ac = Make();
  auto plain = ac->NewLisatasu(Leping(), day);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Tunnid(), 360);
  EXPECT_EQ(plain->Analyytika()->GetCount(), 0);

  // The option is switched on for one call and off again before the assertions, as a failed ASSERT
  // leaves the test at once and would skip the reset.
  user->Options().SetAutoTLAnal(true);
  auto withCodes = ac->NewLisatasu(Leping(), day);
  user->Options().SetAutoTLAnal(false);
  ASSERT_EQ(withCodes->Analyytika()->GetCount(), 2);
  EXPECT_EQ(withCodes->Analyytika()->GetItem(0)->GetID(), kKood2);  // the last item first
  EXPECT_EQ(withCodes->Analyytika()->GetItem(1)->GetID(), kKood1);
}

// The activity dialog's rules: a vacation locks the start rule and brings its times, the
// time edits follow the rules, the ask boxes follow the choices, and the write keeps the
// other bits of Flags.
TEST_F(Fixture, RoutineActivityRules) {
  QStringList starts;
  for (const auto& [value, caption] : RutiiniTooAlgusItems()) starts << QString::number(value);
  // The value 6 is not among the start rules offered, so a position in the list is not the same as
  // the rule's value from there on.
  EXPECT_EQ(starts.join(u','), QStringLiteral("0,1,2,3,4,5,7,8,9"));
  EXPECT_EQ(RutiiniTooLoppItems().size(), 6U);

  TRutiiniTooRules r;
  r.SetAlgusRule(rtaVahKeskel);
  EXPECT_FALSE(r.AlgusEnabled());
  r.SetTooliik(Get<TBOTooliik>(kPuhkus));
  EXPECT_FALSE(r.StartRuleEnabled());
  // The vacation replaces the chosen middle rule with a fixed start and fills in its kind's times,
  // 0 and 1440 minutes. The start stays locked although a fixed start can be edited for other
  // kinds, as the step back to kToo shows.
  EXPECT_EQ(r.AlgusRule, rtaFixAlgus);
  EXPECT_EQ(r.Algus, 0);
  EXPECT_EQ(r.Kestus, QStringLiteral("24:00"));
  EXPECT_FALSE(r.AlgusEnabled());
  r.SetTooliik(Get<TBOTooliik>(kToo));
  EXPECT_TRUE(r.AlgusEnabled());
  r.Algus = 480;
  for (auto [rule, enabled] : {std::pair{rtaKysi, false}, {rtaVahPealeTooH, true}, {rtaVahKeskel, false}}) {
    // Set again for each rule, because a rule that locks the start also puts it to -1 and would
    // spoil the next case.
    r.Algus = 480;
    r.SetAlgusRule(rule);
    EXPECT_EQ(r.AlgusEnabled(), enabled) << rule;
    EXPECT_EQ(r.Algus, enabled ? 480 : -1) << rule;
  }
  r.Kestus = QStringLiteral("1:30");
  r.SetLoppRule(rtlVahLopp);
  // An end rule that works out the duration empties the typed one; the next rule needs a duration,
  // so its edit opens again.
  EXPECT_EQ(r.Kestus, QString());
  r.SetLoppRule(rtlVahPealeTooH);
  EXPECT_TRUE(r.KestusEnabled());

  r.KysiYksus = r.KysiTasu = true;
  // Only a chosen subunit answers the question in advance; choosing none leaves the ask box on.
  r.SetAllyksus(nullptr);
  EXPECT_TRUE(r.KysiYksus);
  r.SetAllyksus(Get<TBOAllyksus>(kKauplus));
  EXPECT_FALSE(r.KysiYksus);
  r.SetTasuliik(Get<TBOTasuliik>(kPohitasu));
  EXPECT_FALSE(r.KysiTasu);
  r.KysiYksus = r.KysiTasu = true;
  r.SetKysiAnal(true);
  EXPECT_EQ(r.AnalCnt, 1);
  // The box sets the count to 1, and a higher one is set by hand. Clearing the box later brings it
  // back to 0.
  r.AnalCnt = 3;

  auto rutiin = NewBOOf<TBOSisestusRutiin>(*s.dm);
  auto activity = rutiin->NewActivity();
  // A bit that the rules do not own, set beforehand to show that Write leaves it alone.
  activity->Flags.Set(0x1000);
  r.Kestus = QStringLiteral("2:15");
  r.Write(*activity);
  EXPECT_EQ(activity->KysiAnalyytika(), 3);
  // The start rule is in the lowest bits, the number of codes to ask for starts at bit 4 (3 << 4
  // is 0x30), and the end rule starts at bit 8.
  EXPECT_EQ(activity->Flags(), 0x1000 | 0x30 | rtaVahKeskel | rtlVahPealeTooH << 8);
  // "2:15" becomes 2 * 60 + 15 = 135 minutes. The start is written as -1, because the middle rule
  // left from the loop above has none of its own.
  EXPECT_EQ(activity->Kestus(), 135);
  EXPECT_EQ(activity->AlgMinut(), -1);
  r.SetKysiAnal(false);
  EXPECT_EQ(r.AnalCnt, 0);
  r.Write(*activity);
  EXPECT_EQ(activity->KysiAnalyytika(), 0);
}

// A typical day laid into a date: its shifts with their activities become new items of the
// date with the defaults' pay type and subunit by their modes, the user's only subunit over
// all; its extra pays become the contract's on the date.
TEST_F(Fixture, TypicalDayBecomesTheDatesItems) {
  // The typical day is put together in memory only: the shift hangs on the day, and the pause on
  // the shift, where its start of 240 counts from the shift's start.
  auto tyyppaev = NewBOOf<TBOTyyppaev>(*s.dm);
  auto shift = NewBOOf<TBOTyyppaevaItem>(*s.dm);
  shift->Tyyppaev.Set(tyyppaev);
  shift->Tooliik.Set(Get<TBOTooliik>(kToo));
  shift->AlgMinut.Set(480);
  shift->Kestus.Set(480);
  // The shift has a pay type of its own, so the replace mode below can be seen to overrule it.
  shift->Tasuliik.Set(Get<TBOTasuliik>(kPohitasu));
  tyyppaev->Vahetused()->AddChild(shift);
  auto pause = NewBOOf<TBOTyyppaevaItem>(*s.dm);
  pause->Tooliik.Set(Get<TBOTooliik>(kToo));
  pause->AlgMinut.Set(240);
  pause->Kestus.Set(30);
  shift->AddChild(pause);
  auto pay = NewBOOf<TBOTyyppaevaLisatasu>(*s.dm);
  pay->Tyyppaev.Set(tyyppaev);
  pay->Tunnid.Set(60);
  tyyppaev->Lisatasud()->AddChild(pay);

  // User 0 keeps the session's own user, whose defaults are set by hand to Ladu. MARI gets Ladu
  // too, yet Kauplus is expected, since it is the only subunit she may assign.
  struct {
    int user;
    int expectedAllyksus;
  } cases[] = {{0, kLadu}, {kMari, kKauplus}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    if (c.user) user = Get<TBOSysUser>(c.user);
    auto ac = Make();
    auto defaults = ac->GetTooDefaults();
    defaults->Tasuliik.Set(Get<TBOTasuliik>(kLisatasu));
    defaults->TasuFlag.Set(ggpfReplace);
    defaults->Allyksus.Set(Get<TBOAllyksus>(kLadu));
    // For MARI the mode stays as the completer set it for a user with one subunit.
    if (!c.user) defaults->YksusFlag.Set(ggpfDefault);
    const auto made = ac->GenerateFromTyyppaev(tyyppaev, kJan + 50);
    // Only the shift is counted here; the pause is reached through it. A routine's result, by
    // contrast, also lists nested items.
    ASSERT_EQ(made->GetCount(), 1);
    const IBOGraafikuItem item = made->GetItem(0);
    EXPECT_EQ(item->Kuupaev(), kJan + 50);
    EXPECT_EQ(item->AlgMinut(), 480);
    ASSERT_EQ(item->ChildCount(), 1);
    EXPECT_EQ(item->GetChild(0)->AlgMinut(), 240);
    EXPECT_EQ(item->Tasuliik()->GetID(), kLisatasu);
    EXPECT_EQ(item->GetChild(0)->Allyksus()->GetID(), c.expectedAllyksus);
    const auto pays = ac->LisatasudFromTyyppaev(tyyppaev, Leping(), kJan + 50);
    ASSERT_EQ(pays->GetCount(), 1);
    EXPECT_EQ(pays->GetItem(0)->Tunnid(), 60);
    EXPECT_EQ(pays->GetItem(0)->Kuupaev(), kJan + 50);
    // The extra pay gets its subunit in the same way as the items, so both cases expect the same
    // one for it as for the pause.
    EXPECT_EQ(pays->GetItem(0)->Allyksus()->GetID(), c.expectedAllyksus);
  }
}

}  // namespace
}  // namespace qor
