#include "fb/keptstatements.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "fb/statement.h"
#include "fb/transaction.h"

namespace vix::fb {

struct KeptStatement::Entry {
  QString sql;
  std::shared_ptr<Statement> statement;
  bool onLoan = true;
  std::uint64_t lastUse = 0;
};

struct KeptStatement::State {
  explicit State(size_t capacity) : capacity(capacity) {}
  const size_t capacity;
  std::mutex mutex;
  std::vector<std::shared_ptr<Entry>> entries;
  std::uint64_t clock = 0;

  // Frees the idle statements unused longest while more than the capacity are kept.
  void trim() {
    while (entries.size() > capacity) {
      auto oldest = entries.end();
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (!(*it)->onLoan && (oldest == entries.end() || (*it)->lastUse < (*oldest)->lastUse)) oldest = it;
      if (oldest == entries.end()) return;  // all on loan: trimmed as they come back
      entries.erase(oldest);
    }
  }
};

KeptStatement::KeptStatement(std::weak_ptr<State> state, std::shared_ptr<Entry> entry)
    : state_(std::move(state)), entry_(std::move(entry)), statement_(entry_->statement) {}

KeptStatement::KeptStatement(KeptStatement&& other) noexcept
    : state_(std::move(other.state_)), entry_(std::move(other.entry_)), statement_(std::move(other.statement_)) {}

KeptStatement& KeptStatement::operator=(KeptStatement&& other) noexcept {
  if (this != &other) {
    reset();
    state_ = std::move(other.state_);
    entry_ = std::move(other.entry_);
    statement_ = std::move(other.statement_);
  }
  return *this;
}

void KeptStatement::reset() noexcept {
  if (!entry_) return;
  bool reusable = true;
  try {
    statement_->close();
    statement_->clearParams();
  } catch (...) {
    reusable = false;  // a statement whose cursor would not close is not lent again
  }
  if (const std::shared_ptr<State> state = state_.lock()) {
    const std::lock_guard lock(state->mutex);
    if (reusable) {
      entry_->onLoan = false;
      entry_->lastUse = ++state->clock;
    } else {
      std::erase(state->entries, entry_);
    }
    state->trim();
  }
  entry_.reset();
  statement_.reset();
  state_.reset();
}

KeptStatements::KeptStatements(size_t capacity) : state_(std::make_shared<KeptStatement::State>(capacity)) {}

KeptStatements::~KeptStatements() = default;

KeptStatement KeptStatements::take(Transaction& tr, const QString& sql) {
  {
    const std::lock_guard lock(state_->mutex);
    for (const auto& entry : state_->entries)
      if (!entry->onLoan && entry->sql == sql) {
        entry->statement->rebind(tr);
        entry->onLoan = true;
        entry->lastUse = ++state_->clock;
        return KeptStatement(state_, entry);
      }
  }
  // Prepared outside the lock: it is a round trip to the engine.
  auto entry = std::make_shared<KeptStatement::Entry>();
  entry->sql = sql;
  entry->statement = std::make_shared<Statement>(tr, sql);
  const std::lock_guard lock(state_->mutex);
  entry->lastUse = ++state_->clock;
  state_->entries.push_back(entry);
  state_->trim();
  return KeptStatement(state_, entry);
}

void KeptStatements::releaseIdle() {
  const std::lock_guard lock(state_->mutex);
  std::erase_if(state_->entries, [](const auto& entry) { return !entry->onLoan; });
}

size_t KeptStatements::size() const {
  const std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

}  // namespace vix::fb
