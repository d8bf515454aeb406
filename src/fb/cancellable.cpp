#include "fb/cancellable.h"

#include "fb/connection.h"
#include "fb/statement.h"

namespace vix::fb {

namespace {

// The most bytes of rows one batch fetches ahead.
constexpr std::size_t kAheadBytes = 256 * 1024;

}  // namespace

CancellableCalls::CancellableCalls(Attachment& att, std::function<bool()> cancelled, std::chrono::milliseconds poll)
    : att_(att), cancelled_(std::move(cancelled)), poll_(poll) {
  if (cancelled_) worker_ = std::thread([this] { work(); });
}

CancellableCalls::~CancellableCalls() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void CancellableCalls::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || task_; });
    if (stop_) return;
    const std::function<void()>* task = task_;
    task_ = nullptr;
    lock.unlock();
    std::exception_ptr error;
    try {
      (*task)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    finished_ = true;
    done_.notify_one();
  }
}

void CancellableCalls::run(const std::function<void()>& call) {
  if (!worker_.joinable()) {
    call();
    return;
  }
  std::unique_lock lock(mutex_);
  task_ = &call;
  finished_ = false;
  error_ = nullptr;
  wake_.notify_one();
  while (!done_.wait_for(lock, poll_, [this] { return finished_; })) {
    lock.unlock();
    // The poll may take the user's input; the worker goes on meanwhile.
    try {
      if (cancelled_()) att_.cancelOperation();
    } catch (...) {
      // The call lives on this frame: the worker must be done with it before the error
      // leaves.
      att_.cancelOperation();
      lock.lock();
      done_.wait(lock, [this] { return finished_; });
      error_ = nullptr;
      throw;
    }
    lock.lock();
  }
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

bool CancellableCalls::fetch(Statement& st) {
  if (worker_.joinable() && !st.hasFetchedAhead()) run([&st, this] { st.fetchAhead(kAheadBytes, poll_); });
  return st.fetch();
}

}  // namespace vix::fb
