#include "rep/script/machine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vix::script {

namespace {

constexpr std::size_t kChunkCells = 4096;
// A message of a deep recursion keeps this many call lines at either end.
constexpr std::size_t kCallLinesKept = 10;

QString PosText(const Program& p, const Pos& at) {
  const QString item = at.item < p.items.size() ? p.items[at.item] : QString();
  return QStringLiteral("%1:%2:%3").arg(item).arg(at.line).arg(at.col);
}

}  // namespace

Value* SlotStack::pushChunk(std::size_t n) {
  // The next chunk that holds n cells; smaller chunks after the current one are skipped.
  std::size_t next = chunks_.empty() ? 0 : chunk_ + 1;
  while (next < chunks_.size() && chunks_[next].size < n) ++next;
  if (next >= chunks_.size()) {
    const std::size_t size = std::max(kChunkCells, n);
    chunks_.push_back({std::make_unique<Value[]>(size), size});
    next = chunks_.size() - 1;
  }
  toChunk(next);
  top_ = n;
  return cells_;
}

void SlotStack::toChunk(std::size_t chunk) {
  chunk_ = chunk;
  cells_ = chunk < chunks_.size() ? chunks_[chunk].cells.get() : nullptr;
  size_ = chunk < chunks_.size() ? chunks_[chunk].size : 0;
}

Machine::Machine(const Program& program, OutputBuffer* out, const RunOptions* options)
    : program_(program),
      out_(out),
      options_(options),
      display_(static_cast<std::size_t>(program.maxDepth) + 1, nullptr),
      stackBase_(static_cast<const char*>(__builtin_frame_address(0))),
      stackLimit_(options ? options->stackLimit : 0) {
  if (options) allocLimit_ = options->allocationLimit;
  if (options && options->memoryLimit) {
    memBase_ = ResidentBytes();
    if (memBase_) memLimit_ = options->memoryLimit;  // a system that does not tell: no bound
  }
}

std::uint64_t Machine::ResidentBytes() {
  // The second number of /proc/self/statm: resident pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  return read == 2 && page > 0 ? resident * static_cast<std::uint64_t>(page) : 0;
}

void Machine::checkMemory(std::uint64_t bytes, const Pos& at) {
  sinceMemCheck_ = 0;
  const std::uint64_t now = ResidentBytes();
  if (now && now + bytes > memBase_ + memLimit_) {
    memExceeded_ = true;
    raiseFatal(at, QStringLiteral("memory limit exceeded"));
  }
}

Machine::~Machine() = default;

void Machine::raise(const Pos& at, const QString& text) { throw RunError(message(at, text)); }

void Machine::raiseFatal(const Pos& at, const QString& text) { throw RunError(message(at, text), true); }

Message Machine::message(const Pos& at, const QString& text) const {
  Message m;
  m.kind = Message::Kind::RuntimeError;
  m.item = at.item < program_.items.size() ? program_.items[at.item] : QString();
  m.line = at.line;
  m.column = at.col;
  m.text = text;
  const std::size_t n = calls_.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (n > 2 * kCallLinesKept && k == kCallLinesKept) {
      m.calledFrom.push_back(QStringLiteral("... %1 more calls").arg(n - 2 * kCallLinesKept));
      k = n - kCallLinesKept - 1;
      continue;
    }
    const Call& c = calls_[n - 1 - k];
    m.calledFrom.push_back(QStringLiteral("called from %1 at %2").arg(c.routine->name, PosText(program_, *c.site)));
  }
  return m;
}

void Machine::checkCancel(const Pos& at) {
  ticks_ = 0;
  if (options_ && options_->cancel && options_->cancel()) raiseFatal(at, QStringLiteral("run cancelled"));
}

void Machine::write(QStringView text, const Pos& at) {
  if (!out_) return;
  if (!out_->append(text)) raiseFatal(at, QStringLiteral("output limit exceeded"));
}

void Machine::writeUtf8(const QByteArray& bytes, const Pos& at) {
  if (!out_) return;
  if (!out_->appendUtf8(bytes)) raiseFatal(at, QStringLiteral("output limit exceeded"));
}

TDateTime Machine::now(const Pos& at) {
  if (!options_ || !options_->clock) raise(at, QStringLiteral("the host gives no clock"));
  return options_->clock();
}

void Machine::runMain() {
  const Routine& main = program_.main;
  const SlotStack::Mark mark = stack_.mark();
  Value* cells = stack_.push(main.frameInit.size());
  for (std::size_t k = 0; k < main.frameInit.size(); ++k) cells[k] = main.frameInit[k];
  display_[0] = cells;
  struct Release {
    Machine& m;
    SlotStack::Mark mark;
    Value* cells;
    std::size_t n;
    ~Release() {
      m.display_[0] = nullptr;
      m.stack_.release(mark, cells, n);
    }
  } release{*this, mark, cells, main.frameInit.size()};
  if (main.body) main.body->exec(*this);
}

void Machine::stackOverflow(const Pos& at) { raise(at, QStringLiteral("stack overflow")); }

}  // namespace vix::script
