#pragma once
// The month wizards' window tests over the wizards' database: a session entered with every
// right, a launch over March 2024, and the steps through a wizard's pages.
#include <QCoreApplication>
#include <QDate>
#include <memory>

#include "model/bofilter.h"
#include "opf/dm.h"
#include "schedule/userrights.h"
#include "shell/shellfixture.h"
#include "shell/wizards/basewizard.h"
#include "support/shorthand.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizardfixture.h"

namespace qor::test {

class WizardWindowTest : public WindowTest {
 protected:
  void Enter(WizardSession& s) {
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(RightsOf(AllFlags()));
  }
  static TWizardLaunch March(WizardSession& s, const char* name, int filter) {
    return {QLatin1String(name), vix::test::Day(2024, 3, 1), vix::test::Day(2024, 3, 31),
            vix::opf::GetBOOf<TBOFilter>(*s.dm, filter), [] { return QDate(2024, 4, 10); }};
  }
  static void Show(TFBaseWizardDlgWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  static void Next(TFBaseWizardDlgWnd& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
  }
};

}  // namespace qor::test
