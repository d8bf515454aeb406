// The norm, overtime-period and vacation-balance panes on screen (offscreen) under the
// month window's details panel: the panel makes the pane of the focused sum, which shows
// its labels and rows and paints the period's rows; and a picture of each for review.
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <vector>

#include "lib/setup.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "shell/month/detailsfixture.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthdetails/subdnormh.h"
#include "shell/monthdetails/subdperyh.h"
#include "shell/monthdetails/subdpuhkusesaldo.h"
#include "shell/monthgrid/bandedgrid.h"
#include "support/expect_throw.h"
#include "views/monthdetails/panefixture.h"

namespace qor {
namespace {

using test::PaneSession;

class SumPanes : public test::DetailsPanelTest {
 protected:
  // The month window of the month over the panes' people with the panel on "Summad", the
  // sums "Norm", "Perioodi ületunnid" and "Puhkusesaldo".
  std::unique_ptr<TFKuuGraafikWnd> Open(PaneSession& s, int year = 2024, int month = 3) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    auto sums = TBOCalcVar::StaticClass().NewList();
    for (int id : {test::kNormVar, test::kPerYleHVar, test::kPuhkuseSaldoVar})
      sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
    user->Options().SetSumList(sums);
    return OpenMonth(s, test::PaneFilter(), gvVahetus, year, month);
  }
  // Focuses the first sum column of the annex's row and the panel's sum node `node`.
  static void FocusSum(TFKuuGraafikWnd& w, int annexID, int node) {
    w.GridGraafik->SetCurrentCell(RowOf(w, annexID), w.Model().Grid().ColumnOf(gbSums, 0));
    Spin();
    QTreeWidget* list = w.Details->VTDetails;
    list->setCurrentItem(list->topLevelItem(node));
    Spin();
  }
  static QStringList Texts(const QTreeWidget& list, int column, bool shownOnly = true) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      if (!shownOnly || !list.topLevelItem(i)->isHidden()) out << list.topLevelItem(i)->text(column);
    return out;
  }
};

TEST_F(SumPanes, ThePanelMakesThePaneOfTheFocusedSum) {
  PaneSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  // "Norm" of Olev (load 0,5): the eight rows.
  FocusSum(*w, test::kOlev, 0);
  auto* norm = dynamic_cast<TFSubDNormHWnd*>(d.SubPane());
  ASSERT_NE(norm, nullptr);
  EXPECT_TRUE(d.PnlSubDet->isVisible());
  EXPECT_EQ(norm->LabNHM->text(), QStringLiteral("E-R"));
  EXPECT_EQ(norm->LabNHM->toolTip(), QStringLiteral("Normtundide meetod: E-R"));
  EXPECT_EQ(norm->LabNPH->text(), QStringLiteral("Normpäev: 8:00"));
  EXPECT_EQ(norm->LabKoormus->text(), QStringLiteral("Koormus: 0,50"));
  EXPECT_EQ(Texts(*norm->VTList, 0),
            (QStringList{"Tööpäevi kalendris", "Lühendatud päevi kalendris", "Algnorm", "Algnorm 0,5",
                         "Pühadeelne lühendus", "Muud lühendused", "Puhkused", "Haiguslehed"}));
  EXPECT_EQ(norm->VTList->topLevelItem(3)->text(1), QStringLiteral("84:00"));
  EXPECT_EQ(norm->VTList->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(norm->VTList->header()->sectionSize(1), 60);
  // Ülle at load 1: seven rows shown.
  FocusSum(*w, test::kUlle, 0);
  ASSERT_EQ(d.SubPane(), norm);
  EXPECT_EQ(Texts(*norm->VTList, 0).size(), 7);
  EXPECT_EQ(Texts(*norm->VTList, 0, false).size(), 8);

  // "Perioodi ületunnid" of Olev in March: February .. April, March selected and expanded.
  FocusSum(*w, test::kOlev, 1);
  auto* period = dynamic_cast<TFSubDPerYHWnd*>(d.SubPane());
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->LabInf2->text(), QStringLiteral("1. veebr 2024 .. 30. apr 2024"));
  EXPECT_EQ(Texts(*period->VTList, 0), (QStringList{"veebruar", "märts", "aprill"}));
  QTreeWidgetItem* march = period->VTList->topLevelItem(1);
  EXPECT_EQ(period->VTList->currentItem(), march);
  EXPECT_TRUE(march->isExpanded());
  ASSERT_EQ(march->childCount(), 2);
  EXPECT_EQ(march->child(0)->text(0), QStringLiteral("Töötunnid"));
  // A child row not selected is painted on the child colour.
  period->VTList->resize(380, 200);
  period->VTList->header()->resizeSection(0, 300);
  const QRect child = period->VTList->visualItemRect(march->child(1));
  const QImage shot = period->VTList->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(child.left() + 200, child.center().y()), QColor(0xFF, 0xEB, 0xCD));

  // "Puhkusesaldo" of Ülle: the balance and the periods.
  FocusSum(*w, test::kUlle, 2);
  auto* saldo = dynamic_cast<TFSubDPuhkuseSaldoWnd*>(d.SubPane());
  ASSERT_NE(saldo, nullptr);
  EXPECT_EQ(saldo->LabInf1->text(), QStringLiteral("Algsaldo 01.01.2024: 0"));
  EXPECT_EQ(Texts(*saldo->VTList, 0),
            (QStringList{"Puhkus 03.03.2024 .. 04.03.2024", "Puhkus 06.03.2024", "Õppepuhkus 07.03.2024"}));
  EXPECT_EQ(Texts(*saldo->VTList, 1), (QStringList{"2", "1", "1"}));
  EXPECT_EQ(saldo->VTList->header()->sectionSize(1), 40);
}

// "Tundide formaat" changed in the options: at the refresh that follows (as the main window
// runs it) the panel's sums and the pane under them take the new kind, as the grid does.
TEST_F(SumPanes, ANewHourFormatReachesTheSumsAndTheirPane) {
  PaneSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  FocusSum(*w, test::kOlev, 0);  // "Norm"
  auto* norm = dynamic_cast<TFSubDNormHWnd*>(d.SubPane());
  ASSERT_NE(norm, nullptr);
  ASSERT_EQ(norm->VTList->topLevelItem(3)->text(1), QStringLiteral("84:00"));
  ASSERT_EQ(d.VTDetails->topLevelItem(0)->text(1), QStringLiteral("84:00"));
  s.dm->CurrentUser()->Options().SetTimeFmt(1);
  userSession.TimeFormat = vix::lib::tfHours;  // as the main window keeps it
  w->ApplyUserOptions();
  w->RefreshGrid();
  Spin();
  EXPECT_EQ(d.SubPane(), norm);
  EXPECT_EQ(norm->VTList->topLevelItem(3)->text(1), QStringLiteral("84,00"));
  EXPECT_EQ(d.VTDetails->topLevelItem(0)->text(1), QStringLiteral("84,00"));
}

// "Summad" chosen while the grid's focus is on a day: the refreshes that follow a month
// command (the delete wizard, "Määra lisatasu") and the options dialog, as the main window
// runs them, keep that tab with its focused sum, its pane and the pane's place.
TEST_F(SumPanes, TheChosenTabOutlivesTheRefreshesAfterMonthCommandsAndOptions) {
  PaneSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  const auto shownTab = [&] { return d.TabCDetailsView->tabText(d.TabCDetailsView->currentIndex()); };
  const std::vector<std::pair<const char*, std::function<void()>>> refreshes{
      {"Kustuta graafikust",
       [&] {
         w->RefreshGrid();
         w->ReloadData();
       }},
      {"Määra lisatasu",
       [&] {
         w->RefreshGrid();
         w->ReloadData();
       }},
      {"Programmi seaded",
       [&] {
         s.dm->CurrentUser()->Options().SetTimeFmt(1);
         userSession.TimeFormat = vix::lib::tfHours;  // as the main window keeps it
         w->ApplyUserOptions();
         w->RefreshGrid();
       }},
  };
  w->GridGraafik->SetCurrentCell(RowOf(*w, test::kOlev), w->Model().Grid().ColumnOf(gbDays, 4));
  Spin();
  ASSERT_EQ(shownTab(), QStringLiteral("Päev"));
  const int summad = 3;
  ASSERT_EQ(d.TabCDetailsView->tabText(summad), QStringLiteral("Summad"));
  d.TabCDetailsView->setCurrentIndex(summad);
  Spin();
  d.VTDetails->setCurrentItem(d.VTDetails->topLevelItem(1));  // "Perioodi ületunnid"
  Spin();
  ASSERT_NE(dynamic_cast<TFSubDPerYHWnd*>(d.SubPane()), nullptr);
  const int total = d.SplitDetails->sizes().value(0) + d.SplitDetails->sizes().value(1);
  d.SplitDetails->setSizes({total - 150, 150});
  Spin();
  const QList<int> place = d.SplitDetails->sizes();
  for (const auto& [name, refresh] : refreshes) {
    SCOPED_TRACE(name);
    refresh();
    Spin();
    EXPECT_EQ(shownTab(), QStringLiteral("Summad"));
    EXPECT_EQ(d.Model().Tab(), dtSummad);
    EXPECT_EQ(d.VTDetails->currentItem(), d.VTDetails->topLevelItem(1));
    EXPECT_NE(dynamic_cast<TFSubDPerYHWnd*>(d.SubPane()), nullptr);
    EXPECT_EQ(d.SplitDetails->sizes(), place);
  }
  EXPECT_EQ(d.VTDetails->topLevelItem(0)->text(1), QStringLiteral("84,00"));  // the new format shown
  // A move to another day shows that day's items again.
  w->GridGraafik->SetCurrentCell(RowOf(*w, test::kOlev), w->Model().Grid().ColumnOf(gbDays, 5));
  Spin();
  EXPECT_EQ(shownTab(), QStringLiteral("Päev"));
}

TEST_F(SumPanes, ARefreshThatRaisesShowsTheEmptiedPaneBeforeTheErrorPassesOn) {
  PaneSession s;
  auto w = Open(s);
  TFGrDetailsVTTabsWnd& d = *w->Details;
  const auto raising = []() -> vix::opf::IBaseBO { throw vix::Exception(QStringLiteral("lugemine katkes")); };
  FocusSum(*w, test::kOlev, 0);
  auto* norm = dynamic_cast<TFSubDNormHWnd*>(d.SubPane());
  ASSERT_NE(norm, nullptr);
  ASSERT_FALSE(norm->LabNHM->text().isEmpty());
  norm->Callbacks.OnGetFocusedRow = raising;
  EXPECT_THROW_MSG(norm->RefreshPane(), vix::Exception, "lugemine katkes");
  EXPECT_TRUE(norm->LabNHM->text().isEmpty());
  EXPECT_EQ(norm->VTList->topLevelItemCount(), 0);

  FocusSum(*w, test::kOlev, 1);
  auto* period = dynamic_cast<TFSubDPerYHWnd*>(d.SubPane());
  ASSERT_NE(period, nullptr);
  ASSERT_GT(period->VTList->topLevelItemCount(), 0);
  period->Callbacks.OnGetFocusedRow = raising;
  EXPECT_THROW_MSG(period->RefreshPane(), vix::Exception, "lugemine katkes");
  EXPECT_TRUE(period->LabInf2->text().isEmpty());
  EXPECT_EQ(period->VTList->topLevelItemCount(), 0);
}

TEST_F(SumPanes, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  if (path.isEmpty() || !state.startsWith(QStringLiteral("pane-"))) GTEST_SKIP() << "not a pane picture";
  PaneSession s;
  struct Shot {
    const char* state;
    int year, month, annex, node;
  };
  const Shot shots[] = {{"pane-normh", 2024, 3, test::kOlev, 0},
                        {"pane-peryh", 2023, 12, test::kOlev, 1},
                        {"pane-saldo", 2024, 3, test::kUlle, 2}};
  for (const Shot& shot : shots) {
    if (state != QLatin1String(shot.state)) continue;
    auto w = Open(s, shot.year, shot.month);
    FocusSum(*w, shot.annex, shot.node);
    ASSERT_NE(w->Details->SubPane(), nullptr);
    Spin();
    EXPECT_TRUE(w->grab().save(path));
  }
}

}  // namespace
}  // namespace qor
