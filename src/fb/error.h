#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

#include "lib/exception.h"

namespace vix::fb {

// Why the server or the embedded engine refused to attach, as far as the one who asked can
// mend it: a user name or password it does not take (also a password changed since, or a
// user deleted), a server that does not answer (nothing listens on the host and port, or
// the host is unknown), a database file that does not exist; Other for anything else.
enum class AttachRefusal { Other, Login, NoServer, NoDatabase };

// A failure reported by the Firebird client or server.
// message(): the server's text as the client formats it (one line per status entry).
class Error : public vix::Exception {
 public:
  Error(QString message, int sqlCode, std::vector<std::intptr_t> gdsCodes, QString exceptionName = {},
        QString exceptionText = {})
      : Exception(std::move(message)),
        sqlCode_(sqlCode),
        gdsCodes_(std::move(gdsCodes)),
        exceptionName_(std::move(exceptionName)),
        exceptionText_(std::move(exceptionText)) {}

  int sqlCode() const { return sqlCode_; }
  // Every GDS code of the status vector, first one first (e.g. 335544517 for a user exception).
  const std::vector<std::intptr_t>& gdsCodes() const { return gdsCodes_; }
  bool hasGdsCode(std::intptr_t code) const;
  // True when the server ended the connection (an administrator ended it through the
  // monitoring tables, or the server stopped) or the link to it broke afterwards, and for
  // every later call on that attachment. The message of such an error begins with the
  // line of kConnectionLostText.
  bool connectionLost() const;
  // True when the database file is held by another program: the embedded engine of
  // another process has it open (isc_already_opened), so no attachment can be made
  // until that program ends.
  bool databaseInUse() const;
  // The refusal of an attachment read from the status vector's codes (the embedded
  // engine's operating-system error of a file it could not open tells a missing file from
  // one it may not read; a server's is not known and counts as missing); Other for every
  // other error.
  AttachRefusal attachRefusal() const;
  // The operating system's error number the status vector carries (errno of a file the
  // embedded engine could not open); 0 when none (a server sends it as text).
  int osError() const { return osError_; }
  void setOsError(int code) { osError_ = code; }
  // For an exception raised by PSQL (EXCEPTION EXP_PoleVaba 'text'): its name as the
  // server reports it (upper case for unquoted names) and its message; empty otherwise.
  const QString& exceptionName() const { return exceptionName_; }
  const QString& exceptionText() const { return exceptionText_; }
  // For a change refused because rows of another table still refer to the row (a FOREIGN
  // KEY constraint whose references are present: a delete of a row still in use), that
  // table's name as the server spells it ("TAB_TYYPPAEV"); empty for any other error.
  const QString& referringTable() const { return referringTable_; }
  void setReferringTable(QString table) { referringTable_ = std::move(table); }

 private:
  int sqlCode_;
  std::vector<std::intptr_t> gdsCodes_;
  QString exceptionName_;
  QString exceptionText_;
  QString referringTable_;
  int osError_ = 0;
};

// The first line of an error whose connection the server ended.
inline constexpr char kConnectionLostText[] =
    "Ühendus andmebaasiga on suletud (administraator katkestas selle või server peatus). Käivita programm uuesti.";

// Maps the name of a PSQL exception (case ignored) to the exception to raise in its
// place. The thrower receives the layer's Error and must throw (a subclass of Error that
// keeps its message and codes); a thrower that returns leaves the plain Error to be thrown.
// Registered once at start-up; later registrations of a name replace earlier ones.
using NamedExceptionThrower = void (*)(const Error& e);
void registerNamedException(const QString& name, NamedExceptionThrower thrower);
void clearNamedExceptions();

// Raised when the client library cannot be loaded, or on misuse of the access layer
// (a parameter name that the statement does not have, a column index out of range...).
class UsageError : public vix::Exception {
 public:
  using Exception::Exception;
};

}  // namespace vix::fb
