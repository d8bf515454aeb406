#pragma once
// The month window of the month benchmarks' session, shown offscreen at 1280 x 800, and a
// count of a widget's paint events: what the month grid's benchmarks and the plain table
// they are measured against share.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTableView>
#include <memory>

#include "model/sysbo.h"
#include "shell/base/appcontext.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "support/monthsession.h"

namespace qor::bench {

// A month window of the session, shown at 1280 x 800 (the windows' session has the month
// session's data manager). One at a time: each installs the windows' context and session.
struct MonthWindow {
  MonthWindow() : scope(context), sessionScope(session) {
    session.DataManager = MonthSession().dm;
    wnd = std::make_unique<TFKuuGraafikWnd>(MonthSession().dm->SystemManager()->GetSystemSetup());
    wnd->resize(1280, 800);
  }
  // March (or `month`) of every annex in `view` and `mode`, shown and painted.
  void open(int month, TGraafikuVaade view = gvVahetus, TGrDayInfo mode = gdiATooH) {
    wnd->SetMonth(2024, month);
    wnd->ApplyView(view, mode);
    wnd->SetFilter(AllMonthAnnexesFilter());
    wnd->show();
    paint();
  }
  void paint() {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(wnd->grab());
  }
  // The pending paint done once: the events handled, which paints the changed parts of the
  // window into its backing store as on a screen (paint() paints the window a second time
  // for its grab).
  void painted() { QCoreApplication::processEvents(); }
  QTableView& pane() { return *wnd->GridGraafik->ScrollingPane(); }
  TAppContext context;
  TAppContextScope scope;
  TSessionContext session;
  TSessionScope sessionScope;
  std::unique_ptr<TFKuuGraafikWnd> wnd;
};

// Counts the paint events of a widget.
struct PaintCount : QObject {
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  long long paints = 0;
};

}  // namespace qor::bench
