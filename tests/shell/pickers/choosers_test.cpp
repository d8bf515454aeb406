#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "model/ids.h"
#include "opf/dm.h"
#include "shell/base/bopicker.h"
#include "shell/edits/boedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/incsearch.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgorderbolist.h"
#include "shell/pickers/dlgselectlist.h"
#include "shell/pickers/dlgselectsetitems.h"
#include "shell/pickers/dlgselectsetordered.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

// Holiday kinds: the seeded one and three more.
vix::test::TestDatabase& ChooserDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (50, 'Aastapäev');
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (51, 'Kohalik püha');
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (52, 'Sünnipäev');
)sql")});
  return db;
}
using ChooserSession = test::SessionOn<ChooserDb>;

const QStringList kCaptions{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};

TSetBits Bits(std::initializer_list<int> members, int size = 4) {
  TSetBits bits(static_cast<std::size_t>(size), false);
  for (int m : members) bits[static_cast<std::size_t>(m)] = true;
  return bits;
}

class Choosers : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
  }
  void TearDown() override {
    context.PickBOFromList = nullptr;
    WindowTest::TearDown();
  }
  static QStringList Names(const IAnyBOList& list) {
    QStringList out;
    if (list)
      for (const IBaseBO& bo : list->Items()) out << bo->GetCaption();
    return out;
  }
  static QStringList Rows(const QTreeView& tree) {
    QStringList out;
    for (int r = 0; r < tree.model()->rowCount(); ++r) out << tree.model()->index(r, 0).data().toString();
    return out;
  }
  IAnyBOList Kinds() { return s.dm->GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOPyhaLiik)); }
  IBaseBO Kind(int id) {
    IBaseBO bo;
    s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOPyhaLiik), id, bo);
    return bo;
  }

  ChooserSession s;
};

// Set members: a hidden member is not shown and keeps its state through a single click, but
// "Vali kõik"/"Tühista kõik" reach it; OK is gated by the allow-empty flag; cancel leaves the
// set as it was.
TEST_F(Choosers, SetMembersWriteTheCheckedOnes) {
  struct Case {
    const char* name;
    std::function<void(TFDlgSelectSetItemsWnd&)> act;
    bool allowEmpty;
    bool okEnabled;
    bool ok;
    TSetBits expected;
  };
  auto check = [](int row, bool on) {
    return [row, on](TFDlgSelectSetItemsWnd& d) {
      d.VTList->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    };
  };
  const std::vector<Case> cases{
      {"check C", check(2, true), false, true, true, Bits({0, 2, 3})},
      {"uncheck A", check(0, false), false, true, true, Bits({3})},  // hidden D stays in
      {"uncheck all", [](TFDlgSelectSetItemsWnd& d) { d.ActUncheckAll->trigger(); }, false, false, true, Bits({0, 3})},
      {"uncheck all, empty allowed", [](TFDlgSelectSetItemsWnd& d) { d.ActUncheckAll->trigger(); }, true, true, true,
       Bits({})},
      {"check all", [](TFDlgSelectSetItemsWnd& d) { d.ActCheckAll->trigger(); }, false, true, true, Bits({0, 1, 2, 3})},
      {"cancel", [](TFDlgSelectSetItemsWnd& d) { d.ActCheckAll->trigger(); }, false, true, false, Bits({0, 3})},
  };
  for (const Case& c : cases) {
    TSetBits set = Bits({0, 3});
    bool okEnabled = false, hiddenD = false;
    QString title;
    OnModal<TFDlgSelectSetItemsWnd>({[&](TFDlgSelectSetItemsWnd& d) {
      title = d.windowTitle();
      hiddenD = d.VTList->topLevelItem(3)->isHidden();
      c.act(d);
      okEnabled = d.ActOK->isEnabled();
      if (c.ok) d.BtnOK->click();
      if (d.isVisible()) d.reject();
    }});
    const bool answered = PickSetMembers(set, 3, kCaptions, c.allowEmpty, Bits({3}));
    EXPECT_EQ(title, QStringLiteral("Palun vali...")) << c.name;
    EXPECT_TRUE(hiddenD) << c.name;
    EXPECT_EQ(okEnabled, c.okEnabled) << c.name;
    EXPECT_EQ(answered, c.ok && c.okEnabled) << c.name;
    EXPECT_EQ(set, answered ? c.expected : Bits({0, 3})) << c.name;
  }
}

// The ordered chooser answers the members in the order checked; unchecking a node gives its
// followers back unchecked; an array it cannot fill is refused before the dialog opens.
TEST_F(Choosers, OrderedSetMembersAnswerTheCheckingOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> clicks;  // member, checked
    bool allowEmpty;
    bool okEnabled;
    std::vector<std::uint8_t> expected;
  };
  const std::vector<Case> cases{
      {"C, A, B", {{2, true}, {0, true}, {1, true}}, false, true, {2, 0, 1}},
      {"C, A, B, then A off", {{2, true}, {0, true}, {1, true}, {0, false}}, false, true, {2}},
      {"A off and on again", {{2, true}, {0, true}, {0, false}, {0, true}}, false, true, {2, 0}},
      {"nothing", {}, false, false, {}},
      {"nothing, empty allowed", {}, true, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> ordered{9};
    bool okEnabled = false;
    int shown = 0;
    OnModal<TFDlgSelectSetOrderedWnd>({[&](TFDlgSelectSetOrderedWnd& d) {
      shown = d.VTList->topLevelItemCount();
      for (auto [member, on] : c.clicks) d.NodeOf(member)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
      okEnabled = d.ActOK->isEnabled();
      d.BtnOK->click();
      if (d.isVisible()) d.reject();
    }});
    const bool answered = PickSetMembersOrdered(Bits({0, 1, 2, 3}), ordered, 1, c.allowEmpty, kCaptions);
    EXPECT_EQ(shown, 4) << c.name;
    EXPECT_EQ(okEnabled, c.okEnabled) << c.name;
    EXPECT_EQ(answered, c.okEnabled) << c.name;
    EXPECT_EQ(ordered, answered ? c.expected : std::vector<std::uint8_t>{9}) << c.name;
  }
  std::vector<std::uint8_t> ordered;
  EXPECT_THROW_MSG(PickSetMembersOrdered(Bits({0}), ordered, 2, true, kCaptions), vix::Exception,
                   "Element size 2 is not supported");
}

// Unchecking a node of the chain moves its children to the end of its parent's children,
// unchecked, each keeping its own children.
TEST_F(Choosers, OrderedSetUncheckGivesFollowersBack) {
  TFDlgSelectSetOrderedWnd d(Bits({0, 1, 2, 3}), false, kCaptions, 1);
  d.NodeOf(2)->setCheckState(0, Qt::Checked);  // C > A, B, D
  d.NodeOf(0)->setCheckState(0, Qt::Checked);  // C > A > B, D
  d.NodeOf(2)->setCheckState(0, Qt::Unchecked);
  ASSERT_EQ(d.VTList->topLevelItemCount(), 2);
  EXPECT_EQ(d.VTList->topLevelItem(1), d.NodeOf(0));
  EXPECT_EQ(d.NodeOf(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(d.NodeOf(0)->childCount(), 2);
  EXPECT_TRUE(d.Result().empty());
}

// The order dialog: moves, additions only of objects not in the list, removal of the
// selected rows; OK answers a new list in the rows' order and leaves the given one as it was.
TEST_F(Choosers, ListOrderMovesAddsAndRemoves) {
  const IAnyBOList list = Kinds()->NewEmpty();
  for (int id : {50, 51, 52}) list->AddBO(Kind(id));
  IAnyBOList offered;
  context.PickBOFromList = [&](const IAnyBOList& candidates, const QString&, const IBaseBO&, const IBaseBO&) {
    offered = candidates;
    return Kind(RiigipyhaLiikId);
  };
  QString title;
  OnModal<TFDlgOrderBOListWnd>({[&](TFDlgOrderBOListWnd& d) {
    title = d.windowTitle();
    EXPECT_EQ(Rows(*d.VTList), Names(list));
    d.FocusListBO(Kind(50));
    d.ActMoveUp->trigger();  // at the top: nothing
    d.ActMoveDown->trigger();
    EXPECT_EQ(Names(d.Items()),
              (QStringList{QStringLiteral("Kohalik püha"), QStringLiteral("Aastapäev"), QStringLiteral("Sünnipäev")}));
    EXPECT_EQ(GetFocusedBO(d.VTList), Kind(50));
    d.ActAddItem->trigger();  // after the focused row
    EXPECT_EQ(GetFocusedBO(d.VTList), Kind(RiigipyhaLiikId));
    d.FocusListBO(Kind(51));
    d.VTList->selectionModel()->select(d.VTList->model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.ActDelItem->trigger();
    d.BtnOK->click();
  }});
  const IAnyBOList answer = EditListOrder(list, nullptr);
  EXPECT_EQ(title, s.dm->GetClassCaption(vix::opf::BOClassGUID(cid::IBOPyhaLiik)));
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(Names(offered).size(), Kinds()->GetCount() - 3);
  for (int id : {50, 51, 52}) EXPECT_FALSE(offered->Contains(Kind(id))) << id;
  ASSERT_NE(answer, nullptr);
  EXPECT_NE(answer, list);
  EXPECT_EQ(Names(answer), (QStringList{QStringLiteral("Aastapäev"), Kind(RiigipyhaLiikId)->GetCaption()}));
  EXPECT_EQ(Names(list).size(), 3);

  // Cancel answers nothing; an allowed list limits what is offered.
  OnModal<TFDlgOrderBOListWnd>({[&](TFDlgOrderBOListWnd& d) {
    d.ActAddItem->trigger();
    d.reject();
  }});
  const IAnyBOList allowed = Kinds()->NewEmpty();
  allowed->AddBO(Kind(50));
  allowed->AddBO(Kind(RiigipyhaLiikId));
  EXPECT_EQ(EditListOrder(list, allowed), nullptr);
  EXPECT_EQ(Names(offered), QStringList{Kind(RiigipyhaLiikId)->GetCaption()});
}

// The check-box list: the check-all flag checks every row; "Tühista kõik" turns it off and
// disables OK; checked rows (by click on the box or Space) come back in list order.
TEST_F(Choosers, CheckListAnswersTheCheckedObjects) {
  const IAnyBOList kinds = Kinds();
  struct Case {
    const char* name;
    bool checkAll;
    std::function<void(TFDlgSelectListWnd&)> act;
    bool ok;
    QStringList expected;
  };
  auto box = [](TFDlgSelectListWnd& d, int row) {
    const QModelIndex i = d.VTList->model()->index(row, 0);
    QStyleOptionViewItem opt;
    opt.initFrom(d.VTList);
    opt.rect = d.VTList->visualRect(i);
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect r = d.VTList->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, d.VTList);
    QTest::mouseClick(d.VTList->viewport(), Qt::LeftButton, {}, r.center());
  };
  const std::vector<Case> cases{
      {"all", true, [](TFDlgSelectListWnd&) {}, true, Names(kinds)},
      {"none", false, [](TFDlgSelectListWnd&) {}, false, {}},
      {"all, then none", true, [](TFDlgSelectListWnd& d) { d.pmiUncheckAll->trigger(); }, false, {}},
      {"all but the first", true, [](TFDlgSelectListWnd& d) { d.SetChecked(d.VTList->model()->index(0, 0), false); },
       true, Names(kinds).mid(1)},
      {"third by click, second by Space", false,
       [&](TFDlgSelectListWnd& d) {
         box(d, 2);
         FocusNode(d.VTList, d.VTList->model()->index(1, 0));
         QTest::keyClick(d.VTList, Qt::Key_Space);
       },
       true, Names(kinds).mid(1, 2)},
  };
  for (const Case& c : cases) {
    TFDlgSelectListWnd d;
    d.ListProvider = [&](TFBaseDataDlgWnd&) { return kinds; };
    d.SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
    bool ok = false;
    OnModal<TFDlgSelectListWnd>({[&](TFDlgSelectListWnd& w) {
      EXPECT_EQ(w.windowTitle(), QStringLiteral("Palun vali...")) << c.name;
      c.act(w);
      ok = w.ActOK->isEnabled();
      w.BtnOK->click();
      if (w.isVisible()) w.reject();
    }});
    IAnyBOList result;
    EXPECT_EQ(d.Execute(c.checkAll, result), c.ok) << c.name;
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(Names(result), c.expected) << c.name;
    if (result) {
      EXPECT_EQ(result->GetElementGUID(), kinds->GetElementGUID());
    }
  }
}

// The keys typed in the pickers "Palun vali...": in the list of objects only a printable
// character starts a search (Delete's own character started one); in the choosers of set
// members a letter moves to the first row that begins with it and an unprintable key moves
// nowhere; and a letter typed in the field that opens a chooser of set members starts it on
// that row, as the other pickers start their search with it (they ignored it).
TEST_F(Choosers, OnlyAPrintableKeyFindsARow) {
  const QStringList captions{QStringLiteral("Aasta"), QStringLiteral("Kuu"), QStringLiteral("Nädal"),
                             QStringLiteral("Päev")};
  // A key as the desktop sends it, with its character.
  const auto press = [](QWidget* list, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, list, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, list, key, text, Qt::NoModifier);
  };
  struct Case {
    const char* name;
    Qt::Key key;
    QString text;
    QString search;   // the list of objects: the search text shown, "-" for no search
    QString current;  // the choosers of set members: the current row after the key
    QString opened;   // the same, opened by the key in their field
  };
  const QString none = QStringLiteral("(not opened)");
  const std::vector<Case> cases{
      {"Delete", Qt::Key_Delete, QString(QChar(0x7F)), QStringLiteral("-"), QStringLiteral("Aasta"), none},
      {"Backspace", Qt::Key_Backspace, QString(QChar(0x08)), QStringLiteral("-"), QStringLiteral("Aasta"), none},
      {"n", Qt::Key_N, QStringLiteral("n"), QStringLiteral("n"), QStringLiteral("Nädal"), QStringLiteral("Nädal")},
      {"P", Qt::Key_P, QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("Päev"), QStringLiteral("Päev")},
      {"Space", Qt::Key_Space, QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("Aasta"),
       QStringLiteral("Aasta")},
  };
  const IAnyBOList kinds = Kinds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFDlgSelectListWnd d;
    d.ListProvider = [&](TFBaseDataDlgWnd&) { return kinds; };
    d.SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
    QString search = QStringLiteral("(not opened)");
    OnModal<TFDlgSelectListWnd>({[&](TFDlgSelectListWnd& w) {
      w.VTList->setFocus();
      press(w.VTList, c.key, c.text);
      QCoreApplication::processEvents();
      search = w.SearchPopup() ? w.SearchPopup()->EOtsitav->text() : QStringLiteral("-");
      if (w.SearchPopup()) w.SearchPopup()->CloseSearch(false);
      w.reject();
    }});
    IAnyBOList result;
    d.Execute(false, result);
    EXPECT_EQ(search, c.search) << "list of objects";

    // The choosers as the program opens them, the key where the focus is; then opened by the
    // key in a field of theirs.
    const auto chooser = [&](const char* which, const std::function<void()>& open) {
      QString current = none;
      const auto onOpen = [&](bool typed) {
        OnModal<TFBaseDlgWnd>({[&, typed](TFBaseDlgWnd& w) {
          auto* list = w.findChild<QTreeWidget*>(QStringLiteral("VTList"));
          QWidget* focused = QApplication::focusWidget();
          if (!typed) press(focused ? focused : &w, c.key, c.text);
          current = list && list->currentItem() ? list->currentItem()->text(0) : QString();
          if (!w.isVisible()) current += QStringLiteral(" (closed)");
          w.reject();
        }});
      };
      onOpen(false);
      open();
      EXPECT_EQ(current, c.current) << which;
      current = none;
      TBOButtonEdit field;
      field.setReadOnly(true);
      QObject::connect(&field, &TBOButtonEdit::ButtonClicked, open);
      field.show();
      if (c.opened != none) onOpen(true);  // a step waiting for no chooser would wait on
      press(&field, c.key, c.text);
      EXPECT_EQ(current, c.opened) << which << " from its field";
    };
    chooser("set members", [&] {
      TSetBits set = Bits({});
      PickSetMembers(set, 3, captions, true, Bits({}));
    });
    chooser("ordered set members", [&] {
      std::vector<std::uint8_t> order;
      PickSetMembersOrdered(Bits({0, 1, 2, 3}), order, 1, true, captions);
    });
  }
}

}  // namespace
}  // namespace qor
