/*
 * Creates databases through a Firebird server and attaches to them over it, checking the login,
 * the text of a refused login and how a database's file is found from its connection string. One
 * FbServer serves the whole suite: it is started before the first test and deleted after the last.
 * The answer of its start is kept and checked before each test.
 */
#include <gtest/gtest.h>

#include "fb/connection.h"
#include "fb/createdb.h"
#include "fb/dbfile.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/expect_throw.h"
#include "support/fbserver.h"

using namespace vix;

namespace {

class Server : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new test::FbServer;
    why = server->start();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(why); }
  static test::FbServer* server;
  static QString why;
};
test::FbServer* Server::server = nullptr;
QString Server::why;

TEST_F(Server, CreatesAndAttachesWithThePassword) {
  // The creating attachment ends with its block, so the one below logs in afresh with the same
  // params.
  auto params = server->params(QStringLiteral("srv.fdb"));
  { auto att = fb::createDatabase(params, res::DatabaseScripts); }
  auto att = fb::Attachment::attach(params);
  fb::Transaction tr(*att);
  fb::Statement q(tr, QStringLiteral("SELECT CURRENT_USER, PARINT FROM SYS_Params WHERE UID=2"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asText(0).trimmed(), QStringLiteral("SYSDBA"));
  EXPECT_EQ(q.asInt(1), 84);
}

TEST_F(Server, WrongPasswordIsAClearErrorWithoutThePassword) {
  auto params = server->params(QStringLiteral("srv.fdb"));
  params.password = QStringLiteral("vale-parool");
  EXPECT_THROW_MSG(fb::Attachment::attach(params), fb::Error,
                   test::Contains(QStringLiteral("password"), Qt::CaseInsensitive),
                   test::Lacks(QStringLiteral("vale-parool")), test::Lacks(server->password()));
}

// Through a server on this machine the database's file is the server's own path of it; a
// server elsewhere names no file here.
TEST_F(Server, DatabaseFileOfALocalServer) {
  const auto params = server->params(QStringLiteral("koht.fdb"));
  auto att = fb::createDatabase(params, res::DatabaseScripts);
  // The string is host:path; cutting at the first colon leaves a later colon in the path.
  const QString path = params.database.mid(params.database.indexOf(u':') + 1);
  EXPECT_EQ(fb::localDatabaseFile(*att), path);
  fb::ConnectParams elsewhere = params;
  // Only the string is looked at and nothing attaches: names under .invalid never resolve.
  elsewhere.database = QStringLiteral("server.invalid:") + path;
  EXPECT_EQ(fb::connectionHost(elsewhere.database), "server.invalid");
  EXPECT_FALSE(fb::isLocalHost(fb::connectionHost(elsewhere.database)));
}

}  // namespace
