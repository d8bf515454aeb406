// The details panel beside the month grid without its widgets, over the month grid's
// database and the month window's own answers: the tabs by view and focused band, the
// lists, the settings the panel keeps, the pane choice after a focus change, and the
// commands with their rights.
#include "views/monthdetails/grdetails.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <utility>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/scriptedquestions.h"
#include "support/shorthand.h"
#include "views/main/currentuser.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

std::shared_ptr<vix::lib::ISetupStore> PanelStore(TCurrentUser& user) {
  return user.Store()->GetSubStore(QStringLiteral("GUI.test"))->GetSubStore(QStringLiteral("TFGrDetailsVTTabsWnd"));
}

// The month window of March 2024 over the fixture's people, and the panel following it.
struct Panel {
  explicit Panel(MonthSession& s, TGraafikuVaade view = gvVahetus)
      : setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup) {
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(view, gdiATooH);
    wnd.SetFilter(FilterOf(s, MonthFilters().persons));
    cb.OnGetFocusedRow = [this] { return wnd.GetFocusedRow(); };
    cb.OnGetFocusedBandKind = [this] { return wnd.GetFocusedBandKind(); };
    cb.OnGetFocusedDate = [this] { return wnd.GetFocusedDate(); };
    cb.OnRefreshRow = [this](const vix::opf::IBaseBO&, vix::TIntDate date) { refreshed.push_back(date); };
    cb.OnGetFocusedDayItems = [this] { return wnd.GetFocusedDayItems(); };
    cb.OnGetShownMonth = [this] { return wnd.GetShownMonth(); };
    cb.OnGetFocusedRowObject = [this] { return wnd.GetFocusedRowObject(); };
    cb.OnGetFocusedGraafikugaObjekt = [this] { return wnd.GetFocusedGraafikugaObjekt(); };
    cb.OnIsEditablePlan = [this](const IBOSnapshotName& plan) { return wnd.IsEditablePlan(plan); };
    model = std::make_unique<TGrDetailsModel>(*s.dm, setup, questions, cb);
    model->Today = [] { return Day(2024, 3, 1); };
  }
  // Focuses the day cell of the annex's row (band 2) or the first column of `band`.
  void Focus(int annexID, int band, int tag) {
    int row = -1;
    for (int r = 0; r < wnd.Grid().rowCount() && row < 0; ++r)
      if (const auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(
              wnd.Grid().Source()->GetRowBO(wnd.Grid().RecordOf(r)));
          bo && bo->GetID() == annexID)
        row = r;
    wnd.SetFocusedCell(row, wnd.Grid().ColumnOf(band, tag));
  }
  QStringList Texts(const TNodePath& path) const {
    const TDetailsNode* n = model->Node(path);
    return n ? n->Texts : QStringList{};
  }
  std::shared_ptr<TBOSysSetup> setup;
  TKuuGraafikWndModel wnd;
  TGrDetailsCallbacks cb;
  ScriptedQuestions questions;
  std::vector<vix::TIntDate> refreshed;
  std::unique_ptr<TGrDetailsModel> model;
};

std::vector<TDetailsTab> Tabs(std::initializer_list<TDetailsTab> t) { return t; }

TEST(DetailsPanel, TabsFollowTheViewAndTheFocusedBand) {
  struct Case {
    TGraafikuVaade view;
    int band;  // focused band
    int tab;   // SetView's tab
    std::vector<TDetailsTab> visible;
    TDetailsTab shown;
  };
  const std::vector<Case> cases = {
      {gvVahetus, gbDays, dtPaev, Tabs({dtTootaja, dtPaev, dtSummad}), dtPaev},
      {gvVahetus, gbEmployee, dtTootaja, Tabs({dtTootaja, dtSummad}), dtTootaja},
      // A sum column focused while "Päev" is asked for: "Päev" hides, the first tab shows.
      {gvVahetus, gbSums, dtPaev, Tabs({dtTootaja, dtSummad}), dtTootaja},
      {gvVahetus, gbSums, dtSummad, Tabs({dtTootaja, dtSummad}), dtSummad},
      {gvTootaja, gbDays, dtPaev, Tabs({dtVahetus, dtPaev, dtSummad}), dtPaev},
      {gvTootaja, gbShift, dtVahetus, Tabs({dtVahetus, dtSummad}), dtVahetus},
      // The plan view: either plan's band shows the day list of "Päev".
      {gvPlaan, gbFirstPlan, dtFirstPlan, Tabs({dtTootaja, dtPaev, dtSummad}), dtPaev},
      {gvPlaan, gbShift, dtVahetus, Tabs({dtTootaja, dtPaev, dtSummad}), dtPaev},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " band " << c.band << " tab " << c.tab);
    MonthSession s;
    Panel p(s, c.view);
    const int annex = c.view == gvVahetus ? 3003 : 0;
    if (annex)
      p.Focus(annex, c.band, c.band == gbDays ? 1 : 0);
    else
      p.wnd.SetFocusedCell(0, c.band == gbDays ? p.wnd.Grid().ColumnOf(gbDays, 5) : p.wnd.Grid().ColumnOf(c.band, 0));
    p.model->SetView(c.view, c.tab);
    EXPECT_EQ(p.model->VisibleTabs(), c.visible);
    EXPECT_EQ(p.model->ShownTab(), c.shown);
  }
}

TEST(DetailsPanel, TheDayListShowsTheCellsItemsInEightColumns) {
  MonthSession s;
  Panel p(s);
  p.Focus(3003, gbDays, 1);  // Jüri, 1 March: 8:00..12:00 and 12:00..16:00
  p.model->SetView(gvVahetus, dtPaev);
  const TDetailsList& list = p.model->List();
  ASSERT_EQ(list.Kind, dlkActivities);
  QStringList captions, shown;
  for (const TDetailsColumn& c : list.Columns) {
    captions << c.Caption;
    if (c.Visible) shown << c.Caption;
  }
  EXPECT_EQ(captions, (QStringList{"Algus", "Lõpp", "Tegevus", "Kestus", "Tasuliik", "Allüksus", "Analüütika nimi",
                                   "Analüütika kood"}));
  EXPECT_EQ(shown, (QStringList{"Algus", "Lõpp", "Tegevus", "Kestus"}));
  EXPECT_EQ(list.Columns[0].Width, 40);
  EXPECT_EQ(list.Columns[2].Width, 45);
  EXPECT_TRUE(list.Columns[3].RightAligned);
  EXPECT_FALSE(list.Columns[2].RightAligned);
  ASSERT_EQ(list.Roots.size(), 2U);
  EXPECT_EQ(p.Texts({{0}}), (QStringList{"8:00", "12:00", "Päev", "4:00", " ", " ", " ", " "}));
  EXPECT_EQ(p.Texts({{1}}), (QStringList{"12:00", "16:00", "Päev", "4:00", " ", " ", " ", " "}));
  // Reloading focuses the first node: the current item.
  EXPECT_EQ(p.model->Focused(), TNodePath{{0}});
  EXPECT_EQ(p.model->GetCurrentItem(), list.Roots[0].Item);
  EXPECT_EQ(list.Popup, dpListOps);
  // A vacation shows no times.
  p.Focus(3003, gbDays, 2);
  p.model->RefreshDetails();
  EXPECT_EQ(p.Texts({{0}}), (QStringList{"", "", "Puhkus", "", " ", " ", " ", " "}));
}

// The options dialog changes the hour texts while the panel lives: its next texts take the
// new kind, as the grid's do.
TEST(DetailsPanel, TextsTakeTheHourFormatOfTheOptionsAtEachBuild) {
  MonthSession s;
  TUserOptions& options = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())->Options();
  auto sums = TBOCalcVar::StaticClass().NewList();
  sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, 1100));  // "Norm"
  options.SetSumList(sums);
  Panel p(s);
  p.Focus(3003, gbDays, 1);  // Jüri, 1 March: 8:00..12:00 and 12:00..16:00
  p.model->SetView(gvVahetus, dtPaev);
  EXPECT_EQ(p.Texts({{0}}).value(3), QStringLiteral("4:00"));
  options.SetTimeFmt(1);
  p.model->RefreshDetails();
  EXPECT_EQ(p.Texts({{0}}).value(3), QStringLiteral("4,00"));
  // The norm of "Summad" in the new kind, and again in the old one.
  p.Focus(3003, gbSums, 0);
  p.model->SetView(gvVahetus, dtSummad);
  const QString hours = p.Texts({{0}}).value(1);
  options.SetTimeFmt(0);
  p.model->RefreshDetails();
  const QString time = p.Texts({{0}}).value(1);
  EXPECT_EQ(hours, QStringLiteral("168,00"));
  EXPECT_EQ(time, QStringLiteral("168:00"));
}

TEST(DetailsPanel, TheActivityListsLayoutComesBackAfterARestart) {
  {
    MonthSession s;
    TCurrentUser user(*s.dm);
    Panel p(s);
    p.Focus(3003, gbDays, 1);
    p.model->SetView(gvVahetus, dtPaev);
    p.model->SetColumnVisible(4, true);  // "Tasuliik" shown
    p.model->SetView(gvVahetus, dtSummad);
    p.model->SetColumnVisible(1, false);  // a column of the sums list: not the activity list's
    p.model->SetView(gvVahetus, dtTootaja);
    p.model->SaveSettings(*PanelStore(user));
    user.Save();
  }
  MonthSession s;
  TCurrentUser user(*s.dm);
  QByteArray bytes;
  ASSERT_TRUE(PanelStore(user)->GetBinary(QStringLiteral("DDGL"), bytes));
  ASSERT_TRUE(bytes.startsWith("VTCD"));
  TVTHeaderState header;
  for (int t = 0; t < 8; ++t) header.push_back({t, 45, t, false});
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  ReadColumnLayout(header, buffer);
  std::vector<int> visible;
  for (const TVTVisibleColumn& c : VisibleColumns(header)) visible.push_back(c.Tag);
  EXPECT_EQ(visible, (std::vector<int>{0, 1, 2, 3, 4}));
  // The panel applies it over the designed columns.
  Panel p(s);
  p.model->LoadSettings(*PanelStore(user));
  p.Focus(3003, gbDays, 1);
  p.model->SetView(gvVahetus, dtPaev);
  EXPECT_TRUE(p.model->List().Columns[4].Visible);
  EXPECT_TRUE(p.model->List().Columns[1].Visible);
}

TEST(DetailsPanel, TheSubPaneHeightIsKeptPerViewAndTab) {
  MonthSession s;
  Panel p(s);
  auto store = std::make_shared<vix::lib::TSetupStore>();
  p.model->AttachStore(store);
  int height = 0;
  p.model->OnGetSubHeight = [&] { return 77; };
  p.model->OnSetSubHeight = [&](int h) { height = h; };
  p.model->OnGetPanelHeight = [] { return 300; };
  p.Focus(3003, gbDays, 1);
  p.model->SetView(gvVahetus, dtPaev);
  EXPECT_EQ(height, 150);  // half the panel without a stored height
  p.model->SetView(gvVahetus, dtSummad);
  EXPECT_EQ(store->GetInteger(QStringLiteral("H1_2"), -1), 77);
  store->SetInteger(QStringLiteral("H1_2"), 90);
  p.model->SetView(gvVahetus, dtPaev);
  EXPECT_EQ(height, 90);
}

TEST(DetailsPanel, DeleteAsksWithNoAsTheDefault) {
  MonthSession s;
  Panel p(s);
  p.Focus(3011, gbDays, 5);  // Anu, Tuesday 5 March, 8:00 for 8 hours
  p.model->SetView(gvVahetus, dtPaev);
  ASSERT_TRUE(p.model->Actions().DelItem.Enabled);
  const QString question = QStringLiteral(
      "Kas soovid töötajalt Anu Aas kustutada tegevuse \"Päev 08:00 .. 16:00\" kuupäevalt teisipäev, 5 märts 2024?");
  p.model->DelItem();
  EXPECT_EQ(p.questions.confirmsDefaultNo, QStringList{question});
  const auto count = [&] {
    return MonthDb().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 2010 AND Kuupaev = 45356");
  };
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(p.refreshed.empty());
  p.questions.answer = true;
  p.model->DelItem();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(p.refreshed, std::vector<vix::TIntDate>{Day(2024, 3, 5)});
  EXPECT_TRUE(p.model->List().Roots.empty());
}

// A shift 08:00-17:00 with an activity 09:00-12:00 for Liis (free from 20 March) on `day`
// of March.
IBOGraafikuItem SaveShiftWithActivity(MonthSession& s, int day) {
  const IBOGraafikuItem shift = NewItem(*s.dm, 2005, Day(2024, 3, day), 480, 540, kPaev);
  NewItem(*s.dm, 2005, Day(2024, 3, day), 60, 180, kPaev, shift);
  shift->Save();
  return shift;
}

TEST(DetailsPanel, CopyWantsAShiftAndExtendingAVacationDoesNothing) {
  MonthSession s;
  SaveShiftWithActivity(s, 20);
  Panel p(s);
  p.Focus(3006, gbDays, 20);
  p.model->SetView(gvVahetus, dtPaev);
  ASSERT_EQ(p.model->List().Roots.size(), 1U);
  EXPECT_TRUE(p.model->Actions().Copy.Enabled);
  EXPECT_THROW_MSG(p.model->Copy(), vix::Exception, "Kopeeri: waits on the day clipboard format");
  p.model->FocusNode({{0, 0}});  // the activity inside the shift
  EXPECT_FALSE(p.model->Actions().Copy.Enabled);
  EXPECT_FALSE(p.model->Actions().SetVahColor.Enabled);
  EXPECT_THROW_MSG(p.model->Pikenda(), vix::Exception, "Pikenda vahetust: waits on the month grid's item commands");
  // Jüri's vacation day: nothing happens, not even the missing routine's error.
  p.Focus(3003, gbDays, 2);
  p.model->RefreshDetails();
  ASSERT_EQ(p.model->List().Roots.size(), 1U);
  bool called = false;
  p.model->ExtendShift = [&](const IBOGraafikuItem&) { called = true; };
  p.model->Pikenda();
  EXPECT_FALSE(called);
  EXPECT_TRUE(p.refreshed.empty());
}

TEST(DetailsPanel, ConvertingMakesDowntimeOverEachHourGivingPiece) {
  MonthSession s;
  SaveShiftWithActivity(s, 21);
  Panel p(s);
  p.Focus(3006, gbDays, 21);
  p.model->SetView(gvVahetus, dtPaev);
  p.model->Teisenda(31);
  // Pieces 08:00-09:00 and 12:00-17:00 of the shift, 09:00-12:00 of the activity.
  EXPECT_EQ(MonthDb().queryText("SELECT LIST(AlgMinut || '+' || Kestus, ' ') FROM (SELECT AlgMinut, Kestus FROM "
                                "TAB_Graafik WHERE Tooleping = 2005 AND Tooliik = 31 ORDER BY Kestus)"),
            QStringLiteral("0+60 0+180 240+300"));
  EXPECT_EQ(MonthDb().queryInt("SELECT COUNT(*) FROM TAB_Graafik g JOIN TAB_Graafik p ON p.UID = g.Parent "
                               "WHERE g.Tooliik = 31 AND p.Tooleping = 2005"),
            3);
  EXPECT_EQ(p.refreshed, std::vector<vix::TIntDate>{Day(2024, 3, 21)});
  // The activity list shows them.
  ASSERT_EQ(p.model->List().Roots.size(), 1U);
  EXPECT_EQ(p.model->List().Roots[0].Children.size(), 3U);
}

TEST(DetailsPanel, SumsHideExtraPayWithoutTheRightAndChosenSumsAreStored) {
  MonthSession s;
  auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  const auto ids = [&](std::initializer_list<int> list) {
    auto out = TBOCalcVar::StaticClass().NewList();
    for (int id : list) out->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
    return out;
  };
  user->Options().SetSumList(ids({1101, 1100}));
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role());
  ASSERT_NE(role, nullptr);
  role->SetLisatasudeNagemine(false);
  Panel p(s);
  p.Focus(3003, gbSums, 0);
  p.model->SetView(gvVahetus, dtSummad);
  ASSERT_EQ(p.model->List().Roots.size(), 2U);
  EXPECT_EQ(p.Texts({{0}})[0], QStringLiteral("Raha"));
  EXPECT_FALSE(p.model->List().Roots[0].Visible);
  EXPECT_TRUE(p.model->List().Roots[1].Visible);
  EXPECT_EQ(p.model->List().Popup, dpSum);
  // "Vali Summad": the chosen list becomes the sums and the option.
  vix::opf::IAnyBOList offered = ids({});
  p.model->EditOrder = [&](const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed) {
    offered = allowed;
    EXPECT_EQ(list->GetCount(), 2);
    return ids({1100, 1102});
  };
  p.model->ValiSummad();
  ASSERT_NE(offered, nullptr);
  for (const auto& bo : offered->Items()) EXPECT_NE(std::dynamic_pointer_cast<TBOCalcVar>(bo)->Source(), cvsLisatasu);
  // A count and the identities, 32-bit little-endian: 2, 1100, 1102.
  QByteArray stored;
  ASSERT_TRUE(TCurrentUser(*s.dm)
                  .Store()
                  ->GetSubStore(QStringLiteral("UserOptions"))
                  ->GetBinary(QStringLiteral("SumList"), stored));
  EXPECT_EQ(stored.toHex(), QByteArray("020000004c0400004e040000"));
  ASSERT_EQ(p.model->List().Roots.size(), 2U);
  EXPECT_EQ(p.Texts({{1}})[0], QStringLiteral("Ületunnid"));
}

TEST(DetailsPanel, TheShiftViewsDayListsEachEmployeeOnce) {
  MonthSession s;
  TGrDetailsCallbacks cb;
  // Jüri's two items of 1 March in one cell.
  auto contract = vix::opf::GetBOOf<TBOTooleping>(*s.dm, 2002);
  const auto items = ListOf({NewItem(*s.dm, 2002, Day(2024, 3, 1), 480, 240, kPaev),
                             NewItem(*s.dm, 2010, Day(2024, 3, 1), 480, 240, kPaev),
                             NewItem(*s.dm, 2002, Day(2024, 3, 1), 720, 240, kPaev)});
  cb.OnGetFocusedDayItems = [&] { return items; };
  cb.OnGetFocusedBandKind = [] { return int(gbDays); };
  ScriptedQuestions questions;
  TGrDetailsModel model(*s.dm, s.dm->SystemManager()->GetSystemSetup(), questions, cb);
  model.SetView(gvTootaja, dtPaev);
  ASSERT_EQ(model.List().Kind, dlkShiftPaev);
  QStringList names;
  for (const TDetailsNode& n : model.List().Roots) names << n.Texts[0];
  EXPECT_EQ(names, (QStringList{"Jüri Juurikas", "Anu Aas"}));
  EXPECT_EQ(model.List().Columns[0].Caption, QStringLiteral("Töötajad"));
  // Without a shift row the sums and properties are empty.
  model.SetView(gvTootaja, dtSummad);
  ASSERT_EQ(model.List().Roots.size(), 3U);
  EXPECT_EQ(model.List().Roots[0].Texts, (QStringList{"Tunnid", ""}));
  model.SetView(gvTootaja, dtVahetus);
  EXPECT_EQ(model.List().Roots.size(), 8U);
}

// A refresh of the day list (after a command on the focused cell) chooses the pane once
// and at once, for the list's first node.
TEST(DetailsPanel, ARefreshOfTheDayListChoosesThePaneOnce) {
  MonthSession s;
  Panel p(s);
  std::vector<std::function<void()>> posted;
  p.model->Post = [&](std::function<void()> call) { posted.push_back(std::move(call)); };
  int chosen = 0;
  p.model->OnPaneChanged = [&] { ++chosen; };
  p.Focus(3003, gbDays, 1);  // two activities
  p.model->SetView(gvVahetus, dtPaev);
  ASSERT_EQ(p.model->List().Roots.size(), 2u);
  for (auto& call : std::exchange(posted, {})) call();
  chosen = 0;
  p.model->RefreshDetails();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(p.model->Pane(), spPaev);
  EXPECT_EQ(p.model->Focused().Index, std::vector<int>{0});
  EXPECT_TRUE(posted.empty());
}

TEST(DetailsPanel, ThePaneIsChosenAfterTheFocusChangeCompleted) {
  MonthSession s;
  auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  auto list = TBOCalcVar::StaticClass().NewList();
  for (int id : {1100, 1101, 1102}) list->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  user->Options().SetSumList(list);
  Panel p(s);
  std::vector<std::function<void()>> posted;
  p.model->Post = [&](std::function<void()> call) { posted.push_back(std::move(call)); };
  const auto run = [&] {
    auto calls = std::move(posted);
    posted.clear();
    for (auto& c : calls) c();
  };
  p.Focus(3003, gbDays, 1);
  p.model->SetView(gvVahetus, dtPaev);
  run();
  EXPECT_EQ(p.model->Pane(), spPaev);
  p.Focus(3003, gbSums, 0);
  p.model->SetView(gvVahetus, dtSummad);
  struct Case {
    int root;
    TSubPaneClass pane;
  };
  // Norm (cvkNormH), Raha (cvkRaha), Ületunnid (cvkKuuYleH: none).
  for (const Case& c : {Case{0, spNormH}, Case{1, spLTasu}, Case{2, spNone}, Case{0, spNormH}}) {
    const TSubPaneClass before = p.model->Pane();
    p.model->FocusNode({{c.root}});
    EXPECT_EQ(p.model->Pane(), before) << "chosen before the focus change completed";
    run();
    EXPECT_EQ(p.model->Pane(), c.pane) << c.root;
    EXPECT_EQ(SubPaneClassName(c.pane).isEmpty(), c.pane == spNone);
  }
  // gvPlaan's day list has no pane.
  MonthSession s2;
  Panel plan(s2, gvPlaan);
  plan.model->SetView(gvPlaan, dtPaev);
  EXPECT_EQ(plan.model->Pane(), spNone);
}

// The write commands by the user's right, the lock date, the role's days back and the
// edited plan.
TEST(DetailsPanel, WriteCommandsNeedTheRightAnOpenDateAndTheLiveSchedule) {
  struct Case {
    const char* name;
    bool right;
    vix::TIntDate lock;
    int daysBack;
    bool livePlan;
    bool write;
  };
  // The lock date counts from the case's day: 0 none, -1 the day before, 0 the day itself.
  const std::vector<Case> cases = {
      {"all there", true, vix::NoDate, 0, true, true},     {"no right", false, vix::NoDate, 0, true, false},
      {"locked on the day", true, 0, 0, true, false},      {"locked the day before", true, -1, 0, true, true},
      {"too far back", true, vix::NoDate, 1, true, false}, {"a saved plan", true, vix::NoDate, 0, false, false},
  };
  int day = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++day;
    MonthSession s;
    SaveShiftWithActivity(s, day);
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role());
    role->SetGraafikuSisestamine(c.right);
    role->GrEditDays.Set(c.daysBack);
    auto setup = s.dm->SystemManager()->GetSystemSetup();
    setup->SetIntValue(TBOSysSetup::kLockDate, c.lock == vix::NoDate ? vix::NoDate : Day(2024, 3, day) + c.lock);
    Panel p(s);
    p.model->Today = [] { return Day(2024, 3, 31); };
    p.cb.OnIsEditablePlan = [&](const IBOSnapshotName&) { return c.livePlan; };
    p.Focus(3006, gbDays, day);
    p.model->SetView(gvVahetus, dtPaev);
    const TDetailsActions a = p.model->Actions();
    EXPECT_EQ(a.AddToo.Enabled, c.write);
    EXPECT_EQ(a.DelItem.Enabled, c.write);
    EXPECT_EQ(a.Teisenda.Enabled, c.write);
    EXPECT_EQ(a.Pikenda.Enabled, c.write);
    EXPECT_EQ(a.SetVahColor.Enabled, c.write);
    EXPECT_EQ(a.SetDefColor.Enabled, c.write);
    EXPECT_TRUE(a.EdiToo.Enabled);
    EXPECT_TRUE(a.Copy.Enabled);
    // The write items hide without the right.
    EXPECT_EQ(a.AddToo.Visible, c.right);
    EXPECT_EQ(a.DelItem.Visible, c.right);
    EXPECT_EQ(a.Teisenda.Visible, c.right);
    // "Muuda" opens read-only unless the schedule may be written.
    bool readOnly = false;
    p.model->EditItem = [&](const vix::opf::IBaseBO&, bool ro) {
      readOnly = ro;
      return false;
    };
    p.model->EdiToo();
    EXPECT_EQ(readOnly, !c.write);
    // A refused command does nothing.
    p.questions.answer = true;
    p.model->DelItem();
    EXPECT_EQ(MonthDb().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 2005 AND Kuupaev = :D",
                                 {{u"D", Day(2024, 3, day)}}),
              c.write ? 0 : 2);
  }
}

}  // namespace
}  // namespace qor::test
