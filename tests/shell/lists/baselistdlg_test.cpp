#include "shell/lists/baselistdlg.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "lib/setup.h"
#include "model/ids.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/incsearch.h"
#include "shell/lists/listfixture.h"
#include "shell/lists/vtcmregistrid.h"

namespace qor {
namespace {

class ListDialog : public test::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    dlg.ListProvider = [this](TFBaseDataDlgWnd&) { return SubunitRoots(); };
    dlg.SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
    dlg.resize(400, 300);
    dlg.show();
    ASSERT_TRUE(SpinUntil([&] { return dlg.IsInitialized() && dlg.Model()->rowCount() > 0; }));
    Settle();
  }
  QString focused() {
    const vix::opf::IBaseBO bo = GetFocusedBO(dlg.VTList);
    return bo ? bo->GetCaption() : QString();
  }
  TFBaseListDlgWnd dlg{QStringLiteral("TFTestListWnd")};
};

// A name hierarchy opens as a tree; shown flat, each root is followed by its subtree and the
// "Struktuur" column shows each item's path.
TEST_F(ListDialog, HierarchyAsTreeOrFlatWithThePath) {
  EXPECT_TRUE(dlg.GetIsTreeView());
  EXPECT_TRUE(dlg.ActIsTreeList->isVisible());
  EXPECT_EQ(dlg.ActIsTreeList->text(), QStringLiteral("Näita nimekirjana"));
  EXPECT_EQ(Shown(*dlg.VTList), (QStringList{"Kassa", "Kauplus", "Ladu"}));
  EXPECT_EQ(focused(), QStringLiteral("Kassa"));
  dlg.ActTreeExpandAll->trigger();
  EXPECT_EQ(Shown(*dlg.VTList).size(), 7);

  dlg.ActIsTreeList->trigger();
  EXPECT_FALSE(dlg.GetIsTreeView());
  EXPECT_EQ(dlg.ActIsTreeList->text(), QStringLiteral("Näita struktuurina"));
  EXPECT_EQ(dlg.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Struktuur"));
  EXPECT_EQ(Shown(*dlg.VTList), (QStringList{"Kassa", "Kaal", "Ökoala", "Kauplus", "Ka", "Ladu", "Alkaan"}));
  EXPECT_EQ(Shown(*dlg.VTList, 1),
            (QStringList{"", "Kassa <- ", "Kaal <- Kassa <- ", "", "Kauplus <- ", "", "Ladu <- "}));
  EXPECT_EQ(focused(), QStringLiteral("Kassa"));

  dlg.ActIsTreeList->trigger();
  EXPECT_TRUE(dlg.VTList->header()->isSectionHidden(1));
}

// Typing into the list finds by start; F3 goes on after the match and, past the last one,
// leaves nothing focused; closing the pop-up of a filter shows every row again.
TEST_F(ListDialog, TypingFindsAndFilters) {
  dlg.ActIsTreeList->trigger();  // flat
  dlg.VTList->setFocus();
  QTest::keyClick(dlg.VTList, Qt::Key_K);
  TFIncrementalSearchWnd* popup = dlg.SearchPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->windowTitle(), QStringLiteral("Otsi..."));
  EXPECT_EQ(popup->EOtsitav->text(), QStringLiteral("k"));
  // A key that reaches the list while the pop-up is open (the window system gives the list's
  // window the keyboard first) goes on in the same search, as one typed into the pop-up.
  QTest::keyClick(dlg.VTList, Qt::Key_A);
  EXPECT_EQ(dlg.SearchPopup(), popup);
  EXPECT_EQ(popup->EOtsitav->text(), QStringLiteral("ka"));
  EXPECT_EQ(focused(), QStringLiteral("Kassa"));
  QTest::keyClick(dlg.VTList, Qt::Key_S);
  QTest::keyClick(dlg.VTList, Qt::Key_Backspace);
  EXPECT_EQ(popup->EOtsitav->text(), QStringLiteral("ka"));
  QStringList found;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(popup->EOtsitav, Qt::Key_F3);
    found << focused();
  }
  EXPECT_EQ(found, (QStringList{"Kaal", "Kauplus", "Ka", ""}));
  QTest::keyClick(popup->EOtsitav, Qt::Key_F3);  // from the first node again
  EXPECT_EQ(focused(), QStringLiteral("Kassa"));
  QTest::keyClick(popup->EOtsitav, Qt::Key_Escape);
  ASSERT_TRUE(SpinUntil([&] { return dlg.SearchPopup() == nullptr; }));

  dlg.SearchMode = 3;  // filter containing
  dlg.StartSearch(QStringLiteral("kaa"));
  EXPECT_EQ(Shown(*dlg.VTList), (QStringList{"Kaal", "Alkaan"}));
  EXPECT_EQ(focused(), QStringLiteral("Kaal"));
  QTest::keyClick(dlg.SearchPopup()->EOtsitav, Qt::Key_Down);
  EXPECT_EQ(focused(), QStringLiteral("Alkaan"));
  QTest::keyClick(dlg.SearchPopup()->EOtsitav, Qt::Key_Return);
  EXPECT_EQ(Shown(*dlg.VTList).size(), 7);
  EXPECT_EQ(focused(), QStringLiteral("Alkaan"));
}

// The search pop-up covers none of the list's window: above its frame, else below it, else
// below the tree; at the tree's bottom when asked so.
TEST(SearchPopup, PlacedOutsideTheWindow) {
  const QRect window(100, 300, 400, 300);  // frame: caption from 300, bottom edge 599
  const QRect tree(110, 360, 380, 200);
  const QSize popup(298, 67);
  struct Case {
    QRect screen;
    bool above;
    QPoint place;
  };
  const Case cases[] = {
      {QRect(0, 0, 1024, 768), true, {110, 233}},    // room above the window
      {QRect(0, 250, 1024, 518), true, {110, 600}},  // none above: below the window
      {QRect(0, 250, 1024, 400), true, {110, 560}},  // neither: below the tree
      {QRect(0, 0, 1024, 768), false, {110, 560}},  {QRect(), true, {110, 233}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchPopupPlace(window, tree, popup, c.screen, c.above), c.place)
        << c.screen.top() << " " << c.screen.height() << " " << c.above;
}

// With a column manager the dialog hands the list over entirely.
TEST_F(ListDialog, ColumnManagerTakesTheListOver) {
  auto store = std::make_shared<vix::lib::TSetupStore>();
  auto m = TVTColumnManager::Make<TAllyksusVTColMngr>(dlg.VTList, store);
  m->SetListProvider([this](TVTColumnManager&) { return SubunitRoots(); });
  dlg.SetColumnManager(std::move(m));
  EXPECT_EQ(dlg.VTList->model()->columnCount(), 5);
  EXPECT_EQ(dlg.GetCurrentBO()->GetCaption(), QStringLiteral("Kassa"));
  dlg.SetIsTreeView(true);
  EXPECT_TRUE(dlg.ColumnManager()->IsTree());
  dlg.StartSearch(QStringLiteral("Ö"));
  EXPECT_EQ(Shown(*dlg.VTList), (QStringList{"Kassa", "Kaal", "Ökoala"}));
  TFIncrementalSearchWnd* popup = dlg.SearchPopup();
  QTest::keyClick(dlg.VTList, Qt::Key_K);  // the list's key goes on in the search open
  EXPECT_EQ(dlg.SearchPopup(), popup);
  EXPECT_EQ(popup->EOtsitav->text(), QStringLiteral("Ök"));
}

// The switch of the view follows the list at every reload, with or without a column manager:
// on for a name hierarchy, off for a list without one.
TEST_F(ListDialog, TreeSwitchFollowsTheReloadedList) {
  bool empty = false;
  const auto list = [&]() -> vix::opf::IAnyBOList {
    return empty ? std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(cid::IBOAllyksus)) : SubunitRoots();
  };
  for (const bool managed : {false, true}) {
    if (managed) {
      auto m = TVTColumnManager::Make<TAllyksusVTColMngr>(dlg.VTList, std::make_shared<vix::lib::TSetupStore>());
      m->SetListProvider([&](TVTColumnManager&) { return list(); });
      dlg.SetColumnManager(std::move(m));
    } else {
      dlg.ListProvider = [&](TFBaseDataDlgWnd&) { return list(); };
    }
    for (const bool e : {false, true, false}) {
      empty = e;
      dlg.ReloadList();
      EXPECT_EQ(dlg.ActIsTreeList->isEnabled(), !e) << "managed " << managed << " empty " << e;
    }
  }
}

}  // namespace
}  // namespace qor
