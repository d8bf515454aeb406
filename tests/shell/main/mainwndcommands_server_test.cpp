// "Käivita SQL skript" on a real server: another user's attachment, which Firebird does not
// show the administrator, still refuses the script before a file is even asked for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "dm/dm.h"
#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "shell/base/appcontext.h"
#include "shell/main/fqormainwnd.h"
#include "shell/shellfixture.h"
#include "start/upgrade.h"
#include "support/fbserver.h"

namespace qor {
namespace {

// The server and its database, made once for the program: the administrator and another
// program user, both without the server's administrator rights.
struct Server {
  vix::test::FbServer fb;
  QString why = fb.start();
  vix::fb::ConnectParams params;
  Server() {
    if (!why.isEmpty()) return;
    params = fb.params(QStringLiteral("mainwnd.fdb"));
    auto att = vix::fb::createDatabase(params, vix::res::DatabaseScripts);
    {
      vix::fb::Transaction tr(*att);
      for (const char* sql :
           {"CREATE OR ALTER USER ZOVARERO PASSWORD 'zova1'", "CREATE OR ALTER USER T40MARI PASSWORD 'mari1'"})
        vix::fb::executeImmediate(tr, QString::fromUtf8(sql));
      tr.commit();
    }
    att->detach();
  }
};
Server& TheServer() {
  static Server server;
  return server;
}

class MainWndOnServer : public test::WindowTest {
 protected:
  void SetUp() override {
    VIX_REQUIRE_SERVER(TheServer().why);
    WindowTest::SetUp();
  }
};

TEST_F(MainWndOnServer, SQLScriptRefusedWhileAnotherUserIsConnected) {
  auto conn = std::make_shared<TVIXFBUIBDB>(TheServer().params.database);
  QString error;
  ASSERT_TRUE(conn->Connect(QStringLiteral("ZOVARERO"), QStringLiteral("zova1"), error, QString()))
      << error.toStdString();
  int dialogs = 0;
  context.ChooseOpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
    ++dialogs;
    return QString();
  };
  TFQORMainWnd w(userSession, conn);
  {
    vix::fb::ConnectParams mari = TheServer().params;
    mari.user = QStringLiteral("T40MARI");
    mari.password = QStringLiteral("mari1");
    auto other = vix::fb::Attachment::attach(mari);
    w.MenuItem(QStringLiteral("misExecSQL"))->trigger();
    EXPECT_EQ(questions->errors, QStringList{ExclusiveAccessText(2)});
    EXPECT_EQ(dialogs, 0);
    other->detach();
  }
  // Alone again: the file is asked for.
  questions->errors.clear();
  w.MenuItem(QStringLiteral("misExecSQL"))->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace qor
