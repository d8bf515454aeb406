#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "rep/script/classes.h"
#include "rep/script/program.h"
#include "rep/script/script.h"
#include "rep/script/tree.h"

// The state of one run: the frames of the active routines, the output, the limits. The
// checked tree's nodes run against it.
namespace vix::script {

inline constexpr int kMaxCallDepth = 1000;
// The longest string (UTF-16 code units) and dynamic array a script may make in one step.
inline constexpr std::int64_t kMaxStringLength = std::int64_t(1) << 30;
inline constexpr std::int64_t kMaxArrayLength = std::int64_t(1) << 28;
// Statements between two questions to the host's cancel callback.
inline constexpr std::uint32_t kCancelEvery = 4096;

// A run-time error on its way out of the run: the whole message, call lines included.
// `object` is the script's Exception object when the script raised one (else Unassigned: an
// `except` part makes an Exception of the message). A `fatal` error (cancel, limits) is never
// caught by a script's `except`; `finally` parts still run.
class RunError : public std::exception {
 public:
  explicit RunError(Message m, bool isFatal = false)
      : message(std::move(m)), fatal(isFatal), utf8_(message.toString().toUtf8()) {}
  const char* what() const noexcept override { return utf8_.constData(); }
  Message message;
  bool fatal;
  Value object;

 private:
  QByteArray utf8_;
};

// Frame slots in chunks that never move, so a cell's address holds while its frame lives.
class SlotStack {
 public:
  SlotStack() = default;
  SlotStack(const SlotStack&) = delete;
  SlotStack& operator=(const SlotStack&) = delete;

  struct Mark {
    std::size_t chunk, top;
  };
  Mark mark() const { return {chunk_, top_}; }
  // `n` contiguous cells, each Unassigned.
  Value* push(std::size_t n);
  // Frees the last pushed cells (`n` at `cells`, pushed at mark `m`), setting them
  // Unassigned again.
  void release(const Mark& m, Value* cells, std::size_t n);

 private:
  struct Chunk {
    std::unique_ptr<Value[]> cells;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0, top_ = 0;
};

class Machine {
 public:
  // `out` and `options` may be nullptr for evaluating constants while compiling (no output,
  // no clock, no frames).
  Machine(const Program& program, OutputBuffer* out, const RunOptions* options);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  const Program& program() const { return program_; }

  // The cell of slot `slot` in the active frame of nesting depth `depth`.
  Value& cell(int depth, int slot) { return display_[static_cast<std::size_t>(depth)][slot]; }

  // Counts a statement; asks the cancel callback every kCancelEvery statements.
  void tick(const Pos& at) {
    last_ = &at;
    if (++ticks_ >= kCancelEvery) checkCancel(at);
  }
  // The place of the statement that ran last (the start of the program before any).
  Pos lastPlace() const { return last_ ? *last_ : Pos(); }
  // A run-time error message for `text` at `at` with the active calls (what raise throws).
  Message message(const Pos& at, const QString& text) const;

  // Ends the run with "<item>:<line>:<column>: runtime error: <text>" and the call lines;
  // a script's `except` part may catch it.
  [[noreturn]] void raise(const Pos& at, const QString& text);
  // The same for a limit of the run, which no `except` part catches.
  [[noreturn]] void raiseFatal(const Pos& at, const QString& text);

  // The objects of this run.
  ObjectList& objects() { return objects_; }
  // Keeps `v` alive until the next call of keep (the object of a field being assigned).
  void keep(Value v) { kept_ = std::move(v); }
  // Keeps `v` alive while the frame being set up lives (an object whose field is a var
  // argument).
  void hold(Value v) { held_.push_back(std::move(v)); }
  // The host units' object cache (host.h).
  QHash<QPair<QString, std::int64_t>, Value>& objectCache() { return cache_; }
  // The exceptions whose handlers run, innermost last (for "raise;").
  std::vector<const RunError*>& handling() { return handling_; }

  void write(QStringView text, const Pos& at);
  void writeUtf8(const QByteArray& bytes, const Pos& at);
  TDateTime now(const Pos& at);
  // Counts `bytes` against the run's allocation limit.
  // Counts `bytes` against the run's allocation limit and, from time to time, the
  // program's memory against the memory limit (RunOptions).
  void charge(std::uint64_t bytes, const Pos& at) {
    if (allocLimit_ && (allocated_ += bytes) > allocLimit_) {
      allocExceeded_ = true;
      raiseFatal(at, QStringLiteral("allocation limit exceeded"));
    }
    if (memLimit_ &&
        ((sinceMemCheck_ += bytes) >= RunOptions::MemoryCheckBytes || bytes >= RunOptions::MemoryCheckBytes))
      checkMemory(bytes, at);
  }
  bool allocationExceeded() const { return allocExceeded_; }
  bool memoryExceeded() const { return memExceeded_; }

  // Runs the main program.
  void runMain();

  // The frame of one call of a routine: its cells while it lives; `enter` makes it the
  // active frame of its depth (the routine's code runs after that), the destructor restores
  // the previous one and frees the cells.
  class Frame {
   public:
    Frame(Machine& m, const Routine& r);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();
    Value* cells() const { return cells_; }
    void enter(const Pos& callSite);

   private:
    Machine& m_;
    const Routine& r_;
    SlotStack::Mark mark_;
    Value* cells_;
    Value* saved_ = nullptr;
    std::size_t held_;
    bool entered_ = false;
  };

 private:
  void checkCancel(const Pos& at);

  struct Call {
    const Routine* routine;
    Pos site;
  };
  ObjectList objects_;  // first: the objects go last, after every cell that holds them
  const Program& program_;
  OutputBuffer* out_;
  const RunOptions* options_;
  std::vector<Value*> display_;
  SlotStack stack_;
  std::vector<Call> calls_;
  std::uint32_t ticks_ = 0;
  const Pos* last_ = nullptr;
  std::uint64_t allocated_ = 0;
  std::uint64_t allocLimit_ = 0;
  bool allocExceeded_ = false;
  void checkMemory(std::uint64_t bytes, const Pos& at);
  // The program's resident size in bytes; 0 where the system does not tell.
  static std::uint64_t ResidentBytes();
  std::uint64_t memLimit_ = 0;
  std::uint64_t memBase_ = 0;  // the resident size at the start
  std::uint64_t sinceMemCheck_ = 0;
  bool memExceeded_ = false;
  const char* stackBase_;
  std::size_t stackLimit_;
  Value kept_;
  QHash<QPair<QString, std::int64_t>, Value> cache_;
  std::vector<Value> held_;
  std::vector<const RunError*> handling_;
};

}  // namespace vix::script
