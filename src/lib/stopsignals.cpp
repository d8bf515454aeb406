#include "lib/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace vix::lib {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the handler touches: set before it is installed, and only read or written with
// async-signal-safe operations inside it.
volatile std::sig_atomic_t received = 0;
int wakeRead = -1, wakeWrite = -1;  // the pipe that wakes the event loop
std::atomic<bool> caught{false};
struct sigaction before[std::size(kStopSignals)];

extern "C" void onStopSignal(int signal) {
  if (received == 0) received = signal;
  const int saved = errno;
  if (wakeWrite >= 0) {
    const char byte = 1;
    // A full pipe already wakes the loop.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
  }
  errno = saved;
}

void install() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

void drain() {
  char bytes[64];
  while (wakeRead >= 0 && ::read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void CatchStopSignals() {
  if (!caught) {
    if (wakeRead < 0) {
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = fds[0];
        wakeWrite = fds[1];
      }
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], nullptr, &before[i]);
    caught = true;
  }
  install();
}

void ReclaimStopSignals() {
  if (caught) install();
}

void ReleaseStopSignals() {
  if (!caught) return;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &before[i], nullptr);
  caught = false;
  received = 0;
  drain();
}

bool StopSignalsCaught() { return caught; }

int StopSignal() { return caught ? static_cast<int>(received) : 0; }

int StopExitCode(int signal) { return 128 + signal; }

QString StopSignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return QStringLiteral("SIGTERM");
    case SIGINT:
      return QStringLiteral("SIGINT");
    case SIGHUP:
      return QStringLiteral("SIGHUP");
    default:
      return QString::number(signal);
  }
}

TStopSignalWatch::TStopSignalWatch(std::function<void(int)> stop) : stop_(std::move(stop)) {
  if (!caught || wakeRead < 0) return;
  // The pipe is never emptied while the program runs: once a signal has come it stays
  // readable, and every watch sees it.
  notifier_ = std::make_unique<QSocketNotifier>(wakeRead, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Fire(); });
  if (StopSignal() != 0) QTimer::singleShot(0, notifier_.get(), [this] { Fire(); });
}

TStopSignalWatch::~TStopSignalWatch() = default;

void TStopSignalWatch::Fire() {
  const int signal = StopSignal();
  if (fired_ || signal == 0) return;
  fired_ = true;
  notifier_->setEnabled(false);
  if (stop_) stop_(signal);
}

}  // namespace vix::lib
