#pragma once
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

// The signals that ask the program to end: SIGTERM (what a desktop session sends at
// logout), SIGINT (Ctrl+C on its terminal) and SIGHUP (its terminal gone). Once caught, the
// first of them is noted (StopSignal) and wakes the event loop (TStopSignalWatch); the
// program then ends its work as it would on its own, releases its database and exits with
// StopExitCode. Further ones are ignored while it stops.
//
// The Firebird client takes SIGINT and SIGTERM for itself at its first call: its handler
// shuts the engine down and leaves the program running without its database. The access
// layer takes them back after its first attach (ReclaimStopSignals) and keeps the client
// from shutting down on a signal while the program catches them (StopSignalsCaught).
namespace vix::lib {

// Installs the handler of the three signals (once; again it only reinstalls it).
void CatchStopSignals();
// Installs the handler again when CatchStopSignals has been called, over whatever a library
// installed since; otherwise nothing.
void ReclaimStopSignals();
// Restores the handlers that were there before CatchStopSignals and forgets the signal
// received (a test's clean-up).
void ReleaseStopSignals();
// True between CatchStopSignals and ReleaseStopSignals.
bool StopSignalsCaught();
// The number of the first stop signal received since CatchStopSignals; 0 none.
int StopSignal();
// The exit code of a program a signal ended: 128 + its number (143 for SIGTERM).
int StopExitCode(int signal);
// The signal's name: "SIGTERM", "SIGINT", "SIGHUP", else its number.
QString StopSignalName(int signal);

// Runs `stop` with the signal's number in the thread's event loop once a stop signal has
// been received: when it arrives, or at the loop's next turn when one came before the
// watch was made. Once per watch. Without CatchStopSignals it never runs.
class TStopSignalWatch {
 public:
  explicit TStopSignalWatch(std::function<void(int)> stop);
  ~TStopSignalWatch();
  TStopSignalWatch(const TStopSignalWatch&) = delete;
  TStopSignalWatch& operator=(const TStopSignalWatch&) = delete;

 private:
  void Fire();

  std::function<void(int)> stop_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool fired_ = false;
};

}  // namespace vix::lib
