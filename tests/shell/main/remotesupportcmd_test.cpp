// The remote-support command over the system settings of a real database.
#include "shell/main/remotesupportcmd.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/sysbo.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}

TEST(RemoteSupportCommand, UsesTheSettingsHostAndPort) {
  test::SessionOn<Db> s;
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
  QTemporaryDir dir;
  const QString client = dir.filePath(QStringLiteral("netoph3.exe"));
  QFile(client).open(QIODevice::WriteOnly);
  int started = 0;
  const TProgramLauncher launch = [&](const QString&, const QString&) { return ++started > 0; };

  EXPECT_FALSE(RemoteSupportConfigured(*setup));
  setup->SetRemoteHost(QStringLiteral("tugi.example.ee"));
  EXPECT_FALSE(RemoteSupportConfigured(*setup));
  setup->SetRemotePort(QStringLiteral("99999"));  // held as typed, refused by the command
  EXPECT_TRUE(RemoteSupportConfigured(*setup));
  EXPECT_THROW_MSG(StartRemoteSupport(*setup, QStringLiteral("Firma"), client, launch), vix::Exception,
                   vix::test::Contains(QStringLiteral("99999")));
  EXPECT_EQ(started, 0);
  setup->SetRemotePort(QStringLiteral("5405"));
  StartRemoteSupport(*setup, QStringLiteral("Firma"), client, launch);
  EXPECT_EQ(started, 1);
  QFile config(dir.filePath(QStringLiteral("netoph3.xml")));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_TRUE(config.readAll().contains(
      "help_provider_port=\"5405\" connect_at_startup=\"0\" help_provider_address=\"tugi.example.ee\""));
}

}  // namespace
}  // namespace qor
