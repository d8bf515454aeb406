// What a role holds back, kept by the server for a user who is not the administrator and
// reaches the database with his own name and password: his role sees subunit B, may change
// schedules 7 days back and hides the personal code, the employee code, the contract code
// and the door code. His views give the hidden personal data as NULL to any client, and a
// save keeps what is stored; the database refuses his writes of older schedule items but
// lets the program's own older writes (absences, a contract deleted) through. His imports
// keyed on or writing the codes his role hides are refused before any row.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "dm/errors.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchange/kuusummad.h"
#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/testdb.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;

// Besides the two subunits' people (SeedTwoSubunits): Berit's contract 903 without annex,
// work type 201 (vacation, pay type 210) and analytics code 221.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (903, 802, 40000, 'L-903', 'UK-903')",
    "INSERT INTO TAB_Tasuliik (UID, Name) VALUES (210, 'Puhkusetasu')",
    "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, Tasuliik) VALUES (201, 'Puhkus', 'P', 1, 210)",
    "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (220, 'Projekt')",
    "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (221, 'P1', 220)",
};

constexpr int kDaysBack = 7;

class RoleLimits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("rolelimits.fdb"));
    if (!db->why.isEmpty()) return;
    SeedTwoSubunits(*db);
    db->Run(kSeed);
    today = db->Int(QStringLiteral("SELECT DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE) FROM RDB$DATABASE"));
    auto admin = db->Admin();
    // enters schedules and manages staff
    auto role = NewCodeHidingRole(*admin->dm, QStringLiteral("Planeerija B"), (1 << 3) | (1 << 6), kDaysBack);
    roleID = role->GetID();
    sysName = role->SysName();
    userID = NewProgramUser(*admin->dm, kUser, kPassword, role, OnlySubunit(*admin->dm, 12))->GetID();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  // The user's own statement ("%1" is his identity) with his role, committed; a query
  // answers its rows, each its columns joined by ":" (NULL as "-"), joined by ";".
  static QString AsUser(const QString& sql) {
    QStringList rows;
    for (const QStringList& columns :
         db->RunAs(vix::fb::quoteIdentifier(kUser), kPassword, sysName,
                   sql.contains(QStringLiteral("%1")) ? sql.arg(userID) : sql, QStringLiteral("-")))
      rows << columns.join(u':');
    return rows.join(u';');
  }
  // The refusal's text of the user's statement; empty when it went through.
  static QString RefusalAsUser(const QString& sql) {
    try {
      AsUser(sql);
      return {};
    } catch (const vix::fb::Error& e) {
      return e.exceptionText().isEmpty() ? e.message() : e.exceptionText();
    }
  }
  // A schedule item of contract `leping` on `day` written by SYSDBA; answers its UID.
  static int Item(int leping, int day, int start) {
    auto att = vix::fb::Attachment::attach(db->Sysdba());
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                             "VALUES (%1, %2, %3, 60, 200) RETURNING UID")
                                  .arg(leping)
                                  .arg(day)
                                  .arg(start));
    st.execute();
    const int uid = st.asInt(0);
    st.close();
    tr.commit();
    return uid;
  }

  static inline const QString kUser = QStringLiteral("Planeerija");
  static inline const QString kPassword = QStringLiteral("plan'eeri");
  static ProgramServer* db;
  static QString sysName;
  static int userID, roleID, today;
};
ProgramServer* RoleLimits::db = nullptr;
QString RoleLimits::sysName;
int RoleLimits::userID = 0, RoleLimits::roleID = 0, RoleLimits::today = 0;

TEST_F(RoleLimits, TheViewsGiveTheHiddenPersonalDataAsNullToEveryReader) {
  // His own statements over his views: the names and the contract code stay, the personal
  // code, the employee code and the door code are NULL.
  EXPECT_EQ(AsUser(QStringLiteral("SELECT UID, Eesnimi, Perenimi, Isikukood, ExtID FROM U%1_1 WHERE UID < 1000")),
            QStringLiteral("802:Berit:Bee:-:-"));
  EXPECT_EQ(AsUser(QStringLiteral("SELECT UID, Isik, ExtID, Uksekood FROM U%1_2 WHERE UID < 1000 ORDER BY UID")),
            QStringLiteral("902:802:L-902:-;903:802:L-903:-"));
  EXPECT_EQ(AsUser(QStringLiteral("SELECT UID, Tooleping, Allyksus FROM U%1_3")), QStringLiteral("1002:902:12"));
  EXPECT_EQ(AsUser(QStringLiteral("SELECT COUNT(*) FROM U%1_1 WHERE Isikukood IS NOT NULL OR ExtID IS NOT NULL")),
            QStringLiteral("0"));

  // The import's database source over his connection reads no personal code either.
  Login login(db->database, kUser, kPassword);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  const TImportTable rows = ReadDatabaseSource(
      login.dm->GetDatabase(), QStringLiteral("SELECT 'IK ' || Isikukood AS \"Ameti nimi\" FROM U%1_1").arg(userID));
  ASSERT_GE(rows.RowCount(), 1);
  for (int row = 0; row < rows.RowCount(); ++row) EXPECT_EQ(rows.Value(row, 0).Text, QString());

  // The program reads the same: what the role shows, nothing it hides.
  auto berit = GetBOOf<TBOIsik>(*login.dm, 802);
  EXPECT_EQ(QStringList({berit->Eesnimi(), berit->Perenimi(), berit->Isikukood(), berit->Kood()}),
            QStringList({"Berit", "Bee", "", ""}));
  auto leping = GetBOOf<TBOTooleping>(*login.dm, 902);
  EXPECT_EQ(QStringList({leping->Kood(), leping->Uksekood()}), QStringList({"L-902", ""}));

  // The monthly-sums file of his people: the names, no hidden element.
  const auto user = login.dm->CurrentUser();
  const TUserRights rights = RightsOf(*user);
  TXMLExporterKuuSummad exporter(*login.dm, user, rights, nullptr, 3, 2024);
  exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*login.dm, 1002));
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  exporter.ExportToStream(file);
  const QString xml = QString::fromUtf8(file.data());
  EXPECT_TRUE(xml.contains(QStringLiteral("Berit"))) << xml.toStdString();
  for (const char* hidden : {"49002020000", "TK-802", "UK-902", "L-902"})
    EXPECT_FALSE(xml.contains(QString::fromUtf8(hidden))) << hidden;

  // The role's fields change: his views follow.
  const auto showPersonalCode = [&](bool shown) {
    auto admin = db->Admin();
    auto role = GetBOOf<TBOSysUserRole>(*admin->dm, roleID);
    TToolepinguAndmevaljad fields = role->TootajaValjad();
    shown ? fields.insert(coltIsikukood) : fields.erase(coltIsikukood);
    role->SetTootajaValjad(fields);
    role->Save();
  };
  showPersonalCode(true);
  EXPECT_EQ(AsUser(QStringLiteral("SELECT Isikukood, ExtID FROM U%1_1 WHERE UID = 802")),
            QStringLiteral("49002020000:-"));
  showPersonalCode(false);
  EXPECT_EQ(AsUser(QStringLiteral("SELECT Isikukood FROM U%1_1 WHERE UID = 802")), QStringLiteral("-"));
}

TEST_F(RoleLimits, ASaveThroughTheViewsKeepsTheStoredHiddenValues) {
  const QString stored = QStringLiteral(
      "SELECT Eesnimi || ':' || Perenimi || ':' || Isikukood || ':' || ExtID || ':' || (SELECT LIST(Uksekood, ',') "
      "FROM (SELECT Uksekood FROM TAB_Tooleping WHERE Isik = 802 ORDER BY UID)) FROM TAB_Isik WHERE UID = 802");
  {
    Login login(db->database, kUser, kPassword);
    ASSERT_TRUE(login.dm) << login.error.toStdString();
    auto berit = GetBOOf<TBOIsik>(*login.dm, 802);
    berit->Perenimi.Set(QStringLiteral("Bee-Muudetud"));
    berit->Save();  // without the personal code it cannot see
    auto leping = GetBOOf<TBOTooleping>(*login.dm, 902);
    leping->Alates.Set(39990);
    leping->Save();
  }
  EXPECT_EQ(db->Text(stored), QStringLiteral("Berit:Bee-Muudetud:49002020000:TK-802:UK-902,UK-903"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT Alates FROM TAB_Tooleping WHERE UID = 902")), 39990);

  // His own statements change what he sees, never what his role hides.
  AsUser(QStringLiteral("UPDATE U%1_1 SET Eesnimi = 'Berta', Isikukood = 'x', ExtID = NULL WHERE UID = 802"));
  AsUser(QStringLiteral("UPDATE U%1_2 SET Uksekood = 'y' WHERE UID = 903"));
  EXPECT_EQ(db->Text(stored), QStringLiteral("Berta:Bee-Muudetud:49002020000:TK-802:UK-902,UK-903"));
  db->Run(QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Berit', Perenimi = 'Bee' WHERE UID = 802"));

  // A new person takes the codes he gives.
  AsUser(
      QStringLiteral("INSERT INTO U%1_1 (Eesnimi, Perenimi, Isikukood, ExtID) VALUES ('Uus', 'Inimene', "
                     "'38001010000', 'TK-UUS')"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Isikukood = '38001010000' AND ExtID = "
                                   "'TK-UUS'")),
            1);
}

TEST_F(RoleLimits, OlderScheduleItemsAreRefusedFromTheFirstDayOnTheyAreAccepted) {
  const int first = today - kDaysBack;
  const QString refused = DaysBackRefusal(first);
  const int old = Item(902, first - 1, 8 * 60), recent = Item(902, first, 8 * 60);
  db->Run(QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (%1, 221)").arg(old));
  const struct {
    QString sql;
    bool accepted;
  } cases[] = {
      // the first day he may change, and the day before it
      {QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, %1, 600, "
                      "60, 200)")
           .arg(first),
       true},
      {QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, %1, 600, "
                      "60, 200)")
           .arg(first - 1),
       false},
      {QStringLiteral("UPDATE TAB_Graafik SET Kestus = 30 WHERE UID = %1").arg(old), false},
      {QStringLiteral("UPDATE TAB_Graafik SET Kuupaev = %1 WHERE UID = %2").arg(today).arg(old), false},
      {QStringLiteral("UPDATE TAB_Graafik SET Kuupaev = %1 WHERE UID = %2").arg(first - 30).arg(recent), false},
      {QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(old), false},
      // an item's codes and extra data go with its day
      {QStringLiteral("DELETE FROM TAB_GrAnalyytika WHERE GrItem = %1").arg(old), false},
      {QStringLiteral("INSERT INTO TAB_GrExtData (GrItem, Markused) VALUES (%1, 'hiljem')").arg(old), false},
      {QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (%1, 221)").arg(recent), true},
      {QStringLiteral("INSERT INTO TAB_GrExtData (GrItem, Markused) VALUES (%1, 'täna')").arg(recent), true},
      {QStringLiteral("UPDATE TAB_Graafik SET Kestus = 30 WHERE UID = %1").arg(recent), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    EXPECT_EQ(RefusalAsUser(c.sql), c.accepted ? QString() : refused);
  }
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE UID = %1 AND Kuupaev = %2 AND Kestus = 60")
                        .arg(old)
                        .arg(first - 1)),
            1);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_GrAnalyytika WHERE GrItem = %1").arg(old)), 1);

  // The program's save meets the same refusal, with the program's own text.
  {
    Login login(db->database, kUser, kPassword);
    ASSERT_TRUE(login.dm) << login.error.toStdString();
    auto item = NewItem(*login.dm, 902, first - 2, 14 * 60, 60, 200);
    try {
      item->Save();
      ADD_FAILURE() << "not refused";
    } catch (const EQOROPFPaevadTagasiError& e) {
      EXPECT_EQ(e.exceptionText(), refused);
      EXPECT_TRUE(e.message().startsWith(refused)) << e.message().toStdString();
    }
  }

  // The administrator has no limit.
  {
    auto admin = db->Admin();
    auto item = NewItem(*admin->dm, 902, first - 3, 14 * 60, 60, 200);
    item->Save();
    item->Delete();
  }
  db->Run(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(old));
}

TEST_F(RoleLimits, TheProgramsOwnOlderWritesStayOpen) {
  const int first = today - kDaysBack;
  const auto date = [](int day) {
    return QStringLiteral("DATE '%1'").arg(vix::lib::FormatIntDate(QStringLiteral("yyyy-mm-dd"), day));
  };
  const QString vacationItems =
      QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooliik = 201 AND Kuupaev BETWEEN %1 AND %2")
          .arg(first - 20)
          .arg(first - 18);

  // A vacation of older days writes its whole-day items in both of Berit's contracts, and
  // deleting it takes them away.
  AsUser(QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(NULL, 802, 201, %1, %2, NULL)")
             .arg(date(first - 20), date(first - 18)));
  EXPECT_EQ(db->Int(vacationItems), 6);
  // By hand he may not delete a whole-day item while the vacation still covers its day, nor
  // add one on an older day no vacation covers (adding one on a covered day, as the
  // vacation's own save does, passes).
  const int covered =
      db->Int(QStringLiteral("SELECT MIN(UID) FROM TAB_Graafik WHERE Tooliik = 201 AND Kuupaev = %1").arg(first - 20));
  EXPECT_EQ(RefusalAsUser(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(covered)),
            DaysBackRefusal(first));
  EXPECT_EQ(RefusalAsUser(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, "
                                         "Tasuliik) VALUES (902, %1, 0, 1440, 201, 210)")
                              .arg(first - 25)),
            DaysBackRefusal(first));
  // An activity someone put inside one of them goes with it.
  db->Run(QStringLiteral("INSERT INTO TAB_Graafik (Parent, AlgMinut, Kestus, Tooliik) VALUES (%1, 60, 30, 200)")
              .arg(covered));
  const int vacation = db->Int(QStringLiteral("SELECT UID FROM TAB_Puhkused WHERE Isik = 802"));
  AsUser(QStringLiteral("EXECUTE PROCEDURE KustutaPuudumine(%1, 802, 201, %2, %3)")
             .arg(vacation)
             .arg(first - 20)
             .arg(first - 18));
  EXPECT_EQ(db->Int(vacationItems), 0);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Parent = %1").arg(covered)), 0);

  // A contract he deletes takes its older items with it.
  const int older = Item(903, first - 40, 8 * 60);
  db->Run(QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (%1, 221)").arg(older));
  db->Run(QStringLiteral("INSERT INTO TAB_Graafik (Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                         "(%1, 903, %2, 0, 30, 200)")
              .arg(older)
              .arg(first - 40));
  AsUser(QStringLiteral("DELETE FROM U%1_2 WHERE UID = 903"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 903")), 0);
}

// Imports keyed on a code his role hides would find no stored person through his views, so
// a person import would make every person again; a door code he imports would be kept out by
// them while the run reports success. Such runs are refused before any row and save nothing;
// the administrator runs the same files as before.
TEST_F(RoleLimits, ImportsKeyedOnOrWritingHiddenCodesAreRefused) {
  vix::test::TempDir dir;
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.file(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name.toStdString();
  };
  write(QStringLiteral("isikud.csv"), "Eesnimi,Perenimi,Isikukood\r\nBerit,Bee,49002020000\r\n");
  write(QStringLiteral("isikud.ini"),
        "[DataSource]\r\nobj=ioIsik\r\nSQL=SELECT * FROM isikud.csv\r\n[setup]\r\nisikuID=0\r\n");
  write(QStringLiteral("uksed.csv"), "lepingu number,kaart\r\nL-902,UK-UUS\r\n");
  write(QStringLiteral("uksed.ini"),
        "[DataSource]\r\nobj=ioUksekood\r\nSQL=SELECT * FROM uksed.csv\r\n[setup]\r\nisikuID=2\r\nUpdate=1\r\n");
  const QString berits = QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Isikukood = '49002020000'");
  const QString doorCode = QStringLiteral("SELECT Uksekood FROM TAB_Tooleping WHERE UID = 902");
  {
    Login login(db->database, kUser, kPassword);
    ASSERT_TRUE(login.dm) << login.error.toStdString();
    QStringList errors;
    const TImportRunEnv env{[&](const QString& line) { errors << line; }, {}};
    EXPECT_EQ(RunImportSetupFile(dir.file(QStringLiteral("isikud.ini")), login.dm, env), kImportError);
    EXPECT_EQ(db->Int(berits), 1) << "Berit made a second time";
    EXPECT_EQ(RunImportSetupFile(dir.file(QStringLiteral("uksed.ini")), login.dm, env), kImportError);
    EXPECT_EQ(db->Text(doorCode), QStringLiteral("UK-902"));
    EXPECT_EQ(errors, (QStringList{"Exception: Sinu roll ei luba näha isikukoode: isikukoodi järgi ei saa importida.",
                                   "Exception: Sinu roll ei luba näha uksekoode: uksekoode ei saa importida."}));
  }
  {
    auto admin = db->Admin();
    EXPECT_EQ(RunImportSetupFile(dir.file(QStringLiteral("isikud.ini")), admin->dm, {}), kImportDone);
    EXPECT_EQ(db->Int(berits), 1);  // found
    EXPECT_EQ(RunImportSetupFile(dir.file(QStringLiteral("uksed.ini")), admin->dm, {}), kImportDone);
    EXPECT_EQ(db->Text(doorCode), QStringLiteral("UK-UUS"));
  }
  db->Run(QStringLiteral("UPDATE TAB_Tooleping SET Uksekood = 'UK-902' WHERE UID = 902"));
}

}  // namespace
}  // namespace qor::test
