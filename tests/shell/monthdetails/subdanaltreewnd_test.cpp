// The analysis panes under the details panel on screen (offscreen): the worked-hours pane the
// panel makes for a worked-hours sum, its order edit, header sorting and menu, the extra-pay
// pane's columns, the settings kept in the user's record, and a picture for review.
#include "shell/monthdetails/subdanaltreewnd.h"

#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/analyyslevels.h"
#include "schedule/botleplisa.h"
#include "shell/edits/boedit.h"
#include "shell/month/detailsfixture.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "views/monthgrid/monthfixture.h"

namespace qor {
namespace {

using test::MonthSession;

class AnalysisPaneWnd : public test::DetailsPanelTest {
 protected:
  // The month window of March 2024 with the panel shown, its sums the worked hours.
  std::unique_ptr<TFKuuGraafikWnd> Open(MonthSession& s) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    auto sums = TBOCalcVar::StaticClass().NewList();
    for (int id : {1, 1101}) sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
    user->Options().SetSumList(sums);
    return OpenMonth(s, test::MonthFilters().persons);
  }
  // Jüri's sums in the panel: the worked-hours pane of the first sum.
  static TFSubDSumTooHWnd* FocusSums(TFKuuGraafikWnd& w) {
    w.GridGraafik->SetCurrentCell(RowOf(w, 3003), w.Model().Grid().ColumnOf(gbSums, 0));
    Spin();
    // The first sum, the worked hours, focused in the list.
    QTreeWidget* list = w.Details->VTDetails;
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    Spin();
    auto* pane = dynamic_cast<TFSubDSumTooHWnd*>(w.Details->SubPane());
    if (pane) SpinUntil([&] { return pane->IsInitialized(); });
    return pane;
  }
  static QStringList Roots(const QTreeWidget& tree, int column = 0) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(column);
    return out;
  }
  static TBaseAnalTreeModel::TOrderPicker Answer(std::vector<std::uint8_t> levels) {
    return [levels](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, const QStringList&) {
      ordered = levels;
      return true;
    };
  }
  static void ClickHeader(QTreeWidget& tree, int column) {
    QHeaderView* h = tree.header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
  }
};

TEST_F(AnalysisPaneWnd, TheWorkedHoursPaneBreaksTheSumDownByTheChosenOrder) {
  MonthSession s;
  auto w = Open(s);
  TFSubDSumTooHWnd* pane = FocusSums(*w);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->VTList->columnCount(), 2);
  EXPECT_EQ(pane->VTList->header()->sectionSize(1), 55);
  EXPECT_EQ(pane->VTList->topLevelItemCount(), 0);  // no order yet
  // A new order: shown, written at once and the tree rebuilt.
  pane->PickOrder = Answer({gaiNadalapaev, gaiTooliik});
  pane->ChooseOrder();
  EXPECT_EQ(pane->CEOrder->text(), QStringLiteral("Nädalapäev » Tegevus"));
  EXPECT_EQ(pane->CEOrder->toolTip(), QStringLiteral("Nädalapäev\n    » Tegevus"));
  EXPECT_EQ(pane->GetWndSetupStore()->GetInteger(QStringLiteral("LevelsOrderBy"), 0),
            std::int32_t(PackAnalyticsLevels({gaiNadalapaev, gaiTooliik})));
  const QStringList days = Roots(*pane->VTList);
  EXPECT_FALSE(days.contains(QStringLiteral("laupäev")));  // the vacation day has no worked hours
  // A header click sorts weekdays by their number; a second one reverses, keeping the
  // current row.
  ClickHeader(*pane->VTList, 0);
  QStringList sorted = Roots(*pane->VTList);
  EXPECT_EQ(sorted.first(), QStringLiteral("esmaspäev"));
  EXPECT_EQ(sorted.last(), QStringLiteral("pühapäev"));
  EXPECT_EQ(pane->VTList->header()->sortIndicatorSection(), 0);
  // The current row stays current and highlighted wherever the sort puts it.
  pane->VTList->setCurrentItem(pane->VTList->topLevelItem(1));
  const QString current = pane->VTList->currentItem()->text(0);
  ClickHeader(*pane->VTList, 0);
  EXPECT_EQ(Roots(*pane->VTList).first(), QStringLiteral("pühapäev"));
  ASSERT_NE(pane->VTList->currentItem(), nullptr);
  EXPECT_EQ(pane->VTList->currentItem()->text(0), current);
  EXPECT_TRUE(pane->VTList->currentItem()->isSelected());
  EXPECT_EQ(pane->VTList->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
  // "Ava kõik" and "Sulge kõik"; sorting keeps the expanded nodes expanded.
  pane->pmiAva->trigger();
  ClickHeader(*pane->VTList, 1);
  for (int i = 0; i < pane->VTList->topLevelItemCount(); ++i) EXPECT_TRUE(pane->VTList->topLevelItem(i)->isExpanded());
  pane->pmiSulge->trigger();
  EXPECT_FALSE(pane->VTList->topLevelItem(0)->isExpanded());
  EXPECT_EQ(pane->PopMTree->actions().size(), 2);
}

// The order field by keyboard, as every reference field: Space, a letter, Alt+Down and F4
// open the order's chooser.
TEST_F(AnalysisPaneWnd, TheOrderFieldOpensByKeys) {
  MonthSession s;
  auto w = Open(s);
  TFSubDSumTooHWnd* pane = FocusSums(*w);
  ASSERT_NE(pane, nullptr);
  int asked = 0;
  pane->PickOrder = [&](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, const QStringList&) {
    ordered = {gaiTooliik};
    return ++asked > 0;
  };
  QTest::keyClick(pane->CEOrder, Qt::Key_Space);
  EXPECT_EQ(pane->CEOrder->text(), QStringLiteral("Tegevus"));
  QTest::keyClick(pane->CEOrder, Qt::Key_K);
  QTest::keyClick(pane->CEOrder, Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(pane->CEOrder, Qt::Key_F4);
  EXPECT_EQ(asked, 4);
}

// The user's settings store read from the user's record, as the main window keeps it.
std::shared_ptr<vix::lib::TSetupStore> UserStore(MonthSession& s) {
  auto store = std::make_shared<vix::lib::TSetupStore>();
  const QByteArray stream = s.dm->CurrentUser()->opf_Seaded();
  if (!stream.isEmpty()) store->LoadFromBytes(stream);
  return store;
}

TEST_F(AnalysisPaneWnd, OrderAndColumnsSurviveARestartThroughTheUsersRecord) {
  QByteArray before;
  {
    MonthSession s;
    before = s.dm->CurrentUser()->opf_Seaded();
    auto user = UserStore(s);
    userSession.DataManager = s.dm;
    userSession.SetupStoreProvider = [user] { return WindowsSetupStore(*user); };
    TFSubDSumTooHWnd tooh;
    TFSubDLTasuWnd ltasu;
    for (TFBaseSubDetailsAnalTreeWnd* pane :
         {static_cast<TFBaseSubDetailsAnalTreeWnd*>(&tooh), static_cast<TFBaseSubDetailsAnalTreeWnd*>(&ltasu)}) {
      pane->show();
      ASSERT_TRUE(SpinUntil([&] { return pane->IsInitialized(); }));
    }
    // The extra-pay pane: no work types offered, both columns at first.
    std::vector<bool> offered;
    ltasu.PickOrder = [&](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, const QStringList&) {
      offered = candidates;
      ordered = {gaiTasuliik, gaiNadalapaev};
      return true;
    };
    ltasu.ChooseOrder();
    EXPECT_FALSE(offered.at(gaiTooliik));
    EXPECT_TRUE(offered.at(gaiTasuliik));
    EXPECT_EQ(ltasu.VTList->columnCount(), 3);
    EXPECT_EQ(ltasu.VTList->headerItem()->text(2), QStringLiteral("Tunnid"));
    EXPECT_TRUE(ltasu.pmiColS->isChecked());
    EXPECT_TRUE(ltasu.pmiColT->isChecked());
    ltasu.pmiColT->trigger();
    EXPECT_TRUE(ltasu.VTList->header()->isSectionHidden(2));
    tooh.PickOrder = Answer({gaiTooliik});
    tooh.ChooseOrder();
    tooh.close();
    ltasu.close();
    const auto current = s.dm->CurrentUser();
    current->opf_Seaded.Set(user->SaveToBytes());
    current->Save();
  }
  MonthSession s;
  auto user = UserStore(s);
  userSession.DataManager = s.dm;
  userSession.SetupStoreProvider = [user] { return WindowsSetupStore(*user); };
  TFSubDSumTooHWnd tooh;
  TFSubDLTasuWnd ltasu;
  tooh.show();
  ltasu.show();
  ASSERT_TRUE(SpinUntil([&] { return tooh.IsInitialized() && ltasu.IsInitialized(); }));
  EXPECT_EQ(tooh.CEOrder->text(), QStringLiteral("Tegevus"));
  EXPECT_EQ(ltasu.CEOrder->text(), QStringLiteral("Tasuliik » Nädalapäev"));
  EXPECT_TRUE(ltasu.pmiColS->isChecked());
  EXPECT_FALSE(ltasu.pmiColT->isChecked());
  EXPECT_FALSE(ltasu.VTList->header()->isSectionHidden(1));
  EXPECT_TRUE(ltasu.VTList->header()->isSectionHidden(2));
  tooh.close();
  ltasu.close();
  // The user's record as it was, for the other tests of this database.
  const auto current = s.dm->CurrentUser();
  current->opf_Seaded.Set(before);
  current->Save();
}

TEST_F(AnalysisPaneWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  if (path.isEmpty() || state != QStringLiteral("pane-tooh")) GTEST_SKIP() << "not an analysis pane picture";
  MonthSession s;
  auto w = Open(s);
  TFSubDSumTooHWnd* pane = FocusSums(*w);
  ASSERT_NE(pane, nullptr);
  pane->PickOrder = Answer({gaiNadalapaev, gaiTooliik});
  pane->ChooseOrder();
  pane->SortByColumn(0);
  pane->pmiAva->trigger();
  Spin();
  EXPECT_TRUE(w->grab().save(path));
}

}  // namespace
}  // namespace qor
