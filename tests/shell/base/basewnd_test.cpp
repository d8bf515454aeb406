#include "shell/base/basewnd.h"

#include <QAction>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <type_traits>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/corecontext.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/bolist.h"
#include "shell/base/basedlg.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::lib::ISetupStore;
using vix::lib::TSetupStore;
using Windows = test::WindowTest;

// The windows read the installed program context and the session, never write them; a
// second installation while one lives raises and leaves the first; "today" comes from the
// context's clock.
static_assert(std::is_const_v<std::remove_reference_t<decltype(AppContext())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(Session())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(CoreContext())>>);

TEST_F(Windows, TheInstalledContextsAreTheOnesInstalledFirst) {
  TAppContext other;
  other.Today = [] { return vix::lib::EncodeDate(2030, 1, 1); };
  EXPECT_THROW_MSG(TAppContextScope second(other), vix::Exception,
                   "TAppContextScope: the windows' program context is installed already");
  EXPECT_EQ(&AppContext(), &context);
  TSessionContext otherSession;
  EXPECT_THROW_MSG(TSessionScope second(otherSession), vix::Exception, "TSessionScope: a session is installed already");
  EXPECT_EQ(&Session(), &userSession);
  context.Today = [] { return vix::lib::EncodeDate(2024, 2, 29); };
  EXPECT_EQ(WindowToday(), vix::lib::EncodeDate(2024, 2, 29));
  // The core context, installed as the test program started, stays.
  EXPECT_THROW_MSG(InstallCoreContext(TCoreContext{}), vix::Exception,
                   "InstallCoreContext: the program's core context is installed already and does not change");
  EXPECT_TRUE(CoreContext().ScheduleHooks && CoreContext().CalcVarFilters && CoreContext().Editors);
}

// A window that logs its start-up steps and keeps its bounds.
template <class Base>
class Recorded : public Base {
 public:
  explicit Recorded(QStringList& log) : Base(QStringLiteral("TFTestWnd")), log_(log) {}
  bool closeOnShow = false;
  bool failInit = false;

 protected:
  void InitWindow() override {
    Base::InitWindow();
    log_ << QStringLiteral("InitWindow");
    if (failInit) throw vix::Exception(QStringLiteral("no controls"));
  }
  void LoadSettings(const ISetupStore& store) override {
    log_ << QStringLiteral("LoadSettings");
    this->LoadBounds(store);
  }
  void SaveSettings(ISetupStore& store) override {
    log_ << QStringLiteral("SaveSettings");
    this->SaveBounds(store);
  }
  void AfterFirstShow() override {
    log_ << QStringLiteral("AfterFirstShow");
    if (closeOnShow) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
  }

 private:
  QStringList& log_;
};

template <class Base>
class BaseWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.SetupStoreProvider = [this] { return root; };
  }
  std::shared_ptr<TSetupStore> root = std::make_shared<TSetupStore>();
  QStringList log;
};

using Bases = ::testing::Types<TFBaseWnd, TFBaseChildWnd, TFBaseDlgWnd, TFBaseDataDlgWnd, TFBaseDlg2BtnWnd>;
TYPED_TEST_SUITE(BaseWindow, Bases);

const QStringList kStartUp{QStringLiteral("InitWindow"), QStringLiteral("LoadSettings"),
                           QStringLiteral("AfterFirstShow")};

// The steps run after the creator's code, once each and in order; closing stores.
TYPED_TEST(BaseWindow, StartsUpOnceInOrderAfterTheCreatorsCode) {
  Recorded<TypeParam> w(this->log);
  w.show();
  EXPECT_TRUE(this->log.isEmpty());  // nothing before the event loop turns
  ASSERT_TRUE(this->SpinUntil([&] { return this->log.size() >= 3; }));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(this->log, kStartUp);
  EXPECT_TRUE(w.IsInitialized());
  w.close();
  EXPECT_EQ(this->log, kStartUp + QStringList{QStringLiteral("SaveSettings")});
  EXPECT_TRUE(this->root->HasSubStore(QStringLiteral("TFTestWnd")));
}

// A dialog run modally at once goes through every step from its own loop.
TYPED_TEST(BaseWindow, ModalRunGoesThroughTheStepsFromItsOwnLoop) {
  Recorded<TypeParam> w(this->log);
  w.closeOnShow = true;
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(this->log, kStartUp + QStringList{QStringLiteral("SaveSettings")});
}

// A failed set-up is reported, and the window then stores nothing over its settings.
TYPED_TEST(BaseWindow, FailedInitIsReportedAndStoresNothing) {
  Recorded<TypeParam> w(this->log);
  w.failInit = true;
  w.show();
  ASSERT_TRUE(this->SpinUntil([&] { return this->log.contains(QStringLiteral("AfterFirstShow")); }));
  EXPECT_EQ(this->questions->errors, QStringList{QStringLiteral("no controls")});
  w.close();
  EXPECT_EQ(this->log, (QStringList{QStringLiteral("InitWindow"), QStringLiteral("AfterFirstShow")}));
  EXPECT_FALSE(this->root->HasSubStore(QStringLiteral("TFTestWnd")));
}

TEST_F(Windows, WithoutProviderNothingIsReadOrWritten) {
  QStringList log;
  Recorded<TFBaseDlgWnd> w(log);
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return log.size() >= 2; }));
  w.close();
  EXPECT_EQ(log, (QStringList{QStringLiteral("InitWindow"), QStringLiteral("AfterFirstShow")}));
  EXPECT_EQ(w.GetWndSetupStore(), nullptr);
}

TEST_F(Windows, ButtonCaptions) {
  TFBaseDlgWnd plain(QStringLiteral("TFBaseDlgWnd"));
  EXPECT_EQ(plain.BtnOK->text(), QStringLiteral("Sulge"));
  EXPECT_TRUE(plain.BtnOK->isDefault());
  TFBaseDataDlgWnd data(QStringLiteral("TFBaseDataDlgWnd"));
  EXPECT_EQ(data.BtnOK->text(), QStringLiteral("Salvesta"));
  EXPECT_EQ(data.BtnCancel->text(), QStringLiteral("Tühista"));
  TFBaseDlg2BtnWnd two(QStringLiteral("TFBaseDlg2BtnWnd"));
  EXPECT_EQ(two.BtnOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(two.BtnCancel->text(), QStringLiteral("Tühista"));
  // The buttons follow their actions.
  two.ActOK->setEnabled(false);
  EXPECT_FALSE(two.BtnOK->isEnabled());
  two.show();
  QTest::mouseClick(two.BtnCancel, Qt::LeftButton);
  EXPECT_EQ(two.result(), QDialog::Rejected);
  EXPECT_FALSE(two.isVisible());
}

// A data dialog's class: its current object's, else its list's element class, else none.
TEST_F(Windows, DataDialogClassAndList) {
  TFBaseDataDlgWnd d(QStringLiteral("TFTestDataDlg"));
  EXPECT_EQ(d.GetList(), nullptr);
  EXPECT_TRUE(d.GetBOClass().isNull());
  auto list = std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(cid::IBOAmet));
  d.ListProvider = [list](TFBaseDataDlgWnd&) { return list; };
  EXPECT_EQ(d.GetList(), list);
  EXPECT_EQ(d.GetBOClass(), vix::opf::BOClassGUID(cid::IBOAmet));
  vix::opf::IBaseBO bo;
  EXPECT_THROW_MSG(d.NewBO(vix::opf::BOClassGUID(cid::IBOAmet), bo), vix::Exception,
                   "TFBaseWnd.GetDataManager: no data manager is set");
}

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}
using Session = test::SessionOn<Db>;

// The user's settings store as the main window keeps it: read from the user's settings
// stream, written back into it when the user is saved.
std::shared_ptr<TSetupStore> UserStore(Session& s) {
  auto store = std::make_shared<TSetupStore>();
  const QByteArray stream = s.dm->CurrentUser()->opf_Seaded();
  if (!stream.isEmpty()) store->LoadFromBytes(stream);
  return store;
}

// Bounds survive closing the window, saving the user, and a new session's window.
TEST_F(Windows, BoundsSurviveCloseAndReopenThroughTheUsersSettings) {
  const QRect bounds(123, 77, 410, 290);
  {
    Session s;
    auto user = UserStore(s);
    userSession.SetupStoreProvider = [user] { return WindowsSetupStore(*user); };
    QStringList log;
    Recorded<TFBaseDlg2BtnWnd> w(log);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    w.setGeometry(bounds);
    w.close();
    const auto current = s.dm->CurrentUser();
    current->opf_Seaded.Set(user->SaveToBytes());
    current->Save();
  }
  Session s;
  auto user = UserStore(s);
  auto wnd =
      user->GetSubStore(QStringLiteral("GUI.") + QSysInfo::machineHostName())->GetSubStore(QStringLiteral("TFTestWnd"));
  EXPECT_EQ(wnd->GetInteger(QStringLiteral("Left"), 0), 123);
  EXPECT_EQ(wnd->GetInteger(QStringLiteral("Height"), 0), 290);
  userSession.SetupStoreProvider = [user] { return WindowsSetupStore(*user); };
  QStringList log;
  Recorded<TFBaseDlg2BtnWnd> w(log);
  w.show();
  ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
  EXPECT_EQ(w.geometry(), bounds);
}

}  // namespace
}  // namespace qor
