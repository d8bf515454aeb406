#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

namespace vix::test {

// Counts the events of one type that reach the objects it is installed on as an event
// filter (on the application: every object), calling OnEvent (when set) as each arrives;
// it lets every event pass.
class TEventCounter final : public QObject {
 public:
  explicit TEventCounter(QEvent::Type type) : type_(type) {}
  int Count() const { return count_; }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type_) return false;
    ++count_;
    if (OnEvent) OnEvent();
    return false;
  }
  std::function<void()> OnEvent;

 private:
  QEvent::Type type_;
  int count_ = 0;
};

}  // namespace vix::test
