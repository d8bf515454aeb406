// The progress windows offscreen: the bar window's outcome by what the work does, its steps
// and flags between runs, and the log window's lines and late button.
#include "shell/base/progressdlg.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "lib/exception.h"
#include "shell/base/progresslogdlg.h"
#include "shell/shellfixture.h"
#include "support/eventcounter.h"

namespace qor {
namespace {

using ProgressWindow = test::WindowTest;

// Clicks "Sulge" once the window of `progress` shows it (`seen`: the button's text then;
// `look` is given the window first) while the timer lives.
std::unique_ptr<QTimer> CloseWhenFailed(TProgressIndicatorDlg& progress, QString* seen = nullptr,
                                        std::function<void(TDlgProgressBMWnd&)> look = nullptr) {
  auto timer = std::make_unique<QTimer>();
  QObject::connect(timer.get(), &QTimer::timeout, [&progress, seen, look] {
    TDlgProgressBMWnd* w = progress.Window();
    if (!w || w->BtnClose->text() != QStringLiteral("Sulge")) return;
    if (seen) *seen = w->BtnClose->text();
    if (look) look(*w);
    w->BtnClose->click();
  });
  timer->start(5);
  return timer;
}

TEST_F(ProgressWindow, OutcomesOfTheWork) {
  enum TWork { returns, pollsAfterCancel, cancelNeverPolled, raises };
  struct Case {
    const char* name;
    TWork work;
    bool result;
    const char* button;
  };
  const Case cases[] = {
      {"returns at once", returns, true, "Katkesta"},
      {"polls after a queued Katkesta", pollsAfterCancel, false, "Katkesta"},
      {"Katkesta pressed but never polled", cancelNeverPolled, true, "Katkesta"},
      {"raises", raises, false, "Sulge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    questions->errors.clear();
    TProgressIndicatorDlg progress;
    QString button, caption;
    progress.OnShown = [&](TDlgProgressBMWnd& w) {
      caption = w.windowTitle();
      if (c.work == pollsAfterCancel) QTimer::singleShot(0, w.BtnClose, &QPushButton::click);
    };
    std::unique_ptr<QTimer> closer = c.work == raises ? CloseWhenFailed(progress, &button) : nullptr;
    const bool result = progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
      indicator.SetText(QStringLiteral("Töö"));
      switch (c.work) {
        case pollsAfterCancel:
          for (int i = 0; i < 1000 && !indicator.IsCancelled(); ++i) indicator.Step();
          break;
        case cancelNeverPolled:
          progress.Window()->BtnClose->click();
          break;
        case raises:
          throw vix::Exception(QStringLiteral("Andmebaas keeldus"));
        case returns:
          break;
      }
      button = progress.Window()->BtnClose->text();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(progress.Failed(), c.work == raises);
    EXPECT_EQ(button, QLatin1String(c.button));
    EXPECT_EQ(caption, "Palun oota...");
    EXPECT_EQ(questions->errors, c.work == raises ? QStringList{"Andmebaas keeldus"} : QStringList());
  }
}

TEST_F(ProgressWindow, StepsAndTheNextRun) {
  TProgressIndicatorDlg progress;
  int value = -1, shownValue = -1;
  QString text, shownText;
  // The controls under the error, before "Sulge" is clicked.
  const auto closer = CloseWhenFailed(progress, nullptr, [&](TDlgProgressBMWnd& w) {
    shownValue = w.PrgBar->value();
    shownText = w.TxtInfo->text();
  });
  EXPECT_FALSE(progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    indicator.SetStepCount(10);
    for (int i = 0; i < 3; ++i) indicator.Step();
    indicator.StepBy(4);
    indicator.SetText(QStringLiteral("Töölepingute kontroll..."));
    value = progress.Position();
    text = progress.Text();
    EXPECT_EQ(progress.Window()->size(), QSize(327, 140));
    // 40 ms after the last paint a poll shows what was kept.
    QThread::msleep(45);
    indicator.IsCancelled();
    EXPECT_EQ(progress.Window()->PrgBar->value(), 7);
    EXPECT_EQ(progress.Window()->TxtInfo->text(), "Töölepingute kontroll...");
    indicator.SetCancelled(true);
    throw std::runtime_error("viga");
  }));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(text, "Töölepingute kontroll...");
  EXPECT_EQ(shownValue, 7);
  EXPECT_EQ(shownText, "Töölepingute kontroll...");
  // The cancel flag is cleared for the next run; the failed flag stays.
  bool cancelled = true;
  EXPECT_TRUE(progress.Execute([&](vix::opf::IProgressIndicator& indicator) { cancelled = indicator.IsCancelled(); }));
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(progress.Failed());
}

// A long list steps the bar and sets the text a few thousand times: the window paints at
// most once per 40 ms while the work runs (the bar by itself would ask to be repainted on
// every visible change of its value), every paint shows the values set last, and the last
// state is painted under the error.
TEST_F(ProgressWindow, PaintsAtABoundedRateWhileTheWorkRuns) {
  vix::test::TEventCounter paints(QEvent::Paint);
  TProgressIndicatorDlg progress;
  QString seen;
  int shownValue = -1;
  QString shownText;
  const auto closer = CloseWhenFailed(progress, &seen, [&](TDlgProgressBMWnd& w) {
    shownValue = w.PrgBar->value();
    shownText = w.TxtInfo->text();
  });
  const int steps = 3000;
  qint64 elapsed = 0;
  int paintsWhileRunning = 0, stale = 0;
  progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    QElapsedTimer clock;
    clock.start();
    TDlgProgressBMWnd& w = *progress.Window();
    w.PrgBar->installEventFilter(&paints);
    paints.OnEvent = [&] {
      if (w.PrgBar->value() != progress.Position() || w.TxtInfo->text() != progress.Text()) ++stale;
    };
    indicator.SetStepCount(steps);
    for (int i = 0; i < steps && !indicator.IsCancelled(); ++i) {
      indicator.SetText(QStringLiteral("Rida ") + QString::number(i));
      indicator.Step();
      ASSERT_EQ(progress.Position(), i + 1);
    }
    elapsed = clock.elapsed();
    paintsWhileRunning = paints.Count();
    throw vix::Exception(QStringLiteral("viga"));
  });
  // The first paint at once, then one per 40 ms at most.
  EXPECT_GE(paintsWhileRunning, 1);
  EXPECT_LE(paintsWhileRunning, elapsed / 40 + 2) << elapsed << " ms";
  EXPECT_EQ(stale, 0);
  EXPECT_GT(paints.Count(), paintsWhileRunning);  // the last state, shown under the error
  EXPECT_EQ(shownValue, steps);
  EXPECT_EQ(shownText, "Rida 2999");
}

TEST_F(ProgressWindow, LogWindowLinesAndItsButtonAfterAnError) {
  TProgressIndicatorLogDlg dlg;
  bool buttonWhileRunning = true;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (dlg.BtnCancel->isVisible()) dlg.BtnCancel->click();
  });
  closer.start(5);
  EXPECT_FALSE(dlg.Run([&](vix::opf::IProgressIndicator& p) {
    p.SetStepCount(3);
    p.Step();
    p.SetText(QStringLiteral("Samm 1"));
    buttonWhileRunning = dlg.BtnCancel->isVisible();
    throw vix::Exception(QStringLiteral("viga"));
  }));
  EXPECT_FALSE(buttonWhileRunning);
  EXPECT_EQ(dlg.Log->toPlainText(), "Samm 1\nVIGA!\nviga");
  EXPECT_EQ(dlg.BtnCancel->text(), "Sulge");
}

}  // namespace
}  // namespace qor
