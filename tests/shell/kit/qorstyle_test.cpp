// The program's style as drawn (offscreen): the scroll bars of a list, a tree and the month
// grid, scrolled to their start and to their end, show their handle, the darker part of the
// bar, where the view is.
#include "shell/kit/qorstyle.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <memory>

#include "model/sysbo.h"
#include "shell/lists/baselistdlg.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/listfixture.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "views/monthgrid/drawfixture.h"

namespace qor {
namespace {

// The style option a bar paints itself from.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
  QStyleOptionSlider o;
  o.initFrom(&bar);
  o.subControls = QStyle::SC_All;
  o.activeSubControls = QStyle::SC_None;
  o.orientation = bar.orientation();
  if (bar.orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
  o.minimum = bar.minimum();
  o.maximum = bar.maximum();
  o.sliderPosition = bar.sliderPosition();
  o.sliderValue = bar.value();
  o.singleStep = bar.singleStep();
  o.pageStep = bar.pageStep();
  o.upsideDown = bar.invertedAppearance();
  return o;
}

// The bar as drawn, read along the middle line of its groove: the mean grey of the handle's
// place (where the style puts the handle for the bar's value) and of the rest of the groove,
// each without the two pixels at their edges.
struct Drawn {
  QRect groove, handle;
  double handleGrey = 0, grooveGrey = 0;
};
Drawn DrawnBar(QScrollBar& bar) {
  const QStyleOptionSlider o = OptionOf(bar);
  Drawn d;
  d.groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, &bar);
  d.handle = bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &bar);
  const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const bool horizontal = bar.orientation() == Qt::Horizontal;
  const int from = horizontal ? d.groove.left() : d.groove.top();
  const int to = horizontal ? d.groove.right() : d.groove.bottom();
  double handleSum = 0, grooveSum = 0;
  int handleCount = 0, grooveCount = 0;
  for (int p = from + 2; p <= to - 2; ++p) {
    const QPoint at = horizontal ? QPoint(p, d.groove.center().y()) : QPoint(d.groove.center().x(), p);
    const int grey = qGray(image.pixel(at));
    if (d.handle.adjusted(2, 2, -2, -2).contains(at)) {
      handleSum += grey;
      ++handleCount;
    } else if (!d.handle.adjusted(-2, -2, 2, 2).contains(at)) {
      grooveSum += grey;
      ++grooveCount;
    }
  }
  d.handleGrey = handleCount ? handleSum / handleCount : -1;
  d.grooveGrey = grooveCount ? grooveSum / grooveCount : -1;
  return d;
}

class ScrollBars : public test::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    userSession.DataManager = draw.dm;
  }
  // A list window over `list`, made `height` pixels high once open, as a tree when asked.
  std::unique_ptr<TFBaseListDlgWnd> ListWindow(std::function<vix::opf::IAnyBOList()> list, int height, bool tree) {
    auto w = std::make_unique<TFBaseListDlgWnd>(QStringLiteral("TFTestListWnd"));
    w->ListProvider = [list](TFBaseDataDlgWnd&) { return list(); };
    w->SetColumns({{QStringLiteral("Nimi"), QStringLiteral("Name"), -1}});
    w->show();
    SpinUntil([&] { return w->IsInitialized() && w->Model()->rowCount() > 0; });
    w->resize(300, height);
    if (w->GetIsTreeView() != tree) w->ActIsTreeList->trigger();
    if (tree) w->VTList->expandAll();
    Settle();
    return w;
  }
  test::DrawSession draw;
};

// Each bar scrolled to its start and to its end: the value is there, the style puts the
// handle at that end of the groove, and the handle is what is drawn darker there than the
// rest of the groove (a handle drawn as light as the groove reads as the groove, and the
// groove's rest as the handle at the other end).
TEST_F(ScrollBars, TheHandleIsDrawnWhereTheViewIs) {
  auto persons = ListWindow([this] { return Persons(); }, 300, false);
  auto subunits = ListWindow([this] { return SubunitRoots(); }, 140, true);
  auto month = std::make_unique<TFKuuGraafikWnd>(draw.dm->SystemManager()->GetSystemSetup());
  month->resize(600, 400);  // narrower than March's days
  month->SetMonth(2024, 3);
  month->ApplyView(gvVahetus, gdiATooH);
  month->SetFilter(vix::opf::GetBOOf<TBOFilter>(*draw.dm, test::DrawFilter()));
  month->show();
  SpinUntil([&] { return month->IsInitialized(); });
  Settle();
  const struct {
    const char* what;
    QScrollBar* bar;
  } bars[] = {
      {"the persons list", persons->VTList->verticalScrollBar()},
      {"the subunits tree", subunits->VTList->verticalScrollBar()},
      {"the month grid, across", month->GridGraafik->ScrollingPane()->horizontalScrollBar()},
  };
  for (const auto& b : bars) {
    ASSERT_GT(b.bar->maximum(), b.bar->minimum()) << b.what << ": the view scrolls";
    ASSERT_TRUE(b.bar->isVisible()) << b.what;
    for (const bool end : {false, true}) {
      b.bar->triggerAction(end ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
      Settle();
      const char* where = end ? "at the end" : "at the start";
      EXPECT_EQ(b.bar->value(), end ? b.bar->maximum() : b.bar->minimum()) << b.what << " " << where;
      const Drawn d = DrawnBar(*b.bar);
      const bool horizontal = b.bar->orientation() == Qt::Horizontal;
      const int handleEdge =
          end ? (horizontal ? d.handle.right() : d.handle.bottom()) : (horizontal ? d.handle.left() : d.handle.top());
      const int grooveEdge =
          end ? (horizontal ? d.groove.right() : d.groove.bottom()) : (horizontal ? d.groove.left() : d.groove.top());
      EXPECT_EQ(handleEdge, grooveEdge) << b.what << " " << where;
      ASSERT_GE(d.grooveGrey, 0) << b.what << ": some groove beside the handle";
      EXPECT_LT(d.handleGrey + 24, d.grooveGrey)
          << b.what << " " << where << ": handle grey " << d.handleGrey << ", groove grey " << d.grooveGrey;
    }
  }
}

}  // namespace
}  // namespace qor
