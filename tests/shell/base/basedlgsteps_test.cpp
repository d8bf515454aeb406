#include "shell/base/basedlgsteps.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "shell/shellfixture.h"

namespace qor {
namespace {

// Four pages "A".."D" with help texts; `unused` pages are skipped, `incomplete` ones keep
// OK disabled, leaving `locked` is refused.
class StepsDialog : public TFBaseDlgStepsWnd {
 public:
  explicit StepsDialog(int pages) : TFBaseDlgStepsWnd(QStringLiteral("TFTestStepsWnd")) {
    for (int i = 0; i < pages; ++i) {
      auto* page = new QWidget;
      page->setObjectName(QString(QChar(u'A' + i)));
      AddPage(page);
    }
  }
  QString Current() const { return CurrentPage()->objectName(); }
  QStringList unused, incomplete, locked;
  int finished = 0;

  QString GetPageHelp(QWidget* page) override { return QStringLiteral("Abi ") + page->objectName(); }
  bool PageIsUsed(QWidget* page) override { return !unused.contains(page->objectName()); }
  bool PageIsComplete(QWidget* page) override { return !incomplete.contains(page->objectName()); }
  void PageLeaving(QWidget* page, bool, bool& allow) override { allow = !locked.contains(page->objectName()); }
  void Finish() override { ++finished; }
};

class StepDialog : public test::WindowTest {};

TEST_F(StepDialog, SkipsUnusedPagesAndGatesOK) {
  StepsDialog d(4);
  d.unused = {QStringLiteral("B")};
  d.show();
  ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
  EXPECT_EQ(d.Current(), QStringLiteral("A"));
  EXPECT_EQ(d.TxtHelp->text(), QStringLiteral("Abi A"));
  EXPECT_FALSE(d.BtnBack->isVisible());  // the button a user sees, not only its action
  EXPECT_EQ(d.ActOK->text(), QStringLiteral("Edasi >>"));

  d.incomplete = {QStringLiteral("A")};
  d.UpdateStepActions();
  EXPECT_FALSE(d.ActOK->isEnabled());
  d.ActOK->trigger();
  EXPECT_EQ(d.Current(), QStringLiteral("A"));
  d.incomplete.clear();
  d.UpdateStepActions();

  d.ActOK->trigger();  // B is skipped
  EXPECT_EQ(d.Current(), QStringLiteral("C"));
  EXPECT_EQ(d.TxtHelp->text(), QStringLiteral("Abi C"));
  EXPECT_TRUE(d.BtnBack->isVisible());
  // "<< Tagasi", "Edasi >>", "Tühista" from left to right, as desktop wizards.
  QCoreApplication::processEvents();
  EXPECT_LT(d.BtnBack->geometry().right(), d.BtnOK->geometry().left());
  EXPECT_LT(d.BtnOK->geometry().right(), d.BtnCancel->geometry().left());
  d.locked = {QStringLiteral("C")};
  d.BtnBack->click();  // refused: nothing changes
  EXPECT_EQ(d.Current(), QStringLiteral("C"));
  d.locked.clear();
  d.BtnBack->click();  // B skipped backwards too
  EXPECT_EQ(d.Current(), QStringLiteral("A"));
  EXPECT_FALSE(d.BtnBack->isVisible());

  d.GoNext();
  d.GoNext();
  EXPECT_EQ(d.Current(), QStringLiteral("D"));
  EXPECT_EQ(d.ActOK->text(), QStringLiteral("OK"));
  d.ActOK->trigger();
  EXPECT_EQ(d.finished, 1);
}

TEST_F(StepDialog, OnePageReadsOKAtOnce) {
  StepsDialog d(1);
  d.show();
  ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
  EXPECT_FALSE(d.BtnBack->isVisible());  // the button a user sees, not only its action
  EXPECT_EQ(d.ActOK->text(), QStringLiteral("OK"));
}

}  // namespace
}  // namespace qor
