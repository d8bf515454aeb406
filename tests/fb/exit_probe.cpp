// A program that leaves an attachment open when it exits: it creates a database at the
// path of its first argument and keeps, by the mode of its second, the attachment alone
// ("attachment"), a transaction too ("transaction"), an open cursor too ("cursor"), or
// the cursor while it leaves through std::exit(7) ("exit"). Its exit status tells the
// test how it ended (a crash at exit gives none).
//
// The mode "signal" catches the stop signals as the program does, before its first attach
// (the client library then installs its own handler over them), raises SIGTERM and SIGINT
// and then reads: 0 when the read works and SIGTERM was noted, 5 when the engine has shut
// down, 6 when the signal was not noted. The mode "eintr" detaches while errno holds EINTR,
// as a signal that interrupted a system call of the thread leaves it: 0 when the detach
// ends. Both end by SIGALRM after 30 s when the library hangs.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/stopsignals.h"

namespace {
// Made before the client library is loaded, so destroyed after its own clean-up has run.
std::unique_ptr<vix::fb::Attachment> keptAttachment;
std::unique_ptr<vix::fb::Transaction> keptTransaction;
std::unique_ptr<vix::fb::Statement> keptStatement;
}  // namespace

namespace {

int StopSignalRun(const vix::fb::ConnectParams& params) {
  vix::lib::CatchStopSignals();
  keptAttachment = vix::fb::Attachment::create(params);
  std::raise(SIGTERM);
  std::raise(SIGINT);
  // The client library's handler shuts the engine down from a thread of its own: long
  // enough for that to have happened.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  try {
    vix::fb::Transaction tr(*keptAttachment);
    vix::fb::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    if (!st.fetch() || st.asInt(0) == 0) return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 5;
  }
  return vix::lib::StopSignal() == SIGTERM ? 0 : 6;
}

int StaleEintrRun(const vix::fb::ConnectParams& params) {
  keptAttachment = vix::fb::Attachment::create(params);
  errno = EINTR;
  keptAttachment->detach();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* mode = argv[2];
  vix::fb::ConnectParams params;
  params.database = QString::fromLocal8Bit(argv[1]);
  if (std::strcmp(mode, "signal") == 0 || std::strcmp(mode, "eintr") == 0) {
    ::alarm(30);
    return std::strcmp(mode, "signal") == 0 ? StopSignalRun(params) : StaleEintrRun(params);
  }
  try {
    keptAttachment = vix::fb::Attachment::create(params);
    if (std::strcmp(mode, "attachment") != 0) keptTransaction = std::make_unique<vix::fb::Transaction>(*keptAttachment);
    if (std::strcmp(mode, "cursor") == 0 || std::strcmp(mode, "exit") == 0) {
      keptStatement = std::make_unique<vix::fb::Statement>(
          *keptTransaction, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
      if (!keptStatement->fetch()) return 3;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 4;
  }
  if (std::strcmp(mode, "exit") == 0) std::exit(7);
  return 0;
}
