#pragma once
#include <QString>
#include <QStringList>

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
};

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
