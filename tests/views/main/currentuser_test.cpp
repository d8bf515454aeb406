// The logged-in user's settings store over a real embedded database: one store object for the
// session, the same after the options dialog's save (which re-reads the user), so what windows
// write after it reaches the shutdown save, and a cancelled options dialog puts back its
// options in the store the options read.
#include "views/main/currentuser.h"

#include <gtest/gtest.h>

#include "dm/managers.h"
#include "lib/setup.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "support/mainwndseed.h"
#include "support/monthstandin.h"
#include "views/main/mainwndmodel.h"
#include "views/main/optionscopy.h"
#include "views/main/scriptedui.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(test::MainWndSeeds());
  return db;
}
using Session = test::SessionOn<Db>;

struct Program {
  Session s;
  test::TKuuGraafikStandIn month;
  test::ScriptedMainWndUI ui;
  TMainWndModel model{s.conn, month, ui, {[] { return QDate(2024, 4, 15); }, [] { return std::int64_t{0}; }}};
  TCurrentUser& User() { return model.User(); }
};

TEST(CurrentUser, SettingsStoreSurvivesTheOptionsSave) {
  {
    Program p;
    // The main window holds the store from its start.
    const std::shared_ptr<vix::lib::ISetupStore> held = p.User().Store();
    const std::shared_ptr<vix::lib::ISetupStore> window = held->GetSubStore(QStringLiteral("TFQORMainWnd"));
    p.User().Options().SetGrFS(11);
    p.User().Save();  // "Salvesta" of the options dialog: saves and re-reads the user
    EXPECT_EQ(p.User().Store(), held);
    EXPECT_EQ(p.User().User().SettingsStore(), held);
    EXPECT_EQ(p.User().Options().GrFS(), 11);
    p.model.ChooseView(gvTootaja);
    p.model.SaveSettings(*window);
    p.model.SaveUser();  // shutdown
  }
  Program restarted;
  const auto window = restarted.User().Store()->GetSubStore(QStringLiteral("TFQORMainWnd"));
  EXPECT_EQ(window->GetInteger(QStringLiteral("Vaade"), 0), gvTootaja);
  EXPECT_EQ(restarted.User().Options().GrFS(), 11);
}

// After a saved options dialog, a cancelled one leaves every option as it was.
TEST(CurrentUser, CancelAfterASaveLeavesTheOptions) {
  Program p;
  TBOSysSetup& setup = *p.s.dm->SystemManager()->GetSystemSetup();
  TUserOptions& o = p.User().Options();
  o.SetGrFF(QStringLiteral("Verdana"));
  p.User().Save();
  const std::int32_t size = o.GrFS();
  TOptionsCopy copy(p.User().Store(), p.User().Options(), setup);  // the dialog opens again
  o.SetGrFF(QStringLiteral("Courier"));
  o.SetGrFS(size + 3);
  copy.Restore();  // "Tühista"
  EXPECT_EQ(o.GrFF(), QStringLiteral("Verdana"));
  EXPECT_EQ(o.GrFS(), size);
}

}  // namespace
}  // namespace qor
