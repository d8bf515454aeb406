#pragma once
// Private to the access layer: the loaded client library and status checking.
#include <firebird/Interface.h>
#include <QString>

namespace vix::fb::detail {

Firebird::IMaster* master();  // loads the client library on first use; throws UsageError
Firebird::IUtil* util();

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
  void check();              // throws Error built from the status, then clears it
  [[noreturn]] void raise();

 private:
  Firebird::IStatus* st_;
  Firebird::CheckStatusWrapper wrap_;
};

}  // namespace vix::fb::detail
