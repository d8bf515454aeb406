// The details panel beside the month grid on screen (offscreen): its tabs and list
// following the grid's focus, the heights and layout it keeps, its menus, and a picture of
// each tab for review.
#include "shell/monthdetails/grdetailswnd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "shell/month/detailsfixture.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthdetails/subdetailswnd.h"
#include "shell/monthdetails/subdpaevwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "views/base/clipboardstream.h"
#include "views/monthgrid/monthfixture.h"

namespace qor {
namespace {

using test::MonthSession;

class DetailsWnd : public test::DetailsPanelTest {
 protected:
  // The month window of March 2024 in `view` with the panel shown.
  std::unique_ptr<TFKuuGraafikWnd> Open(MonthSession& s, TGraafikuVaade view = gvVahetus) {
    return OpenMonth(s, test::MonthFilters().persons, view);
  }
  // Focuses the grid's cell of `row` in the first column of `band` (a day: that day).
  static void Focus(TFKuuGraafikWnd& w, int row, int band, int tag) {
    w.GridGraafik->SetCurrentCell(row, w.Model().Grid().ColumnOf(band, tag));
    Spin();
  }
  static QStringList VisibleTabs(const TFGrDetailsVTTabsWnd& d) {
    QStringList out;
    for (int i = 0; i < d.TabCDetailsView->count(); ++i)
      if (d.TabCDetailsView->isTabVisible(i)) out << d.TabCDetailsView->tabText(i);
    return out;
  }
  static QStringList RowTexts(const QTreeWidget& tree, int column) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      if (!tree.topLevelItem(i)->isHidden()) out << tree.topLevelItem(i)->text(column);
    return out;
  }
};

TEST_F(DetailsWnd, FollowsTheGridsFocusAcrossTabs) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  EXPECT_EQ(d.parentWidget(), w->PnlDetails);
  EXPECT_EQ(d.minimumSize(), QSize(0, 0));
  QStringList all;
  for (int i = 0; i < d.TabCDetailsView->count(); ++i) all << d.TabCDetailsView->tabText(i);
  EXPECT_EQ(all, (QStringList{"Töötaja", "Vahetus", "Päev", "Summad"}));
  // Jüri's 1 March: the day list with its two items, the first focused.
  Focus(*w, RowOf(*w, 3003), gbDays, 1);
  EXPECT_EQ(VisibleTabs(d), (QStringList{"Töötaja", "Päev", "Summad"}));
  EXPECT_EQ(d.TabCDetailsView->tabText(d.TabCDetailsView->currentIndex()), QStringLiteral("Päev"));
  EXPECT_EQ(RowTexts(*d.VTDetails, 0), (QStringList{"8:00", "12:00"}));
  EXPECT_EQ(d.VTDetails->headerItem()->text(2), QStringLiteral("Tegevus"));
  EXPECT_TRUE(d.VTDetails->header()->isSectionHidden(4));
  EXPECT_EQ(d.VTDetails->currentItem(), d.VTDetails->topLevelItem(0));
  // The day pane under the list explains the focused item.
  EXPECT_EQ(d.Model().Pane(), spPaev);
  EXPECT_TRUE(d.PnlSubDet->isVisible());
  auto* pane = dynamic_cast<TFSubDPaevWnd*>(d.SubPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->TimeLabel->text(), QStringLiteral("R 1. märts, 08:00 .. 12:00"));
  EXPECT_EQ(pane->WorkTypeLabel->text(), QStringLiteral("Päev"));
  // Another record of the same column: the list follows.
  Focus(*w, RowOf(*w, 3011), gbDays, 5);
  EXPECT_EQ(RowTexts(*d.VTDetails, 2), QStringList{"Päev"});
  // The employee column: "Töötaja" with the row's fields.
  Focus(*w, RowOf(*w, 3011), gbEmployee, coltNimi);
  EXPECT_EQ(d.TabCDetailsView->tabText(d.TabCDetailsView->currentIndex()), QStringLiteral("Töötaja"));
  EXPECT_EQ(VisibleTabs(d), (QStringList{"Töötaja", "Summad"}));
  EXPECT_TRUE(RowTexts(*d.VTDetails, 1).contains(QStringLiteral("Anu")));
}

TEST_F(DetailsWnd, EachRefreshShowsTheListsColumns) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  QHeaderView* header = d.VTDetails->header();
  const int jyri = RowOf(*w, 3003);
  Focus(*w, jyri, gbDays, 1);
  // A section dragged elsewhere goes back to its place with the next day's list, and a
  // column the header menu showed shows in it.
  header->moveSection(header->visualIndex(0), 3);
  Focus(*w, jyri, gbDays, 3);
  EXPECT_EQ(header->visualIndex(0), 0);
  d.Model().SetColumnVisible(4, true);
  Focus(*w, jyri, gbDays, 1);
  EXPECT_FALSE(header->isSectionHidden(4));
  // The employee column's list has columns of its own; the day list's come back after it.
  Focus(*w, jyri, gbEmployee, coltNimi);
  EXPECT_TRUE(d.VTDetails->isHeaderHidden());
  EXPECT_EQ(d.VTDetails->columnCount(), 2);
  Focus(*w, jyri, gbDays, 1);
  EXPECT_FALSE(d.VTDetails->isHeaderHidden());
  EXPECT_EQ(d.VTDetails->columnCount(), 8);
  EXPECT_EQ(d.VTDetails->headerItem()->text(2), QStringLiteral("Tegevus"));
  EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Stretch);
  EXPECT_EQ(RowTexts(*d.VTDetails, 0), (QStringList{"8:00", "12:00"}));
}

// A list of the shown shape takes the next cell's texts into the shown items (nothing is
// laid out anew); another shape is built anew.
TEST_F(DetailsWnd, AListOfTheShownShapeTakesTheNewTextsIntoItsItems) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  Focus(*w, RowOf(*w, 3003), gbEmployee, coltNimi);
  const QStringList jyri = RowTexts(*d.VTDetails, 1);
  QTreeWidgetItem* first = d.VTDetails->topLevelItem(0);
  Focus(*w, RowOf(*w, 3011), gbEmployee, coltNimi);
  EXPECT_EQ(d.VTDetails->topLevelItem(0), first);
  const QStringList anu = RowTexts(*d.VTDetails, 1);
  EXPECT_TRUE(anu.contains(QStringLiteral("Anu")));
  EXPECT_NE(anu, jyri);
  for (int i = 0; i < d.VTDetails->topLevelItemCount(); ++i)
    EXPECT_EQ(d.VTDetails->topLevelItem(i)->toolTip(1), d.VTDetails->topLevelItem(i)->text(1));
  Focus(*w, RowOf(*w, 3003), gbDays, 1);
  EXPECT_EQ(RowTexts(*d.VTDetails, 0), (QStringList{"8:00", "12:00"}));
  EXPECT_EQ(d.VTDetails->columnCount(), 8);
}

TEST_F(DetailsWnd, KeepsTheSubPaneHeightAndTheLayoutInItsSettings) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  Focus(*w, RowOf(*w, 3003), gbDays, 1);
  // The user shows "Tasuliik" from the header menu and chooses "Summad".
  d.Model().SetColumnVisible(4, true);
  const int summad = 3;
  ASSERT_EQ(d.TabCDetailsView->tabText(summad), QStringLiteral("Summad"));
  d.TabCDetailsView->setCurrentIndex(summad);
  Spin();
  EXPECT_EQ(d.Model().Tab(), dtSummad);
  const auto panel = store->GetSubStore(QStringLiteral("TFGrDetailsVTTabsWnd"));
  EXPECT_GE(panel->GetInteger(QStringLiteral("H1_2"), -1), 0);
  w->StoreSettings();
  QByteArray layout;
  ASSERT_TRUE(panel->GetBinary(QStringLiteral("DDGL"), layout));
  EXPECT_TRUE(layout.startsWith("VTCD"));
  EXPECT_TRUE(layout.contains(char(4)));
}

// A pane that records what the panel hands it.
class ProbePane : public TFBaseSubDetailsWnd {
 public:
  explicit ProbePane(TSubPaneClass pane) : TFBaseSubDetailsWnd(SubPaneClassName(pane)) {}
  void RefreshPane() override {
    ++refreshes;
    item = Callbacks.CurrentItem();
    date = Callbacks.FocusedDate();
    month = Callbacks.ShownMonth();
  }
  int refreshes = 0;
  IBOGraafikuItem item;
  vix::TIntDate date = vix::NoDate;
  std::optional<std::pair<int, int>> month;

 protected:
  void SaveSettings(vix::lib::ISetupStore& store) override { store.SetBoolean(QStringLiteral("Saved"), true); }
};

TEST_F(DetailsWnd, MakesThePaneOfTheFocusedLineAndRefreshesItOnEveryMove) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  std::vector<TSubPaneClass> made;
  d.PaneFactory = [&](TSubPaneClass pane, QWidget*) -> TFBaseSubDetailsWnd* {
    made.push_back(pane);
    return new ProbePane(pane);
  };
  const int jyri = RowOf(*w, 3003);
  Focus(*w, jyri, gbDays, 1);
  auto* pane = dynamic_cast<ProbePane*>(d.SubPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(d.PnlSubDet->isVisible());
  EXPECT_EQ(pane->parentWidget(), d.PnlSubDet);
  EXPECT_EQ(pane->minimumWidth(), 0);
  EXPECT_EQ(pane->item, d.GetCurrentItem());
  EXPECT_NE(pane->item, nullptr);
  EXPECT_EQ(pane->date, vix::lib::EncodeDate(2024, 3, 1));
  EXPECT_EQ(pane->month, (std::pair{2024, 3}));
  // Another day of the same tab keeps the pane and refreshes it.
  const int before = pane->refreshes;
  Focus(*w, jyri, gbDays, 3);
  EXPECT_EQ(d.SubPane(), pane);
  EXPECT_GT(pane->refreshes, before);
  EXPECT_EQ(pane->date, vix::lib::EncodeDate(2024, 3, 3));
  // The employee column has no pane: the day pane goes with its settings stored.
  SpinUntil([&] { return pane->IsInitialized(); });
  Focus(*w, jyri, gbEmployee, coltNimi);
  EXPECT_EQ(d.SubPane(), nullptr);
  EXPECT_FALSE(d.PnlSubDet->isVisible());
  EXPECT_TRUE(store->GetSubStore(QStringLiteral("TFSubDPaevWnd"))->GetBoolean(QStringLiteral("Saved"), false));
  EXPECT_EQ(made, std::vector<TSubPaneClass>{spPaev});
}

TEST_F(DetailsWnd, TheListMenuFollowsTheRulesAndTheSumsMenuOffersTheChoice) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  Focus(*w, RowOf(*w, 3011), gbDays, 5);
  d.UpdateActions();
  QStringList shown;
  for (QAction* a : d.PopMListOps->actions())
    if (a->isVisible() && !a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{"Lisa tegevus", "Muuda", "Pikenda vahetust", "Teisenda", "Määra vahetuse taustavärv",
                                "Taasta vaikimisi taustavärv", "Kopeeri", "Kustuta"}));
  EXPECT_TRUE(d.ActDelItem->isEnabled());
  EXPECT_EQ(d.pmiMakeLuus->data().toInt(), 31);
  EXPECT_EQ(d.pmiMakeSeis->data().toInt(), 36);
  EXPECT_EQ(d.pmiMakeTSTS->data().toInt(), 37);
  EXPECT_EQ(d.miValiSummad->text(), QStringLiteral("Vali Summad"));
  // The delete question through the window's questions: No is the answer here.
  d.ActDelItem->trigger();
  ASSERT_EQ(questions->confirmsDefaultNo.size(), 1);
  EXPECT_TRUE(questions->confirmsDefaultNo[0].startsWith(QStringLiteral("Kas soovid töötajalt Anu Aas")));
  // "Kopeeri" puts the shift on the system clipboard in the grid's day format.
  QGuiApplication::clipboard()->clear();
  d.Model().Copy();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(copied && copied->hasFormat(kClipboardDayFormat));
}

// "Kustuta graafikust" deleted the month: the main window then refreshes the grid and
// reloads its data, and the panel shows the day as the database holds it, its commands off.
TEST_F(DetailsWnd, AfterAWizardDeletedTheMonthTheDayShowsNoItemsAndItsCommandsAreOff) {
  MonthSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  Focus(*w, RowOf(*w, 3011), gbDays, 5);  // Anu, 5 March: Päev 8:00 .. 16:00
  ASSERT_EQ(RowTexts(*d.VTDetails, 2), QStringList{"Päev"});
  EXPECT_TRUE(d.ActEdiToo->isEnabled());
  EXPECT_TRUE(d.ActDelItem->isEnabled());
  test::MonthDb().execute(QStringLiteral(
      "DELETE FROM TAB_Graafik WHERE Tooleping = 2010 AND Kuupaev BETWEEN 45352 AND 45382"));  // March 2024
  w->RefreshGrid();
  w->ReloadData();
  Spin();
  EXPECT_EQ(d.VTDetails->topLevelItemCount(), 0);
  EXPECT_EQ(d.GetCurrentItem(), nullptr);
  for (QAction* a : {d.ActEdiToo, d.ActDelItem, d.ActCopy, d.ActSetVahColor, d.pmiPikenda, d.pmiTeisenda})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  auto* pane = dynamic_cast<TFSubDPaevWnd*>(d.SubPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->WorkTypeLabel->text(), QString());
}

TEST_F(DetailsWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  if (path.isEmpty() || !(state.startsWith(QStringLiteral("panel-")) || state.startsWith(QStringLiteral("pane-"))))
    GTEST_SKIP() << "not a panel picture";
  MonthSession s;
  // The sums of the seeded and the fixture's variables.
  auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  auto sums = TBOCalcVar::StaticClass().NewList();
  for (int id : {1, 8, 1100, 1102, 5}) sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  user->Options().SetSumList(sums);
  const bool shifts = state == QStringLiteral("panel-tootajavaade");
  auto w = Open(s, shifts ? gvTootaja : gvVahetus);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  if (shifts) {
    Focus(*w, 0, gbShift, vcolNimi);
  } else if (state == QStringLiteral("panel-tootaja")) {
    Focus(*w, RowOf(*w, 3003), gbEmployee, coltNimi);
  } else if (state == QStringLiteral("panel-summad")) {
    Focus(*w, RowOf(*w, 3003), gbSums, 0);
  } else {
    Focus(*w, RowOf(*w, 3003), gbDays, 1);
  }
  EXPECT_TRUE(d.VTDetails->topLevelItemCount() > 0);
  Spin();
  EXPECT_TRUE(w->grab().save(path));
}

}  // namespace
}  // namespace qor
