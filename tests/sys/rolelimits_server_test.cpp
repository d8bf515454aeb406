// What a role holds back, kept by the server for a user who is not the administrator and
// reaches the database with his own name and password: his role sees subunit B, may change
// schedules 7 days back, enter extra pay, confirm plans and manage staff, and hides the
// personal code, the employee code, the contract code and the door code. His views give the
// hidden personal data as NULL to any client, and a save keeps what is stored; the database
// refuses his writes of older schedule items but lets the program's own older writes
// (absences, a contract deleted) through. His imports keyed on or writing the codes his role
// hides are refused before any row. The database refuses his writes of whatever belongs to a
// person, contract or annex his views do not show, and his deletes of a person or contract
// that would take such rows with it, while the program's own writes for his people go
// through; the overlap refusal names a person only as his role shows names. A vacation saved
// over work deletes that work only where these rules let him.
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
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/scriptedquestions.h"
#include "support/testdb.h"
#include "support/tyypitems.h"
#include "sys/serverfixture.h"
#include "views/base/absencereplace.h"
#include "views/people/persondlg.h"
#include "views/people/personsregister.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wiztyypgr.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;

// Besides the two subunits' people (SeedTwoSubunits): Berit's contract 903 without annex,
// work types 201 (vacation, pay type 210) and 202 (sick leave), analytics codes 221 to 223,
// extra-pay kind 230 and filter category 530.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (903, 802, 40000, 'L-903', 'UK-903')",
    "INSERT INTO TAB_Tasuliik (UID, Name) VALUES (210, 'Puhkusetasu')",
    "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, Tasuliik) VALUES (201, 'Puhkus', 'P', 1, 210)",
    "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (202, 'Haigus', 'H', 2)",
    "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (220, 'Projekt')",
    "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (221, 'P1', 220)",
    "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (222, 'P2', 220)",
    "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (223, 'P3', 220)",
    "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (230, 'Öötasu')",
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
};

constexpr int kDaysBack = 7;
const TTyypGrOptions kEveryDay{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev,
                               tgoReede,     tgoLaupaev,   tgoPyhapaev};

class RoleLimits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("rolelimits.fdb"));
    if (!db->why.isEmpty()) return;
    SeedTwoSubunits(*db);
    db->Run(kSeed);
    today = db->Int(QStringLiteral("SELECT DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE) FROM RDB$DATABASE"));
    // Berit's contract 904 in subunit A, from five days ago: outside his views
    db->Run(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (904, 802, %1)").arg(today - 5));
    db->Run(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1004, 904, "
                           "11, %1, 1)")
                .arg(today - 5));
    auto admin = db->Admin();
    // sees and enters extra pay, enters schedules, confirms plans and manages staff
    auto role = NewCodeHidingRole(*admin->dm, QStringLiteral("Planeerija B"),
                                  (1 << 0) | (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6), kDaysBack);
    roleID = role->GetID();
    sysName = role->SysName();
    userID = NewProgramUser(*admin->dm, kUser, kPassword, role, OnlySubunit(*admin->dm, 12))->GetID();
    auto annexes = NewBOOf<TBOFilter>(*admin->dm);  // every annex, shared
    annexes->Name.Set(QStringLiteral("Kõik lisad"));
    annexes->BOClassID.Set(3);
    annexes->Category.Set(GetBOOf<TBOFilterCategory>(*admin->dm, 530));
    annexes->SetFilterExpression(admin->dm->CreateFilterFor(BOClassGUID(3))->GetRoot());
    annexes->Save();
    everyAnnex = annexes->GetID();
    db->Run(QStringLiteral("UPDATE TAB_Filter SET Owner = NULL WHERE UID = %1").arg(everyAnnex));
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
    return Row(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (%1, %2, "
                              "%3, 60, 200)")
                   .arg(leping)
                   .arg(day)
                   .arg(start));
  }
  // The row SYSDBA's insert `sql` writes; answers its UID.
  static int Row(const QString& sql) {
    auto att = vix::fb::Attachment::attach(db->Sysdba());
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, sql + QStringLiteral(" RETURNING UID"));
    st.execute();
    const int uid = st.asInt(0);
    st.close();
    tr.commit();
    return uid;
  }
  // The refusal's text of `sql` on `att` in a transaction of its own that is rolled back
  // (committed with `commit`: what a refused statement did is undone by itself) either way;
  // empty when it went through.
  static QString RefusalRolledBack(vix::fb::Attachment& att, const QString& sql, bool commit = false) {
    vix::fb::Transaction tr(att);
    QString refusal;
    try {
      vix::fb::executeImmediate(tr, sql);
    } catch (const vix::fb::Error& e) {
      refusal = e.exceptionText().isEmpty() ? e.message() : e.exceptionText();
    }
    commit ? tr.commit() : tr.rollback();
    return refusal;
  }
  // The database's refusal of a write of `what` of `owner` ("tööleping 901") outside his views.
  static QString Hidden(const char* what, const QString& owner) {
    return QStringLiteral("%1 ei saa muuta: %2 ei ole kasutajale nähtav.").arg(QString::fromUtf8(what), owner);
  }

  static inline const QString kUser = QStringLiteral("Planeerija");
  static inline const QString kPassword = QStringLiteral("plan'eeri");
  static ProgramServer* db;
  static QString sysName;
  static int userID, roleID, today, everyAnnex;
};
ProgramServer* RoleLimits::db = nullptr;
QString RoleLimits::sysName;
int RoleLimits::userID = 0, RoleLimits::roleID = 0, RoleLimits::today = 0, RoleLimits::everyAnnex = 0;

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

// Each table the program writes per contract, person or annex for him holds a row of Anna
// (contract 901 and annex 1001 in subunit A: outside his views) and one of Berit (902, 1002).
// His own statements, each in a transaction of its own, may add, change and delete Berit's
// rows but none of Anna's, nor move a row from one to the other either way; the refusal
// names what was refused. The administrator writes Anna's rows.
TEST_F(RoleLimits, RowsOutsideHisViewsAreRefusedInEveryTableThatKeepsThem) {
  const int d = today + 10;
  const auto row = [&](const char* sql, int owner) { return Row(QString::fromUtf8(sql).arg(owner).arg(d)); };
  const int gA = Item(901, d, 480), gB = Item(902, d, 480), gA2 = Item(901, d, 600), gB2 = Item(902, d, 600);
  const char* pay = "INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH) VALUES (%1, %2, 230, 60)";
  const int lA = row(pay, 901), lB = row(pay, 902);
  const char* plan =
      "INSERT INTO TAB_GrSnapshot (Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (1, 2030, 1, %1, 2, "
      "CURRENT_TIMESTAMP)";
  const int pA = Row(QString::fromUtf8(plan).arg(901)), pB = Row(QString::fromUtf8(plan).arg(902));
  const char* planItem =
      "INSERT INTO TAB_GrSSGraafik (GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (%1, %2, "
      "480, 60, 200)";
  const int sA = row(planItem, pA), sB = row(planItem, pB), sA2 = row(planItem, pA), sB2 = row(planItem, pB);
  const char* regime = "INSERT INTO TAB_ToolepinguReziim (Tooleping, NextDay, DayIdx) VALUES (%1, %2, 0)";
  const int rA = row(regime, 901), rB = row(regime, 902);
  const char* vacation = "INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni) VALUES (%1, 201, %2, %2)";
  const int vA = row(vacation, 801), vB = row(vacation, 802);
  const char* sick = "INSERT INTO TAB_Haigusleht (Isik, Liik, Alates, Kuni) VALUES (%1, 202, %2, %2)";
  const int hA = row(sick, 801), hB = row(sick, 802);
  const char* balance = "INSERT INTO TAB_PuhkuseSaldo (Isik, Kuupaev, Saldo) VALUES (%1, %2, 1)";
  const int bA = row(balance, 801), bB = row(balance, 802);
  const char* norm = "INSERT INTO TAB_Normtunnid (LepLisa, NormH, Alates, Kuni) VALUES (%1, 60, %2, %2)";
  const int nA = row(norm, 1001), nB = row(norm, 1002);
  for (const auto& [table, key, a, b] :
       {std::tuple{"TAB_GrAnalyytika", "GrItem", gA, gB}, std::tuple{"TAB_LisatasuAnalyytika", "Lisatasu", lA, lB},
        std::tuple{"TAB_GrSSGrAnal", "GrItem", sA, sB}})
    for (const auto& [owner, code] : {std::pair{a, 221}, std::pair{b, 222}})
      db->Run(QStringLiteral("INSERT INTO %1 (%2, AnalKood) VALUES (%3, %4)").arg(table, key).arg(owner).arg(code));
  for (const auto& [table, owner] : {std::pair{"TAB_GrExtData", gA}, std::pair{"TAB_GrExtData", gB},
                                     std::pair{"TAB_GrSSGrExtData", sA}, std::pair{"TAB_GrSSGrExtData", sB}})
    db->Run(QStringLiteral("INSERT INTO %1 (GrItem, Markused) VALUES (%2, 'märkus')").arg(table).arg(owner));

  const QString anna = QStringLiteral("tööleping 901");
  const struct {
    const char* table;
    const char* key;    // the column that picks a row
    int rowA, rowB;     // Anna's row and Berit's
    const char* owner;  // the column of what the row belongs to
    int ownerA, ownerB;
    int newA, newB;       // the owner of a new row
    const char* columns;  // of a new row, the owner's first
    QString values;       // after the owner's
    const char* change;   // an update within the same owner
    QString refused;
  } tables[] = {
      {"TAB_Graafik", "UID", gA, gB, "Tooleping", 901, 902, 901, 902, "Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik",
       QStringLiteral("%1, 720, 30, 200").arg(d), "Kestus = 45", Hidden("Graafikut", anna)},
      {"TAB_GrAnalyytika", "GrItem", gA, gB, "GrItem", gA, gB, gA, gB, "GrItem, AnalKood", "223", "AnalKood = 223",
       Hidden("Graafikut", anna)},
      {"TAB_GrExtData", "GrItem", gA, gB, "GrItem", gA, gB, gA2, gB2, "GrItem, Markused", "'uus'", "ImgIdx = 3",
       Hidden("Graafikut", anna)},
      {"TAB_Lisatasu", "UID", lA, lB, "Tooleping", 901, 902, 901, 902, "Tooleping, Kuupaev, Lisatasu, TooH",
       QStringLiteral("%1, 230, 30").arg(d), "TooH = 45", Hidden("Lisatasu", anna)},
      {"TAB_LisatasuAnalyytika", "Lisatasu", lA, lB, "Lisatasu", lA, lB, lA, lB, "Lisatasu, AnalKood", "223",
       "AnalKood = 223", Hidden("Lisatasu", anna)},
      {"TAB_GrSnapshot", "UID", pA, pB, "Tooleping", 901, 902, 901, 902, "Tooleping, Name, Aasta, Kuu, Olek",
       "1, 2031, 1, 2", "Olek = 2", Hidden("Planeeringut", anna)},
      {"TAB_GrSSGraafik", "UID", sA, sB, "GrSShot", pA, pB, pA, pB, "GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik",
       QStringLiteral("%1, 720, 30, 200").arg(d), "Kestus = 45", Hidden("Planeeringut", anna)},
      {"TAB_GrSSGrAnal", "GrItem", sA, sB, "GrItem", sA, sB, sA, sB, "GrItem, AnalKood", "223", "AnalKood = 223",
       Hidden("Planeeringut", anna)},
      {"TAB_GrSSGrExtData", "GrItem", sA, sB, "GrItem", sA, sB, sA2, sB2, "GrItem, Markused", "'uus'", "ImgIdx = 3",
       Hidden("Planeeringut", anna)},
      {"TAB_ToolepinguReziim", "UID", rA, rB, "Tooleping", 901, 902, 901, 902, "Tooleping, NextDay, DayIdx",
       QStringLiteral("%1, 0").arg(d + 1), "DayIdx = 3", Hidden("Töölepingu reziimi", anna)},
      {"TAB_Puhkused", "UID", vA, vB, "Isik", 801, 802, 801, 802, "Isik, Liik, Alates, Kuni",
       QStringLiteral("201, %1, %1").arg(d + 2), "ExtID = 'P-1'", Hidden("Puhkust", QStringLiteral("isik 801"))},
      {"TAB_Haigusleht", "UID", hA, hB, "Isik", 801, 802, 801, 802, "Isik, Liik, Alates, Kuni",
       QStringLiteral("202, %1, %1").arg(d + 2), "ExtID = 'H-1'", Hidden("Haiguslehte", QStringLiteral("isik 801"))},
      {"TAB_PuhkuseSaldo", "UID", bA, bB, "Isik", 801, 802, 801, 802, "Isik, Kuupaev, Saldo",
       QStringLiteral("%1, 2").arg(d + 1), "Saldo = 3", Hidden("Puhkuse saldot", QStringLiteral("isik 801"))},
      {"TAB_Normtunnid", "UID", nA, nB, "LepLisa", 1001, 1002, 1001, 1002, "LepLisa, NormH, Alates, Kuni",
       QStringLiteral("90, %1, %1").arg(d + 1), "NormH = 90", Hidden("Normtunde", QStringLiteral("lepingulisa 1001"))},
  };
  auto user = vix::fb::Attachment::attach(db->As(vix::fb::quoteIdentifier(kUser), kPassword, sysName));
  auto admin =
      vix::fb::Attachment::attach(db->As(QStringLiteral("ZOVARERO"), db->adminPassword, QStringLiteral("QOR_ROLE_1")));
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    const auto insert = [&](int owner) {
      return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3, %4)").arg(t.table, t.columns).arg(owner).arg(t.values);
    };
    const auto update = [&](int key) {
      return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4").arg(t.table, t.change, t.key).arg(key);
    };
    const auto remove = [&](int key) {
      return QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(t.table, t.key).arg(key);
    };
    const auto move = [&](int key, int owner) {
      return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5").arg(t.table, t.owner).arg(owner).arg(t.key).arg(key);
    };
    const std::pair<QString, bool> cases[] = {
        {insert(t.newA), false},         {insert(t.newB), true},  {update(t.rowA), false},
        {update(t.rowB), true},          {remove(t.rowA), false}, {remove(t.rowB), true},
        {move(t.rowB, t.ownerA), false},  // from his views out of them
        {move(t.rowA, t.ownerB), false},  // and into them
    };
    for (const auto& [sql, accepted] : cases) {
      SCOPED_TRACE(sql.toStdString());
      EXPECT_EQ(RefusalRolledBack(*user, sql), accepted ? QString() : t.refused);
    }
    for (const QString& sql : {insert(t.newA), update(t.rowA), remove(t.rowA)}) {
      SCOPED_TRACE("the administrator: " + sql.toStdString());
      EXPECT_EQ(RefusalRolledBack(*admin, sql), QString());
    }
  }
  // What the database keeps of the rows that may pass (the persons, contracts and annexes
  // found or going) is its own: he can neither add a contract there nor read it.
  for (const char* sql : {"INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (2, 901)", "SELECT COUNT(*) FROM SYS_Nahtav"}) {
    SCOPED_TRACE(sql);
    EXPECT_TRUE(RefusalRolledBack(*user, QString::fromUtf8(sql)).contains(QStringLiteral("no permission")));
  }
  user->detach();
  admin->detach();
  for (const auto& [table, a, b] :
       {std::tuple{"TAB_Graafik", gA, gB}, std::tuple{"TAB_Graafik", gA2, gB2}, std::tuple{"TAB_Lisatasu", lA, lB},
        std::tuple{"TAB_GrSnapshot", pA, pB}, std::tuple{"TAB_ToolepinguReziim", rA, rB},
        std::tuple{"TAB_Puhkused", vA, vB}, std::tuple{"TAB_Haigusleht", hA, hB},
        std::tuple{"TAB_PuhkuseSaldo", bA, bB}, std::tuple{"TAB_Normtunnid", nA, nB}})
    db->Run(QStringLiteral("DELETE FROM %1 WHERE UID IN (%2, %3)").arg(table).arg(a).arg(b));
}

// What the program writes outside his views for his own people goes through: a vacation of
// Berit writes and deletes its whole-day items in her contract 904 too (an activity someone
// put inside one goes with it), while by hand he may neither add such an item on a day no
// record covers nor delete one a record covers. What hangs on a person, contract or annex
// he deletes through his views goes with it, in every table; a person with a contract
// outside his views is not his to delete.
TEST_F(RoleLimits, WhatTheProgramWritesForHisPeopleOutsideHisViewsGoesThrough) {
  const int d = today + 20;
  const auto date = [](int day) {
    return QStringLiteral("DATE '%1'").arg(vix::lib::FormatIntDate(QStringLiteral("yyyy-mm-dd"), day));
  };
  const QString items =
      QStringLiteral(
          "SELECT COUNT(*) FROM TAB_Graafik WHERE Tooliik = 201 AND Tooleping = %2 AND Kuupaev BETWEEN %1 "
          "AND %1 + 2")
          .arg(d);
  AsUser(QStringLiteral("EXECUTE PROCEDURE SalvestaPuudumine(NULL, 802, 201, %1, %2, NULL)").arg(date(d), date(d + 2)));
  EXPECT_EQ(db->Int(items.arg(902)), 3);
  EXPECT_EQ(db->Int(items.arg(904)), 3);
  const int covered = db->Int(
      QStringLiteral("SELECT MIN(UID) FROM TAB_Graafik WHERE Tooliik = 201 AND Tooleping = 904 AND Kuupaev = %1")
          .arg(d));
  const QString contract904 = Hidden("Graafikut", QStringLiteral("tööleping 904"));
  EXPECT_EQ(RefusalAsUser(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(covered)), contract904);
  EXPECT_EQ(RefusalAsUser(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, "
                                         "Tasuliik) VALUES (904, %1, 0, 1440, 201, 210)")
                              .arg(d + 5)),
            contract904);
  db->Run(QStringLiteral("INSERT INTO TAB_Graafik (Parent, AlgMinut, Kestus, Tooliik) VALUES (%1, 60, 30, 200)")
              .arg(covered));
  const int vacation = db->Int(QStringLiteral("SELECT UID FROM TAB_Puhkused WHERE Isik = 802 AND Alates = %1").arg(d));
  AsUser(QStringLiteral("EXECUTE PROCEDURE KustutaPuudumine(%1, 802, 201, %2, %3)").arg(vacation).arg(d).arg(d + 2));
  EXPECT_EQ(db->Int(items.arg(902)) + db->Int(items.arg(904)), 0);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Parent = %1").arg(covered)), 0);

  // Carl (806) with contract 906 in subunit A and 907 in B, each with a schedule item and its
  // code and extra data, an extra pay and its code, a plan with an item and its code and
  // extra data, and a continuation point; his vacation, sick leave and balance; the fixed
  // norms of both annexes.
  constexpr const char* carl[] = {
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (806, 'Carl', 'Cee')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (906, 806, 40000)",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (907, 806, 40000)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1006, 906, 11, 40000, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1007, 907, 12, 40000, 1)",
      "INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni) VALUES (806, 201, 50000, 50001)",
      "INSERT INTO TAB_Haigusleht (Isik, Liik, Alates, Kuni) VALUES (806, 202, 50010, 50011)",
      "INSERT INTO TAB_PuhkuseSaldo (Isik, Kuupaev, Saldo) VALUES (806, 50000, 10)",
  };
  db->Run(carl);
  for (int leping : {906, 907}) {
    const int item = Item(leping, d, leping == 906 ? 8 * 60 : 12 * 60);
    const int pay = Row(QStringLiteral("INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH) VALUES (%1, %2, "
                                       "230, 60)")
                            .arg(leping)
                            .arg(d));
    const int plan =
        Row(QStringLiteral("INSERT INTO TAB_GrSnapshot (Name, Aasta, Kuu, Tooleping, Olek) VALUES (1, 2030, "
                           "1, %1, 2)")
                .arg(leping));
    const int planItem = Row(QStringLiteral("INSERT INTO TAB_GrSSGraafik (GrSShot, Kuupaev, AlgMinut, Kestus) VALUES "
                                            "(%1, %2, 480, 60)")
                                 .arg(plan)
                                 .arg(d));
    for (const QString& sql :
         {QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (%1, 221)").arg(item),
          QStringLiteral("INSERT INTO TAB_GrExtData (GrItem, Markused) VALUES (%1, 'x')").arg(item),
          QStringLiteral("INSERT INTO TAB_LisatasuAnalyytika (Lisatasu, AnalKood) VALUES (%1, 221)").arg(pay),
          QStringLiteral("INSERT INTO TAB_GrSSGrAnal (GrItem, AnalKood) VALUES (%1, 221)").arg(planItem),
          QStringLiteral("INSERT INTO TAB_GrSSGrExtData (GrItem, Markused) VALUES (%1, 'x')").arg(planItem),
          QStringLiteral("INSERT INTO TAB_ToolepinguReziim (Tooleping, NextDay, DayIdx) VALUES (%1, %2, 0)")
              .arg(leping)
              .arg(d),
          QStringLiteral("INSERT INTO TAB_Normtunnid (LepLisa, NormH, Alates, Kuni) VALUES (%1, 60, %2, %2)")
              .arg(leping + 100)
              .arg(d)})
      db->Run(sql);
  }
  // what hangs on them (the codes and extra data, the plans' items) goes with these rows
  const QString carlsRows = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping IN (906, 907)) + (SELECT COUNT(*) FROM TAB_Lisatasu "
      "WHERE Tooleping IN (906, 907)) + (SELECT COUNT(*) FROM TAB_GrSnapshot WHERE Tooleping IN (906, 907)) + "
      "(SELECT COUNT(*) FROM TAB_ToolepinguReziim WHERE Tooleping IN (906, 907)) + (SELECT COUNT(*) FROM "
      "TAB_Normtunnid WHERE LepLisa IN (1006, 1007)) + (SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 806) + (SELECT "
      "COUNT(*) FROM TAB_Haigusleht WHERE Isik = 806) + (SELECT COUNT(*) FROM TAB_PuhkuseSaldo WHERE Isik = 806) FROM "
      "RDB$DATABASE");
  ASSERT_EQ(db->Int(carlsRows), 13);
  // his annex of Carl goes with its norms; Carl's contract 906 keeps Carl until its annex
  // moves into his subunit, then Carl goes with everything else
  AsUser(QStringLiteral("DELETE FROM U%1_3 WHERE UID = 1007"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Normtunnid WHERE LepLisa IN (1006, 1007)")), 1);
  EXPECT_EQ(RefusalAsUser(QStringLiteral("DELETE FROM U%1_1 WHERE UID = 806")),
            QStringLiteral("Isikut ei saa kustutada: tööleping 906 ei ole kasutajale nähtav."));
  EXPECT_EQ(db->Int(carlsRows), 12);
  db->Run(QStringLiteral("UPDATE TAB_ToolepLisa SET Allyksus = 12 WHERE UID = 1006"));
  EXPECT_EQ(RefusalAsUser(QStringLiteral("DELETE FROM U%1_1 WHERE UID = 806")), QString());
  EXPECT_EQ(db->Int(carlsRows), 0);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE UID = 806")), 0);
}

// A person or contract he deletes takes only what his views show. Kati (811) has contract 911
// with its annex in B, which his views show, and 912 with its annex in A, which they do not;
// Mati's (812) contract 913 has an annex in B and one in A; Liis (813) has contract 914 in B
// and 915 without an annex. Each contract has a schedule item, 914 also one before his days
// back. His deletes of Kati, of Mati and of contract 913 are refused, naming what he does not
// see, and nothing of them goes, though he commits after the refusal; the program's own
// deletes show the same refusal. Liis goes with everything she has, the older day too, once
// no locked month holds it. The administrator deletes Kati and Mati.
TEST_F(RoleLimits, APersonOrContractGoesOnlyWithWhatHisViewsShow) {
  constexpr const char* seed[] = {
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (811, 'Kati', 'Kask')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (812, 'Mati', 'Mets')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (813, 'Liis', 'Lepp')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (911, 811, 40000)",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (912, 811, 40000)",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (913, 812, 40000)",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (914, 813, 40000)",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (915, 813, 40000)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1011, 911, 12, 40000, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1012, 912, 11, 40000, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1013, 913, 12, 40000, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1014, 913, 11, 40001, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1015, 914, 12, 40000, 1)",
  };
  db->Run(seed);
  const int older = today - kDaysBack - 30;
  for (int leping : {911, 912, 913, 914, 915}) Item(leping, today + 40, (leping - 910) * 120);  // not overlapping
  Item(914, older, 8 * 60);
  // the person, the contracts, their annexes and schedule items
  const QString rows = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TAB_Isik WHERE UID = %1) + (SELECT COUNT(*) FROM TAB_Tooleping WHERE Isik = %1) + "
      "(SELECT COUNT(*) FROM TAB_ToolepLisa a JOIN TAB_Tooleping l ON l.UID = a.Tooleping WHERE l.Isik = %1) + "
      "(SELECT COUNT(*) FROM TAB_Graafik g JOIN TAB_Tooleping l ON l.UID = g.Tooleping WHERE l.Isik = %1) FROM "
      "RDB$DATABASE");
  const int kati = 1 + 2 + 2 + 2, mati = 1 + 1 + 2 + 1, liis = 1 + 2 + 1 + 3;
  ASSERT_EQ(db->Int(rows.arg(811)), kati);
  ASSERT_EQ(db->Int(rows.arg(812)), mati);
  ASSERT_EQ(db->Int(rows.arg(813)), liis);
  const auto refused = [](const char* what, const char* row) {
    return QStringLiteral("%1 ei saa kustutada: %2 ei ole kasutajale nähtav.")
        .arg(QString::fromUtf8(what), QString::fromUtf8(row));
  };
  const struct {
    const char* sql;
    int person, rows;
    QString refusal;
  } cases[] = {
      {"DELETE FROM U%1_1 WHERE UID = 811", 811, kati, refused("Isikut", "tööleping 912")},
      {"DELETE FROM U%1_1 WHERE UID = 812", 812, mati, refused("Isikut", "lepingulisa 1014")},
      {"DELETE FROM U%1_2 WHERE UID = 913", 812, mati, refused("Töölepingut", "lepingulisa 1014")},
  };
  auto user = vix::fb::Attachment::attach(db->As(vix::fb::quoteIdentifier(kUser), kPassword, sysName));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(RefusalRolledBack(*user, QString::fromUtf8(c.sql).arg(userID), true), c.refusal);
    EXPECT_EQ(db->Int(rows.arg(c.person)), c.rows);
  }
  user->detach();

  {
    Login login(db->database, kUser, kPassword);
    ASSERT_TRUE(login.dm) << login.error.toStdString();
    auto& dm = *login.dm;
    test::ScriptedQuestions questions;
    questions.answer = true;
    TPersonsRegister persons(dm, questions);
    EXPECT_FALSE(persons.Delete(GetBOOf<TBOIsik>(dm, 811), QStringLiteral("Kati Kask")));
    EXPECT_FALSE(DeleteContract(dm, questions, GetBOOf<TBOTooleping>(dm, 913)));
    EXPECT_EQ(questions.errors, (QStringList{cases[0].refusal, cases[2].refusal}));
    EXPECT_EQ(db->Int(rows.arg(811)), kati);
    EXPECT_EQ(db->Int(rows.arg(812)), mati);

    // Liis, whom he sees whole: a locked month refuses her, then she goes
    questions.errors.clear();
    db->Run(QStringLiteral("UPDATE OR INSERT INTO SYS_Params (UID, PARINT) VALUES (3, %1) MATCHING (UID)").arg(older));
    EXPECT_FALSE(persons.Delete(GetBOOf<TBOIsik>(dm, 813), QStringLiteral("Liis Lepp")));
    ASSERT_EQ(questions.errors.size(), 1);
    EXPECT_TRUE(questions.errors[0].startsWith(QStringLiteral("Ei saa kuupäeva ")))
        << questions.errors[0].toStdString();
    EXPECT_EQ(db->Int(rows.arg(813)), liis);
    db->Run(QStringLiteral("DELETE FROM SYS_Params WHERE UID = 3"));
    EXPECT_TRUE(persons.Delete(GetBOOf<TBOIsik>(dm, 813), QStringLiteral("Liis Lepp")));
    EXPECT_EQ(db->Int(rows.arg(813)), 0);
  }

  auto admin = db->Admin();
  GetBOOf<TBOTooleping>(*admin->dm, 913)->Delete();
  for (int person : {811, 812}) {
    GetBOOf<TBOIsik>(*admin->dm, person)->Delete();
    EXPECT_EQ(db->Int(rows.arg(person)), 0) << person;
  }
}

// The program's own writes as that user: its save of a month, a plan confirmation and a
// restore of the plan, a schedule import and the template wizard write Berit's schedule;
// the same saves of Anna's contract are refused with the database's text (the importer
// finds no such contract itself).
TEST_F(RoleLimits, TheProgramsSavesWriteHisPeopleOnly) {
  const QDate month = vix::lib::ToQDate(today).addMonths(3);
  const int y = month.year(), m = month.month();
  const vix::TIntDate first = vix::lib::EncodeDate(y, m, 1);
  const QString live =
      QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = %1 AND Kuupaev BETWEEN %2 AND %2 + 27");
  Login login(db->database, kUser, kPassword);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  auto& dm = *login.dm;
  const auto refusal = [](const std::function<void()>& save) {
    try {
      save();
    } catch (const EQOROPFPoleNahtavError& e) {
      EXPECT_TRUE(e.message().startsWith(e.exceptionText())) << e.message().toStdString();
      return e.exceptionText();
    }
    return QString();
  };
  const auto shiftWithBreak = [&](int leping, vix::TIntDate day) {
    auto shift = NewItem(dm, leping, day, 8 * 60, 480, 200);
    NewItem(dm, leping, day, 240, 30, 200, shift);
    return ListOf({shift});
  };

  // the month save
  dm.SaveMonthSchedule(shiftWithBreak(902, first + 1), nullptr);
  EXPECT_EQ(db->Int(live.arg(902).arg(first)), 2);
  EXPECT_EQ(refusal([&] { dm.SaveMonthSchedule(shiftWithBreak(901, first + 1), nullptr); }),
            Hidden("Graafikut", QStringLiteral("tööleping 901")));
  EXPECT_EQ(db->Int(live.arg(901).arg(first)), 0);

  // the plan confirmed, the month changed (the plan keeps the month as it was) and put back
  dm.SetMonthPlanState(1, 902, y, m, kpmKinnita);
  dm.SaveMonthSchedule(shiftWithBreak(902, first + 2), nullptr);
  EXPECT_EQ(db->Int(live.arg(902).arg(first)), 4);
  dm.SetMonthPlanState(1, 902, y, m, kpmTaasta);
  EXPECT_EQ(db->Int(live.arg(902).arg(first)), 2);
  EXPECT_EQ(refusal([&] { dm.SetMonthPlanState(1, 901, y, m, kpmKinnita); }),
            Hidden("Planeeringut", QStringLiteral("tööleping 901")));
  db->Run(QStringLiteral("INSERT INTO TAB_GrSnapshot (Name, Aasta, Kuu, Tooleping, Olek) VALUES (1, %1, %2, 901, 2)")
              .arg(y)
              .arg(m));
  db->Run(QStringLiteral("INSERT INTO TAB_GrSSGraafik (GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) SELECT UID, %1, "
                         "480, 60, 200 FROM TAB_GrSnapshot WHERE Tooleping = 901 AND Aasta = %2 AND Kuu = %3")
              .arg(first + 3)
              .arg(y)
              .arg(m));
  EXPECT_EQ(refusal([&] { dm.SetMonthPlanState(1, 901, y, m, kpmTaasta); }),
            Hidden("Graafikut", QStringLiteral("tööleping 901")));
  EXPECT_EQ(db->Int(live.arg(901).arg(first)), 0);

  // a schedule import keyed on the contract number
  vix::test::TempDir dir;
  const auto stamp = [&](int day, const char* time) {
    return vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), first + day) + u' ' + QString::fromLatin1(time);
  };
  const QString csv = QStringLiteral("tooleping,Alghetk,Lopphetk,tegevus\r\nL-902,%1,%2,T\r\nL-901,%1,%2,T\r\n")
                          .arg(stamp(5, "08:00"), stamp(5, "12:00"));
  for (const auto& [name, bytes] :
       {std::pair{QStringLiteral("graafik.csv"), csv.toUtf8()},
        std::pair{QStringLiteral("graafik.ini"), QByteArray("[DataSource]\r\nobj=ioGraafik\r\nSQL=SELECT * FROM "
                                                            "graafik.csv\r\nlog=graafik.log\r\n[setup]\r\n"
                                                            "tooleping=0\r\n")}}) {
    QFile file(dir.file(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  EXPECT_EQ(RunImportSetupFile(dir.file(QStringLiteral("graafik.ini")), login.dm, {}), kImportDone);
  QFile log(dir.file(QStringLiteral("graafik.log")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(logged.contains(QStringLiteral("Koodile vastab 0 toolepingut"))) << logged.toStdString();
  EXPECT_EQ(db->Int(live.arg(902).arg(first)), 3);
  EXPECT_EQ(db->Int(live.arg(901).arg(first)), 0);

  // the template wizard over every annex he sees: a week of Berit's schedule and its regime
  int templateID = 0;
  {
    auto admin = db->Admin();
    db->Run(QStringLiteral("INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (540, 'Mallid')"));
    auto t = NewTemplate(*admin->dm, QStringLiteral("Päevad"), 540, 1, kEveryDay);
    NewGrItem(*admin->dm, t, 1, 7 * 60, 480, 200, kEveryDay);
    t->Save();
    templateID = t->GetID();
  }
  const TUserRights rights = RightsOf(*dm.CurrentUser());
  ScriptedWizardUI ui;
  ui.questions.answer = true;
  TTyypGrWizardModel w(TWizardEnv{dm, ui, rights, [] { return QDate::currentDate(); }, [] { return vix::NoDate; }},
                       GetBOOf<TBOFilter>(dm, everyAnnex), first + 14, first + 20);
  w.SetTyypgraafik(GetBOOf<TBOTyypgraafik>(dm, templateID));
  w.SetDayItem(0);
  ASSERT_TRUE(w.PageLeaving(tgpSetup, true));
  w.PageShown(tgpParams, true);
  w.PageShown(tgpItems, true);
  w.SetAllChecked(true);
  w.PageShown(tgpConfirm, true);
  ASSERT_TRUE(w.Finish()) << ui.questions.errors.join(u'\n').toStdString();
  EXPECT_TRUE(ui.questions.errors.isEmpty()) << ui.questions.errors.join(u'\n').toStdString();
  EXPECT_EQ(db->Int(live.arg(902).arg(first)), 3 + 7);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_ToolepinguReziim WHERE Tooleping = 902 AND NextDay = %1")
                        .arg(first + 21)),
            1);
  EXPECT_EQ(db->Int(live.arg(901).arg(first)), 0);
}

// A shift beside another of the same person is refused with that person's first and last
// name only while his role shows names; without them the name is empty (the administrator
// sees every name). The views change with the role's fields.
TEST_F(RoleLimits, TheOverlapRefusalNamesThePersonOnlyAsHisRoleShowsNames) {
  const int d = today + 30;
  const int berits = Item(902, d, 8 * 60);
  const QString beside =
      QStringLiteral(
          "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, %1, 500, 30, "
          "200)")
          .arg(d);
  const auto overlap = [&](const char* name) { return QStringLiteral("@1@%1@%2@%3@").arg(name).arg(d).arg(berits); };
  const auto showNames = [&](bool shown) {
    auto admin = db->Admin();
    auto role = GetBOOf<TBOSysUserRole>(*admin->dm, roleID);
    TToolepinguAndmevaljad fields = role->TootajaValjad();
    for (auto field : {coltNimi, coltEesnimi, coltPerenimi}) shown ? fields.insert(field) : fields.erase(field);
    role->SetTootajaValjad(fields);
    role->Save();
  };
  EXPECT_EQ(RefusalAsUser(beside), overlap("Berit Bee"));
  showNames(false);
  EXPECT_EQ(RefusalAsUser(beside), overlap(""));
  auto admin =
      vix::fb::Attachment::attach(db->As(QStringLiteral("ZOVARERO"), db->adminPassword, QStringLiteral("QOR_ROLE_1")));
  EXPECT_EQ(RefusalRolledBack(*admin, beside), overlap("Berit Bee"));
  admin->detach();
  showNames(true);
  EXPECT_EQ(RefusalAsUser(beside), overlap("Berit Bee"));
  db->Run(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(berits));
}

// A vacation over work, saved as his absence commands save it after his Yes (the work of its
// days deleted in the same transaction): the days-back rule and his views hold for what is
// deleted. A refusal leaves the vacation unsaved and the work as it was; the work of his own
// contract goes once nothing hidden stands in the way, and the vacation's items take Berit's
// contracts, the hidden one too.
TEST_F(RoleLimits, AVacationReplacesOnlyTheWorkHeMayChange) {
  const int first = today - kDaysBack;
  Login login(db->database, kUser, kPassword);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  ScriptedQuestions questions;
  questions.answer = true;
  // The refusal's own text, empty when saved.
  const auto save = [&](int from, int till) {
    auto vacation = NewBOOf<TBOPuhkus>(*login.dm);
    vacation->Isik.Set(GetBOOf<TBOIsik>(*login.dm, 802));
    vacation->Tooliik.Set(GetBOOf<TBOTooliik>(*login.dm, 201));
    vacation->Alates.Set(from);
    vacation->Kuni.Set(till);
    try {
      EXPECT_TRUE(SaveAbsenceOverSchedule(*vacation, questions));
    } catch (const EQORDMError& e) {
      return e.exceptionText().isEmpty() ? e.message() : e.exceptionText();
    }
    return QString();
  };
  const auto vacations = [&](int from) {
    return db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 802 AND Alates = %1").arg(from));
  };
  const auto items = [&](int day) {
    return db->Text(QStringLiteral("SELECT LIST(Tooleping || ':' || Tooliik, ' ') FROM (SELECT Tooleping, Tooliik "
                                   "FROM TAB_Graafik WHERE Kuupaev = %1 AND Tooleping IN (902, 904) AND Parent IS NULL "
                                   "ORDER BY Tooleping)")
                        .arg(day));
  };

  // His own contract's work older than his days back.
  const int old = first - 3;
  Item(902, old, 8 * 60);
  EXPECT_EQ(save(old, old), DaysBackRefusal(first));
  EXPECT_EQ(vacations(old), 0);
  EXPECT_EQ(items(old), QStringLiteral("902:200"));

  // Work of a contract of Berit's that his views do not show, on a day the vacation takes.
  const int d = today + 40;
  Item(902, d, 8 * 60);
  const int hidden = Item(904, d, 14 * 60);
  EXPECT_FALSE(save(d, d).isEmpty());
  EXPECT_EQ(vacations(d), 0);
  EXPECT_EQ(items(d), QStringLiteral("902:200 904:200"));

  db->Run(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(hidden));
  EXPECT_EQ(save(d, d), QString());
  EXPECT_EQ(vacations(d), 1);
  EXPECT_EQ(items(d), QStringLiteral("902:201 904:201"));
  EXPECT_TRUE(questions.errors.isEmpty()) << questions.errors.join(u'|').toStdString();
  db->Run(QStringLiteral("DELETE FROM TAB_Puhkused WHERE Isik = 802"));
  db->Run(QStringLiteral("DELETE FROM TAB_Graafik WHERE Kuupaev IN (%1, %2)").arg(old).arg(d));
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
