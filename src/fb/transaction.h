#pragma once

namespace Firebird {
class ITransaction;
}

namespace vix::fb {

class Attachment;

enum class TrMode {
  ReadWrite,         // read committed (record versions), no wait on lock conflicts
  ReadOnlySnapshot,  // read-only snapshot (concurrency), waits on conflicts
  // Read-only, read committed (record versions): each statement sees what was committed
  // when it started. The engine starts it as committed and writes nothing for it, so it
  // costs a fraction of the others; the mode of plain reads.
  ReadOnly,
  // Read-write snapshot (concurrency), no wait on lock conflicts: every statement sees what
  // was committed when the transaction began, and a row another transaction changed since
  // is a conflict rather than a wait.
  Snapshot,
};

// A transaction, started by the constructor. Rolled back when destroyed while still
// active, so an exception between start and commit leaves the database as it was.
class Transaction {
 public:
  explicit Transaction(Attachment& att, TrMode mode = TrMode::ReadWrite);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();
  // Commits and starts again in the same mode (COMMIT inside a script).
  void commitAndRestart();
  bool isActive() const { return tr_ != nullptr; }
  Attachment& attachment() const { return att_; }
  TrMode mode() const { return mode_; }

  Firebird::ITransaction* handle() const;  // throws UsageError when not active

 private:
  void start();
  Attachment& att_;
  TrMode mode_;
  Firebird::ITransaction* tr_ = nullptr;
};

}  // namespace vix::fb
