// The main window's model without a window, over a real embedded database: the month and
// today's item by an injected clock, the lock mark by the lock date, the view actions, the
// settings, the filter bar with its parameters and their restore, the plan view's one
// contract and the idle exit.
#include "views/main/mainwndmodel.h"

#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/sysbo.h"
#include "support/expect_throw.h"
#include "support/mainwndseed.h"
#include "support/monthstandin.h"
#include "views/main/currentuser.h"
#include "views/main/scriptedui.h"

namespace qor {
namespace {

using test::AnnexFilter;
using test::AnnexTerm;
using test::BOOf;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(test::MainWndSeeds());
  return db;
}
using Session = test::SessionOn<Db>;

// The main window's section of the user's settings store.
std::shared_ptr<vix::lib::ISetupStore> WindowStore(TMainWndModel& model) {
  return model.User().Store()->GetSubStore(QStringLiteral("TFQORMainWnd"));
}

// A model over a session of its own, today 15.04.2024 unless a test moves the clock.
struct Model {
  Session s;
  test::TKuuGraafikStandIn month;
  test::ScriptedMainWndUI ui;
  QDate today{2024, 4, 15};
  std::int64_t now = 0;
  TMainWndModel model{s.conn, month, ui, {[this] { return today; }, [this] { return now; }}};
  QStringList notes;  // the notifications in order
  Model() {
    model.MonthChanged = [this] { notes << QStringLiteral("month"); };
    model.ViewChanged = [this] { notes << QStringLiteral("view"); };
    model.Filter().Changed = [this] { notes << QStringLiteral("bar"); };
    model.Filter().TextsChanged = [this] { notes << QStringLiteral("texts"); };
    model.Filter().RefreshLater = [this] { notes << QStringLiteral("refresh"); };
  }
};

TEST(MainWndModel, MonthStepsAndTodaysItemByTheClock) {
  Model m;
  EXPECT_EQ(m.model.GetCurMonth(), (TYearMonth{2024, 4}));
  EXPECT_TRUE(m.month.log.isEmpty());  // the month window learns the month with the settings
  EXPECT_FALSE(m.model.IsTodayItemVisible());
  EXPECT_EQ(m.model.TodayItemCaption(), QStringLiteral("aprill 2024"));

  m.model.SetCurMonth(2024, 1);
  m.model.PrevMonth();
  EXPECT_EQ(m.model.GetCurMonth(), (TYearMonth{2023, 12}));
  EXPECT_TRUE(m.model.IsTodayItemVisible());
  m.model.NextMonth();
  m.model.NextMonth();
  EXPECT_EQ(m.month.log, (QStringList{QStringLiteral("SetMonth 2024-1"), QStringLiteral("SetMonth 2023-12"),
                                      QStringLiteral("SetMonth 2024-1"), QStringLiteral("SetMonth 2024-2")}));
  EXPECT_EQ(m.notes.count(QStringLiteral("month")), 4);

  m.model.RunMenuItem(QStringLiteral("miGoToCurMonth"));
  EXPECT_EQ(m.model.GetCurMonth(), (TYearMonth{2024, 4}));
  EXPECT_FALSE(m.model.IsTodayItemVisible());
  // The day passes into May: the item offers May and shows while April is shown.
  m.today = QDate(2024, 5, 1);
  EXPECT_TRUE(m.model.IsTodayItemVisible());
  EXPECT_EQ(m.model.TodayItemCaption(), QStringLiteral("mai 2024"));
}

// A month is locked when the lock date is on or after its first day.
TEST(MainWndModel, LockRuleByTheMonthsFirstDay) {
  struct Case {
    vix::TIntDate lock;
    int year, month;
    bool locked;
  };
  const vix::TIntDate april1 = vix::lib::EncodeDate(2024, 4, 1);
  const Case cases[] = {
      {vix::NoDate, 2024, 4, false}, {april1 - 1, 2024, 4, false},  // 31.03.2024
      {april1, 2024, 4, true},       {april1 + 14, 2024, 4, true},
      {april1 + 29, 2024, 4, true},  // 30.04.2024, the month's last day
      {april1 + 30, 2024, 4, true},  // a later lock covers April too
      {april1, 2024, 3, true},       {april1, 2024, 5, false},
      {april1, 2023, 12, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsMonthLockedBy(c.year, c.month, c.lock), c.locked)
        << vix::lib::ToQDate(c.lock).toString(Qt::ISODate).toStdString() << " " << c.year << "-" << c.month;
}

// The status bar's mark: today's month at start, the system settings' lock date.
TEST(MainWndModel, LockMarkOverTheClockAndTheLockDate) {
  Model m;
  m.s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::EncodeDate(2024, 4, 1));
  EXPECT_TRUE(m.model.IsMonthLocked());  // April, locked from its first day
  m.model.NextMonth();
  EXPECT_FALSE(m.model.IsMonthLocked());
  m.today = QDate(2024, 3, 31);
  m.model.RunMenuItem(QStringLiteral("miGoToCurMonth"));
  EXPECT_TRUE(m.model.IsMonthLocked());
  m.s.dm->SystemManager()->GetSystemSetup()->SetLockDate(vix::lib::EncodeDate(2024, 2, 29));
  EXPECT_FALSE(m.model.IsMonthLocked());
}

TEST(MainWndModel, ViewActionsByView) {
  struct Case {
    TGraafikuVaade view;
    bool shift, counted;
    const char* count;
  };
  const Case cases[] = {{gvVahetus, true, true, "Vahetusi"},
                        {gvTootaja, false, true, "Töölisi"},
                        {gvKuupaev, false, false, "Päevi"},
                        {gvPlaan, false, false, "Planeering"},
                        {gvSnapshots, true, true, "Vahetusi"}};
  Model m;
  m.month.view = gvNone;
  for (const Case& c : cases) {
    m.notes.clear();
    m.model.ChooseView(c.view);
    const TMainWndViewActions a = m.model.ViewActions();
    EXPECT_EQ(m.month.view, c.view);
    EXPECT_EQ(a.CheckedView, c.view);
    EXPECT_EQ(a.ShiftCells, c.shift) << c.count;
    EXPECT_EQ(a.CountedCells, c.counted) << c.count;
    EXPECT_EQ(a.DayInfoEnabled, c.counted) << c.count;
    EXPECT_EQ(a.CountCaption, QString::fromUtf8(c.count));
    EXPECT_EQ(m.notes, (QStringList{QStringLiteral("view"), QStringLiteral("view")}));  // the month's, the model's
  }
  // The view shown already is not shown again.
  m.notes.clear();
  m.model.ChooseView(gvSnapshots);
  EXPECT_EQ(m.notes, QStringList{QStringLiteral("view")});
  m.model.ChooseDayInfo(gdiName);
  EXPECT_EQ(m.model.ViewActions().CheckedDayInfo, gdiName);
}

// "Vaade" and "DayInf" come back clamped, the month is today's; "Filter" is written only for
// a stored filter.
TEST(MainWndModel, SettingsOfViewModeAndFilter) {
  Model m;
  struct Case {
    int view, dayInfo;
    TGraafikuVaade shownView;
    TGrDayInfo shownDayInfo;
  };
  const Case cases[] = {{5, 4, gvSnapshots, gdiName}, {9, -1, gvSnapshots, gdiATooH}, {-3, 7, gvNone, gdiTH_Time}};
  for (const Case& c : cases) {
    vix::lib::TSetupStore store;
    store.SetInteger(QStringLiteral("Vaade"), c.view);
    store.SetInteger(QStringLiteral("DayInf"), c.dayInfo);
    m.model.SetCurMonth(2020, 1);
    m.model.LoadSettings(store);
    EXPECT_EQ(m.model.GetCurMonth(), (TYearMonth{2024, 4}));
    EXPECT_EQ(m.month.view, c.shownView) << c.view;
    EXPECT_EQ(m.month.dayInfo, c.shownDayInfo) << c.dayInfo;
  }
  vix::lib::TSetupStore defaults;
  m.model.LoadSettings(defaults);
  EXPECT_EQ(std::tuple(m.month.view, m.month.dayInfo), std::tuple(gvVahetus, gdiATooH));

  vix::lib::TSetupStore out;
  m.model.Filter().SetCurrent(AnnexFilter(m.s, QString(), {}));  // ad hoc: no "Filter"
  m.model.ChooseView(gvTootaja);
  m.model.SaveSettings(out);
  EXPECT_EQ(out.GetValueKinds(QStringLiteral("Filter")), 0);
  EXPECT_EQ(out.GetInteger(QStringLiteral("Vaade"), 0), gvTootaja);
  m.model.Filter().SetCurrent(vix::opf::FindBOOf<TBOFilter>(*m.s.dm, 700));
  m.model.SaveSettings(out);
  EXPECT_EQ(out.GetInteger(QStringLiteral("Filter"), 0), 700);
}

// The bar: at most seven edits, only for parameters of a known object class; the text is the
// filter's name or its condition.
TEST(MainWndModel, FilterBarEditsAndText) {
  Model m;
  EXPECT_TRUE(m.model.Filter().ParamEdits().empty());
  EXPECT_EQ(m.model.Filter().Text(), QString());
  std::vector<AnnexTerm> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back({fopAmet, {}, QStringLiteral("A%1").arg(i)});
  m.model.Filter().SetCurrent(AnnexFilter(m.s, QString(), eight));
  ASSERT_EQ(m.model.Filter().ParamEdits().size(), std::size_t(TMainWndFilter::MaxParamEdits));
  EXPECT_EQ(m.model.Filter().ParamEdits().back().Name, QStringLiteral("A7"));
  EXPECT_EQ(m.notes, QStringList{QStringLiteral("bar")});

  m.model.Filter().SetCurrent(AnnexFilter(m.s, QStringLiteral("Parameetritega"),
                                          {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, 801)), QStringLiteral("Amet")},
                                           {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                                           {fopTooHMeetod, {}, QStringLiteral("Meetod")}}));
  const std::vector<TParamEdit> edits = m.model.Filter().ParamEdits();
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(std::tuple(edits[0].Index, edits[0].Name, edits[0].Text),
            std::tuple(0, QStringLiteral("Amet"), QStringLiteral("Kokk")));
  EXPECT_EQ(std::tuple(edits[1].Index, edits[1].Name, edits[1].Text),
            std::tuple(2, QStringLiteral("Meetod"), QString()));
  EXPECT_EQ(m.model.Filter().Text(), QStringLiteral("Parameetritega"));
  const IBOFilter adHoc = AnnexFilter(m.s, QString(), {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, 802)), {}}});
  m.model.Filter().SetCurrent(adHoc);
  EXPECT_EQ(m.model.Filter().Text(), adHoc->GetConditionText(&m.model.Filter().Params()));
  EXPECT_FALSE(m.model.Filter().Text().isEmpty());
}

// The buttons: a stored filter by its first letter (of annexes in the plan view), the
// parameter dialog, the ad hoc builder; an edit's picker sets the value and asks a refresh.
TEST(MainWndModel, FilterButtonsAndParameterPicker) {
  Model m;
  const IBOFilter stored = vix::opf::FindBOOf<TBOFilter>(*m.s.dm, 700);
  m.ui.pickFilter = [&](const QString&, int) { return stored; };
  EXPECT_TRUE(m.model.Filter().ChooseStored(QStringLiteral("K")));
  EXPECT_EQ(m.month.filter, stored);
  m.ui.pickFilter = [](const QString&, int) { return nullptr; };
  EXPECT_FALSE(m.model.Filter().ChooseStored({}));
  m.model.ChooseView(gvPlaan);
  m.model.Filter().ChooseStored(QStringLiteral("x"));
  EXPECT_EQ(m.ui.opened, (QStringList{QStringLiteral("PickFilter K -1"), QStringLiteral("PickFilter  -1"),
                                      QStringLiteral("PickFilter x 3")}));
  m.model.ChooseView(gvVahetus);

  const IBOFilter f = AnnexFilter(m.s, QStringLiteral("Parameetritega"),
                                  {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, 801)), QStringLiteral("Amet")},
                                   {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")}});
  m.model.Filter().SetCurrent(f);
  m.ui.opened.clear();
  m.month.log.clear();
  m.notes.clear();
  m.ui.pickBO = [&](const vix::opf::TGUID& cls, const QString&) {
    EXPECT_EQ(vix::opf::BOClassIDOfGUID(cls), 4);
    return BOOf(m.s, 4, 802);
  };
  m.model.Filter().PickParamValue(0, QStringLiteral(" "));  // the edit's button: no search
  m.model.Filter().PickParamValue(5, QStringLiteral("A"));  // no such parameter
  EXPECT_EQ(m.ui.opened, QStringList{QStringLiteral("PickBO ")});
  EXPECT_EQ(test::ParamValues(m.month), (QStringList{QStringLiteral("Amet=802"), QStringLiteral("Kood=L")}));
  EXPECT_EQ(m.notes, (QStringList{QStringLiteral("texts"), QStringLiteral("refresh")}));
  EXPECT_EQ(m.model.Filter().ParamEdits()[0].Text, QStringLiteral("Abikokk"));

  // The parameter dialog: OK refreshes the grid and rebuilds the bar; Cancel nothing.
  bool ok = false;
  m.ui.askFilterParams = [&](vix::opf::TFilterParameterList& params) {
    params[1]->SetValue(vix::opf::TVariant(QStringLiteral("L9")));
    return ok;
  };
  m.notes.clear();
  m.model.Filter().AskParams();
  ok = true;
  m.model.Filter().AskParams();
  EXPECT_EQ(m.month.log, QStringList{QStringLiteral("RefreshGrid")});
  EXPECT_EQ(m.notes, QStringList{QStringLiteral("bar")});

  // The builder's filter of annexes becomes current; a cancelled builder changes nothing.
  const IBOFilter built = AnnexFilter(m.s, QStringLiteral("Ehitatud"), {});
  m.ui.buildFilter = [&](int classId) { return classId == 3 ? built : nullptr; };
  m.model.Filter().BuildAdHoc();
  EXPECT_EQ(m.month.filter, built);
  m.ui.buildFilter = [](int) { return nullptr; };
  m.model.Filter().BuildAdHoc();
  EXPECT_EQ(m.month.filter, built);
}

// A filter edit whose filter is its own (wizards, report windows): any filter becomes current
// as it is, the buttons run as clicks, and the filter with its parameters' values goes into
// a window's settings and comes back from them.
TEST(MainWndModel, OwnFilterEdit) {
  Session s;
  test::ScriptedMainWndUI ui;
  TOwnFilterEditModel edit(*s.dm, ui, [] { return QDate(2024, 4, 15); });
  int rebuilt = 0;
  edit.Changed = [&] { ++rebuilt; };
  EXPECT_FALSE(edit.ParamsButtonVisible());
  EXPECT_EQ(edit.Text(), QString());
  const IBOFilter stored = vix::opf::FindBOOf<TBOFilter>(*s.dm, 700);
  ui.pickFilter = [&](const QString&, int) { return stored; };
  edit.ButtonClick(TFilterEditModel::btnChoose, QStringLiteral("K"));
  EXPECT_EQ(edit.Current(), stored);
  EXPECT_EQ(ui.opened, QStringList{QStringLiteral("PickFilter K -1")});
  EXPECT_EQ(rebuilt, 1);

  const IBOFilter f = AnnexFilter(s, QString(),
                                  {{fopAmet, vix::opf::TVariant(BOOf(s, 4, 801)), QStringLiteral("Amet")},
                                   {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")}});
  edit.SetCurrent(f);
  EXPECT_EQ(edit.Current(), f);
  EXPECT_TRUE(edit.ParamsButtonVisible());
  EXPECT_EQ(edit.Text(), f->GetConditionText(&edit.Params()));
  ASSERT_EQ(edit.ParamEdits().size(), 1u);
  EXPECT_EQ(edit.ParamEdits()[0].Text, QStringLiteral("Kokk"));
  ui.askFilterParams = [](vix::opf::TFilterParameterList& params) {
    params[1]->SetValue(vix::opf::TVariant(QStringLiteral("L7")));
    return true;
  };
  edit.ButtonClick(TFilterEditModel::btnParams);
  EXPECT_EQ(rebuilt, 3);
  vix::lib::TSetupStore store;
  edit.Save(store);  // an ad hoc filter has no place in the settings
  EXPECT_EQ(store.GetValueKinds(QStringLiteral("Filter")), 0);

  // A stored filter with a parameter: its value is kept and read back into a new edit.
  edit.SetCurrent(stored);
  for (const auto& p : edit.Params())
    if (p->GetValueKind() == vix::opf::fvkBO) p->SetValue(vix::opf::TVariant(BOOf(s, 4, 802)));
  edit.Save(store);
  EXPECT_EQ(store.GetInteger(QStringLiteral("Filter"), 0), 700);
  TOwnFilterEditModel again(*s.dm, ui, [] { return QDate(2024, 4, 15); });
  again.Restore(&store, 0);
  EXPECT_EQ(again.Current(), stored);
  EXPECT_EQ(again.Text(), edit.Text());
}

// The plan view shows one contract: the only one found, the one the user picks among
// several, or none with a message; a parameter question that fails leaves the filter.
TEST(MainWndModel, PlanViewTakesOneContractOfTheFilter) {
  Model m;
  m.model.ChooseView(gvPlaan);
  auto byPosition = [&](int amet) {
    return AnnexFilter(m.s, QStringLiteral("Amet %1").arg(amet),
                       {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, amet)), {}}});
  };
  m.model.Filter().SetCurrent(byPosition(802));
  EXPECT_EQ(test::ShownContract(m.month.filter), 914);
  EXPECT_EQ(m.model.Filter().Text(), QStringLiteral("Dan Daas L4"));
  EXPECT_TRUE(m.ui.opened.isEmpty());

  int offered = 0;
  m.ui.pickFromList = [&](const vix::opf::IAnyBOList& list) {
    offered = list->GetCount();
    return BOOf(m.s, 3, 922);
  };
  m.model.Filter().SetCurrent(byPosition(801));
  EXPECT_EQ(offered, 3);
  EXPECT_EQ(test::ShownContract(m.month.filter), 912);
  m.ui.pickFromList = [](const vix::opf::IAnyBOList&) { return nullptr; };
  m.model.Filter().SetCurrent(byPosition(801));  // nothing picked: nothing changes
  EXPECT_EQ(test::ShownContract(m.month.filter), 912);

  m.model.Filter().SetCurrent(byPosition(803));
  EXPECT_EQ(m.ui.questions.messages, QStringList{QStringLiteral("Tingimusele vastavaid töölepinguid ei ole.")});
  EXPECT_EQ(test::ShownContract(m.month.filter), 912);

  m.ui.askFilterParams = [](vix::opf::TFilterParameterList&) -> bool {
    throw vix::Exception(QStringLiteral("Filtri parameetrid: waits on the filter parameter dialog"));
  };
  EXPECT_THROW_MSG(
      m.model.Filter().SetCurrent(AnnexFilter(m.s, QStringLiteral("Küsib"), {{fopAmet, {}, QStringLiteral("Amet")}})),
      vix::Exception, "Filtri parameetrid: waits on the filter parameter dialog");
  EXPECT_EQ(test::ShownContract(m.month.filter), 912);
}

// The filter and its parameters survive through the user's record; the keys of the values are
// removed once read; a date without a value is today by the clock; at first show the month
// window starts keeping its layouts.
TEST(MainWndModel, FilterRestoreWithParameters) {
  int filterId = 0;
  {
    Model m;
    IBOFilter f = AnnexFilter(m.s, QStringLiteral("Taastatav"),
                              {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, 801)), QStringLiteral("Amet")},
                               {fopKood, vix::opf::TVariant(QStringLiteral("L")), QStringLiteral("Kood")},
                               {fopTooHMeetod, {}, QStringLiteral("Meetod")},
                               {fopAlates, {}, QStringLiteral("Alates")}});
    f->Save();
    filterId = f->GetID();
    m.model.Filter().SetCurrent(f);
    auto params = m.model.Filter().Params();
    params[0]->SetValue(vix::opf::TVariant(BOOf(m.s, 4, 802)));
    params[1]->SetValue(vix::opf::TVariant(QStringLiteral("L9")));
    params[2]->SetValue(vix::opf::TVariant(BOOf(m.s, 18, 701)));
    m.model.SaveSettings(*WindowStore(m.model));
    m.model.SaveUser();
    EXPECT_EQ(m.month.log.last(), QStringLiteral("StoreSettings"));
  }
  Model m;
  m.today = QDate(2024, 6, 3);
  auto store = WindowStore(m.model);
  m.model.AfterFirstShow(store.get());
  EXPECT_EQ(m.month.log, (QStringList{QStringLiteral("SetFilter %1").arg(filterId), QStringLiteral("LayoutSaving 1")}));
  EXPECT_EQ(test::ParamValues(m.month), (QStringList{QStringLiteral("Amet=802"), QStringLiteral("Kood=L9"),
                                                     QStringLiteral("Meetod=701"), QStringLiteral("Alates=")}));
  EXPECT_EQ(vix::lib::DateOf(m.month.GetFilterParams()[3]->GetValue().ToDouble()), vix::lib::EncodeDate(2024, 6, 3));
  EXPECT_EQ(m.notes, (QStringList{QStringLiteral("bar"), QStringLiteral("bar"), QStringLiteral("refresh")}));
  for (const char* key : {"fpv_Amet", "fpv_Kood", "fpv_Meetod", "fpv_Alates"})
    EXPECT_EQ(store->GetValueKinds(QString::fromLatin1(key)), 0) << key;
  EXPECT_TRUE(m.ui.questions.errors.isEmpty()) << m.ui.questions.errors.join(u'\n').toStdString();
}

// A stored filter deleted since loads nothing (the user's own list comes then, when there is
// one); a stored parameter object deleted since keeps the filter's value.
TEST(MainWndModel, DeletedFilterOrParameterObject) {
  Model m;
  vix::lib::TSetupStore store;
  store.SetInteger(QStringLiteral("Filter"), 9999);
  m.model.AfterFirstShow(&store);
  EXPECT_EQ(m.month.filter, nullptr);
  m.model.Filter().Restore(&store, 700);
  ASSERT_NE(m.month.filter, nullptr);
  EXPECT_EQ(m.month.filter->GetID(), 700);

  IBOFilter f = AnnexFilter(m.s, QStringLiteral("Ametiga"),
                            {{fopAmet, vix::opf::TVariant(BOOf(m.s, 4, 801)), QStringLiteral("Amet")}});
  f->Save();
  store.SetInteger(QStringLiteral("Filter"), f->GetID());
  store.SetInteger(QStringLiteral("fpv_Amet"), 9999);
  m.model.Filter().Restore(&store, 0);
  EXPECT_EQ(test::ParamValues(m.month), QStringList{QStringLiteral("Amet=801")});
  EXPECT_TRUE(m.ui.questions.errors.isEmpty()) << m.ui.questions.errors.join(u'\n').toStdString();
}

// The idle time-out is read from the system settings at every tick; the question comes at
// the first tick at or after the time-out and an unanswered one closes at the next.
TEST(MainWndModel, IdleExitByTheSystemSettings) {
  Model m;
  auto setup = m.s.dm->SystemManager()->GetSystemSetup();
  setup->SetIdleTimeout(5);  // minutes
  ASSERT_EQ(m.model.IdleTimeout(), 300000u);
  m.model.Idle().Activity();
  m.now = 299999;
  EXPECT_EQ(m.model.Idle().Tick(m.model.IdleTimeout(), false), TIdleExit::Nothing);
  m.now = 300000;
  EXPECT_EQ(m.model.Idle().Tick(m.model.IdleTimeout(), false), TIdleExit::Ask);
  EXPECT_EQ(m.model.Idle().Tick(m.model.IdleTimeout(), true), TIdleExit::Close);
  setup->SetIdleTimeout(0);
  EXPECT_EQ(m.model.Idle().Tick(m.model.IdleTimeout(), false), TIdleExit::Nothing);
}

}  // namespace
}  // namespace qor
