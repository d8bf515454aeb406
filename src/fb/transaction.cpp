/*
 * Wraps one server transaction, whose handle tr_ is null once it has ended. The constructor starts
 * it, commit() and rollback() end it, and handle() guards both against an ended one. Each server
 * call reports into a Status, and tr_ is settled before check() raises a failure, so the object's
 * state is right when the exception leaves.
 */
#include "fb/transaction.h"

#include <ibase.h>

#include "fb/connection.h"
#include "fb/detail.h"
#include "fb/error.h"

namespace vix::fb {
using detail::Status;

Transaction::Transaction(Attachment& att, TrMode mode) : att_(att), mode_(mode) {
  start();
  // Comes after start(): if that throws, the destructor does not run and nothing would untrack the
  // object.
  detail::trackTransaction(this);
}

Transaction::~Transaction() {
  detail::untrackTransaction(this);
  if (!tr_) return;
  if (detail::clientClosed()) return;  // the library has cleaned up: the handle is gone with it
  // An exception leaving a destructor would end the program.
  try {
    rollback();
  } catch (...) {
    // nothing more can be done for a transaction whose connection is gone
  }
}

void Transaction::start() {
  static const unsigned char readWrite[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
  static const unsigned char snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
  static const unsigned char writeSnapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
  static const unsigned char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                           isc_tpb_nowait};
  const unsigned char* tpb = readWrite;
  unsigned length = sizeof readWrite;
  if (mode_ == TrMode::ReadOnlySnapshot) {
    tpb = snapshot;
    length = sizeof snapshot;
  } else if (mode_ == TrMode::ReadOnly) {
    tpb = readOnly;
    length = sizeof readOnly;
  } else if (mode_ == TrMode::Snapshot) {
    tpb = writeSnapshot;
    length = sizeof writeSnapshot;
  }
  Status st;
  tr_ = att_.handle()->startTransaction(&st, length, tpb);
  st.check();
  att_.count(Attachment::Counter::Transactions);
  if (mode_ == TrMode::ReadWrite || mode_ == TrMode::Snapshot) att_.count(Attachment::Counter::WriteTransactions);
}

Firebird::ITransaction* Transaction::handle() const {
  if (!tr_) throw UsageError(QStringLiteral("Transaktsioon ei ole aktiivne"));
  return tr_;
}

void Transaction::commit() {
  Status st;
  handle()->commit(&st);
  if (!st.failed()) tr_ = nullptr;  // a failed commit stays active, to be rolled back
  st.check();
}

void Transaction::rollback() {
  Status st;
  Firebird::ITransaction* t = handle();
  t->rollback(&st);
  // A successful rollback gives up the interface itself; after a failed one the reference is still
  // held and is dropped here.
  if (st.failed()) t->release();
  tr_ = nullptr;
  st.check();
}

void Transaction::commitAndRestart() {
  // If this throws, start() is not reached and the old transaction stays active.
  commit();
  start();
}

}  // namespace vix::fb
