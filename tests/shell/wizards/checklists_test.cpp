// The lists of check boxes of the windows, each ticked and cleared on its first, a middle and
// its last row through the view, by a click on the row's check box and by Space with any cell
// of the row current, as a user does. The box changes on the list's own item: a list that deleted or rebuilt its items
// from inside the change of one of them had Qt read the item it had freed (the window tests fill freed memory, so that
// read ends the program), and a rebuilt list drops the row the test holds. What the window's rules keep follows every
// tick, and sorting (which keeps the current row current), "Vali kõik" and "Tühista kõik"
// still work after them. Each list opens,
// once the keys reach it, with its first row current, which the first Space ticks.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exportsfixture.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/bomargistus.h"
#include "model/enums.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgaddtostaticfilter.h"
#include "shell/lists/vtcmdlgsetup.h"
#include "shell/lists/vtcmregistrid.h"
#include "shell/month/dlgcreategroups.h"
#include "shell/month/dlgmargistusmngr.h"
#include "shell/pickers/dlgselectsetitems.h"
#include "shell/pickers/dlgselectsetordered.h"
#include "shell/security/dlgbosysrole.h"
#include "shell/security/dlgrolereports.h"
#include "shell/wizards/wizaddtoo.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wizcopygr.h"
#include "shell/wizards/wizdelgr.h"
#include "shell/wizards/wizexpaysum.h"
#include "shell/wizards/wizexpkuusum.h"
#include "shell/wizards/wizexptoohstruct.h"
#include "shell/wizards/wizimpordi.h"
#include "shell/wizards/wizkinnitaplaan.h"
#include "shell/wizards/wizlisatasu.h"
#include "shell/wizards/wizrestoress.h"
#include "shell/wizards/wizsynteesigr.h"
#include "shell/wizards/wiztyypgr.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"
#include "support/tyypitems.h"
#include "views/filters/addtostaticlist.h"
#include "views/filters/filtereditor.h"
#include "views/wizards/synteesifixture.h"
#include "views/wizards/wizaddtoo.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizcopygr.h"
#include "views/wizards/wizexpaysum.h"
#include "views/wizards/wizimpordi.h"
#include "views/wizards/wizlisatasu.h"
#include "views/wizards/wizsynteesigr.h"
#include "views/wizards/wiztyypgr.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// The roles and reports of the role dialogs (the wizards' database has no reports).
vix::test::TestDatabase& ReportsDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kRoleReportsSeed)});
  return db;
}
using ReportsSession = test::SessionOn<ReportsDb>;

// The protected parts of a view's and a delegate's drawing that place a row's check box.
struct TViewAccess : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};
struct TDelegateAccess : QStyledItemDelegate {
  using QStyledItemDelegate::initStyleOption;
};

// An open list: its view, the column of its boxes, what the window's rules hold ticked (the
// count of ticks they keep in that column), and the list's own commands, when it has them.
// `Keep` holds the window and what it reads, the last held freed first.
struct TOpenList {
  QAbstractItemView* View = nullptr;
  int Column = 0;
  std::function<int()> RulesTicks;
  std::function<void()> Sort, SelectAll, ClearAll;
  std::vector<std::shared_ptr<void>> Keep;

  template <class T>
  T& Hold(std::shared_ptr<T> kept) {
    Keep.push_back(kept);
    return *kept;
  }
  ~TOpenList() {
    while (!Keep.empty()) Keep.pop_back();
  }
};

class CheckLists : public test::WizardWindowTest {
 protected:
  static void Spin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  template <class W>
  static void ShowSteps(W& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    Spin();
  }
  template <class W>
  static void Forward(W& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
    Spin();
  }
  static bool HasBox(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }
  // The rows of the list in the order shown (a tree's expanded children under their
  // parent) whose column holds an enabled check box.
  static std::vector<QPersistentModelIndex> Boxes(const TOpenList& list) {
    std::vector<QPersistentModelIndex> boxes;
    const QAbstractItemModel* model = list.View->model();
    const auto take = [&](const QModelIndex& row) {
      const QModelIndex box = row.siblingAtColumn(list.Column);
      if (HasBox(box) && (model->flags(box) & Qt::ItemIsEnabled)) boxes.emplace_back(box);
    };
    if (auto* tree = qobject_cast<QTreeView*>(list.View)) {
      for (QModelIndex row = model->index(0, 0); row.isValid(); row = tree->indexBelow(row)) take(row);
    } else {
      for (int r = 0; r < model->rowCount(); ++r) take(model->index(r, 0));
    }
    return boxes;
  }
  static int Ticked(const TOpenList& list) {
    int ticked = 0;
    for (const QPersistentModelIndex& box : Boxes(list)) ticked += box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return ticked;
  }
  // Where the view draws the box of `index`, as its delegate finds a click on it.
  static QPoint BoxCentre(QAbstractItemView* view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    (view->*(&TViewAccess::initViewItemOption))(&option);
    option.rect = view->visualRect(index);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
    if (delegate) (delegate->*(&TDelegateAccess::initStyleOption))(&option, index);
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
  }
  static void Click(QAbstractItemView* view, const QModelIndex& box) {
    view->scrollTo(box);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, BoxCentre(view, box));
  }
  // Space with the cell `current` of a row current.
  static void Space(QAbstractItemView* view, const QModelIndex& current) {
    view->scrollTo(current);
    view->setFocus();
    view->setCurrentIndex(current);
    QTest::keyClick(view, Qt::Key_Space);
  }
  // The columns a user can put the cursor on.
  static std::vector<int> ShownColumns(const QAbstractItemView* view) {
    std::vector<int> columns;
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (!tree || !tree->isColumnHidden(c)) columns.push_back(c);
    return columns;
  }
  // The box Space changes with `current` the current cell: its own, else the row's first.
  static QModelIndex SpaceBox(const QModelIndex& current) {
    if (HasBox(current)) return current;
    for (int c = 0; c < current.model()->columnCount(current.parent()); ++c)
      if (HasBox(current.siblingAtColumn(c))) return current.siblingAtColumn(c);
    return {};
  }

  // Ticks and clears the first, a middle and the last box of the list, by a click and by
  // Space from each column of its row; then sorts it and ticks and clears every row through
  // its commands.
  void Exercise(TOpenList& list) {
    ASSERT_NE(list.View, nullptr);
    ASSERT_TRUE(list.View->isVisible());
    const int count = static_cast<int>(Boxes(list).size());
    ASSERT_GE(count, 3);
    const std::vector<int> columns = ShownColumns(list.View);
    for (const int pick : {0, count / 2, count - 1}) {
      // -1: a click on the box; else Space in that column.
      std::vector<int> ways{-1};
      ways.insert(ways.end(), columns.begin(), columns.end());
      for (const int way : ways) {
        SCOPED_TRACE(testing::Message() << "row " << pick << (way < 0 ? " by a click" : " by Space in column ")
                                        << (way < 0 ? "" : std::to_string(way)));
        const QPersistentModelIndex row = Boxes(list).at(static_cast<std::size_t>(pick));
        const QPersistentModelIndex current = way < 0 ? row : QPersistentModelIndex(row.sibling(row.row(), way));
        const QPersistentModelIndex box = way < 0 ? row : QPersistentModelIndex(SpaceBox(current));
        ASSERT_TRUE(box.isValid());
        const int before = box.data(Qt::CheckStateRole).toInt();
        for (const int turn : {0, 1}) {
          if (way < 0)
            Click(list.View, box);
          else
            Space(list.View, current);
          Spin();
          ASSERT_TRUE(box.isValid()) << "the list replaced its items";
          EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(),
                    turn == 0 ? (before == Qt::Checked ? Qt::Unchecked : Qt::Checked) : before);
          if (list.RulesTicks) {
            EXPECT_EQ(list.RulesTicks(), Ticked(list));
          }
        }
      }
    }
    if (list.Sort) {
      // The row current before the sort stays current and highlighted, wherever it now stands.
      const auto texts = [&](const QModelIndex& row) {
        QStringList cells;
        for (int c = 0; row.isValid() && c < list.View->model()->columnCount(row.parent()); ++c)
          cells << row.siblingAtColumn(c).data().toString();
        return cells.join(u'|');
      };
      const QModelIndex middle = Boxes(list).at(static_cast<std::size_t>(count / 2));
      list.View->setFocus();
      list.View->setCurrentIndex(middle.siblingAtColumn(0));
      Spin();
      const QString before = texts(list.View->currentIndex());
      list.Sort();
      Spin();
      const QModelIndex after = list.View->currentIndex();
      EXPECT_EQ(texts(after), before) << "the current row after the sort";
      EXPECT_TRUE(after.isValid() && list.View->selectionModel()->isRowSelected(after.row(), after.parent()))
          << "the current row highlighted after the sort";
      EXPECT_EQ(static_cast<int>(Boxes(list).size()), count);
      if (list.RulesTicks) {
        EXPECT_EQ(list.RulesTicks(), Ticked(list));
      }
    }
    if (list.SelectAll) {
      list.SelectAll();
      Spin();
      EXPECT_EQ(Ticked(list), count);
      if (list.RulesTicks) {
        EXPECT_EQ(list.RulesTicks(), count);
      }
      list.ClearAll();
      Spin();
      EXPECT_EQ(Ticked(list), 0);
      if (list.RulesTicks) {
        EXPECT_EQ(list.RulesTicks(), 0);
      }
    }
  }

  // -- The wizards --------------------------------------------------------------------------

  // A month wizard's contract list, its ticks as the model holds them.
  static void ContractList(TOpenList& list, TFBaseWizardDlgWnd& w) {
    ASSERT_EQ(w.CurrentPage(), w.TSItems);
    list.View = w.VTLeps;
    list.RulesTicks = [&w] { return static_cast<int>(w.Model().GetCheckedLepingulisad().size()); };
    list.Sort = [&w] { Q_EMIT w.VTLeps->header()->sectionClicked(1); };
    list.SelectAll = [&w] { w.pmiSelAll->trigger(); };
    list.ClearAll = [&w] { w.pmiUnSelAll->trigger(); };
  }
  // The two people of the wizards' seed (Ülle's two annexes, Aadu's one) and a second
  // contract of Aadu's, so that a month wizard lists four annexes.
  test::TWizardPeople People(WizardSession& s, int base) {
    const test::TWizardPeople p = test::SeedPeople(s, base);
    test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (%1, %2, 45292)")
                                 .arg(base + 22)
                                 .arg(base + 11));
    test::WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (%1, %2, 45292)")
            .arg(base + 33)
            .arg(base + 22));
    Enter(s);
    return p;
  }
  // The month wizard W of the menu item `name` over People(base) on its contract list:
  // `setUp` fills its pages before, `steps` forward steps reach the list.
  template <class W>
  void MonthWizard(TOpenList& list, int base, const char* name,
                   const std::function<void(W&, WizardSession&, const test::TWizardPeople&)>& setUp, int steps = 1) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TWizardPeople p = People(s, base);
    auto& w = list.Hold(std::make_shared<W>(March(s, name, p.filter)));
    ShowSteps(w);
    setUp(w, s, p);
    for (int i = 0; i < steps; ++i) Forward(w);
    ContractList(list, w);
  }
  void ExtraPayWizard(TOpenList& list, int base) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TWizardPeople p = People(s, base);
    test::WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (%1, 'Lisatasu %1')").arg(base + 40));
    auto& w = list.Hold(std::make_shared<TFDlgWizLisatasuWnd>(
        TWizardLaunch{QStringLiteral("mmiWizLisatasu"), Day(2024, 3, 5), Day(2024, 3, 5),
                      vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter), [] { return QDate(2024, 4, 10); }}));
    ShowSteps(w);
    w.LisatasuModel().SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*s.dm, base + 40));
    w.PageShown(w.TSSetup, true);
    questions->answer = true;  // a sum of zero
    Forward(w);
    ContractList(list, w);
  }
  void SynthesisWizard(TOpenList& list, int base) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TSynthesisPeople x = test::SeedSynthesis(s, base);
    Enter(s);
    auto& w = list.Hold(std::make_shared<TDlgWizSynteesiGrWnd>(March(s, "mmiSynteesiGr", x.p.filter)));
    ShowSteps(w);
    auto& m = static_cast<TSynteesiGrWizardModel&>(w.Model());
    m.SetSrcPlan(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, test::kEelarve));
    m.SetSrcLogi(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, test::kVaru));
    m.SetSynRule(x.rules);
    w.PageShown(w.TSSetup, true);
    w.cbOnConflict->setCurrentIndex(3);
    Forward(w);
    ContractList(list, w);
  }
  // A one-day Monday-to-Friday template of a day shift.
  static IBOTyypgraafik Template(WizardSession& s, int base) {
    test::WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (%1, 'T%1')").arg(base + 80));
    const TTyypGrOptions weekdays{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};
    auto t = test::NewTemplate(*s.dm, QStringLiteral("Päevad %1").arg(base), base + 80, 1, weekdays);
    test::NewGrItem(*s.dm, t, 1, 480, 480, test::kPaev, weekdays);
    t->Save();
    return t;
  }
  // "Lisa graafikusse tegevus" of 8:00 .. 16:00 on 25 March (no shift of anyone), its
  // contract list.
  TFDlgWizAddTooWnd& AddActivityWizard(TOpenList& list, int base) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TWizardPeople p = People(s, base);
    auto& w = list.Hold(std::make_shared<TFDlgWizAddTooWnd>(March(s, "mmiAddTooWiz", p.filter)));
    ShowSteps(w);
    w.AddModel().SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*s.dm, test::kPaev));
    w.AddModel().SetKuupaev(Day(2024, 3, 25));
    w.AddModel().SetAlgKell(8 * 60);
    w.AddModel().SetKestus(8 * 60);
    w.PageShown(w.TSSetup, true);
    Forward(w);
    EXPECT_EQ(w.CurrentPage(), w.TSConf) << questions->messages.join(u'|').toStdString();
    w.cbErrAct->setCurrentIndex(w.cbErrAct->findData(int(atoSkip)));
    Forward(w);
    ContractList(list, w);
    return w;
  }
  // Its confirmation list: a row per ticked annex, each placed (ticked).
  void AddActivityConfirmation(TOpenList& list, int base) {
    TFDlgWizAddTooWnd& w = AddActivityWizard(list, base);
    w.pmiSelAll->trigger();
    Forward(w);  // the activities made behind the bar window
    ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
    ASSERT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    list.View = w.VTFinalList;
    list.Sort = nullptr;
    list.SelectAll = list.ClearAll = nullptr;
    list.RulesTicks = [&w] {
      int ticked = 0;
      for (const TAddTooRow& row : w.AddModel().Rows()) ticked += row.Checked;
      return ticked;
    };
  }
  // The import wizard's review of four positions.
  void ImportReview(TOpenList& list) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    Enter(s);
    auto& dir = list.Hold(std::make_shared<vix::test::TempDir>());
    QFile file(dir.file(QStringLiteral("ametid.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nimi,Ameti kood\nChk-Kokk,K1\nchk-abi,K2\nChk-Ettekandja,E1\nChk-Kassiir,E2\n");
    file.close();
    auto& w = list.Hold(std::make_shared<TFDlgImpordiWnd>(TWizardLaunch{
        QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }}));
    ShowSteps(w);
    w.CEDSrc->setText(QStringLiteral("Provider=Text;Data Source=") + dir.path());
    Q_EMIT w.CEDSrc->textEdited(w.CEDSrc->text());
    w.MSQL->setPlainText(QStringLiteral("SELECT * FROM ametid.csv"));
    w.CBObj->setCurrentIndex(3);
    Forward(w);
    ASSERT_EQ(w.CurrentPage(), w.TabSData);
    Q_EMIT w.SrcDGrid->Header()->FieldChosen(0, 0);
    Forward(w);
    ASSERT_EQ(w.CurrentPage(), w.TabSSelBO);
    list.View = w.VTData;
    list.RulesTicks = [&w] {
      int ticked = 0;
      for (const TImpordiModel::TReviewRow& row : w.Model().ReviewRows()) ticked += row.Checked;
      return ticked;
    };
    list.Sort = [&w] { Q_EMIT w.VTData->header()->sectionClicked(0); };
    list.SelectAll = [&w] { w.pmiSelAll->trigger(); };
    list.ClearAll = [&w] { w.pmiSelNone->trigger(); };
  }
  // The copy wizard's days: Ülle's 5 to 12 March onto Aadu from 10 March; the keep boxes
  // (`column` colKeep) or the add boxes (colAdd). Space in the other box column changes that
  // column's box, elsewhere the row's first box.
  void CopyDays(TOpenList& list, int base, int column) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TWizardPeople p = test::SeedPeople(s, base);
    for (const int day : {11, 12})
      test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                              "VALUES (%1, %2, 480, 480, 300)")
                                   .arg(p.lepB)
                                   .arg(Day(2024, 3, day + 5)));
    for (const int day : {6, 8})
      test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                              "VALUES (%1, %2, 600, 240, 300)")
                                   .arg(p.lepA)
                                   .arg(Day(2024, 3, day)));
    Enter(s);
    auto& w = list.Hold(
        std::make_shared<TDlgWizCopyGrWnd>(Day(2024, 3, 10), vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaB)));
    ShowSteps(w);
    w.Model().SetGrSourceTL(vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA));
    w.ShowSetup();
    w.deAlgDSrc->SetDate(Day(2024, 3, 5));
    w.deLopDSrc->SetDate(Day(2024, 3, 12));
    Forward(w);
    ASSERT_EQ(w.CurrentPage(), w.tabSConflicts);
    list.View = w.VTSelGr;
    list.Column = column;
    list.RulesTicks = [&w, column] {
      int ticked = 0;
      for (const TCopyDayRow& row : w.Model().Rows())
        ticked += column == TDlgWizCopyGrWnd::colKeep ? row.Existing && row.Keep : row.Copy && row.Add;
      return ticked;
    };
  }
  // The subunits' day sums: the subunits' tree (`summad` false) or the sums.
  void DaySums(TOpenList& list, bool summad) {
    auto& s = list.Hold(std::make_shared<test::ExportsSession>());
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(test::AllRights());
    auto& dir = list.Hold(std::make_shared<vix::test::TempDir>());
    auto& w = list.Hold(std::make_shared<TFDlgWizExpAYSumWnd>(
        TWizardLaunch{QStringLiteral("miExpAYDSum"), vix::NoDate, vix::NoDate,
                      vix::opf::GetBOOf<TBOFilter>(*s.dm, test::SaveCodeFilter(s, QStringLiteral("MM1"))),
                      [] { return QDate(2024, 3, 15); }}));
    ShowSteps(w);
    list.View = w.VTList;
    list.SelectAll = [&w] { w.pmiSelAll->trigger(); };
    list.ClearAll = [&w] { w.pmiSelNone->trigger(); };
    if (!summad) return;
    questions->fileAnswers = {dir.file(QStringLiteral("summad.csv"))};
    Q_EMIT w.CEFail->ButtonClicked(0);
    Forward(w);
    ASSERT_EQ(w.CurrentPage(), w.TSSummad);
    list.View = w.VTSummad;
    list.SelectAll = list.ClearAll = nullptr;
    list.RulesTicks = [&w] {
      int ticked = 0;
      for (const TAYSumma& sum : w.Model().Summad()) ticked += sum.Checked;
      return ticked;
    };
  }

  // -- The other windows with lists of boxes ------------------------------------------------

  // The annexes of three people of the wizards' database.
  vix::opf::IAnyBOList Annexes(TOpenList& list, int base) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    const test::TWizardPeople p = People(s, base);
    vix::opf::IAnyBOList annexes = TBOToolepinguLisa::StaticClass().NewList();
    for (int id : {p.lisaA1, p.lisaA2, p.lisaB, base + 33})
      annexes->AddBO(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id));
    return annexes;
  }
  template <class D>
  D& Open(TOpenList& list, std::shared_ptr<D> dialog) {
    D& d = list.Hold(std::move(dialog));
    d.show();
    EXPECT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    Spin();
    return d;
  }
  void Groups(TOpenList& list, int base) {
    auto& d = Open(list, std::make_shared<TFDlgCreateGroupsWnd>(Annexes(list, base)));
    list.View = d.VTList;
    list.RulesTicks = [&d] {
      int ticked = 0;
      for (int r = 0; r < d.Model().RowCount(); ++r) ticked += d.Model().Checked(r);
      return ticked;
    };
  }
  void StaticList(TOpenList& list, int base) {
    auto& d = Open(list, std::make_shared<TFDlgAddToStaticFilterWnd>(Annexes(list, base), vix::NoDate, vix::NoDate));
    list.View = d.VTList;
    list.RulesTicks = [&d] {
      int ticked = 0;
      for (int r = 0; r < d.Model().Count(); ++r) ticked += d.Model().Checked(r);
      return ticked;
    };
  }
  void Markings(TOpenList& list) {
    auto& s = list.Hold(std::make_shared<WizardSession>());
    Enter(s);
    auto store = std::make_shared<vix::lib::TSetupStore>();
    const vix::TBOID owner = s.dm->CurrentUser()->GetID();
    for (const char* name : {"Köök", "Saal", "Ladu", "Kassa"}) {
      auto m = NewMarkingObject(*s.dm, true, owner);
      ApplyMarking(*m,
                   std::make_shared<TTootajaFilterNode>(fmoIsik, vix::opf::TVariant(QStringLiteral("K-1")),
                                                        vix::opf::ftoEq, fopKood),
                   QString::fromUtf8(name), 0x0000FF, 0xFFFFFF, coltAllyksus);
      m->Save();
    }
    auto& options = list.Hold(
        std::make_shared<TUserOptions>([store] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); },
                                       *s.dm, owner, QStringLiteral("tööjaam")));
    auto& d = Open(list, std::make_shared<TFDlgMargistusMngrWnd>(options, owner));
    list.View = d.VTList;
  }
  static QStringList Captions(int count) {
    QStringList captions;
    for (int i = 0; i < count; ++i) captions << QStringLiteral("Valik %1").arg(i + 1);
    return captions;
  }
  void SetPicker(TOpenList& list) {
    auto& d = Open(list, std::make_shared<TFDlgSelectSetItemsWnd>(std::vector<bool>{true, false, true, false, true},
                                                                  false, std::vector<bool>{}, Captions(5), 4));
    list.View = d.VTList;
  }
  void OrderedPicker(TOpenList& list) {
    auto& d = Open(list, std::make_shared<TFDlgSelectSetOrderedWnd>(std::vector<bool>(5, true), false, Captions(5), 1));
    list.View = d.VTList;
  }
  void SearchColumns(TOpenList& list) {
    auto& tree = list.Hold(std::make_shared<QTreeView>());
    auto store = std::make_shared<vix::lib::TSetupStore>();
    auto& manager =
        list.Hold(std::shared_ptr<TVTColumnManager>(TVTColumnManager::Make<TTooliikVTColMngr>(&tree, store)));
    auto& d = list.Hold(std::make_shared<TVTColMngrSetupDlg>(manager));
    d.show();
    Spin();
    d.RBColSel->setChecked(true);
    list.View = d.LBVeerud;
  }
  // The role dialog's fields (`reports` false) or reports, in the reports' database.
  void Role(TOpenList& list, bool reports) {
    auto& s = list.Hold(std::make_shared<ReportsSession>());
    userSession.DataManager = s.dm;
    auto& d = list.Hold(std::make_shared<TFDlgBOSysRoleWnd>(vix::opf::NewBOOf<TBOSysUserRole>(*s.dm)));
    d.SetIsReadOnly(false);
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    Spin();
    d.PCCats->setCurrentWidget(reports ? d.TabSReport : d.TabSValjad);
    Spin();
    list.View = reports ? d.VTReports : d.VTValjad;
    if (reports) list.Sort = [&d] { Q_EMIT d.VTReports->header()->sectionClicked(0); };
  }
  void RoleReports(TOpenList& list) {
    auto& s = list.Hold(std::make_shared<ReportsSession>());
    userSession.DataManager = s.dm;
    context.PickBOFromList = [](const vix::opf::IAnyBOList& roles, const QString&, const vix::opf::IBaseBO&,
                                const vix::opf::IBaseBO&) -> vix::opf::IBaseBO {
      for (const vix::opf::IBaseBO& role : roles->Items())
        if (role->GetCaption() == QStringLiteral("Planeerija")) return role;
      return nullptr;
    };
    auto& d = list.Hold(std::make_shared<TFDlgRoleReportsWnd>(s.dm, nullptr));
    d.show();
    Spin();
    Q_EMIT d.CESubj->ButtonClicked(0);
    Spin();
    list.View = d.VTList;
    list.Sort = [&d] { Q_EMIT d.VTList->header()->sectionClicked(0); };
  }

  // Every list of boxes of the wizards and the dialogs, each with the steps that open it; the
  // rows the steps store take their keys from `base` on (2000 keys).
  std::vector<std::pair<const char*, std::function<void(TOpenList&)>>> EveryList(int base) {
    return {
        {"Kustuta graafikust",
         [this, base](TOpenList& l) {
           MonthWizard<TDlgWizDelGrWnd>(l, base, "mmiDelGr",
                                        [](TDlgWizDelGrWnd& w, auto&, auto&) { w.ChBGraafik->setChecked(true); });
         }},
        {"Graafiku planeeringu kinnitamine",
         [this, base](TOpenList& l) {
           MonthWizard<TFDlgWizKinnitaPlaanWnd>(l, base + 100, "mmiGrPlaan", [](auto&, auto&, auto&) {});
         }},
        {"Lisatasu määramine", [this, base](TOpenList& l) { ExtraPayWizard(l, base + 200); }},
        {"Taasta graafik planeeringust",
         [this, base](TOpenList& l) {
           // Every contract, also those without the plan.
           MonthWizard<TDlgWizRestoreSnapshotWnd>(
               l, base + 1000, "mmiRestoreSS",
               [](TDlgWizRestoreSnapshotWnd& w, auto&, auto&) { w.cbActMissing->setCurrentIndex(1); });
         }},
        {"Graafiku sünteesimine", [this, base](TOpenList& l) { SynthesisWizard(l, base + 1100); }},
        {"Graafiku loomine",
         [this, base](TOpenList& l) {
           // The template's day 1 from the first day, then the subunit page.
           MonthWizard<TFDlgWizTyypGrWnd>(
               l, base + 1200, "mmiTyypGrGr",
               [base](TFDlgWizTyypGrWnd& w, WizardSession& s, auto&) {
                 w.TyypModel().SetTyypgraafik(Template(s, base + 1200));
                 w.PageShown(w.TSSetup, true);
                 w.CBDay->setCurrentIndex(0);
               },
               2);
         }},
        {"Jätka tüüpgraafikuid",
         [this, base](TOpenList& l) {
           // Every contract on the template from 1 March, those with shifts in March too.
           MonthWizard<TFDlgWizTyypGrJatkaWnd>(
               l, base + 1300, "mmiTyypGrNM",
               [base](TFDlgWizTyypGrJatkaWnd& w, WizardSession& s, const test::TWizardPeople& p) {
                 const IBOTyypgraafik t = Template(s, base + 1300);
                 for (const int leping : {p.lepA, p.lepB, base + 1300 + 22})
                   test::WizardDb().execute(
                       QStringLiteral("INSERT INTO TAB_ToolepinguReziim (Tooleping, Reziim, NextDay, "
                                      "DayIdx, YksusFlag) VALUES (%1, %2, %3, 1, 'ggpfIgnore')")
                           .arg(leping)
                           .arg(t->GetID())
                           .arg(Day(2024, 3, 1)));
                 w.RBKeepNew->setChecked(true);
               });
         }},
        {"Kuu summade eksport",
         [this, base](TOpenList& l) {
           // A file, and the contracts chosen from the list.
           MonthWizard<TFDlgWizExportKuuSumWnd>(
               l, base + 1400, "miExpKuuSum", [&](TFDlgWizExportKuuSumWnd& w, auto&, auto&) {
                 questions->fileAnswers = {
                     l.Hold(std::make_shared<vix::test::TempDir>()).file(QStringLiteral("kuu.xml"))};
                 Q_EMIT w.CEFile->ButtonClicked(0);
                 w.CBFilter->setCurrentIndex(1);
               });
         }},
        {"Ekspordi struktureeritud töötunnid",
         [this, base](TOpenList& l) {
           // The levels, a file, the names and a code page.
           MonthWizard<TDlgWizExportTooHStructWnd>(
               l, base + 1500, "miExpStructTH", [&](TDlgWizExportTooHStructWnd& w, auto&, auto&) {
                 context.PickOrderedSet = [](const std::vector<bool>&, std::vector<std::uint8_t>& ordered,
                                             const QStringList&) {
                   ordered = {gaiKuluYksus, gaiTasuliik};
                   return true;
                 };
                 Q_EMIT w.ceStruct->ButtonClicked(0);
                 questions->fileAnswers = {
                     l.Hold(std::make_shared<vix::test::TempDir>()).file(QStringLiteral("tunnid.csv"))};
                 Q_EMIT w.ceFail->ButtonClicked(0);
                 w.chbSENimi->setChecked(true);
                 w.cbEcoding->setEditText(QStringLiteral("1257"));
               });
         }},
        {"Tegevuse sisestamine: töölepingud", [this, base](TOpenList& l) { AddActivityWizard(l, base + 300); }},
        {"Tegevuse sisestamine: kinnitus", [this, base](TOpenList& l) { AddActivityConfirmation(l, base + 400); }},
        {"Andmete import", [this](TOpenList& l) { ImportReview(l); }},
        {"Kopeeri graafik: olemasolev",
         [this, base](TOpenList& l) { CopyDays(l, base + 500, TDlgWizCopyGrWnd::colKeep); }},
        {"Kopeeri graafik: kopeeritav",
         [this, base](TOpenList& l) { CopyDays(l, base + 600, TDlgWizCopyGrWnd::colAdd); }},
        {"Allüksuste päeva summad: allüksused", [this](TOpenList& l) { DaySums(l, false); }},
        {"Allüksuste päeva summad: summad", [this](TOpenList& l) { DaySums(l, true); }},
        {"Koosta grupeering", [this, base](TOpenList& l) { Groups(l, base + 700); }},
        {"Staatiline nimekiri", [this, base](TOpenList& l) { StaticList(l, base + 800); }},
        {"Märgistused", [this](TOpenList& l) { Markings(l); }},
        {"Hulga valik", [this](TOpenList& l) { SetPicker(l); }},
        {"Järjestatud valik", [this](TOpenList& l) { OrderedPicker(l); }},
        {"Otsingu seaded", [this](TOpenList& l) { SearchColumns(l); }},
        {"Kasutaja roll: andmeväljad", [this](TOpenList& l) { Role(l, false); }},
        {"Kasutaja roll: aruanded", [this](TOpenList& l) { Role(l, true); }},
        {"Rolli aruanded", [this](TOpenList& l) { RoleReports(l); }},
    };
  }
};

TEST_F(CheckLists, EveryRowTicksAndClearsInPlaceByAClickAndBySpace) {
  for (const auto& [name, open] : EveryList(290000)) {
    SCOPED_TRACE(name);
    TOpenList list;
    open(list);
    if (HasFatalFailure()) return;
    Exercise(list);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    questions->errors.clear();
  }
}

// Every list of boxes, opened as a user opens it and reached by keyboard (it has the keys as
// its page or dialog opens, else Tab brings them): its first row the keys can reach is
// current and highlighted, and the first Space ticks or clears that row's box. A list filled while it already had the
// keys (a wizard's page filled as it is shown) had no current row, and Space did nothing.
TEST_F(CheckLists, EveryListOpensWithItsFirstRowCurrent) {
  // One list: an assertion that fails ends that list's check, not the others'.
  const auto check = [this](const std::function<void(TOpenList&)>& open) {
    TOpenList list;
    open(list);
    QAbstractItemView* view = list.View;
    ASSERT_NE(view, nullptr);
    QWidget* window = view->window();
    window->activateWindow();
    Spin();
    for (int key = 0; key < 40 && window->focusWidget() && window->focusWidget() != view; ++key) {
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      Spin();
    }
    ASSERT_EQ(window->focusWidget(), view);
    // The first row the keys can reach: shown, and enabled.
    QModelIndex first;
    for (int row = 0; row < view->model()->rowCount() && !first.isValid(); ++row) {
      const QModelIndex index = view->model()->index(row, 0);
      const auto* tree = qobject_cast<const QTreeView*>(view);
      if ((index.flags() & Qt::ItemIsEnabled) && !(tree && tree->isRowHidden(row, {}))) first = index;
    }
    const QModelIndex current = view->currentIndex();
    ASSERT_TRUE(current.isValid()) << "no current row";
    EXPECT_EQ(current.siblingAtColumn(0), first);
    EXPECT_TRUE(view->selectionModel()->isSelected(current));
    const QPersistentModelIndex box(SpaceBox(current));
    ASSERT_TRUE(box.isValid());
    const int before = box.data(Qt::CheckStateRole).toInt();
    QTest::keyClick(view, Qt::Key_Space);
    Spin();
    ASSERT_TRUE(box.isValid()) << "the list replaced its items";
    EXPECT_NE(box.data(Qt::CheckStateRole).toInt(), before);
  };
  for (const auto& [name, open] : EveryList(292000)) {
    SCOPED_TRACE(name);
    check(open);
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    questions->errors.clear();
  }
}

}  // namespace
}  // namespace qor
