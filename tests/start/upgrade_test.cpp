// Joining the stored upgrade steps, and the script run's refusal while others are connected.
#include "start/upgrade.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <limits>

#include "dm/dm.h"
#include "recordingui.h"
#include "startdb.h"
#include "support/dmsession.h"

namespace qor {
namespace {

using test::Step;

QByteArray update(int version) {
  return QStringLiteral("\r\nUPDATE SYS_Params SET ParInt = %1 WHERE(UID = 2);\r\nCOMMIT WORK;\r\n")
      .arg(version)
      .toUtf8();
}

TEST(BuildUpgradeScript, FarthestStepFromEachVersion) {
  const vix::res::EmbeddedText steps[] = {Step("US_75_76.sql", "a;"),
                                          Step("US_76_77.sql", "b;"),
                                          Step("US_76_79.sql", "c;"),
                                          Step("US_77_78.sql", "d;"),
                                          Step("US_78_79.sql",
                                               "\xEF\xBB\xBF"
                                               "e;"),
                                          Step("XX_74_75.sql", "x;"),
                                          {}};
  struct Case {
    int from;
    int to;
    std::optional<QByteArray> script;
  };
  const Case cases[] = {
      {78, 79, "e;" + update(79)},  // the byte order mark is not joined
      {77, 79, "d;" + update(78) + "e;" + update(79)},
      {75, 79, "a;" + update(76) + "c;" + update(79)},
      {76, 78, "b;" + update(77) + "d;" + update(78)},
      {74, 79, std::nullopt},  // another prefix's step does not count
      {67, 79, std::nullopt},
      {79, 79, std::nullopt},
      // A damaged version setting answers at once, whatever its distance from the steps.
      {-1000000, 79, std::nullopt},
      {std::numeric_limits<int>::min(), 79, std::nullopt},
      {78, std::numeric_limits<int>::max(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(BuildUpgradeScript(steps, QStringLiteral("US_"), c.from, c.to), c.script);
  }
  // The program's own steps reach the version it requires.
  EXPECT_TRUE(BuildUpgradeScript(vix::res::UpgradeScripts, QStringLiteral("US_"), 79, RequiredStructureVersion));
}

TEST(ExecuteSQLScript, RefusedWhileAnotherUserIsConnected) {
  const QString db = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  test::DmSession session(db);
  QByteArray script("CREATE TABLE T_Refused (ID INTEGER);");
  QBuffer stream(&script);
  stream.open(QIODevice::ReadOnly);
  test::RecordingUI ui;
  {
    auto other = test::AttachTo(db);
    EXPECT_FALSE(ExecuteSQLScript(*session.dm, stream, ui));
    EXPECT_EQ(ui.Calls,
              QStringList({QStringLiteral("Error:SQL skriptide käivitamiseks peab omama andmebaasile "
                                          "eksklusiivset juurdepääsu, kuid hetkel on süsteemis 2 kasutajat!")}));
    other->detach();
  }
  // Alone: it runs; a failing statement is reported in the log and answers false.
  ui.Calls.clear();
  EXPECT_TRUE(ExecuteSQLScript(*session.dm, stream, ui));
  EXPECT_FALSE(ExecuteSQLScript(*session.dm, stream, ui));
  ASSERT_EQ(ui.Log.size(), 2) << ui.Log.join(u'\n').toStdString();
  EXPECT_EQ(ui.Log[0], QStringLiteral("VIGA!"));
  EXPECT_TRUE(ui.Log[1].contains(QStringLiteral("T_REFUSED"))) << ui.Log[1].toStdString();
}

}  // namespace
}  // namespace qor
