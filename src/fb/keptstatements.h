#pragma once
#include <QString>
#include <cstdint>
#include <memory>

namespace vix::fb {

class Statement;
class Transaction;
class KeptStatements;

// A statement of an attachment's kept ones, lent to one transaction: on loan it is the
// borrower's alone; given back (destroyed or reset) it is closed and stays prepared for
// the next transaction of the attachment that asks for the same text. The statement
// must not be used after the transaction it was lent to ends.
class KeptStatement {
 public:
  struct Entry;
  struct State;

  KeptStatement() = default;
  ~KeptStatement() { reset(); }
  KeptStatement(KeptStatement&& other) noexcept;
  KeptStatement& operator=(KeptStatement&& other) noexcept;
  KeptStatement(const KeptStatement&) = delete;
  KeptStatement& operator=(const KeptStatement&) = delete;

  Statement& operator*() const { return *statement_; }
  Statement* operator->() const { return statement_.get(); }
  explicit operator bool() const { return statement_ != nullptr; }
  // Gives the statement back: its cursor closed, its parameters cleared.
  void reset() noexcept;

 private:
  friend class KeptStatements;
  KeptStatement(std::weak_ptr<State> state, std::shared_ptr<Entry> entry);
  std::weak_ptr<State> state_;  // gone with the attachment: the statement is then freed with the loan
  std::shared_ptr<Entry> entry_;
  std::shared_ptr<Statement> statement_;
};

// The prepared statements an attachment keeps for texts that repeat from one operation
// to the next (Attachment::kept()). Preparing costs the engine far more than running a
// small query, and an operation that runs in a transaction of its own would otherwise
// prepare its texts again each time.
//
// Keep only queries over tables the program does not alter while it runs: a prepared
// statement holds its tables in use, so another attachment's DDL on them (dropping a
// view, say) would be refused for as long as the statement is kept.
//
// At most `capacity` statements are kept; beyond that the one unused longest is freed
// when it comes back or when another is asked for. A text asked for while all its kept
// statements are on loan (a load inside a load) is prepared once more and kept too.
// Thread-safe: the loans may be made and given back on any thread.
class KeptStatements {
 public:
  explicit KeptStatements(size_t capacity = 64);
  ~KeptStatements();
  KeptStatements(const KeptStatements&) = delete;
  KeptStatements& operator=(const KeptStatements&) = delete;

  // A statement of `sql` lent to `tr` (whose attachment keeps it): a kept one that is not
  // on loan, else one prepared now in `tr`. Throws Error when the text does not prepare
  // (nothing is kept then).
  KeptStatement take(Transaction& tr, const QString& sql);
  // Frees every statement that is not on loan (statements on loan are freed when they
  // come back). Called before statements that change the structure of the database.
  void releaseIdle();
  // Statements kept, on loan or not.
  size_t size() const;

 private:
  std::shared_ptr<KeptStatement::State> state_;
};

}  // namespace vix::fb
