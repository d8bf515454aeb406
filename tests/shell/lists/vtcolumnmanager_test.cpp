#include "shell/lists/vtcolumnmanager.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "lib/setup.h"
#include "model/boisik.h"
#include "opf/persistentbo.h"
#include "shell/lists/incsearch.h"
#include "shell/lists/listfixture.h"
#include "shell/lists/vtcmdlgsetup.h"
#include "shell/lists/vtcmregistrid.h"
#include "shell/lists/vtcmtootaja.h"
#include "support/personrows.h"

namespace qor {
namespace {

using vix::lib::TSetupStore;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

class ColumnManagers : public test::ListTest {
 protected:
  std::shared_ptr<TSetupStore> store = std::make_shared<TSetupStore>();

  static QStringList captions(const QTreeView& tree, bool visibleOnly) {
    QStringList out;
    const QHeaderView* h = tree.header();
    for (int v = 0; v < h->count(); ++v) {
      const int i = visibleOnly ? h->logicalIndex(v) : v;  // shown by position, all by index
      if (!visibleOnly || !h->isSectionHidden(i)) out << tree.model()->headerData(i, Qt::Horizontal).toString();
    }
    return out;
  }
};

// A subunits list: flat with every root's subtree and the parent's name, as a tree with the
// structure switched on, filtered with the ancestors of matches, and a disabled subtree.
TEST_F(ColumnManagers, SubunitsFlatTreeFilterAndDisabledSubtree) {
  QTreeView tree;
  auto m = TVTColumnManager::Make<TAllyksusVTColMngr>(&tree, store);
  m->SetListProvider([this](TVTColumnManager&) { return SubunitRoots(); });
  tree.resize(400, 300);
  tree.show();
  EXPECT_EQ(captions(tree, false), (QStringList{"Nimi", "Kood", "Struktuur", "Alates", "Kuni"}));
  EXPECT_EQ(captions(tree, true), (QStringList{"Nimi", "Kood", "Alates", "Kuni"}));
  ASSERT_TRUE(m->StructureAction()->isVisible());
  EXPECT_FALSE(m->IsTree());
  EXPECT_EQ(Shown(tree), (QStringList{"Kassa", "Kaal", "Ökoala", "Kauplus", "Ka", "Ladu", "Alkaan"}));
  EXPECT_EQ(Shown(tree, 2), (QStringList{"", "Kassa", "Kaal", "", "Kauplus", "", "Ladu"}));
  EXPECT_EQ(Shown(tree, 3).first(), QStringLiteral("01.01.2024"));
  EXPECT_EQ(Shown(tree, 4).first(), QString());  // no end date: an empty cell
  EXPECT_EQ(m->GetFocusedBO()->GetCaption(), QStringLiteral("Kassa"));

  m->StructureAction()->trigger();
  EXPECT_TRUE(m->IsTree());
  EXPECT_EQ(Shown(tree), (QStringList{"Kassa", "Kauplus", "Ladu"}));
  EXPECT_TRUE(tree.model()->hasChildren(tree.model()->index(0, 0)));

  // Filter by start (the named managers' default mode) over the name column.
  ASSERT_EQ(m->SearchMode(), 2);
  m->StartSearch(QStringLiteral("k"));
  ASSERT_NE(m->SearchPopup(), nullptr);
  QTest::keyClick(m->SearchPopup()->EOtsitav, Qt::Key_A);
  EXPECT_EQ(Shown(tree), (QStringList{"Kassa", "Kaal", "Kauplus", "Ka"}));
  QTest::keyClick(m->SearchPopup()->EOtsitav, Qt::Key_U);  // "kau": the shorter "Ka" is out
  EXPECT_EQ(Shown(tree), (QStringList{"Kauplus"}));
  EXPECT_EQ(m->GetFocusedBO()->GetCaption(), QStringLiteral("Kauplus"));
  QTest::keyClick(m->SearchPopup()->EOtsitav, Qt::Key_Escape);  // closed: the filter goes
  EXPECT_EQ(Shown(tree).mid(0, 3), (QStringList{"Kassa", "Kaal", "Kauplus"}));
  EXPECT_EQ(m->GetFocusedBO()->GetCaption(), QStringLiteral("Kauplus"));

  // With Enter and a handler for it the filter stays.
  bool accepted = false;
  m->OnSearchClosed = [&](bool a) { accepted = a; };
  m->StartSearch(QStringLiteral("alk"));
  QTest::keyClick(m->SearchPopup()->EOtsitav, Qt::Key_Return);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(Shown(tree), (QStringList{"Ladu", "Alkaan"}));
  m->ClearFilter();

  // Kassa and everything below it cannot be chosen.
  m->SetIsTree(false);
  m->SetDisabledBO(SubunitRoots()->GetItem(0));
  QStringList disabled;
  for (int r = 0; r < tree.model()->rowCount(); ++r)
    if (!(tree.model()->flags(tree.model()->index(r, 0)) & Qt::ItemIsEnabled))
      disabled << tree.model()->index(r, 0).data().toString();
  EXPECT_EQ(disabled, (QStringList{"Kassa", "Kaal", "Ökoala"}));
}

// Order, widths, hidden columns and the search options survive closing and reopening; the
// "VTCD" stream carries the same layout.
TEST_F(ColumnManagers, LayoutSurvivesCloseAndReopen) {
  std::vector<TVTVisibleColumn> layout;
  {
    QTreeView tree;
    auto m = TVTColumnManager::Make<TIsikVTColMngr>(&tree, nullptr, store);
    m->SetListProvider([this](TVTColumnManager&) { return Persons(); });
    EXPECT_EQ(captions(tree, true), (QStringList{"Eesnimi", "Perenimi", "Isikukood", "Kood"}));
    QHeaderView* h = tree.header();
    h->setSectionHidden(3, true);          // Isikukood
    h->moveSection(h->visualIndex(4), 0);  // Kood first
    h->resizeSection(2, 150);              // Perenimi
    h->setSectionHidden(0, false);         // Töötaja shown, last
    h->resizeSection(0, 120);
    m->SetSearchMode(3);
    m->SetColumnMode(2);
    m->SetSearchColumnIds({2, 4});
    layout = VisibleColumns(m->HeaderState());
    const std::vector<TVTVisibleColumn> expected{{4, 80}, {1, 80}, {2, 150}, {0, 120}};
    EXPECT_EQ(layout, expected);
    m->SetIsTree(false);
  }
  EXPECT_EQ(store->GetDynArray<std::int8_t>(QStringLiteral("1VTVC")), (std::vector<std::int8_t>{4, 1, 2, 0}));

  QTreeView tree;
  auto m = TVTColumnManager::Make<TIsikVTColMngr>(&tree, nullptr, store);
  m->SetListProvider([this](TVTColumnManager&) { return Persons(); });
  EXPECT_EQ(VisibleColumns(m->HeaderState()), layout);
  EXPECT_EQ(captions(tree, true), (QStringList{"Kood", "Eesnimi", "Perenimi", "Töötaja"}));
  EXPECT_EQ(m->SearchMode(), 3);
  EXPECT_EQ(m->ColumnMode(), 2);
  EXPECT_EQ(m->SearchColumnIds(), (std::vector<int>{2, 4}));

  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  m->WriteColumnLayout(stream);
  QTreeView other;
  auto fresh = TVTColumnManager::Make<TIsikVTColMngr>(&other, nullptr, std::make_shared<TSetupStore>());
  EXPECT_NE(VisibleColumns(fresh->HeaderState()), layout);
  stream.seek(0);
  fresh->ReadColumnLayout(stream);
  EXPECT_EQ(VisibleColumns(fresh->HeaderState()), layout);
}

// A manager of one column keeps no layout and searches its one column.
TEST_F(ColumnManagers, OneColumnKeepsNoLayout) {
  QTreeView tree;
  store->SetInteger(QStringLiteral("31CM"), 2);
  {
    auto m = TVTColumnManager::Make<TVTNamedBOColumnManager>(&tree, 31, store);
    EXPECT_EQ(m->ColumnMode(), 0);
  }
  EXPECT_EQ(store->GetValueKinds(QStringLiteral("31VTVC")), vix::lib::TSetupValueKinds{});
  EXPECT_TRUE(store->GetDynArray<std::int8_t>(QStringLiteral("31VTVC")).empty());
  EXPECT_EQ(store->GetInteger(QStringLiteral("31SM"), -1), 2);
}

// The user's field texts: a role that sees the full name and the last name only.
struct RoleFields : IEmployeeFieldTexts {
  TToolepinguAndmevaljad fields;
  TAllEmployeeFieldTexts all;
  TToolepinguAndmevaljad TootajaValjad() override { return fields; }
  QString PersonFieldText(const IBaseBO& bo, TToolepinguAndmevali f) override {
    return fields.contains(f) ? all.PersonFieldText(bo, f) : QString();
  }
  QString ContractFieldText(const IBaseBO& bo, TToolepinguAndmevali f) override {
    return fields.contains(f) ? all.ContractFieldText(bo, f) : QString();
  }
  QString AnnexFieldText(const IBaseBO& bo, TToolepinguAndmevali f) override {
    return fields.contains(f) ? all.AnnexFieldText(bo, f) : QString();
  }
};

TEST_F(ColumnManagers, EmployeeListShowsOnlyTheFieldsTheRoleAllows) {
  auto role = std::make_shared<RoleFields>();
  role->fields = {coltNimi, coltPerenimi, coltLepKood};  // a contract field: not in a persons list
  QTreeView tree;
  auto m = TVTColumnManager::Make<TIsikVTColMngr>(&tree, role, store);
  m->SetListProvider([this](TVTColumnManager&) { return Persons(); });
  EXPECT_EQ(captions(tree, false), (QStringList{"Töötaja", "Perenimi"}));
  EXPECT_EQ(captions(tree, true), (QStringList{"Perenimi"}));
  const IBaseBO first = m->GetFocusedBO();
  auto isik = std::dynamic_pointer_cast<TBOIsik>(first);
  ASSERT_NE(isik, nullptr);
  EXPECT_EQ(tree.model()->index(0, 0).data().toString(), isik->Eesnimi() + QLatin1Char(' ') + isik->Perenimi());
  EXPECT_EQ(tree.model()->index(0, 1).data().toString(), isik->Perenimi());

  role->fields = {};
  QTreeView none;
  auto empty = TVTColumnManager::Make<TIsikVTColMngr>(&none, role, std::make_shared<TSetupStore>());
  EXPECT_EQ(none.model()->columnCount(), 0);
}

// Only the rows around the shown ones are loaded, in batches; a filter loads the rest.
TEST_F(ColumnManagers, PersonsLoadLazilyInBatches) {
  QTreeView tree;
  auto m = TVTColumnManager::Make<TIsikVTColMngr>(&tree, nullptr, store);
  m->Model()->BatchSize = 40;
  const IAnyBOList persons = Persons();
  m->SetListProvider([&](TVTColumnManager&) { return persons; });
  tree.resize(400, 200);
  tree.show();
  Settle();
  auto loaded = [&] {
    int n = 0;
    for (const IBaseBO& bo : persons->Items())
      n += std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetState() != vix::opf::boID;
    return n;
  };
  EXPECT_GT(loaded(), 0);
  EXPECT_LE(loaded(), 80);
  EXPECT_LE(m->Model()->BulkLoads(), 2);

  m->SetSearchMode(2);
  m->SetColumnMode(2);
  m->SetSearchColumnIds({coltPerenimi});
  m->StartSearch(QStringLiteral("kA"));
  EXPECT_EQ(loaded(), 300);
  EXPECT_EQ(Shown(tree).size(), 38);  // identities divisible by 8 from 1000 to 1296
  EXPECT_TRUE(Shown(tree, 2).first().startsWith(QStringLiteral("Ka")));
}

// A caller that empties its list in place and then reloads: the focused row is gone, the
// reload shows the shorter list and focuses its first row instead of reading past the end.
TEST_F(ColumnManagers, ReloadAfterTheListShrankInPlace) {
  QTreeView tree;
  auto m = TVTColumnManager::Make<TIsikVTColMngr>(&tree, nullptr, store);
  const IAnyBOList persons = Persons();
  m->SetListProvider([&](TVTColumnManager&) { return persons; });
  tree.resize(400, 200);
  tree.show();
  Settle();
  m->FocusBO(persons->GetItem(persons->GetCount() - 1));
  const IAnyBOList all = persons->Copy();
  for (const IBaseBO& bo : all->Items()) persons->Remove(bo);
  EXPECT_NO_THROW(m->ReloadTree());
  EXPECT_EQ(tree.model()->rowCount(), 0);
  EXPECT_EQ(m->GetFocusedBO(), nullptr);
  persons->SetLoadMode(true);
  persons->AddBO(all->GetItem(0));
  persons->AddBO(all->GetItem(1));
  persons->SetLoadMode(false);
  EXPECT_NO_THROW(m->ReloadTree());
  EXPECT_EQ(m->GetFocusedBO(), all->GetItem(0));
}

}  // namespace
}  // namespace qor

namespace qor {
namespace {

// "Otsingu seaded": the visible columns, checked by the stored tags; OK needs a checked
// column when searching chosen columns; the choice goes back to the manager.
TEST_F(ColumnManagers, SearchOptionsDialog) {
  QTreeView tree;
  auto m = TVTColumnManager::Make<TTooliikVTColMngr>(&tree, store);
  EXPECT_EQ(m->ColumnMode(), 2);
  EXPECT_EQ(m->SearchColumnIds(), (std::vector<int>{0, 1}));
  TVTColMngrSetupDlg dlg(*m);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Otsingu seaded"));
  ASSERT_EQ(dlg.LBVeerud->count(), 4);
  EXPECT_EQ(dlg.LBVeerud->item(1)->text(), QStringLiteral("Tähis"));
  EXPECT_EQ(dlg.LBVeerud->item(3)->text(), QStringLiteral("– Norm h"));
  EXPECT_EQ(dlg.LBVeerud->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(dlg.LBVeerud->item(2)->checkState(), Qt::Unchecked);
  EXPECT_EQ(dlg.CBTyyp->currentText(), QStringLiteral("Filtreeri alguse järgi"));
  EXPECT_TRUE(dlg.RBColSel->isChecked());
  EXPECT_TRUE(dlg.LBVeerud->isEnabled());
  dlg.LBVeerud->item(0)->setCheckState(Qt::Unchecked);
  dlg.LBVeerud->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
  dlg.LBVeerud->item(3)->setCheckState(Qt::Checked);
  EXPECT_TRUE(dlg.BtnOK->isEnabled());
  dlg.CBTyyp->setCurrentIndex(1);
  dlg.Apply(*m);
  EXPECT_EQ(m->SearchMode(), 1);
  EXPECT_EQ(m->SearchColumnIds(), (std::vector<int>{3}));
  dlg.RBColAct->setChecked(true);
  EXPECT_FALSE(dlg.LBVeerud->isEnabled());
  dlg.Apply(*m);
  EXPECT_EQ(m->ColumnMode(), 0);
}

}  // namespace
}  // namespace qor
