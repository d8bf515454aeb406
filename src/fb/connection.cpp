/*
 * Opens and closes a Firebird connection and runs its small service calls. The connect settings
 * become a parameter block, the provider turns that into an engine handle, and the Attachment
 * owning the handle registers itself so that it can be closed at exit. Ping and the user list
 * reach the engine through handle(), which throws after a detach, while cancelling and detaching
 * simply return when no handle is left.
 */
#include "fb/connection.h"

#include <ibase.h>

#include "fb/detail.h"
#include "fb/error.h"
#include "fb/keptstatements.h"

namespace vix::fb {
using detail::Status;

namespace {

// Builds the attachment parameter block; the builder is disposed by the caller.
Firebird::IXpbBuilder* buildDpb(Status& st, const ConnectParams& p, bool create, int pageSize) {
  Firebird::IXpbBuilder* dpb = detail::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  st.check();
  // An empty setting is left out of the block rather than sent as an empty string.
  auto str = [&](unsigned char tag, const QString& v) {
    if (!v.isEmpty()) dpb->insertString(&st, tag, v.toUtf8().constData());
  };
  str(isc_dpb_user_name, p.user);
  str(isc_dpb_password, p.password);
  str(isc_dpb_lc_ctype, p.charset);
  str(isc_dpb_sql_role_name, p.role);
  // Tells the engine that the file name is UTF-8, which is how open() encodes the path.
  dpb->insertInt(&st, isc_dpb_utf8_filename, 1);
  if (create) {
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    dpb->insertInt(&st, isc_dpb_page_size, pageSize);
    str(isc_dpb_set_db_charset, p.charset);
    if (!p.forcedWrites) dpb->insertInt(&st, isc_dpb_force_write, 0);
  }
  st.check();
  return dpb;
}

Firebird::IAttachment* open(const ConnectParams& p, bool create, int pageSize) {
  Status st;
  Firebird::IXpbBuilder* dpb = buildDpb(st, p, create, pageSize);
  Firebird::IProvider* prov = detail::master()->getDispatcher();
  const QByteArray path = p.database.toUtf8();
  const unsigned len = dpb->getBufferLength(&st);
  const unsigned char* buf = dpb->getBuffer(&st);
  Firebird::IAttachment* att = create ? prov->createDatabase(&st, path.constData(), len, buf)
                                      : prov->attachDatabase(&st, path.constData(), len, buf);
  // The buffer belongs to the builder, so the builder goes only after the call that reads it. The
  // status is checked last, so a refused attach still frees builder and provider before the error
  // is thrown.
  dpb->dispose();
  prov->release();
  st.check();
  return att;
}

}  // namespace

std::unique_ptr<Attachment> Attachment::attach(const ConnectParams& params) {
  return std::unique_ptr<Attachment>(new Attachment(params, open(params, false, 0)));
}

std::unique_ptr<Attachment> Attachment::create(const ConnectParams& params, int pageSize) {
  return std::unique_ptr<Attachment>(new Attachment(params, open(params, true, pageSize)));
}

Attachment::Attachment(ConnectParams params, Firebird::IAttachment* att) : params_(std::move(params)), att_(att) {
  detail::trackAttachment(this);
}

Attachment::~Attachment() {
  detail::untrackAttachment(this);
  try {
    detach();
  } catch (...) {
    // a detach failure at destruction (server gone) leaves nothing to clean up
  }
}

Attachment::Counts Attachment::counts() const {
  const auto at = [&](Counter c) { return counters_[static_cast<size_t>(c)].load(std::memory_order_relaxed); };
  return {at(Counter::Prepares), at(Counter::Executes), at(Counter::Transactions), at(Counter::WriteTransactions)};
}

KeptStatements& Attachment::kept() {
  if (!kept_) kept_ = std::make_unique<KeptStatements>();
  return *kept_;
}

void Attachment::cancelOperation() {
  // CancellableCalls calls this from the waiting thread while its worker is inside the engine. The
  // status is left unchecked, so a failed cancel does not throw.
  Firebird::IAttachment* a = att_;
  if (!a || detail::clientClosed()) return;
  Status st;
  a->cancelOperation(&st, fb_cancel_raise);
  // Nothing running (isc_nothing_to_cancel) or the call just ended: nothing to do.
}

void Attachment::detach() {
  kept_.reset();  // the kept statements go before the attachment they were prepared on
  if (!att_) return;
  if (detail::clientClosed()) {  // the library has cleaned up: the handle is gone with it
    att_ = nullptr;
    return;
  }
  Status st;
  Firebird::IAttachment* a = att_;
  // Cleared before the engine is asked, so when this throws, the destructor's own detach finds no
  // handle and does not try again.
  att_ = nullptr;
  a->detach(&st);
  if (!st.failed()) return;
  a->release();  // the handle is dropped either way
  try {
    st.check();
  } catch (const Error& e) {
    if (!e.connectionLost()) throw;  // a connection the server ended is detached already
  }
}

Firebird::IAttachment* Attachment::handle() const {
  if (!att_) throw UsageError(QStringLiteral("Andmebaas ei ole ühendatud"));
  return att_;
}

void Attachment::ping() {
  Status st;
  handle()->ping(&st);
  st.check();
}

QStringList Attachment::attachedUsers() {
  Status st;
  const unsigned char items[] = {isc_info_user_names, isc_info_end};
  std::vector<unsigned char> buf(8192);
  for (;;) {
    handle()->getInfo(&st, sizeof items, items, static_cast<unsigned>(buf.size()), buf.data());
    st.check();
    if (buf[0] != isc_info_truncated) break;
    // A truncated answer is asked for again from the start with four times the room: 8192 bytes,
    // then 32768.
    buf.resize(buf.size() * 4);
  }
  QStringList users;
  size_t i = 0;
  while (i < buf.size() && buf[i] != isc_info_end) {
    const unsigned char item = buf[i++];
    if (i + 2 > buf.size()) break;
    // The length is two bytes, low byte first: 5, 1 gives 5 + 256 = 261.
    const size_t len = buf[i] | (buf[i + 1] << 8);
    i += 2;
    if (i + len > buf.size()) break;
    if (item == isc_info_user_names && len >= 1) {
      // The entry's data is a count byte and then the name. With len 5 and count 4 the name is 4
      // bytes; a larger count is cut to len - 1, so the read stays inside the entry.
      const size_t n = std::min<size_t>(buf[i], len - 1);
      users.push_back(QString::fromUtf8(reinterpret_cast<const char*>(&buf[i + 1]), static_cast<qsizetype>(n)));
    }
    i += len;
  }
  return users;
}

}  // namespace vix::fb
