#include <QAction>
#include <QTest>
#include <QTreeView>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/kit/treehelpers.h"
#include "shell/pickers/categoryrows.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcategorisedbolist.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testcore.h"
#include "views/base/editrunner.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// Analytics classes Beta (one code), Alfa (two codes) and an empty one; one typical-day
// category with one typical day.
vix::test::TestDatabase& CategoryDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (60, 'Beta');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (61, 'Alfa');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (62, 'Tühi');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (70, 'Kood A2', 'A2', 61);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (71, 'Kood A1', 'A1', 61);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (72, 'Kood B', 'B', 60);
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (80, 'Ainus');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (81, 'Päev', 80);
)sql")});
  return db;
}
using CategorySession = test::SessionOn<CategoryDb>;

class CategorisedWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
  }
  void TearDown() override {
    UnregisterEditorClass(cid::IBOAnalyytikaKood);
    WindowTest::TearDown();
  }
  static QStringList Shown(const QTreeView& tree) { return test::CategoryRows(tree); }
  IBaseBO Code(int id) {
    IBaseBO bo;
    s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKood), id, bo);
    return bo;
  }

  CategorySession s;
};

// Categories by name with their members by name below; an empty category is not shown; the
// member columns are those of the member class, a category row shows only its name.
TEST_F(CategorisedWindow, ShowsMembersUnderTheirCategories) {
  RegisterEditorClass(cid::IBOAnalyytikaKood, TBOEditorClass{QStringLiteral("TFDlgTestWnd"), {}, {}});
  OnModal<TFDlgCategorisedBOListWnd>({[&](TFDlgCategorisedBOListWnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Register «") +
                                   s.dm->GetClassCaption(vix::opf::BOClassGUID(cid::IBOAnalyytikaKood)) +
                                   QStringLiteral("»"));
    EXPECT_EQ(Shown(*w.VTList),
              (QStringList{QStringLiteral("Alfa: Kood A1, Kood A2"), QStringLiteral("Beta: Kood B")}));
    EXPECT_EQ(w.GetBOClass(), vix::opf::BOClassGUID(cid::IBOAnalyytikaKood));
    const QAbstractItemModel* m = w.VTList->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Klass"));
    const QModelIndex alfa = m->index(0, 0);
    EXPECT_EQ(m->index(0, 1).data().toString(), QString());
    EXPECT_EQ(m->index(0, 1, alfa).data().toString(), QStringLiteral("Alfa"));
    EXPECT_FALSE(w.VTList->isExpanded(alfa));  // more than one category: collapsed
    // Edit and clone only on members; delete on categories too.
    FocusNode(w.VTList, alfa);
    w.UpdateActions();
    EXPECT_FALSE(w.ActEdit->isEnabled());
    EXPECT_FALSE(w.ActKlooni->isEnabled());
    EXPECT_TRUE(w.ActDelete->isEnabled());
    FocusNode(w.VTList, m->index(1, 0, alfa));
    w.UpdateActions();
    EXPECT_TRUE(w.ActEdit->isEnabled());
    EXPECT_EQ(GetFocusedBO(w.VTList)->GetCaption(), QStringLiteral("Kood A2"));
    // Typing finds by the start of the first column.
    QTest::keyClicks(w.VTList, QStringLiteral("Be"));
    EXPECT_EQ(GetFocusedBO(w.VTList)->GetCaption(), QStringLiteral("Beta"));
    w.reject();
  }});
  ShowCategorisedRegisterWindow(cid::IBOAnalyytikaKood);
}

// A register of one category opens with it expanded; ids without categories are refused.
TEST_F(CategorisedWindow, SingleCategoryOpensExpanded) {
  bool expanded = false;
  QStringList shown;
  OnModal<TFDlgCategorisedBOListWnd>({[&](TFDlgCategorisedBOListWnd& w) {
    shown = Shown(*w.VTList);
    expanded = w.VTList->isExpanded(w.VTList->model()->index(0, 0));
    w.reject();
  }});
  ShowCategorisedRegisterWindow(cid::IBOTyyppaev);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Ainus: Päev")});
  EXPECT_TRUE(expanded);
  EXPECT_THROW_MSG(ShowCategorisedRegisterWindow(cid::IBOTooliik), vix::Exception, "Ei tea objekti kategooriat: $07");
}

// A code moved to another class in its editor is shown under that class afterwards, focused;
// deleting a focused category asks about the category itself.
TEST_F(CategorisedWindow, EditMovesMemberAndDeleteActsOnTheFocusedNode) {
  RegisterEditorClass(
      cid::IBOAnalyytikaKood,
      TBOEditorClass{QStringLiteral("TFDlgTestWnd"), {}, [this](const TBOEditorClass&, const IBaseBO& bo, bool) {
                       IBaseBO beta;
                       s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass), 60, beta);
                       auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo);
                       code->Category.Set(std::dynamic_pointer_cast<TBOAnalyytikaKlass>(beta));
                       code->Save();
                       return true;
                     }});
  OnModal<TFDlgCategorisedBOListWnd>({[&](TFDlgCategorisedBOListWnd& w) {
    w.FocusListBO(Code(71));
    w.UpdateActions();
    w.ActEdit->trigger();
    EXPECT_EQ(Shown(*w.VTList),
              (QStringList{QStringLiteral("Alfa: Kood A2"), QStringLiteral("Beta: Kood A1, Kood B")}));
    EXPECT_EQ(GetFocusedBO(w.VTList), Code(71));
    EXPECT_TRUE(w.VTList->currentIndex().parent().isValid());

    FocusNode(w.VTList, w.VTList->model()->index(1, 0));
    w.UpdateActions();
    questions->answer = false;
    w.ActDelete->trigger();
    EXPECT_EQ(questions->confirms, QStringList{QStringLiteral("Kas tõesti soovid kirjet \"Beta\" kustutada?")});
    w.reject();
  }});
  ShowCategorisedRegisterWindow(cid::IBOAnalyytikaKood);
}

}  // namespace
}  // namespace qor
