// The month window's plan and versions views on screen (offscreen): the plan chooser strip
// and a picture of each state for review.
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "model/bogrupp.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/edits/boedit.h"
#include "shell/keyfields.h"
#include "shell/month/dlgcreategroups.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/shellfixture.h"
#include "views/month/planfixture.h"

namespace qor {
namespace {

using test::PlanSession;

// Opens the month window on a plan database and checks its plan and versions views through the
// window's own widgets, menus and model. Each test makes its PlanSession first and hands it to
// Open, which returns a shown and started window; the test then drives keys, actions or model
// calls and reads the result from the widgets, the model or the database. The window is declared
// after its session, so it is destroyed before the session it works on.
class PlanViews : public test::WindowTest {
 protected:
  // The filter is set while the window is in gvVahetus, and another view is applied only
  // afterwards, so that view is entered with the filter in place. After the start has finished,
  // ten more rounds of events let posted work run before a test looks at the window.
  std::unique_ptr<TFKuuGraafikWnd> Open(PlanSession& s, int filter, TGraafikuVaade view, TGrDayInfo mode) {
    userSession.DataManager = s.dm;
    auto w = std::make_unique<TFKuuGraafikWnd>(s.dm->SystemManager()->GetSystemSetup());
    w->resize(1280, 600);
    w->SetMonth(2024, 3);
    w->ApplyView(gvVahetus, mode);
    w->SetFilter(test::FilterOf(s, filter));
    if (view != gvVahetus) w->ApplyView(view, mode);
    w->show();
    SpinUntil([&] { return w->IsInitialized(); });
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return w;
  }
};

TEST_F(PlanViews, ThePlanChooserStripComesAndGoesWithThePlanView) {
  PlanSession s;
  auto w = Open(s, test::PlanFilters().kadriContracts, gvPlaan, gdiATooH);
  auto* strip = w->findChild<QWidget*>(QStringLiteral("selSSpnl"));
  ASSERT_NE(strip, nullptr);
  const QList<TBOButtonEdit*> edits = strip->findChildren<TBOButtonEdit*>();
  // Guards the indexing below: with fewer than two edits, edits[0] or edits[1] would be out of
  // range.
  ASSERT_EQ(edits.size(), 2);
  EXPECT_EQ(edits[0]->text(), QStringLiteral("Plaan"));
  EXPECT_EQ(edits[1]->text(), QStringLiteral("Graafik"));
  EXPECT_TRUE(edits[0]->isReadOnly());
  // The order of findChildren says nothing about the layout, so the positions on screen are
  // compared as well.
  EXPECT_LT(edits[0]->geometry().left(), edits[1]->geometry().left());
  w->ApplyView(gvVahetus, gdiATooH);
  // No events run after ApplyView, so the strip has to leave the window's object tree within the
  // call; hiding it or a deferred delete would not pass. The pointers in strip and edits must not
  // be used from here on.
  EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("selSSpnl")), nullptr);
}

// The plan view's plan fields by keyboard, as every reference field: Space opens the plan
// picker empty, a letter with that letter as its search.
TEST_F(PlanViews, ThePlanFieldsOpenByKeys) {
  PlanSession s;
  auto w = Open(s, test::PlanFilters().kadriContracts, gvPlaan, gdiATooH);
  auto* strip = w->findChild<QWidget*>(QStringLiteral("selSSpnl"));
  ASSERT_NE(strip, nullptr);
  test::TKeyFieldProbe probe(context, *questions);
  const QStringList failures = probe.Probe(*strip);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
  EXPECT_EQ(probe.Fields, (QStringList{"selSSFirst", "selSSSecond"}));
  // Two fields, each opened once by Space and once by a letter: 2 x 2 = 4.
  EXPECT_EQ(probe.Opened.size(), 4);
}

// Ctrl+Shift+G in the grid picks one of the user's groupings and groups the rows by it;
// "Moodusta grupid..." groups them by the grouping dialog's answer; "Grupeeri veeru järgi..." only in
// gvVahetus.
TEST_F(PlanViews, TheGroupingKeysAndActions) {
  PlanSession s;
  int offered = 0;
  // Stands in for the list dialog: it notes how many groupings were offered and picks the first,
  // so the key press below ends without a user. It needs a list that is not empty.
  context.PickBOFromList = [&](const vix::opf::IAnyBOList& list, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO&) -> vix::opf::IBaseBO {
    offered = list->GetCount();
    return list->GetItem(0);
  };
  auto w = Open(s, test::PlanFilters().kadriAnnexes, gvVahetus, gdiATooH);
  EXPECT_TRUE(w->ActGroupBy->isEnabled());
  w->GridGraafik->ScrollingPane()->setFocus();
  QTest::keyClick(w->GridGraafik->ScrollingPane(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(offered, 1);
  ASSERT_NE(w->Model().NamedGrouping(), nullptr);
  EXPECT_EQ(w->Model().NamedGrouping()->GetID(), 900);
  EXPECT_EQ(w->Model().Grid().Grouping(), std::vector<int>{-1});
  // Every shown row ticked: "Lisa grupp" makes one group of them and closes.
  OnModal<TFDlgCreateGroupsWnd>({[](TFDlgCreateGroupsWnd& d) {
    for (int i = 0; i < d.VTList->topLevelItemCount(); ++i) d.VTList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    d.ActOK->trigger();
  }});
  // The dialog's handler and this answer must both be in place before the action is triggered,
  // because the modal dialog runs inside trigger().
  questions->textAnswers = {QStringLiteral("Kõik")};
  w->ActCreateGroups->trigger();
  EXPECT_TRUE(questions->errors.isEmpty());
  ASSERT_NE(w->Model().NamedGrouping(), nullptr);
  // The state tells the dialog's new grouping from the stored 900 applied earlier; the null check
  // alone would pass with the old one still there.
  EXPECT_EQ(w->Model().NamedGrouping()->GetState(), vix::opf::boNew);  // unnamed: applied, not saved
  w->ApplyView(gvTootaja, gdiATooH);
  EXPECT_FALSE(w->ActGroupBy->isEnabled());
}

// "Muuda gruppi" offers the named grouping's subgroups and "Kustuta grupeeringust" as the
// row menu opens; the moves are stored at once; without a grouping the item is hidden.
TEST_F(PlanViews, TheSubgroupMenuMovesTheRow) {
  PlanSession s;
  auto w = Open(s, test::PlanFilters().kadriAnnexes, gvVahetus, gdiATooH);
  QAction* setGroup = w->PopMIsik->findChild<QAction*>(QStringLiteral("pmiSetGroup"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(setGroup, nullptr);
  // Emitting the signal by hand runs the menu's preparation without opening a popup.
  Q_EMIT w->PopMIsik->aboutToShow();
  EXPECT_FALSE(setGroup->isVisible());
  w->Model().ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 900));
  w->Model().Grid().ExpandAll();
  w->Model().SetFocusedCell(1, 0);
  Q_EMIT w->PopMIsik->aboutToShow();
  ASSERT_TRUE(setGroup->isVisible());
  ASSERT_NE(setGroup->menu(), nullptr);
  const QList<QAction*> items = setGroup->menu()->actions();
  QStringList captions;
  // Separators are kept as "-", so positions here match the indexes used below: 1 is "Teine" and 3
  // is "Kustuta grupeeringust".
  for (const QAction* a : items) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Esimene"), QStringLiteral("Teine"), QStringLiteral("-"),
                                   QStringLiteral("Kustuta grupeeringust")}));
  const auto groupOfKadri = [] {
    // MAX without GROUP BY gives one row even when nothing matches, and COALESCE turns its NULL
    // into 0, so 0 means that annex 3101 is in no group.
    return test::PlanDb().queryInt(
        QStringLiteral("SELECT COALESCE(MAX(Grupp), 0) FROM TAB_GruppItem WHERE LepLisa = 3101"));
  };
  items[1]->trigger();
  EXPECT_EQ(groupOfKadri(), 902);
  // The rows are expanded and the cell focused again after the move, so that the second command
  // acts on a known row. The menu is not prepared again: items still holds the actions read before
  // the first move.
  w->Model().Grid().ExpandAll();
  w->Model().SetFocusedCell(1, 0);
  items[3]->trigger();
  EXPECT_EQ(groupOfKadri(), 0);
  // The delete above removed the annex's row, so this puts it into group 901 for whatever uses the
  // database next. The ASSERTs all stand before the first move, so an early return leaves the
  // table untouched.
  test::PlanDb().execute(QStringLiteral("INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (901, 3101)"));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

TEST_F(PlanViews, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  // Chooses the picture: "plaan", "grupeering", or the versions view for any other value, an unset
  // variable included.
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  PlanSession s;
  std::unique_ptr<TFKuuGraafikWnd> w;
  if (state == QStringLiteral("plaan")) {
    w = Open(s, test::PlanFilters().kadriContracts, gvPlaan, gdiATooH);
    w->Model().SetPlanOfBand(0, vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, test::kSuvi));
  } else if (state == QStringLiteral("grupeering")) {
    w = Open(s, test::PlanFilters().kadriAnnexes, gvVahetus, gdiTime4);
    w->Model().Grid().SetFooter(true);
    w->Model().ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 900));
    w->Model().Grid().ExpandAll();
  } else {
    w = Open(s, test::PlanFilters().kadriAnnexes, gvVahetus, gdiTime4);
    // Only "versioonid1" gives grouping 1; other values that reach this branch give 0. It is set
    // before the switch to gvSnapshots.
    w->Model().SetVersionsGrouping(state == QStringLiteral("versioonid1") ? 1 : 0);
    w->ApplyView(gvSnapshots, gdiTime4);
    w->Model().Grid().SetColumnVisible(0, coltNimi, true);
  }
  // The model was changed after Open had run its events, so the window gets another ten rounds to
  // take the changes in before it is grabbed.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  // save takes the image format from the path's suffix and returns false if the file can't be
  // written.
  EXPECT_TRUE(w->grab().save(path));
}

}  // namespace
}  // namespace qor
