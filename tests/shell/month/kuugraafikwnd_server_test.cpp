// The month window of a user who is not the administrator, on a real server: his role sees
// subunit B and hides the personal code, the employee code, the contract code and the door
// code, which his views give as NULL. The grid shows his person's name and day as the role
// lets it, and nothing the role hides.
#include "dm/managers.h"
#include "model/bofilter.h"
#include "model/sysbo.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/shellfixture.h"
#include "sys/serverfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Besides the two subunits' people (test::SeedTwoSubunits): a shift of each on 12 March 2024.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (901, 45363, 480, 480, 200)",
    "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, 45363, 480, 480, 200)",
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
};

class MonthWndOnServer : public test::WindowTest {
 protected:
  static void SetUpTestSuite() {
    db = new test::ProgramServer(QStringLiteral("monthwnd.fdb"));
    if (!db->why.isEmpty()) return;
    test::SeedTwoSubunits(*db);
    db->Run(kSeed);
    auto admin = db->Admin();
    auto& dm = *admin->dm;
    filterID = test::NewAnnexFilter(dm, QStringLiteral("Kõik lisad"), 530);
    db->Run(QStringLiteral("UPDATE TAB_Filter SET Owner = NULL WHERE UID = %1").arg(filterID));  // shared
    auto role = test::NewCodeHidingRole(dm, QStringLiteral("Planeerija B"), 1 << 3, 7);
    test::NewProgramUser(dm, kUser, kPassword, role, test::OnlySubunit(dm, 12));
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(db->why);
  }

  static inline const QString kUser = QStringLiteral("Planeerija");
  static inline const QString kPassword = QStringLiteral("plan'eeri");
  static test::ProgramServer* db;
  static int filterID;
};
test::ProgramServer* MonthWndOnServer::db = nullptr;
int MonthWndOnServer::filterID = 0;

TEST_F(MonthWndOnServer, TheGridShowsWhatTheRoleShows) {
  test::Login login(db->database, kUser, kPassword);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  userSession.DataManager = login.dm;
  TFKuuGraafikWnd w(login.dm->SystemManager()->GetSystemSetup());
  w.resize(1280, 800);
  w.SetMonth(2024, 3);
  w.ApplyView(gvVahetus, gdiTime);
  w.SetFilter(GetBOOf<TBOFilter>(*login.dm, filterID));
  w.show();
  SpinUntil([&] { return w.IsInitialized(); });
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

  const TMonthGridModel& model = w.Model().Grid();
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, model.ColumnOf(gbEmployee, coltNimi)).data().toString(), QStringLiteral("Berit Bee"));
  EXPECT_EQ(model.index(0, model.ColumnOf(gbDays, 12)).data().toString(), QStringLiteral("8..16"));
  QStringList cells;
  for (int c = 0; c < model.columnCount(); ++c) cells << model.index(0, c).data().toString();
  for (const char* hidden : {"49002020000", "TK-802", "L-902", "UK-902"})
    EXPECT_FALSE(cells.join(u'|').contains(QString::fromUtf8(hidden))) << hidden;
  w.close();
}

}  // namespace
}  // namespace qor
