#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "fb/connection.h"
#include "fb/detail.h"
#include "fb/error.h"
#include "fb/transaction.h"
#include "lib/stopsignals.h"

namespace vix::fb {

namespace {
std::vector<std::pair<QString, NamedExceptionThrower>>& namedExceptions() {
  static std::vector<std::pair<QString, NamedExceptionThrower>> table;
  return table;
}
}  // namespace

void registerNamedException(const QString& name, NamedExceptionThrower thrower) {
  auto& table = namedExceptions();
  for (auto& entry : table)
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
      entry.second = thrower;
      return;
    }
  table.emplace_back(name, thrower);
}

void clearNamedExceptions() { namedExceptions().clear(); }

bool Error::hasGdsCode(std::intptr_t code) const {
  return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

bool Error::connectionLost() const {
  // connection shutdown; error reading or writing data to the connection; and what every
  // later call on that attachment answers, "invalid database handle (no active
  // connection)" (the layer never hands the engine an attachment it detached itself)
  return hasGdsCode(335544856L) || hasGdsCode(335544726L) || hasGdsCode(335544727L) || hasGdsCode(335544324L);
}

bool Error::databaseInUse() const {
  return hasGdsCode(335545107L);  // database already opened with engine instance, incompatible with current
}

AttachRefusal Error::attachRefusal() const {
  constexpr std::intptr_t kLogin = 335544472L;             // isc_login: user name and password not defined
  constexpr std::intptr_t kNetworkError = 335544721L;      // isc_network_error: unable to complete request
  constexpr std::intptr_t kNetConnect = 335544722L;        // isc_net_connect_err: failed to connect
  constexpr std::intptr_t kNetConnectListen = 335544723L;  // isc_net_connect_listen_err
  constexpr std::intptr_t kNetLookup = 335544704L;         // isc_net_lookup_err: failed to locate host
  constexpr std::intptr_t kHostUnknown = 335544706L;       // isc_host_unknown
  constexpr std::intptr_t kIoError = 335544344L;           // isc_io_error: I/O error during "open"
  constexpr std::intptr_t kIoOpen = 335544734L;            // isc_io_open_err: error while trying to open file
  if (hasGdsCode(kLogin)) return AttachRefusal::Login;
  if (hasGdsCode(kNetworkError) &&
      (hasGdsCode(kNetConnect) || hasGdsCode(kNetConnectListen) || hasGdsCode(kNetLookup) || hasGdsCode(kHostUnknown)))
    return AttachRefusal::NoServer;
  // A file the engine could not open: missing, unless the error number says otherwise (a
  // server hands its number on as text only, so there it is not known).
  if (hasGdsCode(kIoError) && hasGdsCode(kIoOpen) && (osError_ == ENOENT || osError_ == 0))
    return AttachRefusal::NoDatabase;
  return AttachRefusal::Other;
}

namespace detail {
namespace {

constexpr std::intptr_t kArgEnd = 0, kArgGds = 1, kArgString = 2, kArgCString = 3, kArgNumber = 4, kArgInterpreted = 5,
                        kArgUnix = 7, kArgSqlState = 19;
constexpr std::intptr_t kExcept = 335544517L;             // exception N
constexpr std::intptr_t kRandom = 335544382L;             // a text of its own
constexpr std::intptr_t kForeignKey = 335544466L;         // violation of FOREIGN KEY constraint "@1" on table "@2"
constexpr std::intptr_t kReferencesPresent = 335544839L;  // Foreign key references are present for the record

using MasterFn = Firebird::IMaster* (*)();
using SqlCodeFn = int (*)(const std::intptr_t*);
using ShutdownCallback = int (*)(int reason, int mask, void* arg);
using ShutdownCallbackFn = std::intptr_t (*)(std::intptr_t* status, ShutdownCallback callback, int mask, void* arg);

// fb_shutdown_callback's values (ibase.h): the question before a shutdown, the reason
// "SIGINT or SIGTERM caught", and the answers.
constexpr int kShutConfirmation = 1;
constexpr int kShutReasonSignal = -5;
constexpr int kShutSuccess = 0, kShutRefused = 1;

// The client library's own handler of SIGINT and SIGTERM asks before it shuts the engine
// down: refused while the program catches those signals itself and ends in its own order.
int refuseSignalShutdown(int reason, int, void*) {
  return reason == kShutReasonSignal && vix::lib::StopSignalsCaught() ? kShutRefused : kShutSuccess;
}

struct Client {
  void* lib = nullptr;
  Firebird::IMaster* master = nullptr;
  SqlCodeFn sqlcode = nullptr;
  QString error;
};

std::string programDir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<size_t>(n));
  auto slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// The client library beside the program first, then the system's.
Client loadClient() {
  Client c;
  const std::string dir = programDir();
  const std::vector<std::string> candidates = {dir + "libfbclient.so", dir + "libfbclient.so.2", "libfbclient.so.2",
                                               "libfbclient.so"};
  std::string lastError;
  for (const auto& name : candidates) {
    c.lib = ::dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (c.lib) break;
    if (const char* e = ::dlerror()) lastError = e;
  }
  if (!c.lib) {
    c.error = QStringLiteral("Firebirdi klienditeeki ei leitud (libfbclient.so): ") +
              QString::fromLocal8Bit(lastError.c_str());
    return c;
  }
  auto fn = reinterpret_cast<MasterFn>(::dlsym(c.lib, "fb_get_master_interface"));
  c.sqlcode = reinterpret_cast<SqlCodeFn>(::dlsym(c.lib, "isc_sqlcode"));
  if (!fn) {
    c.error = QStringLiteral("Firebirdi klienditeek on liiga vana: puudub fb_get_master_interface");
    return c;
  }
  c.master = fn();
  if (auto shutdownCallback = reinterpret_cast<ShutdownCallbackFn>(::dlsym(c.lib, "fb_shutdown_callback")))
    shutdownCallback(nullptr, refuseSignalShutdown, kShutConfirmation, nullptr);
  return c;
}

Client& client() {
  static Client c = loadClient();
  return c;
}

// What is open at exit. Made once and never destroyed: the exit handler and objects
// destroyed after it still use it.
struct OpenHandles {
  std::mutex mutex;
  std::vector<Attachment*> attachments;
  std::vector<Transaction*> transactions;
  bool handlerInstalled = false;
  std::atomic<bool> closed{false};
};

OpenHandles& openHandles() {
  static OpenHandles* handles = new OpenHandles;
  return *handles;
}

template <class T>
void forget(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void closeAtExit() {
  OpenHandles& h = openHandles();
  std::vector<Attachment*> attachments;
  std::vector<Transaction*> transactions;
  {
    std::lock_guard lock(h.mutex);
    attachments = h.attachments;
    transactions = h.transactions;
  }
  for (Transaction* t : transactions) {
    try {
      if (t->isActive()) t->rollback();
    } catch (...) {
      // the handle is dropped either way
    }
  }
  for (Attachment* a : attachments) {
    try {
      a->detach();
    } catch (...) {
      // the handle is dropped either way
    }
  }
  h.closed = true;
  errno = 0;  // the library's own clean-up runs next (see Status)
}

}  // namespace

void trackAttachment(Attachment* attachment) {
  OpenHandles& h = openHandles();
  std::lock_guard lock(h.mutex);
  h.attachments.push_back(attachment);
  // The client library has installed its own handlers of SIGINT and SIGTERM by now.
  vix::lib::ReclaimStopSignals();
  // Registered after the first attachment is open, so after whatever the client library
  // (and the providers it loads on the first attach) registered: exit handlers run in
  // the reverse order, so this one runs before the library's own clean-up.
  if (!h.handlerInstalled) {
    h.handlerInstalled = true;
    std::atexit(closeAtExit);
  }
}

void untrackAttachment(Attachment* attachment) {
  OpenHandles& h = openHandles();
  std::lock_guard lock(h.mutex);
  forget(h.attachments, attachment);
}

void trackTransaction(Transaction* transaction) {
  OpenHandles& h = openHandles();
  std::lock_guard lock(h.mutex);
  h.transactions.push_back(transaction);
}

void untrackTransaction(Transaction* transaction) {
  OpenHandles& h = openHandles();
  std::lock_guard lock(h.mutex);
  forget(h.transactions, transaction);
}

bool clientClosed() { return openHandles().closed; }

Firebird::IMaster* master() {
  Client& c = client();
  if (!c.master) throw UsageError(c.error);
  return c.master;
}

Firebird::IUtil* util() { return master()->getUtilInterface(); }

// Firebird 3 before 3.0.13 reads errno after a successful fstat of a shared-memory file it
// opens (on attach, on detach): a stale EINTR, which a signal that interrupted an earlier
// system call of this thread leaves behind (a stop signal in the event loop's poll), makes
// it retry forever. No call into the library starts with one.
Status::Status() : st_(master()->getStatus()), wrap_(st_) { errno = 0; }
Status::~Status() {
  if (!clientClosed()) st_->dispose();  // after the library's clean-up the status is gone with it
}

bool Status::failed() const { return (wrap_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }

void Status::check() {
  if (failed()) raise();
}

void Status::raise() {
  const std::intptr_t* v = wrap_.getErrors();
  char buf[4096];
  util()->formatStatus(buf, sizeof buf - 1, &wrap_);
  buf[sizeof buf - 1] = 0;
  QString message = QString::fromUtf8(buf).trimmed();
  int sqlCode = client().sqlcode ? client().sqlcode(v) : 0;

  std::vector<std::intptr_t> codes;
  QString excName, excText, fkTable;
  bool inException = false;  // inside the entries of a PSQL exception
  int fkText = -1;           // the texts of a foreign key's entry: its constraint (0), its table (1)
  int osError = 0;           // the first operating system error number
  for (const std::intptr_t* p = v; *p != kArgEnd;) {
    const std::intptr_t kind = *p++;
    switch (kind) {
      case kArgGds: {
        const std::intptr_t code = *p++;
        codes.push_back(code);
        // A PSQL exception comes as "exception N" followed by two texts: name, message.
        if (code == kExcept)
          inException = true;
        else if (code != kRandom)
          inException = false;
        fkText = code == kForeignKey ? 0 : -1;
        break;
      }
      case kArgString:
      case kArgInterpreted:
      case kArgSqlState: {
        const char* s = reinterpret_cast<const char*>(*p++);
        if (kind == kArgString && fkText >= 0 && fkText++ == 1) fkTable = QString::fromUtf8(s);
        if (kind == kArgString && inException && excName.isEmpty())
          excName = QString::fromUtf8(s);
        else if (kind == kArgString && inException && excText.isEmpty())
          excText = QString::fromUtf8(s);
        break;
      }
      case kArgCString: {
        const std::intptr_t len = *p++;
        const char* s = reinterpret_cast<const char*>(*p++);
        if (fkText >= 0 && fkText++ == 1) fkTable = QString::fromUtf8(s, static_cast<qsizetype>(len));
        if (inException && excText.isEmpty() && !excName.isEmpty())
          excText = QString::fromUtf8(s, static_cast<qsizetype>(len));
        break;
      }
      case kArgUnix:
        if (osError == 0) osError = static_cast<int>(*p);
        ++p;
        break;
      case kArgNumber:
      default:
        ++p;
        break;
    }
  }
  wrap_.init();
  const bool inUse = std::find(codes.begin(), codes.end(), kReferencesPresent) != codes.end();
  Error error(message, sqlCode, std::move(codes), excName, excText);
  if (inUse) error.setReferringTable(fkTable.trimmed());
  error.setOsError(osError);
  if (error.connectionLost())
    error.setMessage(QString::fromUtf8(kConnectionLostText) + QStringLiteral("\r\n") + message);
  if (!excName.isEmpty())
    for (const auto& entry : namedExceptions())
      if (entry.first.compare(excName, Qt::CaseInsensitive) == 0) entry.second(error);
  throw error;
}

}  // namespace detail
}  // namespace vix::fb
