#pragma once
// Shared pieces of the benchmarks that drive windows: a paint watch and a main that runs the
// benchmarks under an offscreen QApplication.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace qor::bench {

// Notes the paints of a widget.
struct PaintWatch : QObject {
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// The whole main of a window benchmark program.
inline int RunOffscreenBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace qor::bench
