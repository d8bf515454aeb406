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
// Free cells hold no heap object (a frame gives every cell its starting value).
class SlotStack {
 public:
  SlotStack() = default;
  SlotStack(const SlotStack&) = delete;
  SlotStack& operator=(const SlotStack&) = delete;

  struct Mark {
    std::size_t chunk, top;
  };
  Mark mark() const { return {chunk_, top_}; }
  // `n` contiguous cells, holding no heap object.
  Value* push(std::size_t n) {
    if (top_ + n <= size_) {
      Value* cells = cells_ + top_;
      top_ += n;
      return cells;
    }
    return pushChunk(n);
  }
  // Frees the last pushed cells (`n` at `cells`, pushed at mark `m`), releasing what they
  // hold.
  void release(const Mark& m, Value* cells, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) cells[k].clear();
    if (m.chunk != chunk_) toChunk(m.chunk);
    top_ = m.top;
  }

 private:
  Value* pushChunk(std::size_t n);
  void toChunk(std::size_t chunk);

  struct Chunk {
    std::unique_ptr<Value[]> cells;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
  std::size_t chunk_ = 0, top_ = 0;
  // The current chunk's cells and size (nullptr and 0 before the first).
  Value* cells_ = nullptr;
  std::size_t size_ = 0;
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
  // Counts `bytes` against the run's allocation limit and, from time to time, the
  // program's memory against the memory limit (RunOptions).
  void charge(std::uint64_t bytes, const Pos& at) {
    if (allocLimit_ && (allocated_ += bytes) > allocLimit_) {
      allocExceeded_ = true;
      raiseFatal(at, QStringLiteral("allocation limit exceeded"));
    }
    if (memLimit_ && (sinceMemCheck_ += bytes) >= RunOptions::MemoryCheckBytes) checkMemory(bytes, at);
  }
  bool allocationExceeded() const { return allocExceeded_; }
  bool memoryExceeded() const { return memExceeded_; }

  // Runs the main program.
  void runMain();

  // The frame of one call of a routine: its cells while it lives, the slots from the
  // routine's firstLocal on given their starting values (the caller gives the parameters
  // theirs); `enter` makes it the active frame of its depth (the routine's code runs after
  // that), the destructor restores the previous one and frees the cells.
  class Frame {
   public:
    Frame(Machine& m, const Routine& r)
        : m_(m), r_(r), mark_(m.stack_.mark()), cells_(m.stack_.push(r.frameInit.size())), held_(m.held_.size()) {
      const Value* init = r.frameInit.data();
      const std::size_t n = r.frameInit.size();
      if (r.scalarInit)
        for (std::size_t k = r.firstLocal; k < n; ++k) cells_[k].placeScalar(init[k]);
      else
        for (std::size_t k = r.firstLocal; k < n; ++k) cells_[k] = init[k];
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() {
      if (entered_) {
        m_.display_[static_cast<std::size_t>(r_.depth)] = saved_;
        m_.calls_.pop_back();
      }
      m_.stack_.release(mark_, cells_, r_.scalarSlots ? 0 : r_.frameInit.size());
      if (m_.held_.size() != held_) m_.held_.resize(held_);
    }
    Value* cells() const { return cells_; }
    void enter(const Pos& callSite) {
      if (m_.calls_.size() >= static_cast<std::size_t>(kMaxCallDepth)) m_.stackOverflow(callSite);
      if (m_.stackLimit_) {
        const auto* here = static_cast<const char*>(__builtin_frame_address(0));
        if (m_.stackBase_ - here > static_cast<std::ptrdiff_t>(m_.stackLimit_)) m_.stackOverflow(callSite);
      }
      m_.calls_.push_back({&r_, &callSite});
      Value*& slot = m_.display_[static_cast<std::size_t>(r_.depth)];
      saved_ = slot;
      slot = cells_;
      entered_ = true;
    }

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
  [[noreturn]] void stackOverflow(const Pos& at);

  struct Call {
    const Routine* routine;
    const Pos* site;  // a node's place, which lives as long as the program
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
