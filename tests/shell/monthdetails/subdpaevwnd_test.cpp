// The day pane under the details panel on screen (offscreen), over the day pane's database:
// its labels, panels and lists, the panels' title buttons, the extra-pay popup by right, and
// the settings that survive a restart through the user's record.
#include "shell/monthdetails/subdpaevwnd.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "lib/setup.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "shell/kit/vixpanel.h"
#include "shell/shellfixture.h"
#include "views/main/currentuser.h"
#include "views/monthdetails/daypanefixture.h"
#include "views/monthdetails/subdpaev.h"

namespace qor {
namespace {

using test::DayPaneSession;

class DayPaneWnd : public test::WindowTest {
 protected:
  // The pane on annex 3001's row with the item `itemID` (none for 0) and the focused date,
  // shown at 360 x 520 and started; the role's two extra-pay rights as given.
  std::unique_ptr<TFSubDPaevWnd> Open(DayPaneSession& s, int itemID, vix::TIntDate date, bool see = true,
                                      bool enter = true) {
    userSession.DataManager = s.dm;
    if (!userSession.SetupStoreProvider) {
      auto store = std::make_shared<vix::lib::TSetupStore>();
      userSession.SetupStoreProvider = [store] { return store; };
    }
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role());
    role->SetLisatasudeNagemine(see);
    role->SetLisatasudeSisestamine(enter);
    row_ = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, 3001);
    item_ = itemID ? vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, itemID) : nullptr;
    auto pane = std::make_unique<TFSubDPaevWnd>();
    pane->Callbacks.OnGetFocusedRow = [this] { return row_; };
    pane->Callbacks.OnGetCurrentItem = [this] { return item_; };
    pane->Callbacks.OnGetFocusedDate = [date] { return date; };
    pane->resize(360, 520);
    pane->show();
    SpinUntil([&] { return pane->IsInitialized(); });
    pane->RefreshPane();
    return pane;
  }
  static QStringList Texts(const QTreeWidget& tree, int column) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(column);
    return out;
  }
  static void Press(TvixPanel& panel, TTitleBarButtonKind kind) {
    ASSERT_NE(panel.Button(kind), nullptr);
    panel.Button(kind)->click();
    QCoreApplication::processEvents();
  }
  vix::opf::IBaseBO row_;
  IBOGraafikuItem item_;
};

TEST_F(DayPaneWnd, ShowsTheNightShiftAndItsDaysExtraPays) {
  DayPaneSession s;
  auto p = Open(s, 5001, vix::NoDate);
  EXPECT_EQ(p->TimeLabel->text(), QStringLiteral("T 5. märts, 22:00 .. 6. märts 06:00"));
  EXPECT_TRUE(p->TimeLabel->font().bold());
  EXPECT_EQ(p->WorkTypeLabel->text(), QStringLiteral("Öö"));
  EXPECT_EQ(p->WorkTypeLabel->toolTip(), QStringLiteral("Tööliik: Öö"));
  EXPECT_EQ(p->SubunitLabel->toolTip(), QStringLiteral("Allüksus: Ladu"));
  EXPECT_EQ(p->PayTypeLabel->toolTip(), QStringLiteral("Tasuliik: Põhipalk"));
  // The labels stacked 3 pixels apart from (3, 3).
  EXPECT_EQ(p->TimeLabel->pos(), QPoint(3, 3));
  EXPECT_EQ(p->WorkTypeLabel->y(), p->TimeLabel->geometry().bottom() + 1 + 3);
  // Remarks make their title bold; the memo is read-only.
  EXPECT_EQ(p->RemarksMemo->toPlainText(), QStringLiteral("Võtmed valvurilt"));
  EXPECT_TRUE(p->RemarksMemo->isReadOnly());
  EXPECT_TRUE(p->RemarksPanel->TitlebarFont().bold());
  EXPECT_EQ(p->RemarksPanel->height(), TFSubDPaevWnd::kRemarksHeight);
  // The analytics grouped by class, expanded.
  EXPECT_EQ(Texts(*p->AnalyticsTree, 0), (QStringList{"Projekt", "Objekt"}));
  EXPECT_TRUE(p->AnalyticsTree->topLevelItem(0)->isExpanded());
  EXPECT_EQ(p->AnalyticsTree->headerItem()->text(0), QStringLiteral("Analüütika"));
  // The extra pays: "Tunnid" hidden by default.
  ASSERT_NE(p->ExtraPayList, nullptr);
  EXPECT_EQ(Texts(*p->ExtraPayList, 0), (QStringList{"Õhtutasu", "Ööboonus"}));
  EXPECT_EQ(Texts(*p->ExtraPayList, 1), (QStringList{"12,50", "3,00"}));
  EXPECT_FALSE(p->ExtraPayList->isColumnHidden(1));
  EXPECT_TRUE(p->ExtraPayList->isColumnHidden(2));
  EXPECT_EQ(p->ExtraPayList->header()->sectionSize(1), 60);
  EXPECT_EQ(p->ExtraPayPanel->Caption(), QStringLiteral("Lisatasud"));
  Shot(*p, "pane-paev-night");
  // A vacation item: its date only, the remarks' title normal.
  item_ = vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, 5002);
  p->RefreshPane();
  EXPECT_EQ(p->TimeLabel->text(), QStringLiteral("N 7. märts"));
  EXPECT_FALSE(p->RemarksPanel->TitlebarFont().bold());
  EXPECT_EQ(p->RemarksMemo->toPlainText(), QString());
  EXPECT_EQ(p->AnalyticsTree->topLevelItemCount(), 0);
}

TEST_F(DayPaneWnd, TitleButtonsCollapseAndExpandThePanels) {
  DayPaneSession s;
  auto p = Open(s, 5001, vix::NoDate);
  TvixPanel& activity = *p->ActivityPanel;
  TvixPanel& extra = *p->ExtraPayPanel;
  EXPECT_EQ(activity.Buttons(), TTitleBarButtons{tbbMinimize});
  const int extraHeight = extra.height();
  // Collapsing the extra pays: their count in the title, no button on the activity panel,
  // the splitter gone.
  Press(extra, tbbMinimize);
  EXPECT_FALSE(extra.Expanded());
  EXPECT_EQ(extra.Caption(), QStringLiteral("Lisatasud (2)"));
  EXPECT_EQ(extra.Buttons(), TTitleBarButtons{tbbMaximize});
  EXPECT_TRUE(activity.Buttons().empty());
  EXPECT_FALSE(p->ExtraPaySplitter->handle(1)->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_GT(activity.height(), p->height() - 40);  // the activity takes the room
  Press(extra, tbbMaximize);
  EXPECT_EQ(extra.Caption(), QStringLiteral("Lisatasud"));
  EXPECT_EQ(activity.Buttons(), TTitleBarButtons{tbbMinimize});
  EXPECT_TRUE(p->ExtraPaySplitter->handle(1)->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_EQ(extra.height(), extraHeight);
  // Collapsing the activity hands its room to the extra pays, and expanding gives it back.
  Press(activity, tbbMinimize);
  EXPECT_FALSE(activity.Expanded());
  EXPECT_EQ(activity.Buttons(), TTitleBarButtons{tbbMaximize});
  EXPECT_TRUE(extra.Buttons().empty());
  QCoreApplication::processEvents();
  EXPECT_GT(extra.height(), p->height() - 60);
  Press(activity, tbbMaximize);
  QCoreApplication::processEvents();
  EXPECT_TRUE(activity.Expanded());
  EXPECT_EQ(extra.Buttons(), TTitleBarButtons{tbbMinimize});
  EXPECT_EQ(extra.height(), extraHeight);
  // The remarks collapse to their title and the splitter above them goes.
  Press(*p->RemarksPanel, tbbMinimize);
  EXPECT_EQ(p->RemarksPanel->Buttons(), TTitleBarButtons{tbbMaximize});
  EXPECT_FALSE(p->RemarksSplitter->handle(1)->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_LT(p->RemarksPanel->height(), 25);
  Press(*p->RemarksPanel, tbbMaximize);
  QCoreApplication::processEvents();
  EXPECT_EQ(p->RemarksPanel->height(), TFSubDPaevWnd::kRemarksHeight);
  Press(extra, tbbMinimize);
  Shot(*p, "pane-paev-collapsed");
}

TEST_F(DayPaneWnd, TheExtraPaysAndTheirPopupFollowTheRights) {
  DayPaneSession s;
  // Without seeing extra pays: no panel, no list, no title button on the activity panel.
  auto blind = Open(s, 5001, vix::NoDate, false, false);
  EXPECT_EQ(blind->ExtraPayPanel, nullptr);
  EXPECT_EQ(blind->findChild<QTreeWidget*>(QStringLiteral("ExtraPayList")), nullptr);
  EXPECT_TRUE(blind->ActivityPanel->Buttons().empty());
  // Seeing without entering: the list without a popup.
  auto viewer = Open(s, 5001, vix::NoDate, true, false);
  EXPECT_EQ(viewer->ExtraPayList->topLevelItemCount(), 2);
  EXPECT_EQ(viewer->PopMExtraPay, nullptr);
  // Entering: "Muuda lisatasu", a separator, "Kustuta lisatasu"; deleting asks with No as the
  // default and a No keeps the row.
  auto p = Open(s, 5005, vix::NoDate);
  ASSERT_NE(p->PopMExtraPay, nullptr);
  QStringList items;
  for (QAction* a : p->PopMExtraPay->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(items, (QStringList{"Muuda lisatasu", "-", "Kustuta lisatasu"}));
  p->ExtraPayList->setCurrentItem(p->ExtraPayList->topLevelItem(0));
  questions->answer = false;
  p->miKustutaLisatasu->trigger();
  EXPECT_EQ(questions->confirmsDefaultNo,
            QStringList{QStringLiteral("Kas soovid töötaja Anu Aas lisatasu \"10.03.2024 Ööboonus 5,00\" kustutada?")});
  EXPECT_EQ(p->ExtraPayList->topLevelItemCount(), 1);
}

TEST_F(DayPaneWnd, SettingsSurviveARestartThroughTheUsersRecord) {
  {
    DayPaneSession s;
    TCurrentUser user(*s.dm);
    userSession.SetupStoreProvider = [&user] { return WindowsSetupStore(*user.Store()); };
    auto p = Open(s, 5001, vix::NoDate);
    Press(*p->RemarksPanel, tbbMinimize);
    // "Grupeeri klassid" rebuilds at once and is written at once.
    p->miGroupAnal->trigger();
    EXPECT_EQ(Texts(*p->AnalyticsTree, 0), (QStringList{"P1", "O1", "P2"}));
    EXPECT_FALSE(p->GetWndSetupStore()->GetBoolean(QStringLiteral("GroupAnal"), true));
    // The header menu swaps the value columns.
    const QList<QAction*> columns = p->PopMExtraPayHeader->actions();
    columns[0]->setChecked(true);
    columns[0]->setChecked(false);
    columns[1]->setChecked(true);
    EXPECT_TRUE(p->ExtraPayList->isColumnHidden(1));
    EXPECT_FALSE(p->ExtraPayList->isColumnHidden(2));
    p->StoreSettings();
    user.Save();
    userSession.SetupStoreProvider = nullptr;
  }
  DayPaneSession s;
  TCurrentUser user(*s.dm);
  userSession.SetupStoreProvider = [&user] { return WindowsSetupStore(*user.Store()); };
  auto p = Open(s, 5001, vix::NoDate);
  EXPECT_FALSE(p->RemarksPanel->Expanded());
  EXPECT_TRUE(p->ExtraPayPanel->Expanded());
  EXPECT_FALSE(p->miGroupAnal->isChecked());
  EXPECT_EQ(Texts(*p->AnalyticsTree, 0), (QStringList{"P1", "O1", "P2"}));
  EXPECT_TRUE(p->ExtraPayList->isColumnHidden(1));
  EXPECT_FALSE(p->ExtraPayList->isColumnHidden(2));
  EXPECT_EQ(Texts(*p->ExtraPayList, 2), (QStringList{"1:30", ""}));
}

}  // namespace
}  // namespace qor
