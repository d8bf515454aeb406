// The importers of persons, contracts, vacation balances and door codes over a real
// database: keys, what is found and what is made, updates, the rejections and their log,
// and what the save writes.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "exchange/impisik.h"
#include "exchange/importers.h"
#include "exchange/imppsaldo.h"
#include "exchange/imptoolep.h"
#include "exchange/impuksekood.h"
#include "exchange/textsource.h"
#include "exchangefixture.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using vix::opf::IBaseBO;
using vix::test::Day;

// The columns stand in the same order as the importer's fields in the log lines, so a key field of
// 2 means the personal code and 3 the employee code.
const QStringList kPersonColumns{"Eesnimi", "Perenimi", "Isikukood", QString::fromUtf8("Töötaja kood")};

// The cast is unchecked, so the importer has to be one whose list holds persons. The tests assert
// the list's count before they index it.
std::shared_ptr<TBOIsik> PersonAt(const TBaseDataImporter& importer, int index) {
  return std::static_pointer_cast<TBOIsik>(importer.ImportedItems()->GetItem(index));
}

// Reads the database itself and not the objects in memory, so it shows what a save really wrote.
// It gives back one text, which is why the queries join columns with || and rows with LIST.
QString Stored(const QString& sql) { return Db().queryText(sql); }

// Three importers share one session: one that may not change stored persons, one that may, and one
// that looks up by employee code. The first is never saved, so its new person stays in its own
// list and the later importers work on the three seeded rows.
TEST(PersonImporter, NewPersonsOfTheRunAndStoredOnes) {
  ClearPeople();
  Db().execute(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES "
      "(7301, 'Mari', 'Maasikas', '48001010000', 'MM')");
  // This row and the next share the employee code K2 but differ in personal code, so a search by
  // personal code finds one person and a search by employee code finds two.
  Db().execute("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7302, 'A', 'B', 'x1', 'K2')");
  Db().execute("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7303, 'C', 'D', 'x2', 'K2')");
  Session s;
  TIsikBOImporter importer(s.dm);
  importer.SetKeyField(2);
  // Row 0 makes a person. Row 1 finds it by the folded key and fills in JJ. Row 2 finds it too,
  // but its name and XX meet fields that already have values and change nothing. Row 3 finds the
  // stored 7301. Row 4 has a key of blanks, which counts as empty although its employee code K2 is
  // stored.
  const auto data = Rows(kPersonColumns, {{QString::fromUtf8("Jüri"), "Juurikas", "AB-1", ""},
                                          {"", "", "ab-1", "JJ"},
                                          {"Jaan", "Tamm", "AB-1", "XX"},
                                          {"Marie", "", "48001010000", ""},
                                          {"Ei", "Keegi", "  ", "K2"}});
  // The result has one entry per row in row order, null where the row gave no object, so
  // results[3] belongs to the fourth row.
  const std::vector<IBaseBO> results = ImportEach(importer, *data);
  // One new person, the second row filling its empty employee code only (the key folded).
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  const auto juri = PersonAt(importer, 0);
  EXPECT_EQ(juri->Taisnimi(), QString::fromUtf8("Jüri Juurikas"));
  EXPECT_EQ(juri->Isikukood(), "AB-1");
  EXPECT_EQ(juri->Kood(), "JJ");
  // Pointers are compared, not values: a repeated key has to return the very object already
  // listed, or the save would write two persons with one code.
  EXPECT_EQ(results[1].get(), juri.get());
  EXPECT_EQ(results[2].get(), juri.get());
  // The stored person is the row's, unchanged without the update option; an empty key gives nothing.
  ASSERT_TRUE(results[3]);
  EXPECT_EQ(std::static_pointer_cast<TBOIsik>(results[3])->GetID(), 7301);
  // The row says Marie, the database Mari, so this value tells an untouched person from an updated
  // one.
  EXPECT_EQ(std::static_pointer_cast<TBOIsik>(results[3])->Eesnimi(), "Mari");
  EXPECT_FALSE(results[4]);
  // The row with the blank key is passed over without a log line, unlike a row with a key that is
  // refused.
  EXPECT_TRUE(LogLines(importer).isEmpty());

  // With the update option the stored person takes the row's values, and an empty value
  // clears nothing; by the employee code two persons of one code are refused.
  TIsikBOImporter update(s.dm);
  update.SetKeyField(2);
  // With this option a found person joins the list of objects to save; without it, above, 7301 was
  // returned but not listed.
  update.SetUpdateExisting(true);
  // A later row's key in another letter case finds the changed person among the listed ones.
  const std::vector<IBaseBO> updated = ImportEach(
      update, *Rows(kPersonColumns, {{"Marie", "", "48001010000", ""}, {"Anne", "", "x1", ""}, {"", "", "X1", ""}}));
  EXPECT_EQ(updated[2].get(), updated[1].get());
  // Three rows give two entries, 7301 and 7302, because the row with X1 reuses the object that x1
  // brought in.
  ASSERT_EQ(update.ImportedItems()->GetCount(), 2);
  // The row has an empty surname, so Maasikas stays and the full name mixes the new first name
  // with the stored surname.
  EXPECT_EQ(PersonAt(update, 0)->Taisnimi(), "Marie Maasikas");
  EXPECT_EQ(PersonAt(update, 0)->Kood(), "MM");
  ASSERT_TRUE(update.SaveSelected(nullptr));
  // Selecting by UID proves that the stored row was changed in place and not joined by a second
  // one.
  EXPECT_EQ(Stored("SELECT Eesnimi || ' ' || Perenimi || ' ' || ExtID FROM TAB_Isik WHERE UID = 7301"),
            "Marie Maasikas MM");

  TIsikBOImporter byCode(s.dm);
  byCode.SetKeyField(3);
  // The required column follows the key: choosing the employee code makes field 3 required and
  // frees field 2, so a row without a personal code gets as far as the lookup.
  EXPECT_TRUE(byCode.IsRequired(3));
  EXPECT_FALSE(byCode.IsRequired(2));
  ImportRows(byCode, *Rows(kPersonColumns, {{"Uus", "Isik", "", "K2"}}));
  // A refused row gives two log lines, its values joined by semicolons and then the reason. NULL
  // stands for a column that is present but empty.
  EXPECT_EQ(LogLines(byCode), (QStringList{"Uus;Isik;NULL;K2", "Koodile vastab 2 isikut"}));
  EXPECT_EQ(byCode.ImportedItems()->GetCount(), 0);

  // A new person the model refuses (no personal code) is logged with its findings.
  ImportRows(byCode, *Rows(kPersonColumns, {{"Uus", "Isik", "", "K3"}}));
  // The lines for K2 are gone, so the log covers one pass and starts afresh with the next. K3
  // matches nobody, so here a person is made first and then fails the model's check; such findings
  // begin with " - ".
  EXPECT_EQ(LogLines(byCode), (QStringList{"Uus;Isik;NULL;K3", " - Isikukood peab olema määratud"}));

  // Another key is refused when the pass begins.
  byCode.SetKeyField(4);
  EXPECT_THROW_MSG(byCode.BeginImport(), vix::Exception, "Tundmatu isiku identifitseerimise elemendi index: 4");
}

// A control character other than tab in any imported text (here a CSV file's names) refuses
// the row before the importer sees it: the row is logged, the character shown as U+FFFD so
// that the log's line stays one line, and nothing of it is saved.
TEST(PersonImporter, ControlCharactersInTextsRefuseTheRow) {
  // The last check lists the whole table without a condition, so persons left by other tests would
  // spoil it.
  ClearPeople();
  vix::test::TempDir dir;
  // An array and not a pointer, so that sizeof counts the bytes beyond the embedded zero. Each hex
  // escape ends where the next character is no hex digit: \x1b stops before the s of sikas.
  static const char kCsv[] =
      "Eesnimi,Perenimi,Isikukood\r\n"
      "Ma\0ri,Maasikas,NC-1\r\n"
      "Mari,\"Maa\nsikas\",NC-2\r\n"
      "Mari,Maa\x1bsikas,NC-3\r\n"
      "Mari,Maasikas\x7f,NC-4\r\n"
      "Mari\tLiis,Maasikas,NC-5\r\n";
  // The explicit length drops the literal's closing zero and keeps the one inside "Ma\0ri"; a
  // length found by searching for a zero byte would cut the file there.
  WriteFile(dir.path(), "isikud.csv", QByteArray(kCsv, sizeof kCsv - 1));
  Session s;
  TIsikBOImporter importer(s.dm);
  importer.SetKeyField(2);
  // The quoted line feed in the second record belongs to the field, so the reader delivers one row
  // and the control character check sees it. The file has no employee code column, which the log
  // shows as NIL and not as NULL.
  ImportRows(importer, *std::make_unique<TImportDataSet>(ReadTextSource(dir.path(), "SELECT * FROM isikud.csv")));
  const QString bad = QString(QChar(QChar::ReplacementCharacter));
  // Four refused rows give eight lines. The message has the character's code in decimal: \x1b is
  // 27 and \x7f is 127.
  EXPECT_EQ(
      LogLines(importer),
      (QStringList{"Ma" + bad + "ri;Maasikas;NC-1;NIL", "Välja \"Eesnimi\" tekstis on lubamatu juhtmärk (kood 0)",
                   "Mari;Maa" + bad + "sikas;NC-2;NIL", "Välja \"Perenimi\" tekstis on lubamatu juhtmärk (kood 10)",
                   "Mari;Maa" + bad + "sikas;NC-3;NIL", "Välja \"Perenimi\" tekstis on lubamatu juhtmärk (kood 27)",
                   "Mari;Maasikas" + bad + ";NC-4;NIL", "Välja \"Perenimi\" tekstis on lubamatu juhtmärk (kood 127)"}));
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // The tab comes back from the database unchanged, so it is let through and not replaced by a
  // blank.
  EXPECT_EQ(Stored("SELECT LIST(Eesnimi || '|' || Isikukood) FROM TAB_Isik"), "Mari\tLiis|NC-5");
}

// The constraint is added to the real table, because the importer's default key depends on which
// column is unique; with neither unique it falls back to the personal code.
TEST(PersonImporter, KeyDefaultFromTheTableMetadata) {
  const struct {
    const char* name;
    const char* constraints;
    int key;
  } cases[] = {
      {"unique personal code", "ALTER TABLE TAB_Isik ADD CONSTRAINT UQ_Test_Isik UNIQUE (Isikukood)", 2},
      {"unique employee code", "ALTER TABLE TAB_Isik ADD CONSTRAINT UQ_Test_Isik UNIQUE (ExtID)", 3},
      {"neither", nullptr, 2},
  };
  // Has to come before a constraint is added: two rows with the same employee code, such as K2 in
  // the first test, would make the ALTER TABLE fail.
  ClearPeople();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.constraints) Db().execute(QString::fromLatin1(c.constraints));
    {
      // Session and importer are built after the constraint is in place, and the inner block
      // destroys both before the table is altered again.
      Session s;
      TIsikBOImporter importer(s.dm);
      EXPECT_EQ(importer.KeyField(), c.key);
      EXPECT_EQ(importer.IsRequired(2), c.key == 2);
      EXPECT_EQ(importer.IsRequired(3), c.key == 3);
    }
    // Both constraints use the same name, so the first has to go before the second is added. The
    // checks above are EXPECT and not ASSERT so that a failed one still reaches this line and
    // leaves the table as it was for other tests.
    if (c.constraints) Db().execute("ALTER TABLE TAB_Isik DROP CONSTRAINT UQ_Test_Isik");
  }
}

// Follows the key and the update option through both ways of setting them, first the option panel
// and then the setup file.
TEST(PersonImporter, OptionsAndSetup) {
  Session s;
  TIsikBOImporter importer(s.dm);
  importer.SetKeyField(2);
  TOptionMetrics metrics;
  // A fixed width of 5 per character makes the layout computable here and independent of installed
  // fonts.
  metrics.TextWidth = [](const QString& text) { return 5 * static_cast<int>(text.size()); };
  TImportOptionPanel panel(300, metrics);
  int top = 4;
  // The second argument goes in as the position to start from and comes out as the position for
  // whatever follows. The 0 is the label width and leaves the importer to measure its caption.
  importer.BuildOptions(panel, top, 0);
  ASSERT_EQ(panel.Count(), importer.HasOptions());
  const TImportOption& box = panel.Option(0);
  EXPECT_EQ(box.Kind, TImportOptionKind::CheckBox);
  EXPECT_EQ(box.Caption, "Uuenda olemasolevate isikute andmeid");
  // The box begins 8 below the starting position, 4 + 8 = 12, and its third number is what the
  // panel's 300 leaves after 7 and 10, that is 283.
  EXPECT_EQ(box.Control, (TOptionRect{7, 12, 300 - 7 - 10, 17}));
  const TImportOption& key = panel.Option(1);
  EXPECT_EQ(key.Caption, "&Isiku identifikaator");
  EXPECT_EQ(key.Items, (QStringList{"Isikukood", QString::fromUtf8("Töötaja kood")}));
  // The value is the position in Items and not the field number: key field 2 shows as 0 and key
  // field 3 as 1.
  EXPECT_EQ(key.Value, 0);
  // Without a label width the caption "Isiku identifikaator" (20 characters) + 18 gives it.
  EXPECT_EQ(key.Control.Left, 5 * 20 + 18);
  // The position moves from 4 to 60, so a wrong height of either option would show here even if
  // its own position were right.
  EXPECT_EQ(top, 12 + 17 + 23 + 8);
  panel.Change(1, 1);
  panel.Option(0).Value = 1;
  // After this call the importer holds the panel's choices: item 1 has become key field 3, and the
  // ticked box is the update option.
  EXPECT_TRUE(importer.CanImport(panel));
  EXPECT_EQ(importer.KeyField(), 3);
  EXPECT_TRUE(importer.UpdateExisting());

  // The setup file's keys: isikuID is the key less 2.
  vix::test::TempDir dir;
  const QString setup = WriteFile(dir.path(), "isik.ini", "[DataSource]\r\nobj=ioIsik\r\n[setup]\r\nisikuID=0\r\n");
  importer.ReadSetup(setup);
  EXPECT_EQ(importer.KeyField(), 2);
  // The file has no uuendaIsikuandmeid line, and the option stays on as the panel left it. The
  // file written next has the line with 0, which turns it off.
  EXPECT_TRUE(importer.UpdateExisting());
  WriteFile(dir.path(), "isik.ini", "[setup]\r\nisikuID=1\r\nuuendaIsikuandmeid=0\r\n");
  importer.ReadSetup(setup);
  EXPECT_EQ(importer.KeyField(), 3);
  EXPECT_FALSE(importer.UpdateExisting());
}

// -- Contracts --------------------------------------------------------------------------------

const QStringList kContractColumns{"Eesnimi",       "Perenimi",    "Isikukood", "Lepingu number",
                                   "leping alates", "leping kuni", "uksekood"};

// Serves the contract importer and the door code importer alike, since both list contracts. The
// cast is unchecked, so other importers must not be passed.
std::shared_ptr<TBOTooleping> ContractAt(const TBaseDataImporter& importer, int index) {
  return std::static_pointer_cast<TBOTooleping>(importer.ImportedItems()->GetItem(index));
}

// The rows depend on their order: the first gives the stored contract an end, and the later ones
// are checked against that and against the contract made on the way.
TEST(ContractImporter, ContractsOfPersons) {
  ClearPeople();
  Db().execute("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (7311, 'Mari', 'Maasikas', 'M1')");
  Db().execute("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7321, 7311, :D, 'L-1')",
               {{u"D", Day(2024, 1, 1)}});
  Session s;
  TToolepingBOImporter importer(s.dm);
  // The person of a contract is looked up by an importer of its own inside this one, so the key
  // has to be set there. Its field 2 is the personal code, as in the person tests.
  importer.Persons().SetKeyField(2);
  // The first row matches 7321 by folded number and equal start. The second starts on 1 June,
  // inside 1 January to 31 December 2024, so it collides. The third makes person and contract, and
  // the fourth finds both again. The fifth starts on 1 March, while L-2 runs from 1 February
  // without an end, so it collides too. The last has no personal code to look up.
  const std::vector<IBaseBO> results = ImportEach(
      importer,
      *Rows(kContractColumns, {
                                  // the stored contract: its end and door code
                                  {"", "", "M1", "l-1", "01.01.2024", "31.12.2024", "D1"},
                                  // the same number overlapping with another start
                                  {"", "", "M1", "L-1", "01.06.2024", "", ""},
                                  // a new person with a new contract, twice
                                  {QString::fromUtf8("Jüri"), "Juurikas", "J1", "L-2", "01.02.2024", "", "D2"},
                                  {QString::fromUtf8("Jüri"), "Juurikas", "J1", "L-2", "01.02.2024", "", "D2"},
                                  {"", "", "J1", "l-2", "01.03.2024", "", ""},
                                  // no person
                                  {"Ei", "Keegi", "", "L-3", "01.01.2024", "", ""},
                              }));
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
  const auto stored = ContractAt(importer, 0);
  EXPECT_EQ(stored->GetID(), 7321);
  EXPECT_EQ(stored->Kuni(), Day(2024, 12, 31));
  EXPECT_EQ(stored->Uksekood(), "D1");
  const auto made = ContractAt(importer, 1);
  // An ID of 0 marks a contract that has no row in the database yet.
  EXPECT_EQ(made->GetID(), 0);
  EXPECT_EQ(made->Isik()->Taisnimi(), QString::fromUtf8("Jüri Juurikas"));
  EXPECT_EQ(results[3].get(), made.get());  // the repeated row, silently
  // The file has no employee code column, so the fourth place reads NIL, while columns that are
  // there but empty read NULL. The number is logged as the row had it, l-2 in small letters.
  EXPECT_EQ(
      LogLines(importer),
      (QStringList{"NULL;NULL;M1;NIL;L-1;01.06.2024;NULL;NULL", "Olemas sama koodiga leping kattuvate kuupaevadega",
                   "NULL;NULL;J1;NIL;l-2;01.03.2024;NULL;NULL", "Olemas sama koodiga leping kattuvate kuupaevadega",
                   "Ei;Keegi;NULL;NIL;L-3;01.01.2024;NULL;NULL", "Isiku tuvastamine ebaonnestus"}));
  // The new person goes first, in the same transaction.
  ASSERT_EQ(importer.ExtraListCount(), 1);
  // Mari was found in the database, so Jüri alone waits here to be written.
  EXPECT_EQ(importer.ExtraList(0)->GetCount(), 1);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  EXPECT_EQ(Stored("SELECT Kuni || ' ' || Uksekood FROM TAB_Tooleping WHERE UID = 7321"),
            QString("%1 D1").arg(Day(2024, 12, 31)));
  // The join succeeds only if the contract was saved with the UID its new person received, which
  // is why the person has to be written first.
  EXPECT_EQ(Stored("SELECT LIST(p.Isikukood || ' ' || c.ExtID || ' ' || c.Alates || ' ' || c.Uksekood) "
                   "FROM TAB_Tooleping c JOIN TAB_Isik p ON p.UID = c.Isik WHERE c.UID <> 7321"),
            QString("J1 L-2 %1 D2").arg(Day(2024, 2, 1)));
}

// With no column for a person the importer turns into a plain lookup of stored contracts: it
// returns what it finds, changes nothing and lists nothing for saving.
TEST(ContractImporter, WithoutPersonColumnsFindsStoredContracts) {
  ClearPeople();
  Db().execute("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (7312, 'Mari', 'Maasikas', 'M1')");
  Db().execute("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7322, 7312, :D, 'L-1')",
               {{u"D", Day(2024, 1, 1)}});
  // L-2 is stored twice with different starts, so its number alone is not enough and the start
  // date has to decide.
  Db().execute("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7323, 7312, :D, 'L-2')",
               {{u"D", Day(2023, 1, 1)}});
  Db().execute("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7324, 7312, :D, 'L-2')",
               {{u"D", Day(2024, 1, 1)}});
  Session s;
  TToolepingBOImporter dated(s.dm);
  // The first row names an end that must not be taken over. The second picks 7324 by its start,
  // 7323 having begun a year earlier. The third has no start and matches two contracts. The fourth
  // has no number at all.
  const std::vector<IBaseBO> found = ImportEach(
      dated, *Rows({"Lepingu number", "leping alates", "leping kuni"},
                   {{"L-1", "01.01.2024", "31.12.2024"}, {"L-2", "01.01.2024", ""}, {"L-2", "", ""}, {"", "", ""}}));
  ASSERT_TRUE(found[0]);
  EXPECT_EQ(std::static_pointer_cast<TBOTooleping>(found[0])->GetID(), 7322);
  EXPECT_EQ(std::static_pointer_cast<TBOTooleping>(found[0])->Kuni(), vix::NoDate);  // not changed
  ASSERT_TRUE(found[1]);
  EXPECT_EQ(std::static_pointer_cast<TBOTooleping>(found[1])->GetID(), 7324);
  EXPECT_FALSE(found[2]);
  // Two contracts were found, yet the list is empty, so a save after this pass would have nothing
  // to write.
  EXPECT_EQ(dated.ImportedItems()->GetCount(), 0);
  EXPECT_EQ(LogLines(dated), (QStringList{"NIL;NIL;NIL;NIL;L-2;NULL;NULL;NIL", "Koodiga \"L-2\" on 2 toolepingut",
                                          "NIL;NIL;NIL;NIL;NULL;NULL;NULL;NIL", "Toolepingu kood on maaramata"}));

  TToolepingBOImporter numbers(s.dm);
  // "Lepingu kood" is accepted as another heading for the contract number. The lookup here
  // respects letter case: l-1 finds nothing, although the same spelling matched L-1 in the test
  // with person columns.
  const std::vector<IBaseBO> byNumber = ImportEach(numbers, *Rows({"Lepingu kood"}, {{"L-1"}, {"l-1"}}));
  ASSERT_TRUE(byNumber[0]);
  EXPECT_EQ(std::static_pointer_cast<TBOTooleping>(byNumber[0])->GetID(), 7322);
  EXPECT_EQ(LogLines(numbers), (QStringList{"NIL;NIL;NIL;NIL;l-1;NIL;NIL;NIL", "Koodiga \"l-1\" on 0 toolepingut"}));
}

// Persons are made while rows are read, before it is known whether their contracts will be saved.
// The save therefore has to write just the persons that a selected contract needs.
TEST(ContractImporter, PersonOfARejectedOrUnselectedContractIsNotSaved) {
  ClearPeople();
  Session s;
  TToolepingBOImporter importer(s.dm);
  importer.Persons().SetKeyField(2);
  ImportRows(importer, *Rows(kContractColumns, {{"Ann", "Aru", "A1", "L-1", "01.02.2024", "01.01.2024", ""},
                                                {"Berit", "Bee", "B1", "L-2", "01.02.2024", "", ""},
                                                {"Cecilia", "Cee", "C1", "L-3", "01.02.2024", "", ""}}));
  // Ann's contract ends before it starts: rejected; Berit's is left unselected.
  EXPECT_EQ(LogLines(importer).value(1), QString::fromUtf8(" - Lõppkuupäev peab olema hilisem kui alguskuupäev"));
  // Ann's contract never entered the list, so item 0 is Berit's and item 1 Cecilia's.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
  importer.SetSelected(importer.ImportedItems()->GetItem(0), false);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // The whole table is listed, so a leftover Ann or Berit would show up beside C1.
  EXPECT_EQ(Stored("SELECT LIST(Isikukood) FROM TAB_Isik"), "C1");
  EXPECT_EQ(Stored("SELECT LIST(ExtID) FROM TAB_Tooleping"), "L-3");
}

// -- Vacation balances ------------------------------------------------------------------------

TEST(BalanceImporter, BalancesByPersonAndDay) {
  ClearPeople();
  // Personal code M1, employee code T1 and, through the contract below, number L-1 lead to one
  // person, so the three kinds of key can be compared on the same balances.
  Db().execute(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7331, 'Mari', 'M', 'M1', 'T1')");
  Db().execute("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7341, 7331, :D, 'L-1')",
               {{u"D", Day(2024, 1, 1)}});
  Db().execute("INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (7351, 7331, :D, 10)",
               {{u"D", Day(2024, 1, 1)}});
  Session s;
  TPuhkuseSaldoBOImporter importer(s.dm);
  // No key is set, and the default looks up by personal code. The amounts use both a comma and a
  // point as decimal sign, and both have to be read. The last row has no key and is skipped
  // without a log line, while M9 is logged because it was looked up and not found.
  ImportRows(importer, *Rows({"isikukood", "kuupaev", "Saldo"}, {{"M1", "01.01.2024", "12,5"},
                                                                 {"M1", "01.02.2024", "3"},
                                                                 {"M1", "01.02.2024", "4.25"},
                                                                 {"M9", "01.02.2024", "1"},
                                                                 {"", "01.02.2024", "1"}}));
  EXPECT_EQ(LogLines(importer), (QStringList{"M9;01.02.2024;1", "Koodile vastab 0 isikut"}));
  // The stored day is changed, the later day new, and its second row changes that one.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // Multiplying by 100 and casting avoids depending on how the database prints decimals: 12.5
  // becomes 1250 and 4.25 becomes 425. The inner ORDER BY is there to give LIST the days in order.
  EXPECT_EQ(Stored("SELECT LIST(Kuupaev || '=' || CAST(Saldo * 100 AS INTEGER), ' ') FROM "
                   "(SELECT * FROM TAB_PuhkuseSaldo ORDER BY Kuupaev)"),
            QString("%1=1250 %2=425").arg(Day(2024, 1, 1)).arg(Day(2024, 2, 1)));

  // By the number of a contract; by the employee code.
  for (int key : {2, 1}) {
    SCOPED_TRACE(key);
    TPuhkuseSaldoBOImporter byKey(s.dm);
    // Key 2 is the contract number and key 1 the employee code. The order of the two passes
    // matters, since both write the balance of 1 March: L-1 stores 7, then T1 replaces it with 8.
    byKey.SetKeyField(key);
    ImportRows(byKey, *Rows({"Isik", QString::fromUtf8("Kuupäev"), "Saldo"},
                            {{key == 2 ? "L-1" : "T1", "01.03.2024", key == 2 ? "7" : "8"}}));
    EXPECT_TRUE(LogLines(byKey).isEmpty()) << LogLines(byKey).join(u'\n').toStdString();
    ASSERT_TRUE(byKey.SaveSelected(nullptr));
  }
  // The result 8 shows that the second pass reached the same person and day as the first and
  // changed that balance.
  EXPECT_EQ(
      Stored("SELECT CAST(Saldo AS INTEGER) FROM TAB_PuhkuseSaldo WHERE Kuupaev = " + QString::number(Day(2024, 3, 1))),
      "8");
}

// -- Door codes -------------------------------------------------------------------------------

TEST(DoorCodeImporter, ContractsByKey) {
  ClearPeople();
  // Ann's first contract ends on day 45291 and her second starts on 45292, so they do not overlap.
  // Cecilia's first has no end, so from 45292 on both of hers run. Ann and Berit share the
  // employee code K9.
  const char* seed[] = {
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7361, 'Ann', 'A', 'A1', 'K9')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7362, 'Berit', 'B', 'B1', 'K9')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (7363, 'Cecilia', 'C', 'C1')",
      // Ann's old and current contract
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID, Uksekood) VALUES (7371, 7361, 44927, 45291, 'A-old', "
      "'X')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7372, 7361, 45292, 'A-new')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7373, 7362, 45292, 'B-1')",
      // Cecilia's two contracts at once
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID, Uksekood) VALUES (7374, 7363, 44927, 'C-1', 'OLD')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7375, 7363, 45292, 'C-2')",
  };
  for (const char* sql : seed) Db().execute(QString::fromLatin1(sql));
  Session s;
  TUksekoodImporter importer(s.dm);
  // A1 leads to Ann's running contract, 7372, which has no door code yet and so takes NEW without
  // the update option. C1 leads to two running contracts and Q1 to none, and both are logged. The
  // row with an empty key is dropped silently.
  ImportRows(importer, *Rows({"tabnr", "kaart"}, {{"A1", "NEW"}, {"C1", "Z"}, {"Q1", "Q"}, {"", "E"}}));
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  EXPECT_EQ(ContractAt(importer, 0)->GetID(), 7372);
  EXPECT_EQ(ContractAt(importer, 0)->Uksekood(), "NEW");
  EXPECT_EQ(LogLines(importer), (QStringList{"C1;Z", "Samaaegselt kehtib rohkem kui yks tooleping", "Q1;Q",
                                             QString::fromUtf8("Tunnusele \"Q1\" ei vasta ükski tööleping")}));

  TUksekoodImporter byCode(s.dm);
  // Key 1 looks the person up by employee code, and K9 fits two persons, so the row is refused
  // before any contract is chosen.
  byCode.SetKeyField(1);
  ImportRows(byCode, *Rows({"kood", "Uksekood"}, {{"K9", "K"}}));
  EXPECT_EQ(LogLines(byCode), (QStringList{"K9;K", "Tunnusele \"K9\" vastab rohkem kui yks isik"}));
  EXPECT_EQ(byCode.ImportedItems()->GetCount(), 0);

  // A code already there stays without the update option and is replaced with it.
  for (bool update : {false, true}) {
    TUksekoodImporter byNumber(s.dm);
    byNumber.SetKeyField(2);
    byNumber.SetUpdateExisting(update);
    ImportRows(byNumber, *Rows({"lepingu number", "Uksekood"}, {{"C-1", "NEW"}}));
    // C-1 carries the code OLD. Neither pass is saved, so the second still meets OLD and the
    // option alone makes the difference.
    EXPECT_EQ(byNumber.ImportedItems()->GetCount(), update ? 1 : 0);
  }
  // Key 3 always updates.
  TUksekoodImporter byDoor(s.dm);
  byDoor.SetKeyField(3);
  EXPECT_TRUE(byDoor.UpdateExisting());
  // Switching the option off after choosing key 3 has no effect, so the key outranks the setting
  // whichever is set last.
  byDoor.SetUpdateExisting(false);
  EXPECT_TRUE(byDoor.UpdateExisting());
}

TEST(DoorCodeImporter, OptionsOfKeyThree) {
  Session s;
  TUksekoodImporter importer(s.dm);
  TImportOptionPanel panel(300);
  int top = 0;
  importer.BuildOptions(panel, top, 120);
  ASSERT_EQ(panel.Count(), 2);
  // Four keys, 0 to 3, and the item's position is the key itself, unlike the person importer,
  // where the two differ by 2.
  EXPECT_EQ(panel.Option(0).Items.size(), 4);
  // Held by reference and not as a copy, so the checks below see what a change of the key does to
  // the box.
  TImportOption& box = panel.Option(1);
  EXPECT_EQ(box.Caption, "Uuenda olemasolevaid uksekoode");
  EXPECT_TRUE(box.IsEnabled());
  EXPECT_EQ(box.Value, 0);
  // Choosing key 3 ticks the box and locks it. The importer already answers true afterwards, so
  // the change reaches it without a call of CanImport.
  panel.Change(0, 3);
  EXPECT_FALSE(box.IsEnabled());
  EXPECT_EQ(box.Value, 1);
  EXPECT_TRUE(importer.UpdateExisting());
  panel.Change(0, 2);
  EXPECT_TRUE(box.IsEnabled());
  // Once the key is 2 again the box is free, and unticking it has to reach the importer, which it
  // could not do under key 3.
  panel.Change(1, 0);
  EXPECT_FALSE(importer.UpdateExisting());
}

}  // namespace
}  // namespace qor::test
