// The registers "Filtrid" and "Nimekirjad", the calculated-variable builder "Graafiku summa"
// and the register "Graafiku summad" as a user drives them over a real embedded database;
// the pictures reg-filtrid, reg-nimekirjad, grsumma and reg-grsummad of
// scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/userrights.h"
#include "shell/filters/dlgbuildcalcvar.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/dlgreglistcalcvar.h"
#include "shell/filters/dlgreglistfilter.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/shellfixture.h"
#include "views/filters/filterregister.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Opens the register of filters and lists, the sum builder and the register of sums over saved
// records, and checks the rows, the actions' states and the records after adding, editing and
// cancelling. Helpers save categories and filters first, because a filter register is built over
// the categories handed to it; Shown then flattens its tree into strings for comparison. Handlers
// for the dialogs that ActAdd and ActEdit open are set before the trigger, which blocks until the
// dialog closes. After moving the focus by FocusListBO the tests call UpdateActions, so that the
// actions' states match the focused row.
IFilterNodePtr Term(TFilterMainObject mo, const char* code) {
  return std::make_shared<TTootajaFilterNode>(mo, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

QStringList Items(const QComboBox* c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
  return items;
}

class RegisterWindows : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    userSession.SetupStoreProvider = [this] { return store; };
  }
  template <class D>
  static void Show(D& d) {
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  IBOFilterCategory Category(const char* name) {
    // The serial rises through the whole run, so names differ between tests; a first call with
    // "Köök" saves "Köök 1". Shown cuts at the first space, hence names passed here must be single
    // words.
    static int made = 0;
    auto c = NewBOOf<TBOFilterCategory>(*session.dm);
    c->Name.Set(QString::fromUtf8(name) + QStringLiteral(" %1").arg(++made));
    c->Save();
    return c;
  }
  IBOFilter Saved(const IBOFilterCategory& category, const char* name, bool list) {
    auto f = NewBOOf<TBOFilter>(*session.dm);
    f->Category.Set(category);
    f->Name.Set(QString::fromUtf8(name));
    f->BOClassID.Set(1);
    f->IsStaticList.Set(list);
    if (list) {
      // A list holds its objects instead of a condition: one person, in a list made for class 1 to
      // match the filter's class. Both dates are left unset.
      IAnyBOList persons = session.dm->CreateListFor(BOClassGUID(1));
      persons->AddBO(GetBOOf<TBOIsik>(*session.dm, test::kMari));
      f->AddItems(persons, vix::NoDate, vix::NoDate);
    } else {
      f->SetFilterExpression(Term(fmoIsik, "K-1"));
    }
    f->Save();
    return f;
  }
  // The shown rows: category names without their serial, "+" when open, filters indented.
  static QStringList Shown(const TFDlgRegListFilterWnd& w) {
    QStringList out;
    const QStandardItemModel* rows = w.Rows();
    for (int r = 0; r < rows->rowCount(); ++r) {
      // The empty index means the top level. Hidden is not the same as collapsed: filters under a
      // closed category are still listed, only without the category's "+".
      if (w.VTList->isRowHidden(r, {})) continue;
      const QModelIndex category = rows->index(r, 0);
      out << category.data().toString().section(u' ', 0, 0) +
                 (w.VTList->isExpanded(category) ? QStringLiteral("+") : QString());
      for (int c = 0; c < rows->rowCount(category); ++c)
        if (!w.VTList->isRowHidden(c, category))
          out << QStringLiteral("  ") + rows->index(c, 0, category).data().toString();
    }
    return out;
  }

  test::PersonsSession session;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
};

TEST_F(RegisterWindows, FiltersUnderTheirCategoriesAndANewFilterSavedAtOnce) {
  const auto lists = Category("Nimekirjad");
  const auto kitchen = Category("Köök");
  Saved(lists, "Kõik kokad", true);
  Saved(kitchen, "Kokad", false);
  Saved(kitchen, "Abikokad", false);
  Saved(kitchen, "Kokkade nimekiri", true);

  // The argument false asks for filters, true for lists. Filters come sorted by name, so Abikokad
  // stands before Kokad though saved after it.
  auto w = TFDlgRegListFilterWnd::CreateForList({lists, kitchen}, false);
  Show(*w);
  w->resize(560, 320);
  Shot(*w, "reg-filtrid");
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Filtrid"));
  EXPECT_EQ(w->Rows()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nimi"));
  // The category holding only lists is absent; the single category shown is open.
  EXPECT_EQ(Shown(*w), (QStringList{"Köök+", "  Abikokad", "  Kokad"}));
  EXPECT_FALSE(w->ActKlooni->isVisible());
  EXPECT_TRUE(w->ActAdd->isEnabled());

  // A new filter through the filter editor: annexes preset, the name shown; saved and focused.
  OnModal<TFDlgBuildFilterWnd>({[&](TFDlgBuildFilterWnd& d) {
    EXPECT_EQ(Items(d.CBBOClass), (QStringList{"isikud", "töölepingud", "lepingulisad"}));
    EXPECT_EQ(d.CBBOClass->currentIndex(), 2);
    EXPECT_TRUE(d.PnlName->isVisible());
    d.LoadExpression(Term(fmoLepLisa, "L-1"));
    d.EName->setText(QStringLiteral("Lisad"));
    d.SetCategory(kitchen);
    d.UpdateActions();
    d.ActOK->trigger();
  }});
  w->ActAdd->trigger();
  ASSERT_TRUE(w->Register().Focused);
  // An id above 0 shows that the register saved the filter when the editor was accepted; the test
  // itself never calls Save on it.
  EXPECT_GT(w->Register().Focused->GetID(), 0);
  EXPECT_EQ(w->GetCurrentBO(), IBaseBO(w->Register().Focused));
  EXPECT_EQ(w->VTList->currentIndex().data().toString(), QStringLiteral("Lisad"));
  EXPECT_EQ(Shown(*w).size(), 4);
  EXPECT_TRUE(w->ActEdit->isEnabled());
  EXPECT_TRUE(w->ActDelete->isEnabled());  // the user's own filter
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();

  // Typing searches: "kok" by start finds "Kokad" and focuses it.
  w->StartFilterSearch(QStringLiteral("abi"));
  QCoreApplication::processEvents();
  // The text "abi" leaves Abikokad and hides Kokad and Lisad; the category stays because a filter
  // under it matches.
  EXPECT_EQ(Shown(*w), (QStringList{"Köök+", "  Abikokad"}));
  EXPECT_EQ(w->VTList->currentIndex().data().toString(), QStringLiteral("Abikokad"));
  w->ClearSearchFilter(true);
  EXPECT_EQ(Shown(*w).size(), 4);
}

TEST_F(RegisterWindows, ListsOpenThroughTheStaticListHooks) {
  const auto lists = Category("Nimekirjad");
  const auto kitchen = Category("Köök");
  const IBOFilter list = Saved(lists, "Kõik kokad", true);
  Saved(kitchen, "Kokad", false);
  Saved(kitchen, "Kokkade nimekiri", true);

  auto w = TFDlgRegListFilterWnd::CreateForList({lists, kitchen}, true);
  Show(*w);
  w->resize(560, 320);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Nimekirjad"));
  // With two categories shown none is opened by itself, unlike the single category in the register
  // of filters, so no "+" appears.
  EXPECT_EQ(Shown(*w), (QStringList{"Nimekirjad", "  Kõik kokad", "Köök", "  Kokkade nimekiri"}));
  // "Lisa uus" opens the list dialog on a new list; cancelled, nothing is added.
  OnModal<TFDlgStaticFilterWnd>({[](TFDlgStaticFilterWnd& d) {
    EXPECT_TRUE(d.EName->text().isEmpty());
    EXPECT_EQ(d.CBBOClass->currentText(), QStringLiteral("lepingulisad"));
    d.reject();
  }});
  w->ActAdd->trigger();
  EXPECT_EQ(Shown(*w).size(), 4);
  // "Muuda" opens the focused list in it.
  w->FocusListBO(list);
  w->UpdateActions();
  OnModal<TFDlgStaticFilterWnd>({[](TFDlgStaticFilterWnd& d) {
    EXPECT_EQ(d.EName->text(), QStringLiteral("Kõik kokad"));
    d.reject();
  }});
  w->ActEdit->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();

  // A list opened and cancelled is read again.
  w->Register().EditStaticList = [](const IBOFilter& f) {
    // Replaces the hook that opened the list dialog above: it changes the name in the shared
    // object, then answers false as for a cancelled dialog. Unless the register reads the object
    // again, the unsaved name stays.
    f->Name.Set(QStringLiteral("Muudetud"));
    return false;
  };
  w->FocusListBO(list);
  w->UpdateActions();
  Shot(*w, "reg-nimekirjad");
  // Without this check the test could pass for nothing: if the action were disabled, the hook
  // would not run and the name would be unchanged anyway.
  ASSERT_TRUE(w->ActEdit->isEnabled());
  w->ActEdit->trigger();
  EXPECT_EQ(list->Name(), QStringLiteral("Kõik kokad"));
  EXPECT_EQ(w->VTList->currentIndex().data().toString(), QStringLiteral("Kõik kokad"));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

TEST_F(RegisterWindows, CalcVarBuilderKindsAndWhatOKStores) {
  auto variable = NewBOOf<TBOCalcVar>(*session.dm);
  TFDlgBuildCalcVarWnd d(variable, false);
  Show(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Graafiku summa"));
  EXPECT_EQ(Items(d.CBTyyp),
            (QStringList{"tunnid", "graafiku elementide arv", "vahetuste arv", "kuupäevade arv", "lisatasude summa"}));
  EXPECT_EQ(Items(d.CBTHLiik).last(), QStringLiteral("< kõik liigid >"));
  EXPECT_FALSE(d.ActOK->isEnabled());
  d.ENimi->setText(QStringLiteral("Pühade tunnid"));
  d.EKood->setText(QStringLiteral("PT"));
  d.ChBPyhad->setChecked(true);
  d.LoadExpression(Term(fmoLepLisa, "L-1"));
  d.UpdateActions();
  EXPECT_TRUE(d.CBTHLiik->isVisible());
  EXPECT_TRUE(d.ActOK->isEnabled());
  Shot(d, "grsumma");

  // Index 4 is the last of the five kinds. Choosing it hides ChBPyhad and also unticks it;
  // otherwise the flag set earlier would be stored with a kind that does not show it.
  d.CBTyyp->setCurrentIndex(4);  // "lisatasude summa"
  EXPECT_FALSE(d.ChBPyhad->isVisible());
  EXPECT_FALSE(d.ChBPyhad->isChecked());
  EXPECT_FALSE(d.CBTHLiik->isVisible());
  d.ActOK->trigger();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Unlike the filter editor, this dialog saves on OK, so the variable has an id at once.
  ASSERT_GT(variable->GetID(), 100);
  // A second session reads the variable from the database; the first could answer with values
  // still in memory.
  test::PersonsSession back;
  auto stored = GetBOOf<TBOCalcVar>(*back.dm, variable->GetID());
  EXPECT_EQ(stored->Liik(), cvkRaha);
  EXPECT_EQ(stored->Source(), cvsLisatasu);
  EXPECT_EQ(stored->Flags_ORD(), 0);
  EXPECT_EQ(stored->Kood(), QStringLiteral("PT"));
}

TEST_F(RegisterWindows, CalcVarRegisterByTheUsersRights) {
  // Rights without adding, editing or seeing extra pay, set before the window is made; the checks
  // of ActAdd and of the read-only dialog depend on them.
  userSession.UserRights = std::make_shared<TUserRights>(false, 0u, 0, TToolepinguAndmevaljad{});
  auto variable = NewBOOf<TBOCalcVar>(*session.dm);
  variable->Name.Set(QStringLiteral("Aaa raha"));
  variable->Liik.Set(cvkRaha);
  variable->Source.Set(cvsLisatasu);
  variable->SetExpression(Term(fmoLepLisa, "L-1"));
  variable->Save();

  TFDlgRegListCalcVarWnd w;
  Show(w);
  w.resize(560, 320);
  Shot(w, "reg-grsummad");
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Graafiku summad"));
  QStringList names;
  for (int r = 0; r < w.VTList->model()->rowCount(); ++r) names << w.VTList->model()->index(r, 0).data().toString();
  EXPECT_TRUE(names.contains(QStringLiteral("Aaa raha")));
  EXPECT_FALSE(names.contains(QStringLiteral("Töötunnid")));  // identity 1
  EXPECT_FALSE(w.ActAdd->isEnabled());                        // no add right
  w.FocusListBO(variable);
  w.UpdateActions();
  // Editing stays enabled without the edit right, since the action then opens the variable
  // read-only.
  ASSERT_TRUE(w.ActEdit->isEnabled());

  // Without the edit right, and without seeing extra pay: read-only, no kind, no OK.
  OnModal<TFDlgBuildCalcVarWnd>({[](TFDlgBuildCalcVarWnd& d) {
    EXPECT_TRUE(d.Rules().ReadOnly());
    // Four of the five kinds: the extra pay kind is left out for a user who may not see it. This
    // variable is of just that kind, so nothing can be selected and the index is -1.
    EXPECT_EQ(d.CBTyyp->count(), 4);
    EXPECT_EQ(d.CBTyyp->currentIndex(), -1);
    EXPECT_FALSE(d.BtnOK->isVisible());
    EXPECT_EQ(d.BtnCancel->text().remove(u'&'), QStringLiteral("Sulge"));
    EXPECT_TRUE(d.ENimi->isReadOnly());
    d.reject();
  }});
  w.ActEdit->trigger();

  userSession.UserRights.reset();  // the administrator's rights
  // The open register takes up the changed rights on UpdateActions; it need not be made again.
  w.UpdateActions();
  EXPECT_TRUE(w.ActAdd->isEnabled());
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

}  // namespace
}  // namespace qor
