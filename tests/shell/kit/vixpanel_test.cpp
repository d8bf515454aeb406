// The collapsible title panel offscreen: height kept over collapse and expand, events only
// on a change, title buttons with their default actions and the Handled switch, the
// caption cut before the buttons.
#include "shell/kit/vixpanel.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/shellfixture.h"

namespace qor {
namespace {

using Panel = test::WindowTest;

TEST_F(Panel, StartsExpandedAt105PixelsWithTheTitleRowOutsideTheContent) {
  TvixPanel p;
  EXPECT_TRUE(p.Expanded());
  EXPECT_EQ(p.height(), 105);
  EXPECT_EQ(p.minimumWidth(), 105);
  EXPECT_EQ(p.minimumHeight(), 18);
  EXPECT_EQ(p.contentsMargins(), QMargins(1, 17, 1, 1));
  EXPECT_TRUE(p.TitlebarFont().bold());
  EXPECT_EQ(p.TitlebarFont().family(), QStringLiteral("Tahoma"));
  p.SetCtl3D(true);
  EXPECT_EQ(p.minimumHeight(), 20);
  EXPECT_EQ(p.contentsMargins(), QMargins(2, 18, 2, 2));
}

TEST_F(Panel, CollapsingKeepsTheHeightAndExpandingRestoresIt) {
  TvixPanel p;
  p.resize(200, 200);
  int events = 0;
  p.OnExpandedChanged = [&] { ++events; };
  p.SetExpanded(false);
  EXPECT_EQ(p.height(), 18);
  EXPECT_EQ(events, 1);
  p.SetExpanded(false);  // the same value: nothing
  EXPECT_EQ(events, 1);
  p.SetExpanded(true);
  EXPECT_EQ(p.height(), 200);
  EXPECT_EQ(events, 2);
  p.SetExpanded(true);
  EXPECT_EQ(events, 2);
}

TEST_F(Panel, AMinimizeButtonCollapsesUnlessTheHandlerTakesThePress) {
  TvixPanel p;
  p.resize(200, 120);
  p.SetButtons({tbbMinimize});
  ASSERT_NE(p.Button(tbbMinimize), nullptr);
  EXPECT_EQ(p.Button(tbbClose), nullptr);
  // The first button stands at width - border - 15.
  EXPECT_EQ(p.Button(tbbMinimize)->geometry(), QRect(200 - 1 - 15, 3, 14, 12));
  p.show();
  bool handle = true;
  std::vector<TTitleBarButtonKind> pressed;
  p.OnButtonClick = [&](TTitleBarButtonKind kind, bool& handled) {
    pressed.push_back(kind);
    handled = handle;
  };
  QTest::mouseClick(p.Button(tbbMinimize), Qt::LeftButton);
  EXPECT_TRUE(p.Expanded());
  handle = false;
  QTest::mouseClick(p.Button(tbbMinimize), Qt::LeftButton);
  EXPECT_FALSE(p.Expanded());
  EXPECT_EQ(pressed, (std::vector<TTitleBarButtonKind>{tbbMinimize, tbbMinimize}));
}

TEST_F(Panel, ButtonActionsByKind) {
  TvixPanel p;
  p.show();
  int hidden = 0;
  p.OnHide = [&] { ++hidden; };
  p.ButtonAction(tbbHelp);
  EXPECT_TRUE(p.Expanded());
  p.ButtonAction(tbbRestore);
  EXPECT_FALSE(p.Expanded());
  p.ButtonAction(tbbMaximize);
  EXPECT_TRUE(p.Expanded());
  p.ButtonAction(tbbClose);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(hidden, 1);
}

TEST_F(Panel, ButtonsStandFromTheRightInTheirOrder) {
  TvixPanel p;
  p.resize(300, 100);
  p.SetButtons({tbbRestore, tbbClose, tbbMinimize});
  EXPECT_EQ(p.Button(tbbClose)->x(), 300 - 1 - 15);
  EXPECT_EQ(p.Button(tbbMinimize)->x(), 300 - 1 - 30);
  EXPECT_EQ(p.Button(tbbRestore)->x(), 300 - 1 - 45);
}

TEST_F(Panel, ALongCaptionEndsWithAnEllipsisBeforeTheButtons) {
  TvixPanel p;
  p.resize(120, 80);
  p.SetCaption(QStringLiteral("Tegevuse andmed"));
  const QString fits = p.ShownCaption();
  p.SetCaption(QStringLiteral("Tegevuse andmed ja kõik muu, mis ühte ritta kuidagi ära ei mahu"));
  p.SetButtons({tbbClose, tbbMinimize});
  const QString shown = p.ShownCaption();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(QFontMetrics(p.TitlebarFont()).horizontalAdvance(shown), 120 - 30 - 4);
  EXPECT_EQ(fits, QStringLiteral("Tegevuse andmed"));
}

TEST_F(Panel, TheTitleLooksActiveWhileTheFocusIsInside) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* outside = new QLineEdit(&window);
  auto* p = new TvixPanel(&window);
  auto* inside = new QLineEdit(p);
  (new QVBoxLayout(p))->addWidget(inside);
  layout->addWidget(outside);
  layout->addWidget(p);
  window.show();
  window.activateWindow();
  inside->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(p->IsActive());
  outside->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(p->IsActive());
}

}  // namespace
}  // namespace qor
