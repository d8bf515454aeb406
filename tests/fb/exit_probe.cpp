// A program that leaves an attachment open when it exits: it creates a database at the
// path of its first argument and keeps, by the mode of its second, the attachment alone
// ("attachment"), a transaction too ("transaction"), an open cursor too ("cursor"), or
// the cursor while it leaves through std::exit(7) ("exit"). Its exit status tells the
// test how it ended (a crash at exit gives none).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"

namespace {
// Made before the client library is loaded, so destroyed after its own clean-up has run.
std::unique_ptr<vix::fb::Attachment> keptAttachment;
std::unique_ptr<vix::fb::Transaction> keptTransaction;
std::unique_ptr<vix::fb::Statement> keptStatement;
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* mode = argv[2];
  vix::fb::ConnectParams params;
  params.database = QString::fromLocal8Bit(argv[1]);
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
