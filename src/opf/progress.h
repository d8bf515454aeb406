#pragma once
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// Progress display of long operations (scripts, list saves, imports, wizards).
namespace vix::opf {

// What a long operation shows and asks while it runs. A window implements it with a
// progress bar and a cancel button; command mode with a silent or a logging form. An
// operation given none shows nothing. None of the operations raises.
class IProgressIndicator {
 public:
  virtual ~IProgressIndicator() = default;
  // Shows a text; a log keeps each text as a new line.
  virtual void SetText(const QString& text) = 0;
  virtual void SetStepCount(int count) = 0;
  // Advances by one step (a log ignores it).
  virtual void Step() = 0;
  // Advances by `steps` steps (nothing for 0 or fewer).
  virtual void StepBy(int steps) {
    for (int k = 0; k < steps; ++k) Step();
  }
  // Lets the display handle pending input, then answers whether the user asked to stop.
  virtual bool IsCancelled() = 0;
  // Sets or clears the request to stop (an operation that asked the user whether to stop
  // really keeps the answer); an indicator that cannot be cancelled ignores it.
  virtual void SetCancelled(bool) {}
  // True once a work run through this indicator has raised (never cleared).
  virtual bool Failed() const { return false; }
};

// A long operation's work: it receives the indicator it reports through.
using TProgressWork = std::function<void(IProgressIndicator&)>;

// The caller's side of an indicator that runs a work itself (in a progress window, or at
// once for command mode and tests).
class IProgressController {
 public:
  virtual ~IProgressController() = default;
  // Runs `work` and returns when it has ended (a window has closed). True when the work
  // returned normally and never saw a request to stop (no IsCancelled answered true during
  // the run): a "Katkesta" pressed after the work's last poll leaves a finished run
  // finished. False after a seen cancel, or when the work raised (Failed() then answers
  // true; the error was shown by the indicator and does not pass on).
  virtual bool Execute(const TProgressWork& work) = 0;
  bool ExecuteProc(const TProgressWork& work) { return Execute(work); }
  // Runs the stored work once; the indicator's window calls it, never the caller. An
  // exception of the work sets Failed and goes to HandleError; when that answers false the
  // exception passes on.
  virtual void RunWork() = 0;
};

// The two flags and the stored work of an indicator that runs its work. The cancel flag
// and the "cancel seen" mark are cleared at the start of every run; the failed flag stays.
class TBaseProgressIndicator : public IProgressIndicator, public IProgressController {
 public:
  bool Failed() const override { return failed_; }
  // Answers the cancel flag; a true answer marks the request as seen by the work.
  bool IsCancelled() override {
    if (cancelled_) cancelSeen_ = true;
    return cancelled_;
  }
  void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }
  void RunWork() override {
    if (!work_) return;
    try {
      work_(*this);
    } catch (...) {
      failed_ = true;
      runFailed_ = true;
      if (!HandleError(std::current_exception())) throw;
    }
  }

 protected:
  // Given a raised exception of the work; true when it was handled (the base: false).
  virtual bool HandleError(const std::exception_ptr&) { return false; }
  // Stores the work and clears the cancel flag and its mark.
  void BeginRun(const TProgressWork& work) {
    work_ = work;
    cancelled_ = false;
    cancelSeen_ = false;
    runFailed_ = false;
  }
  // What Execute answers after RunWork: neither a failure nor a seen cancel in this run.
  bool RunSucceeded() const { return !runFailed_ && !cancelSeen_; }
  // Ends a run: the work is dropped (with what it holds).
  void EndRun() { work_ = nullptr; }
  bool CancelRequested() const { return cancelled_; }

 private:
  TProgressWork work_;
  bool cancelled_ = false;
  bool cancelSeen_ = false;
  bool failed_ = false;
  bool runFailed_ = false;
};

// Runs a work at once, without a window: the texts kept as lines (command mode writes them
// to its log; tests read them), an error of the work kept as the last two lines "VIGA!"
// and its message and answered by false. `cancelAfterPolls` (tests) sets the cancel flag
// when the work has polled that many times.
class TRunProgress : public TBaseProgressIndicator {
 public:
  bool Execute(const TProgressWork& work) override {
    BeginRun(work);
    polls_ = 0;
    RunWork();
    const bool ok = RunSucceeded();
    EndRun();
    return ok;
  }
  void SetText(const QString& text) override { lines_.push_back(text); }
  void SetStepCount(int count) override { stepCount_ = count; }
  void Step() override { ++steps_; }
  void StepBy(int steps) override { steps_ += steps > 0 ? steps : 0; }
  bool IsCancelled() override {
    if (++polls_ == cancelAfterPolls_) SetCancelled(true);
    return TBaseProgressIndicator::IsCancelled();
  }

  void CancelAfterPolls(int polls) { cancelAfterPolls_ = polls; }
  const QStringList& Lines() const { return lines_; }
  int Steps() const { return steps_; }
  int StepCount() const { return stepCount_; }

 protected:
  bool HandleError(const std::exception_ptr& error) override;

 private:
  QStringList lines_;
  int steps_ = 0;
  int stepCount_ = 0;
  int polls_ = 0;
  int cancelAfterPolls_ = -1;
};

// The message of a caught exception: a vix::Exception's text, another std::exception's
// what() (UTF-8), "Tundmatu viga" for anything else.
QString ExceptionMessage(const std::exception_ptr& error);

// Keeps the texts it is given (command mode writes them to its log; tests read them).
class TLogProgress : public IProgressIndicator {
 public:
  void SetText(const QString& text) override { lines_.push_back(text); }
  void SetStepCount(int count) override { stepCount_ = count; }
  void Step() override { ++steps_; }
  void StepBy(int steps) override { steps_ += steps > 0 ? steps : 0; }
  bool IsCancelled() override { return cancelled_; }
  void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

  void Cancel() { cancelled_ = true; }
  const QStringList& Lines() const { return lines_; }
  int Steps() const { return steps_; }
  int StepCount() const { return stepCount_; }

 private:
  QStringList lines_;
  int steps_ = 0;
  int stepCount_ = 0;
  bool cancelled_ = false;
};

}  // namespace vix::opf
