// The import saves through the user's own rights on a real server: a user whose role does
// not manage persons is refused by the database and the whole save rolls back, while a
// user whose role does writes the same rows.
#include <gtest/gtest.h>

#include "exchange/impisik.h"
#include "exchange/importers.h"
#include "fb/error.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;

class ImportRights : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("import.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(
        QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (801, 'Anna', 'Aru', '1')"));
    auto admin = db->Admin();
    NewUser(*admin->dm, QStringLiteral("Planeerija"), QStringLiteral("Graafikute sisestaja"), 1 << 3);
    NewUser(*admin->dm, QStringLiteral("Personalijuht"), QStringLiteral("Personal"), 1 << 6);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  static void NewUser(TDataMngrFireBirdUIB& dm, const QString& name, const QString& roleName, int flags) {
    NewProgramUser(dm, name, kPassword, NewRole(dm, roleName, flags));
  }

  // Two new persons and a change of Anna's name, imported and saved by `user`.
  static void Import(const QString& user) {
    Login login(db->database, user, kPassword);
    ASSERT_TRUE(login.dm) << login.error.toStdString();
    TIsikBOImporter importer(login.dm);
    importer.SetKeyField(2);
    importer.SetUpdateExisting(true);
    TImportTable table({QStringLiteral("Eesnimi"), QStringLiteral("Perenimi"), QStringLiteral("Isikukood")},
                       TImportFormat{});
    int line = 2;
    for (const QStringList& row :
         QList<QStringList>{{"Anne", "Aru", "1"}, {"Berit", "Bee", "2"}, {"Cecilia", "Cee", "3"}}) {
      std::vector<TImportValue> values;
      for (const QString& text : row) values.push_back(TImportValue{TImportValueKind::Text, text, 0, 0});
      table.AddRow(line++, std::move(values));
    }
    TImportDataSet data(std::move(table));
    ImportRows(importer, data);
    ASSERT_EQ(importer.SelectedItems()->GetCount(), 3);
    importer.SaveSelected(nullptr);
  }

  static QString People() {
    return db->Text(QStringLiteral("SELECT LIST(Eesnimi, ',') FROM (SELECT Eesnimi FROM TAB_Isik ORDER BY Isikukood)"));
  }

  static inline const QString kPassword = QStringLiteral("imp'ort");
  static ProgramServer* db;
};
ProgramServer* ImportRights::db = nullptr;

TEST_F(ImportRights, ARoleWithoutTheStaffRightIsRefusedAndNothingIsSaved) {
  try {
    Import(QStringLiteral("Planeerija"));
    ADD_FAILURE() << "the save was not refused";
  } catch (const vix::fb::Error& e) {
    SUCCEED() << e.what();
  }
  EXPECT_EQ(People(), "Anna");

  Import(QStringLiteral("Personalijuht"));
  EXPECT_EQ(People(), "Anne,Berit,Cecilia");
}

}  // namespace
}  // namespace qor::test
