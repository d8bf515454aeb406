#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace vix::fb {

class Attachment;
class Statement;

// Calls that may wait long on the server (a query's execute and fetch) made so that a user
// can stop them: each call runs on a thread of its own while the caller's thread waits and
// asks `cancelled` every `poll` (the caller's thread may do its own work there: a progress
// window takes the user's input). Once it answers true, the engine is asked to stop the
// running call (Attachment::cancelOperation, repeated at each poll until the call ends);
// the call then fails with Error, GDS code Attachment::kCancelledCode. Nothing else may use
// the attachment while a call runs. Without a poll the calls run on the caller's thread.
// Handing a call to the thread and back costs about as much as fetching several rows, so a
// query's rows go over a batch per call (fetch).
class CancellableCalls {
 public:
  CancellableCalls(Attachment& att, std::function<bool()> cancelled,
                   std::chrono::milliseconds poll = std::chrono::milliseconds(50));
  ~CancellableCalls();
  CancellableCalls(const CancellableCalls&) = delete;
  CancellableCalls& operator=(const CancellableCalls&) = delete;

  // Runs `call` and returns when it has ended; its exception passes on.
  void run(const std::function<void()>& call);
  // The statement's next row, as Statement::fetch (executing it first when needed). With a
  // poll the rows are fetched ahead through run, a batch at a time (up to 256 kB of rows,
  // fewer once a poll interval has passed so the caller sees rows that come slowly),
  // and answered from there; the end or a failure comes after the rows before it.
  bool fetch(Statement& st);

 private:
  void work();

  Attachment& att_;
  std::function<bool()> cancelled_;
  std::chrono::milliseconds poll_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void()>* task_ = nullptr;
  bool finished_ = false, stop_ = false;
  std::exception_ptr error_;
  std::thread worker_;  // last: starts when the rest is ready
};

}  // namespace vix::fb
