// The month window's schedule item commands over a real database: their enabling by right,
// lock date, editable days, live row and item count; opening a day's item or absence;
// deleting with the questions whose default is No; absence periods (over work in every
// contract of the person, a lock refusal leaving everything as it was); typical days with the
// overlap question, a refused save and the quick pick; the typical-day and template menus;
// extending a shift. Editors are small stubs registered by the test.
#include <gtest/gtest.h>

#include <optional>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "support/scriptedquestions.h"
#include "support/seed.h"
#include "support/testcore.h"
#include "views/base/editrunner.h"
#include "views/month/kuugraafikitemcmds.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthfixture.h"
#include "views/schedule/autocompletegraafik.h"
#include "views/schedule/hotkeys.h"

namespace qor::test {
namespace {

using vix::lib::EncodeDate;

// March d = 45351 + d. People (person/contract/annex, filter code):
//   Anne 1201/2201/3201 "A": 4 March 08:00..16:00, 5 March 08:00..12:00 and 12:00..16:00,
//     vacation 421 of 11..12 March with its items; the state plan's month (741) with a shift
//     on 4 March.
//   Peeter 1202/2202/3202 "B": 6 March 06:00..10:00 and 14:00..18:00.
//   Kati 1203/2203/3203 "C": 8 March 08:00..16:00.
//   Toomas 1204/2204/3204 "D": 4 March 08:00..16:00, 11 March a vacation item.
//   Eva 1205 "E" with two contracts: 2205/3205 8 March 08:00..16:00; 2206/3206 9 March
//     18:00..22:00 and 20 March 10:00..14:00.
// Typical days: 811 "Päevane" (08:00..16:00 and an extra pay, category "Hommik"), 812
// "Öine" (22:00..06:00, "Õhtu"), 813 "Keeldutud" (a row of 777 minutes that the database
// refuses, with an extra pay), 814 "Vara" (from 23:00 the day before), 815 "Tühi".
// Templates: 861 "Nädal" (7 days, 08:00..16:00 on days 1..5), 862 "Üks päev".
const char* kSeed = R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Suvi');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (303, 'Puhkus', 'PH', 1, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (304, 'Haigus', 'HL', 2, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (308, 'Lapsepuhkus', 'LP', 8, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (309, 'Isapuhkus', 'IP', 8, 'F', 'F', 'T');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (831, 'Õhtutasu', 'OT');

INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (1201, 'Anne', 'Aas', '4900101', 'A');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2201, 1201, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (3201, 2201, 45292, 701);
)sql";

const char* kItems = R"sql(
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2201, 45355, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2201, 45356, 480, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2201, 45356, 720, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2201, 45362, 0, 1440, 303);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2201, 45363, 0, 1440, 303);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (421, 1201, 303, 45362, 45363);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2202, 45357, 360, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2202, 45357, 840, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2203, 45359, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2204, 45355, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2204, 45362, 0, 1440, 303);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (741, 3, 2024, 3, 2201, 2, '2024-02-10 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (7411, 741, 45355, 600, 480, 300);

INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (801, 'Hommik');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (802, 'Õhtu');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (811, 'Päevane', 801);
INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (8111, 811, 300, 480, 480);
INSERT INTO TAB_TyyppaevaLisatasu (UID, Tyyppaev, Lisatasu, TooH, Summa) VALUES (8112, 811, 831, 60, 0);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (812, 'Öine', 802);
INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (8121, 812, 300, 1320, 480);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (813, 'Keeldutud', 801);
INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (8131, 813, 300, 480, 777);
INSERT INTO TAB_TyyppaevaLisatasu (UID, Tyyppaev, Lisatasu, TooH, Summa) VALUES (8132, 813, 831, 60, 0);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (814, 'Vara', 801);
INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (8141, 814, 300, -60, 480);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (815, 'Tühi', 801);

INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (871, 16433, 1, 'Hommikuvahetus');
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (851, 'Vahetused');
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (861, 'Nädal', 851, 7, 127);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8611, 861, 127, 1, 300, 480, 480);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8612, 861, 127, 2, 300, 480, 480);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8613, 861, 127, 3, 300, 480, 480);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8614, 861, 127, 4, 300, 480, 480);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8615, 861, 127, 5, 300, 480, 480);
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (862, 'Üks päev', 851, 1, 127);
INSERT INTO TAB_TyypGrPaev (UID, Graafik, Flags, Paev, Tooliik, AlgMinut, Kestus) VALUES (8621, 862, 127, 1, 300, 600, 240);
)sql";

const char* kTwoContracts = R"sql(
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2206, 1205, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (3206, 2206, 45292, 701);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2205, 45359, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2206, 45360, 1080, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2206, 45371, 600, 240, 300);
)sql";

// A row of 777 minutes is refused as a locked month.
const char* kRefuse = R"sql(
SET TERM ^ ;
CREATE TRIGGER TEST_RefuseKestus FOR TAB_Graafik BEFORE INSERT AS
BEGIN
  IF (NEW.Kestus = 777) THEN EXCEPTION EXP_KuuOnLukus '@6@';
END^
SET TERM ; ^
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kSeed),
                                     PersonWithAnnexSeed(1202, 2202, 3202, "Peeter", "Puu", "B", 45292),
                                     PersonWithAnnexSeed(1203, 2203, 3203, "Kati", "Kask", "C", 45292),
                                     PersonWithAnnexSeed(1204, 2204, 3204, "Toomas", "Tuul", "D", 45292),
                                     PersonWithAnnexSeed(1205, 2205, 3205, "Eva", "Ema", "E", 45292),
                                     QString::fromUtf8(kItems), QString::fromUtf8(kTwoContracts),
                                     QString::fromUtf8(kRefuse)});
  return db;
}
using Session = SessionOn<Db>;

constexpr vix::TIntDate March(int day) { return 45351 + day; }

// The live root items of a contract on a day as "start+duration:type", by start.
QString DayItems(int contract, int day) {
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, QStringLiteral("SELECT AlgMinut, Kestus, Tooliik FROM TAB_Graafik WHERE Tooleping = :C "
                                           "AND Kuupaev = :D AND Parent IS NULL ORDER BY AlgMinut"));
  st.setInt(u"C", contract);
  st.setInt(u"D", March(day));
  QStringList out;
  while (st.fetch()) out << QStringLiteral("%1+%2:%3").arg(st.asInt(0)).arg(st.asInt(1)).arg(st.asInt(2));
  tr.commit();
  return out.join(u' ');
}

// The stub editors: each edit is logged as "<class>" or "<class>:ro"; `answer` decides OK
// (and may change the object first).
struct StubEditors {
  QStringList opened;
  std::function<bool(const vix::opf::IBaseBO&)> answer = [](const vix::opf::IBaseBO&) { return true; };

  struct Dialog : IBOEditDialog {
    Dialog(StubEditors& owner, int classID, vix::opf::IBaseBO bo) : owner(owner), classID(classID), bo(std::move(bo)) {}
    void SetIsReadOnly(bool value) override { readOnly = value; }
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()> value) override { save = std::move(value); }
    void SetOKCaption(const QString&) override {}
    bool Execute() override {
      owner.opened << QString::number(classID) + (readOnly ? QStringLiteral(":ro") : QString());
      if (readOnly || !owner.answer(bo)) return false;
      return !save || save();
    }
    StubEditors& owner;
    int classID;
    vix::opf::IBaseBO bo;
    bool readOnly = false;
    std::function<bool()> save;
  };

  StubEditors() {
    for (int id : kClasses) UnregisterEditorClass(id);
    for (int id : kClasses)
      RegisterEditorClass(id, TBOEditorClass{QStringLiteral("Stub%1").arg(id),
                                             [this, id](const vix::opf::IBaseBO& bo) {
                                               return std::unique_ptr<IBOEditDialog>(new Dialog(*this, id, bo));
                                             },
                                             nullptr});
  }
  ~StubEditors() {
    for (int id : kClasses) UnregisterEditorClass(id);
  }
  static constexpr int kClasses[] = {cid::IBOIsik, cid::IBOGraafikuItem, cid::IBOLisatasu, cid::IBOPuhkus,
                                     cid::IBOHaigusleht};
};

TUserRights Rights(bool schedule = true, bool extraPay = true, int editDays = 0) {
  std::uint32_t flags = 1U << rfLisatasudeNagemine;
  if (schedule) flags |= 1U << rfGraafikuSisestamine;
  if (extraPay) flags |= 1U << rfLisatasudeSisestamine;
  return TUserRights(false, flags, editDays, TToolepinguAndmevaljad((1U << 21) - 1));
}

// The month window over one person's annexes in March 2024, its item commands with the
// real auto-completer, and the stub editors.
struct Window {
  explicit Window(const char* code, TUserRights rights = Rights(), TGraafikuVaade view = gvVahetus)
      : setup(s.dm->SystemManager()->GetSystemSetup()),
        wnd(*s.dm, setup),
        completer(s.dm, s.dm->CurrentUser(), rights,
                  [](const IBOGraafikuItem&, const IBOSisestusRutiiniToo&) { return true; }),
        cmds(wnd, *s.dm, questions, setup, rights) {
    setup->SetLockDate(vix::NoDate);
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(
        FilterOf(s, SaveFilter(s, QString::fromLatin1(code) + QString::number(++serial), cid::IBOToolepinguLisa,
                               TTerm{fmoIsik, fopKood, QString::fromLatin1(code), {}})));
    if (view != gvVahetus) wnd.ApplyView(view, gdiATooH);
    cmds.Today = [] { return March(15); };
    cmds.AutoComplete = [this] { return &completer; };
    Focus(0, 4);
  }
  ~Window() { setup->SetLockDate(vix::NoDate); }
  // Focuses the n-th record row on March `day`.
  void Focus(int n, int day) {
    for (int row = 0; row < wnd.Grid().rowCount(); ++row)
      if (wnd.Grid().RecordOf(row) >= 0 && n-- == 0) {
        wnd.SetFocusedCell(row, wnd.Grid().ColumnOf(gbDays, day));
        return;
      }
  }
  // Focuses the row of contract `contract` on March `day`.
  void FocusContract(int contract, int day) {
    for (int n = 0; n < wnd.Grid().rowCount(); ++n) {
      Focus(n, day);
      const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(wnd.GetFocusedRow());
      if (annex && annex->Tooleping()->GetID() == contract) return;
    }
    ADD_FAILURE() << "no row of contract " << contract;
  }
  static inline int serial = 0;
  Session s;
  StubEditors editors;
  std::shared_ptr<TBOSysSetup> setup;
  ScriptedQuestions questions;
  TKuuGraafikWndModel wnd;
  TAutoCompleteGraafik completer;
  TKuuGraafikItemCommands cmds;
};

// -- Enabling

struct EnablingCase {
  const char* name;
  TUserRights rights;
  vix::TIntDate lock;
  int row;  // 0 the live row, 1 the saved plan's row (gvSnapshots)
  int day;
  TGraafikuVaade view;
  bool add, del, extend, color, extraPay;
};

TEST(ItemCommands, EnablingByRightLockEditDaysRowAndItems) {
  const EnablingCase cases[] = {
      {"one item", Rights(), vix::NoDate, 0, 4, gvVahetus, true, true, true, true, true},
      {"two items", Rights(), vix::NoDate, 0, 5, gvVahetus, true, false, false, false, true},
      {"no item", Rights(), vix::NoDate, 0, 6, gvVahetus, true, false, false, false, true},
      {"without the schedule right", Rights(false), vix::NoDate, 0, 4, gvVahetus, false, false, false, false, true},
      {"without the extra-pay right", Rights(true, false), vix::NoDate, 0, 4, gvVahetus, true, true, true, true, false},
      {"on the lock date", Rights(), March(4), 0, 4, gvVahetus, false, false, false, false, false},
      {"the day after the lock date", Rights(), March(3), 0, 4, gvVahetus, true, true, true, true, true},
      // Today is 15 March: ten days back reach 5 March.
      {"before the editable days", Rights(true, true, 10), vix::NoDate, 0, 4, gvVahetus, false, false, false, false,
       false},
      {"versions, live row", Rights(), vix::NoDate, 0, 4, gvSnapshots, true, true, false, true, true},
      {"versions, saved plan", Rights(), vix::NoDate, 1, 4, gvSnapshots, false, false, false, false, false},
  };
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window w("A", c.rights, c.view);
    w.setup->SetLockDate(c.lock);
    w.Focus(c.row, c.day);
    EXPECT_EQ(w.cmds.CanAddItem(), c.add);
    EXPECT_EQ(w.cmds.CanAddSchedule(), c.add);
    EXPECT_EQ(w.cmds.CanDeleteItems(), c.del);
    EXPECT_EQ(w.cmds.CanExtend(), c.extend);
    EXPECT_EQ(w.cmds.CanSetColor(), c.color);
    EXPECT_EQ(w.cmds.CanAddLisatasu(), c.extraPay);
    // The same in one pass, which reads today once; a rule after it reads today again.
    int todays = 0;
    w.cmds.Today = [&] {
      ++todays;
      return March(15);
    };
    const TKuuGraafikItemCommands::TStates all = w.cmds.States(false);
    EXPECT_EQ(todays, 1);
    EXPECT_EQ(all.AddItem, c.add);
    EXPECT_EQ(all.AddSchedule, c.add);
    EXPECT_EQ(all.DeleteItems, c.del);
    EXPECT_EQ(all.Extend, c.extend);
    EXPECT_EQ(all.SetColor, c.color);
    EXPECT_EQ(all.AddLisatasu, c.extraPay);
    EXPECT_FALSE(all.RunRoutine);  // the grid not focused
    if (c.add) {
      w.cmds.CanAddItem();
      EXPECT_EQ(todays, 2);
    }
  }
}

// A shortcut whose menu item the rights freed still reaches the handler: it writes nothing.
TEST(ItemCommands, HandlersRefuseWithoutTheRight) {
  Window w("A", Rights(false));
  w.questions.answer = true;
  w.cmds.DelToo();
  w.cmds.AddAbsenceActivity(308);
  w.cmds.AddTyyppaevByID(811);
  w.cmds.CreateFromTemplate(862, 1);
  EXPECT_TRUE(w.questions.confirms.isEmpty());
  EXPECT_EQ(DayItems(2201, 4), "480+480:300");
}

// -- Double click

TEST(ItemCommands, DoubleClickOpensTheItemOrItsAbsence) {
  {
    Window w("A");
    w.Focus(0, 5);  // two items
    w.cmds.OpenDayItem();
    EXPECT_TRUE(w.editors.opened.isEmpty());
    w.Focus(0, 4);
    w.setup->SetLockDate(March(4));
    w.cmds.OpenDayItem();
    w.setup->SetLockDate(March(3));
    w.cmds.OpenDayItem();
    w.Focus(0, 11);  // the vacation's item
    w.cmds.OpenDayItem();
    EXPECT_EQ(w.editors.opened, (QStringList{"8:ro", "8", "40"}));
  }
  Window reader("A", Rights(false));
  reader.cmds.OpenDayItem();
  EXPECT_EQ(reader.editors.opened, QStringList{"8:ro"});
}

// -- Delete

TEST(ItemCommands, DeleteAsksWithNoAsTheDefault) {
  Window w("A");
  w.Focus(0, 4);
  w.cmds.DelToo();
  EXPECT_EQ(w.questions.confirmsDefaultNo.join(u'|').toStdString(),
            "Kas tõesti soovid töötajalt Anne Aas 4900101 kustutada kuupäevalt 4 märts 2024 vahetuse \"Päev 08:00 .. "
            "16:00\"?");
  EXPECT_EQ(DayItems(2201, 4), "480+480:300");
  w.questions.answer = true;
  w.cmds.DelToo();
  EXPECT_EQ(DayItems(2201, 4), "");
  // The vacation goes whole, with its items.
  w.Focus(0, 12);
  w.cmds.DelToo();
  ASSERT_EQ(w.questions.confirmsDefaultNo.size(), 3);
  EXPECT_EQ(w.questions.confirmsDefaultNo[2].toStdString(),
            "Kas tõesti soovid töötajalt Anne Aas 4900101 kustutada kuupäevadelt 11 märts 2024 kuni 12 märts 2024 "
            "puudumise \"Puhkus\"?");
  EXPECT_EQ(w.questions.confirmsDefaultNo, w.questions.confirms);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 421")), 0);
  EXPECT_EQ(DayItems(2201, 11) + DayItems(2201, 12), "");
}

// -- Absence periods

TEST(ItemCommands, AbsencePeriodOverASchedule) {
  Window w("C");
  w.Focus(0, 8);
  w.editors.answer = [&w](const vix::opf::IBaseBO& bo) {
    std::dynamic_pointer_cast<TBasePuudumineBO>(bo)->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*w.s.dm, 303));
    return true;
  };
  w.cmds.AddAbsencePeriod(true);
  EXPECT_EQ(w.questions.confirms, QStringList{"Töötajal Kati Kask on juba nendel kuupäevadel graafik. Kas soovid "
                                              "selle asendada puudumisega \"Puhkus\"?"});
  EXPECT_EQ(DayItems(2203, 8), "480+480:300");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 1203")), 0);

  // Work type 20 over three days: three whole-day items, the shift gone, no sick leave.
  w.editors.answer = [&w](const vix::opf::IBaseBO& bo) {
    auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
    absence->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*w.s.dm, 20));
    absence->Kuni.Set(absence->Alates() + 2);
    return true;
  };
  w.questions.answer = true;
  w.cmds.AddAbsencePeriod(false);
  EXPECT_EQ(DayItems(2203, 8) + "|" + DayItems(2203, 9) + "|" + DayItems(2203, 10), "0+1440:20|0+1440:20|0+1440:20");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Haigusleht WHERE Isik = 1203")), 0);
}

// A vacation over days with work in both of the person's contracts: the question counts the
// other contract's work too; No saves nothing; Yes deletes the work of those days in every
// contract in the save of the vacation, and a refusal (the database's lock, set after the
// window read it) leaves the vacation unsaved and the work and the window's items as they
// were, so the same command then succeeds.
TEST(ItemCommands, AbsencePeriodReplacesTheWorkOfItsDaysInEveryContract) {
  Window w("E");
  const auto vacationOf = [&w](int days) {
    return [&w, days](const vix::opf::IBaseBO& bo) {
      auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
      absence->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*w.s.dm, 303));
      absence->Kuni.Set(absence->Alates() + days - 1);
      return true;
    };
  };
  const auto vacations = [] {
    return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 1205"));
  };
  const auto days = [] {
    QStringList out;
    for (int contract : {2205, 2206})
      for (int day : {8, 9, 20}) out << DayItems(contract, day);
    return out.join(u'|');
  };
  const QString before = "480+480:300||||1080+240:300|600+240:300";
  ASSERT_EQ(days(), before);

  w.FocusContract(2205, 20);  // this contract has no work that day, the other one has
  w.editors.answer = vacationOf(1);
  w.cmds.AddAbsencePeriod(true);
  EXPECT_EQ(w.questions.confirms, QStringList{"Töötajal Eva Ema on juba nendel kuupäevadel graafik. Kas soovid "
                                              "selle asendada puudumisega \"Puhkus\"?"});
  EXPECT_TRUE(w.questions.errors.isEmpty()) << w.questions.errors.join(u'|').toStdString();
  EXPECT_EQ(vacations(), 0);
  EXPECT_EQ(days(), before);

  w.questions.answer = true;
  w.FocusContract(2205, 8);
  w.editors.answer = vacationOf(2);
  {
    struct TLocked {
      TLocked() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(45359)")); }
      ~TLocked() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(NULL)")); }
    } locked;
    w.cmds.AddAbsencePeriod(true);
  }
  EXPECT_EQ(w.questions.errors,
            QStringList{"Ei saa kuupäeva 8. märts 2024 graafikut muuta kuna kuupäevad kuni 8. märts 2024 on lukus! "});
  EXPECT_EQ(vacations(), 0);
  EXPECT_EQ(days(), before);

  w.cmds.AddAbsencePeriod(true);
  EXPECT_EQ(w.questions.errors.size(), 1) << w.questions.errors.join(u'|').toStdString();
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 1205 AND Liik = 303 "
                                         "AND Alates = 45359 AND Kuni = 45360")),
            1);
  EXPECT_EQ(days(), "0+1440:303|0+1440:303||0+1440:303|0+1440:303|600+240:300");
  // The window shows the vacation in place of the other contract's shift.
  w.FocusContract(2206, 9);
  const vix::opf::IBOList<TBOGraafikuItem> shown = w.wnd.GetFocusedDayItems();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->GetCount(), 1);
  EXPECT_EQ(shown->GetItem(0)->Tooliik()->GetID(), 303);
}

// -- Typical days

TEST(ItemCommands, TypicalDayOverlapsRefusalsAndTheQuickPick) {
  Window w("B");
  // 7 March is empty: saved without a question, the extra pay with it.
  w.Focus(0, 7);
  w.cmds.AddTyyppaevByID(811);
  EXPECT_TRUE(w.questions.confirms.isEmpty());
  EXPECT_EQ(DayItems(2202, 7), "480+480:300");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Tooleping = 2202")), 1);
  EXPECT_EQ(w.cmds.QuickPick().Caption, "Lisa \"Päevane\"");
  EXPECT_EQ(w.cmds.QuickPick().Tag, 811);

  // 6 March: both shifts overlap; No keeps them, Yes replaces them in one save.
  w.Focus(0, 6);
  w.cmds.RunQuickPick();
  ASSERT_EQ(w.questions.confirms.size(), 1);
  EXPECT_EQ(w.questions.confirms[0],
            "Töötajal Peeter Puu on juba kuupäeval 06.03.2024 olemas graafik mis kattub lisatavaga. Kas soovid "
            "kustutada vahetused\r\n\tPäev 06:00 .. 10:00\r\n\tPäev 14:00 .. 18:00");
  EXPECT_EQ(DayItems(2202, 6), "360+240:300 840+240:300");
  w.questions.answer = true;
  w.cmds.RunQuickPick();
  EXPECT_EQ(DayItems(2202, 6), "480+480:300");

  // A refused save leaves no new item and no extra pay.
  w.Focus(0, 9);
  w.cmds.AddTyyppaevByID(813);
  EXPECT_EQ(w.questions.errors.size(), 1);
  EXPECT_EQ(DayItems(2202, 9), "");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Tooleping = 2202 AND Kuupaev = "
                                         "45360")),
            0);

  // "Lisa graafikusse..." ends the quick pick.
  EXPECT_EQ(w.cmds.QuickPick().Tag, 811);
  w.editors.answer = [](const vix::opf::IBaseBO&) { return false; };
  w.cmds.AddToo();
  EXPECT_EQ(w.cmds.QuickPick().Kind, TQuickPick::qpNone);
}

// -- Menus

QString Tree(const std::vector<TMenuNode>& nodes) {
  QStringList out;
  for (const TMenuNode& n : nodes) {
    QString text = n.Separator ? QStringLiteral("-") : n.Caption;
    if (n.Tag) text += QStringLiteral("#%1").arg(n.Tag);
    if (!n.Items.empty()) text += QStringLiteral("{") + Tree(n.Items) + QStringLiteral("}");
    out << text;
  }
  return out.join(QStringLiteral(", "));
}

TEST(ItemMenus, TypicalDaysByCategoryOrHour) {
  Session s;
  const auto day = [&](int id) { return vix::opf::GetBOOf<TBOTyyppaev>(*s.dm, id); };
  const std::vector<IBOTyyppaev> all{day(811), day(812), day(814), day(815)};
  const struct {
    const char* name;
    std::vector<IBOTyyppaev> days;
    bool byCategory;
    QString tree;
  } cases[] = {
      {"by hour, empty hours left out", all, false,
       "00:00{[23:00 .. 07:00] Vara#814, [] Tühi#815}, 08:00{[08:00 .. 16:00] Päevane#811}, "
       "22:00{[22:00 .. 06:00] Öine#812}, -, Vali tüüppäev..."},
      {"by category", all, true,
       "Hommik{[08:00 .. 16:00] Päevane#811, [23:00 .. 07:00] Vara#814, [] Tühi#815}, "
       "Õhtu{[22:00 .. 06:00] Öine#812}, -, Vali tüüppäev..."},
      {"one hour flattened", {day(811)}, false, "[08:00 .. 16:00] Päevane#811, -, Vali tüüppäev..."},
      {"none", {}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tree(BuildTyyppaevMenuItems(c.days, c.byCategory)), c.tree);
  }
}

TEST(ItemMenus, TemplatesWithTheirDays) {
  Session s;
  const auto tmpl = [&](int id) { return vix::opf::GetBOOf<TBOTyypgraafik>(*s.dm, id); };
  const QString days =
      "1 päev: [08:00 .. 16:00] Päev#1, 2 päev: [08:00 .. 16:00] Päev#2, 3 päev: [08:00 .. 16:00] "
      "Päev#3, 4 päev: [08:00 .. 16:00] Päev#4, 5 päev: [08:00 .. 16:00] Päev#5, "
      "6 päev: Vaba päev#6, 7 päev: Vaba päev#7";
  EXPECT_EQ(Tree(BuildTemplateMenuItems({tmpl(861), tmpl(862)})), "Nädal#861{" + days + "}, Üks päev#862");
  EXPECT_EQ(TemplateChoiceOf(861, 3).TemplateID, 861);
  EXPECT_EQ(TemplateChoiceOf(861, 3).Day, 3);
  EXPECT_EQ(TemplateChoiceOf(0, 862).TemplateID, 862);
  EXPECT_EQ(TemplateChoiceOf(0, 862).Day, 1);
}

TEST(ItemMenus, AbsenceActivitiesByName) {
  Window w("A");
  EXPECT_EQ(Tree(w.cmds.AbsenceActivityItems()), "Isapuhkus#309, Lapsepuhkus#308, Normi vähendav puudumine#4");
  Window reader("A", Rights(false));
  EXPECT_TRUE(reader.cmds.AbsenceActivityItems().empty());
}

// -- Extend

TEST(ItemCommands, ExtendAShiftByAnActivity) {
  Window w("D");
  w.Focus(0, 4);
  w.editors.answer = [&w](const vix::opf::IBaseBO& bo) {
    auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo);
    item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*w.s.dm, 300));
    item->Kestus.Set(120);
    return true;
  };
  ASSERT_TRUE(w.cmds.CanExtend());
  w.cmds.Pikenda();
  EXPECT_EQ(DayItems(2204, 4), "480+600:300");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT c.AlgMinut FROM TAB_Graafik c JOIN TAB_Graafik p ON p.UID = "
                                         "c.Parent WHERE p.Tooleping = 2204 AND p.Kuupaev = 45355")),
            480);
  // A vacation item is no shift to extend.
  w.Focus(0, 11);
  EXPECT_FALSE(w.cmds.CanExtend());
  w.editors.opened.clear();
  w.cmds.Pikenda();
  EXPECT_TRUE(w.editors.opened.isEmpty());
}

// A save refused because another user changed the item since the window read it: the
// refusal is shown and the month shows what the database holds, not the refused colour.
TEST(ItemCommands, ARefusedSaveShowsTheMonthAsTheDatabaseHoldsIt) {
  Db().execute(
      QStringLiteral("INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                     "(7301, 2203, 45371, 480, 480, 300)"));
  {
    Window w("C");
    w.s.dm->SetChecksStoredRows(true);  // as on a server, whose reads record what they read
    w.wnd.ReloadData();
    w.Focus(0, 20);
    const auto day = [&w]() -> IBOGraafikuItem {
      const auto items = w.wnd.GetFocusedDayItems();
      return items && items->GetCount() == 1 ? items->GetItem(0) : nullptr;
    };
    ASSERT_TRUE(day());
    EXPECT_EQ(day()->Kestus(), 480);
    Db().execute(QStringLiteral("UPDATE TAB_Graafik SET Kestus = 420 WHERE UID = 7301"));  // the other user
    w.cmds.ChooseColor = [](std::int32_t) { return std::optional<std::int32_t>(0x00FF00); };
    w.cmds.SetItemColour();
    ASSERT_EQ(w.questions.errors.size(), 1);
    EXPECT_TRUE(w.questions.errors[0].startsWith(QStringLiteral("Salvestamine katkestati: teine kasutaja")));
    ASSERT_TRUE(day());
    EXPECT_EQ(day()->Kestus(), 420);
    EXPECT_NE(day()->BkColor(), 0x00FF00);
    EXPECT_EQ(day()->GetState(), vix::opf::boData);
  }
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = 7301"));
}

// -- The employee card

// What the card changed shows when it closes, and the user's place stays: closed by
// "Tühista", the focused cell is kept (OnPlaceKept); a contract of the person deleted in the
// card (its list's "Kustuta") leaves the grid, the focus on the person's other row.
TEST(ItemCommands, TheEmployeeCardReadsTheRowsAgainAndKeepsThePlace) {
  for (const char* sql :
       {"INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1207, 'Fred', 'Ferm', 'F')",
        "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2207, 1207, 45292)",
        "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (3207, 2207, 45292, 701)",
        "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2208, 1207, 45292)",
        "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (3208, 2208, 45292, 701)"})
    Db().execute(QString::fromUtf8(sql));
  Window w("F");
  ASSERT_EQ(w.wnd.Grid().rowCount(), 2);
  std::optional<TGridCells> kept;
  w.wnd.OnPlaceKept = [&](const TGridCells& cells) { kept = cells; };
  w.FocusContract(2208, 9);
  ASSERT_EQ(vix::opf::IdOf(w.wnd.GetFocusedRow()), 3208);
  int focusedRow = -1;
  for (int r = 0; r < w.wnd.Grid().rowCount(); ++r)
    if (vix::opf::IdOf(w.wnd.Grid().Source()->GetRowBO(w.wnd.Grid().RecordOf(r))) == 3208) focusedRow = r;
  w.editors.answer = [](const vix::opf::IBaseBO&) { return false; };
  w.cmds.EmployeeCard();
  EXPECT_EQ(w.editors.opened, QStringList{QString::number(cid::IBOIsik)});
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Row, focusedRow);
  EXPECT_EQ(kept->Column, w.wnd.Grid().ColumnOf(gbDays, 9));
  EXPECT_EQ(vix::opf::IdOf(w.wnd.GetFocusedRow()), 3208);

  kept.reset();
  w.editors.answer = [&](const vix::opf::IBaseBO&) {
    vix::opf::GetBOOf<TBOTooleping>(*w.s.dm, 2208)->Delete();
    return false;
  };
  w.cmds.EmployeeCard();
  EXPECT_EQ(w.wnd.Grid().rowCount(), 1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(vix::opf::IdOf(w.wnd.GetFocusedRow()), 3207);
  EXPECT_EQ(w.wnd.GetFocusedDate(), March(9));
  EXPECT_TRUE(w.questions.errors.isEmpty()) << w.questions.errors.join(u'\n').toStdString();
}

// -- Routines

TEST(ItemCommands, RoutinesRunOnlyOnAFocusedDayOfTheShiftsView) {
  Window w("A");
  const auto actions = w.cmds.RoutineActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Caption, "Hommikuvahetus");
  EXPECT_EQ(actions[0].Tag, 871);
  EXPECT_TRUE(ShortCutToKey(actions[0].HotKey) == QKeyCombination(Qt::CTRL, Qt::Key_1));
  EXPECT_TRUE(w.cmds.CanRunRoutine(true));
  EXPECT_FALSE(w.cmds.CanRunRoutine(false));
  w.wnd.SetFocusedCell(0, 0);  // the employee band
  EXPECT_FALSE(w.cmds.CanRunRoutine(true));
  Window versions("A", Rights(), gvSnapshots);
  EXPECT_FALSE(versions.cmds.CanRunRoutine(true));
}

}  // namespace
}  // namespace qor::test
