// The register "Filtrid" on a private server as users who are not administrators use it: the
// database lets a user change only the filters the user owns, and the register offers no
// more: a user's own filter is made, changed and deleted; another user's opens read-only,
// cannot be deleted and is never saved.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/dlgreglistfilter.h"
#include "shell/shellfixture.h"
#include "sys/serverfixture.h"
#include "views/filters/filterregister.h"

namespace qor {
namespace {

using test::Login;
using test::ProgramServer;
using vix::opf::GetBOOf;
using vix::opf::NewBOOf;

vix::opf::IFilterNodePtr Term(const char* code) {
  return std::make_shared<TTootajaFilterNode>(fmoLepLisa, vix::opf::TVariant(QString::fromUtf8(code)), vix::opf::ftoEq,
                                              fopKood);
}

class FilterRegisterOnServer : public test::WindowTest {
 protected:
  // The role "Kokk" without rights, its users "kask" and "saar", a category, a filter of
  // "saar" and a shared filter (no owner: the administrator's to change).
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("regfilter.fdb"));
    if (!db->why.isEmpty()) return;
    auto admin = db->Admin();
    if (!admin->dm) {
      db->why = admin->error;
      return;
    }
    auto role = NewBOOf<TBOSysUserRole>(*admin->dm);
    role->Name.Set(QStringLiteral("Kokk"));
    role->Save();
    for (const char* name : {"kask", "saar"}) {
      auto user = NewBOOf<TBOSysUser>(*admin->dm);
      user->UserName.Set(QString::fromLatin1(name));
      user->Password.Set(QString::fromLatin1(name) + QStringLiteral("1"));
      user->Role.Set(role);
      user->Save();
    }
    auto category = NewBOOf<TBOFilterCategory>(*admin->dm);
    category->Name.Set(QStringLiteral("Köök"));
    category->Save();
    Login saar(db->database, QStringLiteral("saar"), QStringLiteral("saar1"));
    auto f = NewBOOf<TBOFilter>(*saar.dm);
    f->Category.Set(GetBOOf<TBOFilterCategory>(*saar.dm, category->GetID()));
    f->Name.Set(QStringLiteral("Saare filter"));
    f->BOClassID.Set(3);
    f->SetFilterExpression(Term("L-1"));
    f->Save();
    db->Run(
        QStringLiteral("INSERT INTO TAB_Filter (Category, Name, BOClass, Owner) VALUES (%1, 'Ühine filter', 3, NULL)")
            .arg(category->GetID()));
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(db->why);
    kask = std::make_unique<Login>(db->database, QStringLiteral("kask"), QStringLiteral("kask1"));
    ASSERT_TRUE(kask->dm) << kask->error.toStdString();
    userSession.DataManager = kask->dm;
  }
  void TearDown() override {
    kask.reset();
    WindowTest::TearDown();
  }
  static QString Name(int id) { return db->Text(QStringLiteral("SELECT Name FROM TAB_Filter WHERE UID = %1").arg(id)); }
  std::unique_ptr<TFDlgRegListFilterWnd> Register() {
    auto w = TFDlgRegListFilterWnd::CreateForList(FilterCategoriesByName(*kask->dm), false);
    w->show();
    EXPECT_TRUE(SpinUntil([&] { return w->IsInitialized(); }));
    QCoreApplication::processEvents();
    return w;
  }

  static ProgramServer* db;
  std::unique_ptr<Login> kask;
};
ProgramServer* FilterRegisterOnServer::db = nullptr;

TEST_F(FilterRegisterOnServer, OwnFilterIsMadeChangedAndDeleted) {
  auto w = Register();
  OnModal<TFDlgBuildFilterWnd>({[&](TFDlgBuildFilterWnd& d) {
    d.LoadExpression(Term("L-2"));
    d.EName->setText(QStringLiteral("Kase filter"));
    d.SetCategory(w->Register().Categories().front());
    d.UpdateActions();
    d.ActOK->trigger();
  }});
  w->ActAdd->trigger();
  ASSERT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
  ASSERT_TRUE(w->Register().Focused);
  const int id = w->Register().Focused->GetID();
  EXPECT_EQ(Name(id), QStringLiteral("Kase filter"));
  EXPECT_TRUE(w->ActEdit->isEnabled());
  EXPECT_TRUE(w->ActDelete->isEnabled());

  OnModal<TFDlgBuildFilterWnd>({[&](TFDlgBuildFilterWnd& d) {
    EXPECT_TRUE(d.BtnOK->isVisible());
    d.EName->setText(QStringLiteral("Kase filter 2"));
    d.ActOK->trigger();
  }});
  w->ActEdit->trigger();
  EXPECT_EQ(Name(id), QStringLiteral("Kase filter 2")) << questions->errors.join(u'|').toStdString();

  questions->answer = true;
  w->ActDelete->trigger();
  EXPECT_EQ(Name(id), QStringLiteral("<none>"));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

TEST_F(FilterRegisterOnServer, AFilterOfOthersOpensReadOnlyAndIsNeverSaved) {
  auto w = Register();
  // Another user's own filter is not even listed; the shared one is, but is not the user's.
  IBOFilter other;
  QStringList names;
  for (const IBOFilter& f : w->Register().Rows().front().Filters) {
    names << f->Name();
    if (f->Name() == QStringLiteral("Ühine filter")) other = f;
  }
  EXPECT_FALSE(names.contains(QStringLiteral("Saare filter")));
  ASSERT_TRUE(other);
  w->FocusListBO(other);
  w->UpdateActions();
  EXPECT_TRUE(w->ActEdit->isEnabled());
  EXPECT_FALSE(w->ActDelete->isEnabled());

  OnModal<TFDlgBuildFilterWnd>({[&](TFDlgBuildFilterWnd& d) {
    EXPECT_FALSE(d.BtnOK->isVisible());
    EXPECT_EQ(d.BtnCancel->text().remove(u'&'), QStringLiteral("Sulge"));
    EXPECT_TRUE(d.EName->isReadOnly());
    d.reject();
  }});
  w->ActEdit->trigger();

  // Whatever the editor answers, the register never saves it.
  w->Register().EditFilter = [](const IBOFilter& f, bool readOnly) {
    EXPECT_TRUE(readOnly);
    f->Name.Set(QStringLiteral("Kase muudetud"));
    return true;
  };
  w->ActEdit->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();

  EXPECT_EQ(Name(other->GetID()), QStringLiteral("Ühine filter"));

  // A save or delete the register would not offer is refused by the database.
  other->Name.Set(QStringLiteral("Kase muudetud"));
  EXPECT_THROW(other->Save(), vix::Exception);
  other->Refresh();
  EXPECT_THROW(other->Delete(), vix::Exception);
  EXPECT_EQ(Name(other->GetID()), QStringLiteral("Ühine filter"));
}

}  // namespace
}  // namespace qor
