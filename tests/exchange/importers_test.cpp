// The named, named-with-code and position importers over a real database.
#include "exchange/importers.h"

#include <gtest/gtest.h>

#include "dm/dm.h"
#include "exchange/impamet.h"
#include "exchange/impnamedbo.h"
#include "exchangefixture.h"
#include "model/ids.h"
#include "model/registers.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::opf::IBaseBO;

std::unique_ptr<TImportDataSet> Rows(const QStringList& columns, const QList<QStringList>& rows) {
  TImportTable table(columns, TImportFormat{});
  for (const QStringList& row : rows) {
    std::vector<TImportValue> values;
    for (const QString& text : row)
      values.push_back(text.isEmpty() ? TImportValue{} : TImportValue{TImportValueKind::Text, text, 0, 0});
    table.AddRow(table.RowCount() + 2, std::move(values));
  }
  return std::make_unique<TImportDataSet>(std::move(table));
}

// The log after the header.
QStringList LogLines(const TBaseDataImporter& importer) {
  QStringList lines = importer.LogText().split("\r\n");
  lines.removeLast();  // after the last CR LF
  return lines.mid(1 + importer.FieldCount());
}

QStringList ImportedNames(const TBaseDataImporter& importer) {
  QStringList names;
  for (const IBaseBO& bo : importer.ImportedItems()->Items())
    names << std::static_pointer_cast<vix::opf::TBaseNamedBO>(bo)->Name();
  return names;
}

TEST(PositionImporter, StructureNamesAPositionOfTheSameRun) {
  Session s;
  ClearPositions();
  TAmetinimiBOImporter importer(s.dm);
  EXPECT_EQ(importer.FieldCount(), 3);
  EXPECT_FALSE(importer.IsRequired(1));  // the position's code column takes NULL
  ImportRows(importer, *Rows({"Ameti nimi", "Ameti struktuur"},
                             {{"Juht", ""}, {QString::fromUtf8("Müüja"), "juht"}, {"  ", "x"}, {"Juht", ""}}));
  EXPECT_EQ(ImportedNames(importer), (QStringList{"Juht", QString::fromUtf8("Müüja")}));
  auto juht = std::static_pointer_cast<TBOAmet>(importer.ImportedItems()->GetItem(0));
  auto myyja = std::static_pointer_cast<TBOAmet>(importer.ImportedItems()->GetItem(1));
  EXPECT_EQ(myyja->Parent().get(), juht.get());
  EXPECT_TRUE(LogLines(importer).isEmpty());
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Amet a JOIN TAB_Amet p ON p.UID = a.Parent "
                                         "WHERE a.Name = 'Müüja' AND p.Name = 'Juht' AND p.Parent IS NULL")),
            1);

  // Stored now: the same rows find them and list nothing. The stored names are found as the
  // database compares them, exactly: "MÜÜJA" is a new position.
  TAmetinimiBOImporter again(s.dm);
  ImportRows(again, *Rows({"Ameti nimi", "Ameti struktuur"},
                          {{"Juht", ""}, {QString::fromUtf8("Müüja"), "Juht"}, {QString::fromUtf8("MÜÜJA"), "Juht"}}));
  EXPECT_EQ(ImportedNames(again), QStringList{QString::fromUtf8("MÜÜJA")});
  EXPECT_TRUE(LogLines(again).isEmpty());
}

TEST(PositionImporter, RejectedRows) {
  Session s;
  ClearPositions();
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7101, 'Juht')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (7102, 'Juht', 'J2')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7103, 'Ladu')");

  // Without code and structure columns two stored "Juht" are ambiguous.
  TAmetinimiBOImporter byName(s.dm);
  ImportRows(byName, *Rows({"Ameti nimi"}, {{"Juht"}, {"Ladu"}}));
  EXPECT_EQ(LogLines(byName), (QStringList{"Juht;NIL;NIL", "Nimega \"Juht\" on 2 ametit"}));
  EXPECT_EQ(byName.ImportedItems()->GetCount(), 0);

  // With the code column the stored ones are told apart; another code makes a new one.
  TAmetinimiBOImporter byCode(s.dm);
  ImportRows(byCode, *Rows({"Ameti nimi", "Ameti kood", "Ameti struktuur"}, {{"Kassiir", "", "Juht"},
                                                                             {"Juht", "j2", ""},
                                                                             {"Juht", "J3", ""},
                                                                             {"Kassiir", "", "Puudub"},
                                                                             {"Kassiir", "", "Juht"},
                                                                             {"Vanem", "V1", ""},
                                                                             {"Vanem", "V2", ""},
                                                                             {"Noorem", "", "vanem"}}));
  // "j2" finds the stored J2 unchanged; J3 is new and the run's one "Juht", so Kassiir's parent.
  EXPECT_EQ(ImportedNames(byCode), (QStringList{"Juht", "Kassiir", "Vanem", "Vanem"}));
  const auto j3 = std::static_pointer_cast<TBOAmet>(byCode.ImportedItems()->GetItem(0));
  EXPECT_EQ(j3->Kood(), "J3");
  EXPECT_EQ(std::static_pointer_cast<TBOAmet>(byCode.ImportedItems()->GetItem(1))->Parent().get(), j3.get());
  EXPECT_EQ(LogLines(byCode),
            (QStringList{"Kassiir;NULL;Juht", "Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"Juht\": 2",
                         "Kassiir;NULL;Puudub", "Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"Puudub\": 0",
                         "Noorem;NULL;vanem", "Rohkem kui 1 potentsiaalne ylemstruktuur nimega \"vanem\""}));
}

TEST(NamedImporter, ItemsByName) {
  Session s;
  ClearPositions();
  Db().execute("DELETE FROM TAB_AnalKlass");
  Db().execute(QString::fromUtf8("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (7201, 'Projekt')"));
  auto importer = std::dynamic_pointer_cast<TNamedBOImporter>(CreateImporter(ioAnalKlass, s.dm));
  ASSERT_TRUE(importer);
  ImportRows(*importer, *Rows({"Analüütika klass nimi"}, {{"Projekt"}, {"Osakond"}, {"OSAKOND"}, {" "}, {"projekt"}}));
  // "projekt" is not the stored "Projekt": the database compares names exactly.
  EXPECT_EQ(ImportedNames(*importer), (QStringList{"Osakond", "projekt"}));
  EXPECT_TRUE(LogLines(*importer).isEmpty());
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_AnalKlass"), 3);

  // A name stored twice gives nothing and is logged with its row (positions take repeated names).
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7202, 'Juht')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7203, 'Juht')");
  TNamedBOImporter positions(s.dm, vix::opf::BOClassGUID(cid::IBOAmet));
  ImportRows(positions, *Rows({"Amet"}, {{"Juht"}}));
  EXPECT_EQ(LogLines(positions), (QStringList{"Juht", "Nimega \"Juht\" on 2 kirjet"}));
  EXPECT_EQ(positions.ImportedItems()->GetCount(), 0);
}

TEST(NamedImporter, CodesOfNewItems) {
  Session s;
  Db().execute("DELETE FROM TAB_LisatasuLiik");
  auto importer = std::dynamic_pointer_cast<TNamedExBOImporter>(CreateImporter(ioLisatasuLiik, s.dm));
  ASSERT_TRUE(importer);
  const QString name = importer->FieldName(0), code = importer->FieldName(1);
  // The test database requires a code: a new item takes the row's before it is validated.
  ImportRows(*importer, *Rows({code, name}, {{"", "Lisa"}, {"L1", "lisa"}, {"M2", "Kolmas"}}));
  EXPECT_EQ(ImportedNames(*importer), (QStringList{"lisa", "Kolmas"}));
  EXPECT_EQ(LogLines(*importer), (QStringList{"Lisa;NULL", " - Kood peab olema määratud"}));
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  EXPECT_EQ(Db().queryText("SELECT ExtID FROM TAB_LisatasuLiik WHERE Name = 'Kolmas'"), "M2");

  // Where a code may be missing, an item of the run takes the code of a later row.
  ClearPositions();
  TNamedExBOImporter positions(s.dm, vix::opf::BOClassGUID(cid::IBOAmet));
  ImportRows(positions, *Rows({"Amet", "Amet kood"}, {{"Juht", ""}, {"JUHT", "J1"}, {"juht", "J2"}}));
  ASSERT_EQ(positions.ImportedItems()->GetCount(), 1);
  EXPECT_EQ(std::static_pointer_cast<TBOAmet>(positions.ImportedItems()->GetItem(0))->Kood(), "J1");
}

}  // namespace
}  // namespace qor::test
