// The named, named-with-code and position importers over a real database.
#include "exchange/importers.h"

#include <gtest/gtest.h>

#include "dm/dm.h"
#include "exchange/impallyksus.h"
#include "exchange/impamet.h"
#include "exchange/impanalkood.h"
#include "exchange/impnamedbo.h"
#include "exchangefixture.h"
#include "model/ids.h"
#include "model/registers.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using vix::opf::IBaseBO;

// The names come in list order, which the tests rely on when they then read GetItem(0) or
// GetItem(1). The cast is unchecked, so pass only importers whose items derive from TBaseNamedBO.
QStringList ImportedNames(const TBaseDataImporter& importer) {
  QStringList names;
  for (const IBaseBO& bo : importer.ImportedItems()->Items())
    names << std::static_pointer_cast<vix::opf::TBaseNamedBO>(bo)->Name();
  return names;
}

// Covers a parent that is itself new in the run: it must be linked as an object first and as a
// stored key after saving.
TEST(PositionImporter, StructureNamesAPositionOfTheSameRun) {
  Session s;
  ClearPositions();
  TAmetinimiBOImporter importer(s.dm);
  EXPECT_EQ(importer.FieldCount(), 3);
  EXPECT_FALSE(importer.IsRequired(1));  // the position's code column takes NULL
  // Four rows give two items. "Juht" is new, "Müüja" finds it through "juht" because names within
  // a run compare without case, the blank name is skipped even though its structure cell is
  // filled, and the second "Juht" meets the item already made.
  ImportRows(importer, *Rows({"Ameti nimi", "Ameti struktuur"},
                             {{"Juht", ""}, {QString::fromUtf8("Müüja"), "juht"}, {"  ", "x"}, {"Juht", ""}}));
  EXPECT_EQ(ImportedNames(importer), (QStringList{"Juht", QString::fromUtf8("Müüja")}));
  auto juht = std::static_pointer_cast<TBOAmet>(importer.ImportedItems()->GetItem(0));
  auto myyja = std::static_pointer_cast<TBOAmet>(importer.ImportedItems()->GetItem(1));
  // Compares pointers, not names: the parent has to be the run's own unsaved object, so that both
  // end up as one linked pair when saved.
  EXPECT_EQ(myyja->Parent().get(), juht.get());
  EXPECT_TRUE(LogLines(importer).isEmpty());
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // The join goes through the stored UID, so a count of 1 shows that the child's row holds its
  // parent's key and that neither position was written twice.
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

// A name alone cannot choose between two stored positions, so these rows test when the code, or an
// item of the run, settles the choice and when the row is refused.
TEST(PositionImporter, RejectedRows) {
  Session s;
  ClearPositions();
  // Two positions share the name "Juht", one without a code and one with J2, while "Ladu" is
  // unique and serves as the control that must be found without a log line.
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7101, 'Juht')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (7102, 'Juht', 'J2')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7103, 'Ladu')");

  // Without code and structure columns two stored "Juht" are ambiguous.
  TAmetinimiBOImporter byName(s.dm);
  ImportRows(byName, *Rows({"Ameti nimi"}, {{"Juht"}, {"Ladu"}}));
  // A refused row logs two lines: its cells joined by semicolons, then the reason. A field whose
  // column is absent from the sheet shows as NIL, while an empty cell in a present column shows as
  // NULL, as in the byCode log below.
  EXPECT_EQ(LogLines(byName), (QStringList{"Juht;NIL;NIL", "Nimega \"Juht\" on 2 ametit"}));
  EXPECT_EQ(byName.ImportedItems()->GetCount(), 0);

  // With the code column the stored ones are told apart; another code makes a new one.
  TAmetinimiBOImporter byCode(s.dm);
  // Row order decides the outcome. The first "Kassiir" comes before J3 exists, so its parent
  // "Juht" matches the two stored ones and the row fails. The same row repeated after J3 succeeds,
  // because the run's own "Juht" is looked at before the stored ones. The two "Vanem" differ by
  // code and are both kept, which makes "vanem" ambiguous as the parent of "Noorem".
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
  // J3 is at index 0 because the refused "Kassiir" row before it and the row that found J2 add
  // nothing to the list.
  const auto j3 = std::static_pointer_cast<TBOAmet>(byCode.ImportedItems()->GetItem(0));
  EXPECT_EQ(j3->Kood(), "J3");
  EXPECT_EQ(std::static_pointer_cast<TBOAmet>(byCode.ImportedItems()->GetItem(1))->Parent().get(), j3.get());
  EXPECT_EQ(LogLines(byCode),
            (QStringList{"Kassiir;NULL;Juht", "Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"Juht\": 2",
                         "Kassiir;NULL;Puudub", "Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"Puudub\": 0",
                         "Noorem;NULL;vanem", "Rohkem kui 1 potentsiaalne ylemstruktuur nimega \"vanem\""}));
}

// Shows the two ways names compare: without case against items of the same run, exactly against
// stored ones.
TEST(NamedImporter, ItemsByName) {
  Session s;
  ClearPositions();
  Db().execute("DELETE FROM TAB_AnalKlass");
  Db().execute(QString::fromUtf8("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (7201, 'Projekt')"));
  // The cast checks that the factory gives this import kind an importer of the plain named class;
  // a wrong class would yield null and stop at the assertion.
  auto importer = std::dynamic_pointer_cast<TNamedBOImporter>(CreateImporter(ioAnalKlass, s.dm));
  ASSERT_TRUE(importer);
  // Of the five rows, "Projekt" is already stored, "OSAKOND" meets the run's "Osakond" and the
  // blank is skipped, leaving two new items. With the stored class that makes the 3 counted after
  // saving.
  ImportRows(*importer, *Rows({"Analüütika klass nimi"}, {{"Projekt"}, {"Osakond"}, {"OSAKOND"}, {" "}, {"projekt"}}));
  // "projekt" is not the stored "Projekt": the database compares names exactly.
  EXPECT_EQ(ImportedNames(*importer), (QStringList{"Osakond", "projekt"}));
  EXPECT_TRUE(LogLines(*importer).isEmpty());
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_AnalKlass"), 3);

  // A name stored twice gives nothing and is logged with its row (positions take repeated names).
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7202, 'Juht')");
  Db().execute("INSERT INTO TAB_Amet (UID, Name) VALUES (7203, 'Juht')");
  // Built directly for the position class instead of through the factory, since this part needs a
  // table that can hold one name twice. The importer knows only the name field, so the logged row
  // is a single cell.
  TNamedBOImporter positions(s.dm, vix::opf::BOClassGUID(cid::IBOAmet));
  ImportRows(positions, *Rows({"Amet"}, {{"Juht"}}));
  EXPECT_EQ(LogLines(positions), (QStringList{"Juht", "Nimega \"Juht\" on 2 kirjet"}));
  EXPECT_EQ(positions.ImportedItems()->GetCount(), 0);
}

// A code can arrive with the row that creates an item or with a later row of the same name; which
// one works depends on whether the database requires the code.
TEST(NamedImporter, CodesOfNewItems) {
  Session s;
  Db().execute("DELETE FROM TAB_LisatasuLiik");
  auto importer = std::dynamic_pointer_cast<TNamedExBOImporter>(CreateImporter(ioLisatasuLiik, s.dm));
  ASSERT_TRUE(importer);
  // The headings are taken from the importer, and the sheet below puts the code before the name.
  // Columns are therefore matched by heading, and the log still shows "Lisa;NULL" in field order.
  const QString name = importer->FieldName(0), code = importer->FieldName(1);
  // The test database requires a code: a new item takes the row's before it is validated.
  ImportRows(*importer, *Rows({code, name}, {{"", "Lisa"}, {"L1", "lisa"}, {"M2", "Kolmas"}}));
  // "Lisa" without a code fails validation and must not stay in the list. Otherwise "lisa" would
  // match it without case and the name would appear in the first row's spelling.
  EXPECT_EQ(ImportedNames(*importer), (QStringList{"lisa", "Kolmas"}));
  EXPECT_EQ(LogLines(*importer), (QStringList{"Lisa;NULL", " - Kood peab olema määratud"}));
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  EXPECT_EQ(Db().queryText("SELECT ExtID FROM TAB_LisatasuLiik WHERE Name = 'Kolmas'"), "M2");

  // Where a code may be missing, an item of the run takes the code of a later row.
  ClearPositions();
  TNamedExBOImporter positions(s.dm, vix::opf::BOClassGUID(cid::IBOAmet));
  // All three rows mean one position. The empty code is filled by J1, and J2 does not replace it:
  // the first code given stays.
  ImportRows(positions, *Rows({"Amet", "Amet kood"}, {{"Juht", ""}, {"JUHT", "J1"}, {"juht", "J2"}}));
  ASSERT_EQ(positions.ImportedItems()->GetCount(), 1);
  EXPECT_EQ(std::static_pointer_cast<TBOAmet>(positions.ImportedItems()->GetItem(0))->Kood(), "J1");
}

// -- Subunits --------------------------------------------------------------------------------

// 7501 "Ettevõte" (E); under it 7502 "Ladu" (L1) in 2023 and 7503 "Ladu" (L2) from 2024;
// 7504 "Kontor" (K); 7505 and 7506 both "Osakond".
void SeedSubunits() {
  ClearPeople();
  // Alates and Kuni are day numbers. 45291 is the last day of 2023 and 45292 the first of 2024, so
  // the two "Ladu" periods meet without overlapping and a date picks at most one of them. The two
  // "Osakond" have neither code nor parent, so nothing tells them apart.
  const char* seed[] = {
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (7501, 'Ettevõte', 'E')",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent, Alates, Kuni) VALUES (7502, 'Ladu', 'L1', 7501, 44927, "
      "45291)",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent, Alates) VALUES (7503, 'Ladu', 'L2', 7501, 45292)",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (7504, 'Kontor', 'K')",
      "INSERT INTO TAB_Allyksus (UID, Name) VALUES (7505, 'Osakond')",
      "INSERT INTO TAB_Allyksus (UID, Name) VALUES (7506, 'Osakond')",
  };
  for (const char* sql : seed) Db().execute(QString::fromUtf8(sql));
}

// The rows in the subunit tests list their cells in this order: name, code, structure, start, end.
// Changing it means changing the rows and the logged lines too.
const QStringList kSubunitColumns{QString::fromUtf8("Allüksuse nimi"), "yksuse kood", "yksuse struktuur",
                                  QString::fromUtf8("Allüksus kasutusel alates"),
                                  QString::fromUtf8("Allüksus kasutusel kuni")};

TEST(SubunitImporter, RowsByKey) {
  SeedSubunits();
  Session s;
  const struct {
    // The field that identifies a subunit: 0 is the name, 1 the code.
    int key;
    QStringList row;
    int found;  // the stored subunit; 0: a new one; -1: none
  } cases[] = {
      // by name: the parent's child of the name in time
      {0, {"Ladu", "", QString::fromUtf8("Ettevõte"), "01.03.2024", ""}, 7503},
      {0, {"Ladu", "", QString::fromUtf8("ettevõte"), "01.03.2023", "30.06.2023"}, -1},  // stored names are exact
      {0, {"Ladu", "", QString::fromUtf8("Ettevõte"), "01.03.2023", "30.06.2023"}, 7502},
      {0, {"LADU", "", QString::fromUtf8("Ettevõte"), "01.03.2024", ""}, 7503},  // a child's key without case
      {0, {"Kontor", "", "", "", ""}, 7504},
      {0, {"Uus", "U1", QString::fromUtf8("Ettevõte"), "01.01.2024", ""}, 0},
      {0, {"", "K", "", "", ""}, -1},
      // by code
      {1, {"x", "L2", "E", "01.03.2024", ""}, 7503},
      {1, {"x", "L1", "E", "", ""}, 7502},
      {1, {"Kontor", "", "", "", ""}, -1},  // no code: nothing, silently
      {1, {"Uus", "U1", "", "", ""}, 0},
  };
  // Each case gets a fresh importer and nothing is saved, so "Uus" with U1 can be new under both
  // keys.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.join(u';').toStdString() + " key " + std::to_string(c.key));
    TAllyksusBOImporter importer(s.dm);
    importer.SetKeyField(c.key);
    EXPECT_TRUE(importer.IsRequired(c.key));
    const std::vector<IBaseBO> results = ImportEach(importer, *Rows(kSubunitColumns, {c.row}));
    // ImportEach gives one result per row, null where the row yields nothing; casting a null
    // pointer keeps it null, so the test for -1 works after the cast.
    const auto yksus = std::static_pointer_cast<TBOAllyksus>(results.front());
    if (c.found < 0) {
      EXPECT_FALSE(yksus);
    } else {
      ASSERT_TRUE(yksus);
      // A new subunit has ID 0 until it is saved, so the same comparison serves found and new
      // ones. Only new ones enter the import list.
      EXPECT_EQ(yksus->GetID(), c.found);
      EXPECT_EQ(importer.ImportedItems()->GetCount(), c.found == 0 ? 1 : 0);
    }
    // Leaves out just the "ettevõte" case, whose structure matches no stored name exactly. The
    // other rows without a result, such as an empty key cell, must pass silently.
    if (c.found != -1 || c.row[0] != "Ladu") {
      EXPECT_TRUE(LogLines(importer).isEmpty());
    }
  }
  // Without the date columns every subunit is in time: the first child of the name.
  TAllyksusBOImporter undated(s.dm);
  // Both "Ladu" under "Ettevõte" qualify here, so the order decides and 7502 comes out, although
  // its period ended with 2023.
  const std::vector<IBaseBO> first = ImportEach(
      undated,
      *Rows({QString::fromUtf8("Allüksuse nimi"), "yksuse struktuur"}, {{"Ladu", QString::fromUtf8("Ettevõte")}}));
  ASSERT_TRUE(first.front());
  EXPECT_EQ(std::static_pointer_cast<TBOAllyksus>(first.front())->GetID(), 7502);
}

// The first part mixes stored subunits with those of the run; the second uses a name that is not
// stored, so only the run's own items can answer.
TEST(SubunitImporter, ParentsAndTheRunsSubunits) {
  SeedSubunits();
  Session s;
  TAllyksusBOImporter importer(s.dm);
  // Results are indexed by row: the two refused "Tiim" rows hold 0 and 1, so P1 is at 2, P2 at 3
  // and the two new "Ladu" at 4 and 5.
  const std::vector<IBaseBO> results =
      ImportEach(importer, *Rows(kSubunitColumns, {
                                                      {"Tiim", "", "Osakond", "", ""},
                                                      {"Tiim", "", "Puudub", "", ""},
                                                      // two new parents, a "Ladu" under each
                                                      {"P1", "", "", "", ""},
                                                      {"P2", "", "", "", ""},
                                                      {"Ladu", "L7", "P1", "01.01.2024", ""},
                                                      {"Ladu", "L8", "p2", "01.02.2024", ""},
                                                      // no parent: the first, or the one of the row's code or start
                                                      {"Ladu", "", "", "", ""},
                                                      {"Ladu", "L8", "", "", ""},
                                                      {"Ladu", "", "", "01.02.2024", ""},
                                                  }));
  EXPECT_EQ(
      LogLines(importer),
      (QStringList{"Tiim;NULL;Osakond;NULL;NULL", "Rohkem kui 1 potentsiaalne ylemstruktuur tunnusega \"Osakond\"",
                   "Tiim;NULL;Puudub;NULL;NULL", "Struktuuri \"Puudub\" kindlakstegemine ebaonnestus"}));
  // P1, P2 and the "Ladu" with L7 and L8. The last three rows name no parent and find an existing
  // subunit, so they add nothing.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 4);
  const auto p1 = std::static_pointer_cast<TBOAllyksus>(results[2]);
  const auto l7 = std::static_pointer_cast<TBOAllyksus>(results[4]);
  const auto l8 = std::static_pointer_cast<TBOAllyksus>(results[5]);
  EXPECT_EQ(l7->Parent().get(), p1.get());
  EXPECT_EQ(l8->Parent().get(), results[3].get());
  // The same name under different parents makes separate subunits; "p2" in the row finds P2
  // without case.
  EXPECT_NE(l7.get(), l8.get());
  // "Ladu" without a parent: the stored one comes first.
  EXPECT_EQ(std::static_pointer_cast<TBOAllyksus>(results[6])->GetID(), 7502);
  // Must succeed before the next importer runs: that one starts with an empty list, and its rows
  // name P1 and P2 as parents.
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // The inner query sorts by ExtID so that LIST joins L7 before L8 and the text can be compared as
  // a whole.
  EXPECT_EQ(Db().queryText("SELECT LIST(a.Name || '<' || p.Name, ' ') FROM (SELECT * FROM TAB_Allyksus ORDER BY "
                           "ExtID) a JOIN TAB_Allyksus p ON p.UID = a.Parent WHERE a.ExtID IN ('L7', 'L8')"),
            "Ladu<P1 Ladu<P2");

  // The replacement rule among the run's subunits of a name (no stored one of that name).
  TAllyksusBOImporter again(s.dm);
  // With no parent given, row 2 has nothing to go by and takes the first "Riiul", row 3 takes the
  // second by code R2, and row 4 takes it by its start of 01.02.2024. In row 5 neither R9 nor
  // 01.03.2024 fits, so it falls back to the first instead of creating a third.
  const std::vector<IBaseBO> rule =
      ImportEach(again, *Rows(kSubunitColumns, {
                                                   {"Riiul", "R1", "P1", "01.01.2024", ""},
                                                   {"Riiul", "R2", "P2", "01.02.2024", ""},
                                                   {"Riiul", "", "", "", ""},
                                                   {"Riiul", "R2", "", "", ""},
                                                   {"Riiul", "", "", "01.02.2024", ""},
                                                   {"Riiul", "R9", "", "01.03.2024", ""},
                                               }));
  EXPECT_TRUE(LogLines(again).isEmpty());
  EXPECT_EQ(rule[2].get(), rule[0].get());
  EXPECT_EQ(rule[3].get(), rule[1].get());
  EXPECT_EQ(rule[4].get(), rule[1].get());
  EXPECT_EQ(rule[5].get(), rule[0].get());
}

TEST(SubunitImporter, OptionsAndSetup) {
  Session s;
  TAllyksusBOImporter importer(s.dm);
  TImportOptionPanel panel(300);
  int top = 0;
  importer.BuildOptions(panel, top, 100);
  // HasOptions is a count, not a flag: it has to equal the number of options BuildOptions put on
  // the panel.
  ASSERT_EQ(panel.Count(), importer.HasOptions());
  EXPECT_EQ(panel.Option(0).Caption, QString::fromUtf8("&Allüksuse identifikaator"));
  EXPECT_EQ(panel.Option(0).Items,
            (QStringList{QString::fromUtf8("Allüksuse nimi"), QString::fromUtf8("Allüksuse kood")}));
  // Picks the second item, the code, so KeyField becomes 1, the same index RowsByKey passes to
  // SetKeyField.
  panel.Change(0, 1);
  EXPECT_TRUE(importer.CanImport(panel));
  EXPECT_EQ(importer.KeyField(), 1);
  // With -1 no item is chosen, and CanImport refuses to start without an identifying field.
  panel.Option(0).Value = -1;
  EXPECT_FALSE(importer.CanImport(panel));
  vix::test::TempDir dir;
  // Only 0 and 1 are valid keys. Reading the setup lets 2 through; the error comes from
  // BeginImport, before a row is handled.
  importer.ReadSetup(WriteFile(dir.path(), "y.ini", "[setup]\r\nallyksus=2\r\n"));
  EXPECT_THROW_MSG(importer.BeginImport(), vix::Exception, "Tundmatu allyksuse identifitseerimise elemendi index: 2");
}

// -- Analytics codes ---------------------------------------------------------------------------

TEST(AnalyticsCodeImporter, CodesAndTheirClasses) {
  // Codes point to their class through Category, so they are deleted before the classes.
  Db().execute("DELETE FROM TAB_AnalKood");
  Db().execute("DELETE FROM TAB_AnalKlass");
  Db().execute("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (7601, 'Osakonnad')");
  Session s;
  auto importer = CreateImporter(ioAnalKood, s.dm);
  ASSERT_TRUE(importer);
  EXPECT_EQ(importer->HasOptions(), 0);
  const QStringList columns{QString::fromUtf8("Analüütikakoodi nimi"), "Kood", "Analyytikaklass", "kasutusel alates",
                            "kasutusel kuni"};
  // The two "Alfa" rows agree in name, code and class and differ only in the end date, yet both
  // are kept. "projektid" meets the class the first row made, and "osakonnad" finds the stored
  // "Osakonnad" despite its case. "Gamma" has no class and is logged, while the nameless row is
  // skipped silently, leaving three codes.
  ImportRows(*importer, *Rows(columns, {{"Alfa", "A", "Projektid", "01.01.2024", ""},
                                        {"Alfa", "A", "projektid", "01.01.2024", "31.12.2024"},
                                        {"Beeta", "B", "osakonnad", "", ""},
                                        {"Gamma", "G", "", "", ""},
                                        {"", "X", "Projektid", "", ""}}));
  EXPECT_EQ(LogLines(*importer), (QStringList{"Gamma;G;NULL;NULL;NULL", "Klass peab olema maaratud"}));
  ASSERT_EQ(importer->ImportedItems()->GetCount(), 3);
  // One new class, saved before the codes.
  ASSERT_EQ(importer->ExtraListCount(), 1);
  // Classes made on the way are kept in a list of their own, apart from the imported codes. It
  // holds only "Projektid", since "Osakonnad" was already stored.
  EXPECT_EQ(importer->ExtraList(0)->GetCount(), 1);
  ASSERT_TRUE(importer->SaveSelected(nullptr));
  // NULLS FIRST puts the open-ended "Alfa" before the one ending in 2024, which fixes the order of
  // the joined text. Missing dates are written as 0, because joining a NULL would make the whole
  // entry NULL.
  EXPECT_EQ(Db().queryText("SELECT LIST(k.Name || ':' || k.ExtID || ':' || c.Name || ':' || COALESCE(k.Alates, 0) || "
                           "':' || COALESCE(k.Kuni, 0), ' ') FROM (SELECT * FROM TAB_AnalKood ORDER BY Name, Kuni "
                           "NULLS FIRST) k JOIN TAB_AnalKlass c ON c.UID = k.Category"),
            QString("Alfa:A:Projektid:%1:0 Alfa:A:Projektid:%1:%2 Beeta:B:Osakonnad:0:0")
                .arg(vix::test::Day(2024, 1, 1))
                .arg(vix::test::Day(2024, 12, 31)));
  // The stored "Osakonnad" plus the new "Projektid": a class created again for a different
  // spelling would raise the count.
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_AnalKlass"), 2);
  // The next pass forgets the classes the last one made.
  importer->BeginImport();
  EXPECT_EQ(importer->ExtraListCount(), 0);
}

}  // namespace
}  // namespace qor::test
