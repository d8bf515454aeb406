#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/incsearch.h"
#include "shell/pickers/dlgselecttooliik.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// Work types of every kind besides the seeded ones: a work activity and a shift whose
// name or code begins with "H", a sick leave that does too.
vix::test::TestDatabase& TooliikDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (200, 'Haldustöö', 'AT', 0, 'F', 'T', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (201, 'Öövahetus', 'HV', 7, 'F', 'T', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (202, 'Haigusleht', 'HL', 2, 'F', 'F', 'T', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (203, 'Lähetus', 'L', 3, 'F', 'T', 'F', 536870911, -1, 0);
)sql")});
  return db;
}
using TooliikSession = test::SessionOn<TooliikDb>;

class TooliikChooser : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
  }
  // The names the list shows (rows not hidden).
  static QStringList Shown(const QTreeView& tree) {
    QStringList out;
    for (int r = 0; r < tree.model()->rowCount(); ++r)
      if (!tree.isRowHidden(r, {})) out << tree.model()->index(r, 0).data().toString();
    return out;
  }
  // The names of the work types of the mask's kinds, by name.
  QStringList OfKinds(TTegevuseLiigid mask) {
    QStringList out;
    const vix::opf::IAnyBOList all = s.dm->GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOTooliik));
    for (const IBaseBO& bo : all->Items())
      if (mask.contains(std::dynamic_pointer_cast<TBOTooliik>(bo)->Liik())) out << bo->GetCaption();
    return out;
  }

  TooliikSession s;
};

// The kind commands through their keys, in turn from the opening mask: the mask, the menu's
// checks and the rows shown.
TEST_F(TooliikChooser, KindKeysAsATable) {
  struct Step {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    TTegevuseLiigid mask;
  };
  const TTegevuseLiigid misc = MuudVahetused;
  const std::vector<Step> steps{
      {Qt::AltModifier, Qt::Key_P, {tlPuhkus}},
      {Qt::ControlModifier, Qt::Key_T, {tlToo, tlPuhkus}},
      {Qt::ControlModifier, Qt::Key_M, TTegevuseLiigid(misc.bits() | TTegevuseLiigid{tlToo, tlPuhkus}.bits())},
      {Qt::ControlModifier, Qt::Key_M, {tlToo, tlPuhkus}},
      {Qt::ControlModifier, Qt::Key_P, {tlToo}},
      {Qt::ControlModifier, Qt::Key_H, {tlToo, tlHaigus}},
      {Qt::ControlModifier, Qt::Key_V, {tlToo, tlHaigus, tlVahetus}},
      {Qt::AltModifier, Qt::Key_M, misc},
      {Qt::AltModifier, Qt::Key_H, {tlHaigus}},
      {Qt::AltModifier, Qt::Key_V, {tlVahetus}},
      {Qt::AltModifier, Qt::Key_T, {tlToo}},
  };
  OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Palun vali tööliik..."));
    EXPECT_EQ(d.BtnOK->text(), QStringLiteral("V&ali"));  // Alt+V shows the shifts
    EXPECT_EQ(Shown(*d.VTList), OfKinds(TooliikInitialMask));
    for (const Step& step : steps) {
      QTest::keyClick(d.VTList, step.key, step.modifier);
      const QString at = QKeySequence(step.modifier | step.key).toString();
      EXPECT_EQ(d.Mask().bits(), step.mask.bits()) << at.toStdString();
      EXPECT_EQ(Shown(*d.VTList), OfKinds(step.mask)) << at.toStdString();
      EXPECT_EQ(d.ActSHMisc->isChecked(), step.mask.contains(tlLahetus)) << at.toStdString();
      EXPECT_EQ(d.ActSHToo->isChecked(), step.mask.contains(tlToo)) << at.toStdString();
    }
    EXPECT_FALSE(d.ActIsTreeList->isChecked());  // Ctrl+M left the list as it was
    d.reject();
  }});
  IBOTooliik chosen;
  TFDlgSelectTooliikWnd chooser;
  EXPECT_FALSE(chooser.SelectTooliik({}, nullptr, chosen));
  EXPECT_EQ(chosen, nullptr);
}

// The work-kind picker opened for the first time over a dialog has room for its first ten
// rows and for the names beside the narrow columns.
TEST_F(TooliikChooser, AFirstOpenedPickerShowsTenRows) {
  QDialog owner;
  owner.resize(600, 500);
  owner.show();
  int rows = 0, width = 0;
  OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& d) {
    rows = d.VTList->viewport()->height() / std::max(1, d.VTList->sizeHintForRow(0));
    width = d.VTList->width();
    d.reject();
  }});
  IBOTooliik chosen;
  TFDlgSelectTooliikWnd chooser(&owner);
  chooser.SelectTooliik({}, nullptr, chosen);
  EXPECT_GE(rows, TWindowPlacement::FirstListRows);
  EXPECT_GE(width, 420);
}

// A first search text filters the mask's kinds by the start of the name or the code; Enter
// answers the first match at once. A kind command clears the filter.
TEST_F(TooliikChooser, SearchByNameOrCodeWithinTheMask) {
  QStringList filtered, afterCommand;
  OnModal<TFDlgSelectTooliikWnd>({[&](TFDlgSelectTooliikWnd& d) {
                                    filtered = Shown(*d.VTList);
                                    d.ApplyKindCommand(TTooliikKindAction::SHHaigus);
                                    afterCommand = Shown(*d.VTList);
                                    d.ApplyKindCommand(TTooliikKindAction::SHHaigus);
                                    d.StartSearch(QStringLiteral("h"));
                                  },
                                  [&](TFDlgSelectTooliikWnd& d) { d.SearchPopup()->CloseSearch(true); }});
  IBOTooliik chosen;
  TFDlgSelectTooliikWnd chooser;
  EXPECT_TRUE(chooser.SelectTooliik(QStringLiteral("h"), nullptr, chosen));
  EXPECT_EQ(filtered, (QStringList{QStringLiteral("Haldustöö"), QStringLiteral("Öövahetus")}));
  EXPECT_EQ(afterCommand, OfKinds({tlToo, tlHaigus, tlVahetus}));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->GetCaption(), QStringLiteral("Haldustöö"));
}

}  // namespace
}  // namespace qor
