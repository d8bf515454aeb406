#pragma once
// Private to the access layer: the loaded client library, status checking and the
// scanning of SQL texts.
#include <firebird/Interface.h>

#include <QString>

namespace vix::fb {
class Attachment;
class Transaction;
}  // namespace vix::fb

namespace vix::fb::detail {

Firebird::IMaster* master();  // loads the client library on first use; throws UsageError
Firebird::IUtil* util();

// Attachments and transactions alive when the program exits: an exit handler, registered
// after the client library has set up its own clean-up, rolls the transactions back and
// detaches the attachments first; from then on the layer makes no calls into the library
// (handles still held by objects destroyed later are dropped). Each object registers
// itself for its lifetime.
void trackAttachment(Attachment* attachment);
void untrackAttachment(Attachment* attachment);
void trackTransaction(Transaction* transaction);
void untrackTransaction(Transaction* transaction);
// True once the exit handler has run.
bool clientClosed();

// A status object for one call sequence; check() throws Error when the last call failed.
class Status {
 public:
  Status();
  ~Status();
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
  Firebird::CheckStatusWrapper* operator&() { return &wrap_; }
  Firebird::CheckStatusWrapper* get() { return &wrap_; }
  bool failed() const;
  void check();  // throws Error built from the status, then clears it
  [[noreturn]] void raise();

 private:
  Firebird::IStatus* st_;
  Firebird::CheckStatusWrapper wrap_;
};

// The position after the literal, quoted identifier ('' and "" escape their quote) or
// comment that starts at i, or i when none starts there; an unterminated one runs to the
// end. A literal is also an alternative one, q'<c>...<c>' (Q too, not inside a word; (),
// [], {} and <> pair, any other character ends as it began), which holds quotes as they are. A line comment ends before
// its line break. `lines`, when given, counts the line breaks skipped.
qsizetype skipQuoted(const QString& sql, qsizetype i, int* lines = nullptr);

}  // namespace vix::fb::detail
