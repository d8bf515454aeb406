#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace vix::fb {

class KeptStatements;

// Where and as whom to attach. A database without "host:" opens the file through the
// embedded engine; "host:path" or "host/port:path" goes through a server.
struct ConnectParams {
  QString database;
  QString user = QStringLiteral("SYSDBA");
  QString password;
  QString role;  // empty: no role
  QString charset = QStringLiteral("UTF8");
  // At creation only: the engine writes every changed page through to the disk before it
  // goes on (the engine's default). Throw-away databases, such as the tests', go without it:
  // they need not outlive a crash of the machine.
  bool forcedWrites = true;
};

// One attachment to a database. Not copyable; detaches when destroyed.
class Attachment {
 public:
  // Attaches; throws Error with the server's message when it fails (wrong password,
  // missing file...). The password never appears in an error text.
  static std::unique_ptr<Attachment> attach(const ConnectParams& params);
  // Creates a new database file (dialect 3, default character set UTF8) and stays attached.
  static std::unique_ptr<Attachment> create(const ConnectParams& params, int pageSize = 8192);

  ~Attachment();
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  const ConnectParams& params() const { return params_; }
  // Detaches; a connection the server already ended (Error::connectionLost) detaches
  // without an error.
  void detach();
  bool isAttached() const { return att_ != nullptr; }
  // One round trip to the server: throws Error when the attachment no longer works (for a
  // connection the server ended, one whose connectionLost() is true).
  void ping();
  // The user names of the current attachments of the database (info item 53), one entry
  // per attachment.
  QStringList attachedUsers();

  // What the attachment has asked of the engine since it was made: the round trips an
  // operation costs, for the tests and benchmarks that hold it to a number.
  struct Counts {
    std::uint64_t prepares = 0;           // statements prepared
    std::uint64_t executes = 0;           // statements run, queries' cursors opened
    std::uint64_t transactions = 0;       // transactions started, in any mode
    std::uint64_t writeTransactions = 0;  // of them read-write
    Counts operator-(const Counts& before) const {
      return {prepares - before.prepares, executes - before.executes, transactions - before.transactions,
              writeTransactions - before.writeTransactions};
    }
  };
  Counts counts() const;
  enum class Counter { Prepares, Executes, Transactions, WriteTransactions };
  void count(Counter counter) { counters_[static_cast<size_t>(counter)].fetch_add(1, std::memory_order_relaxed); }

  // The prepared statements this attachment keeps for texts that repeat (KeptStatement).
  // They go when the attachment detaches.
  KeptStatements& kept();

  Firebird::IAttachment* handle() const;  // for the access layer's own classes

  // Asks the engine to stop the call now running on this attachment (the only call that
  // another thread may make while one runs): that call fails with Error, GDS code
  // kCancelledCode ("operation was cancelled"), its transaction stays open for a rollback,
  // and the attachment stays usable. Nothing when no call runs.
  void cancelOperation();
  static constexpr std::intptr_t kCancelledCode = 335544794;  // isc_cancelled

  // How many statements ran on this attachment (counts().executes): each Statement::execute
  // (also the one a first fetch does) and each executeImmediate, whether it succeeded or
  // not. Safe to read while another thread runs statements.
  std::uint64_t executedStatements() const {
    return counters_[static_cast<size_t>(Counter::Executes)].load(std::memory_order_relaxed);
  }

 private:
  Attachment(ConnectParams params, Firebird::IAttachment* att);
  ConnectParams params_;
  Firebird::IAttachment* att_;
  std::array<std::atomic<std::uint64_t>, 4> counters_{};
  std::unique_ptr<KeptStatements> kept_;
};

}  // namespace vix::fb
