// The contract annex importer over a real database: stored annexes chosen by their code and
// period, the annexes of the run, positions, subunits and methods by their keys, what is
// saved together (persons, contracts, annexes in one transaction) and what a rejected row
// leaves unsaved.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "exchange/importers.h"
#include "exchange/imptllisa.h"
#include "exchangefixture.h"
#include "fb/error.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using vix::opf::IBaseBO;
using vix::test::Day;

// Ann (7401, "A1") with contract 7411 "T-1" from 1 January 2024: annex 7421 "A1" to 30 June
// (position 7441, subunit 7432, methods 701 and 330) and two annexes "B" overlapping each
// other (7422 July to September, 7423 from September). Subunits 7431 "Ladu" (LD, to 31
// March) and 7432 "Kontor" (KO); position 7441 "Juht" (J).
void SeedAnnexes() {
  ClearPeople();
  const char* seed[] = {
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID, Alates, Kuni) VALUES (7431, 'Ladu', 'LD', 45292, 45382)",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (7432, 'Kontor', 'KO')",
      "INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (7441, 'Juht', 'J')",
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (7401, 'Ann', 'Aru', 'A1')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (7411, 7401, 45292, 'T-1')",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, Kuni, Amet, Allyksus, THMeetod, NHMeetod, NormPH, "
      "Koormus, YHPeriood, YHPAlgKuu) VALUES (7421, 7411, 'A1', 45292, 45473, 7441, 7432, 701, 330, 480, 1, 3, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, "
      "YHPeriood, YHPAlgKuu) VALUES (7422, 7411, 'B', 45474, 45565, 701, 330, 480, 1, 3, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, THMeetod, NHMeetod, NormPH, Koormus, "
      "YHPeriood, YHPAlgKuu) VALUES (7423, 7411, 'B', 45536, 701, 330, 480, 1, 3, 1)",
  };
  for (const char* sql : seed) Db().execute(QString::fromLatin1(sql));
}

const QStringList kColumns{
    "Eesnimi",   "Perenimi", "Isikukood", "Lepingu number", "leping alates", "Lepingulisa kood", "Lisa alates",
    "Lisa kuni", "Allyksus", "Amet",      "Koormus",        "YHP pikkus",    "YHP algkuu",       "THM",
    "NHM",       "NPH",      "piirangud"};

// A row of kColumns: person, contract, annex code and period, subunit, position, load, then
// the rest as a valid annex has them unless given.
QStringList Row(const QString& person, const QString& contract, const QString& code, const QString& from,
                const QString& until, const QString& subunit = QString(), const QString& position = QString(),
                const QString& load = "1", const QString& thm = QString::fromUtf8("Täpne"), const QString& nph = "480",
                const QString& limits = QString()) {
  return {person,   "Isik", person, contract, "01.01.2024", code,  from, until, subunit,
          position, load,   "3",    "1",      thm,          "E-R", nph,  limits};
}

// The messages of the log (every line that is no row's values).
QStringList Messages(const TBaseDataImporter& importer) {
  QStringList out;
  const QStringList lines = LogLines(importer);
  for (int i = 1; i < lines.size(); i += 2) out << lines[i];
  return out;
}

TEST(AnnexImporter, RowsAgainstStoredAndNewAnnexes) {
  SeedAnnexes();
  Session s;
  TToolepingulisaBOImporter importer(s.dm);
  importer.Contracts().Persons().SetKeyField(2);
  const std::vector<IBaseBO> results = ImportEach(
      importer,
      *Rows(kColumns, {
                          // "a1" is not the stored "A1": a new annex, which overlaps it
                          Row("A1", "T-1", "a1", "01.01.2024", "30.06.2024", "Kontor", "Juht"),
                          // "A1": the stored annex takes the row's values; no position text clears its position
                          Row("A1", "T-1", "A1", "01.02.2024", "30.06.2024", "Kontor", "", "0,5",
                              QString::fromUtf8("täpne"), "420", "tavaline"),
                          Row("A1", "T-1", "B", "01.07.2024", ""),
                          // a subunit in use only to 31 March
                          Row("U1", "T-2", "C", "01.01.2024", "30.06.2024", "Ladu"),
                          // an unknown method leaves the rejection to the annex's rules
                          Row("V1", "T-3", "D", "01.01.2024", "", "", "", "1", "Puudub"),
                          // new person, contract and annex; the row repeated; an overlapping annex of the run
                          Row("W1", "T-4", "E", "01.01.2024", "31.03.2024", "Ladu", "Juht"),
                          Row("W1", "T-4", "E", "01.01.2024", "31.03.2024", "Ladu", "Juht"),
                          Row("W1", "T-4", "F", "01.03.2024", ""),
                      }));
  const QStringList messages = Messages(importer);
  ASSERT_EQ(messages.size(), 5) << LogLines(importer).join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(" - Kehtivusaeg kattub olemasoleva lepingulisaga: ")))
      << messages[0].toStdString();
  EXPECT_EQ(messages[1], "Lepingul \"T-1\" on rohkem kui 1 lisa koodiga B");
  EXPECT_EQ(messages[2], "Allyksuse identifitseerimine ebaonnestus");
  EXPECT_EQ(messages[3], QString::fromUtf8(" - Töötundide meetod peab olema määratud"));
  EXPECT_EQ(messages[4], "Olemas lepingulisa kattuvate kuupaevadega");

  ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
  const auto a1 = std::static_pointer_cast<TBOToolepinguLisa>(importer.ImportedItems()->GetItem(0));
  EXPECT_EQ(a1->GetID(), 7421);
  EXPECT_EQ(a1->Alates(), Day(2024, 2, 1));
  EXPECT_FALSE(a1->Amet());
  EXPECT_EQ(a1->Koormus(), vix::Currency::fromRaw(5000));
  EXPECT_EQ(a1->NormpaevaH(), 420);
  ASSERT_TRUE(a1->Piirangud());
  EXPECT_EQ(a1->Piirangud()->GetID(), 750);
  const auto e = std::static_pointer_cast<TBOToolepinguLisa>(importer.ImportedItems()->GetItem(1));
  EXPECT_EQ(e->Kood(), "E");
  EXPECT_EQ(results[6].get(), e.get());  // the repeated row
  // Only Wilma and her contract go with the annexes: the rejected rows' persons and
  // contracts stay unsaved.
  ASSERT_EQ(importer.ExtraListCount(), 2);
  ASSERT_EQ(importer.ExtraList(0)->GetCount(), 1);
  ASSERT_EQ(importer.ExtraList(1)->GetCount(), 1);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  EXPECT_EQ(Db().queryText("SELECT LIST(Isikukood) FROM (SELECT Isikukood FROM TAB_Isik ORDER BY Isikukood)"), "A1,W1");
  EXPECT_EQ(Db().queryText("SELECT LIST(ExtID) FROM (SELECT ExtID FROM TAB_Tooleping ORDER BY ExtID)"), "T-1,T-4");
  // Written in order: the annex refers to the contract written before it, which refers to the person.
  EXPECT_EQ(Db().queryText("SELECT p.Isikukood || ' ' || c.ExtID || ' ' || a.Allyksus || ' ' || a.Amet FROM "
                           "TAB_ToolepLisa a JOIN TAB_Tooleping c ON c.UID = a.Tooleping JOIN TAB_Isik p ON "
                           "p.UID = c.Isik WHERE a.ExtID = 'E'"),
            "W1 T-4 7431 7441");
  EXPECT_EQ(Db().queryText("SELECT Alates || ' ' || COALESCE(Amet, 0) || ' ' || CAST(Koormus * 100 AS INTEGER) || "
                           "' ' || NormPH || ' ' || Piirang FROM TAB_ToolepLisa WHERE UID = 7421"),
            QString("%1 0 50 420 750").arg(Day(2024, 2, 1)));
}

TEST(AnnexImporter, AFailedAnnexInsertLeavesNoPersonOrContract) {
  SeedAnnexes();
  Db().execute("ALTER TABLE TAB_ToolepLisa ADD CONSTRAINT CK_Test_Boom CHECK (ExtID IS DISTINCT FROM 'BOOM')");
  {
    Session s;
    TToolepingulisaBOImporter importer(s.dm);
    importer.Contracts().Persons().SetKeyField(2);
    ImportRows(importer,
               *Rows(kColumns, {Row("X1", "T-9", "OK", "01.01.2024", ""), Row("Y1", "T-8", "BOOM", "01.01.2024", "")}));
    ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
    EXPECT_THROW_MSG(importer.SaveSelected(nullptr), vix::fb::Error, vix::test::Contains("CK_TEST_BOOM"));
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Isik"), 1);
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Tooleping"), 1);
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_ToolepLisa"), 3);
    for (int i = 0; i < 2; ++i) {
      const vix::opf::IAnyBOList list = importer.ExtraList(i);
      for (const IBaseBO& bo : list->Items())
        EXPECT_EQ(std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetID(), 0);
    }
  }
  Db().execute("ALTER TABLE TAB_ToolepLisa DROP CONSTRAINT CK_Test_Boom");
}

TEST(AnnexImporter, PositionAndSubunitKeys) {
  SeedAnnexes();
  Db().execute("INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (7442, 'Juht', 'J2')");
  Db().execute("INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (7433, 'Kontor', 'KO2')");
  Session s;
  TToolepingulisaBOImporter byName(s.dm);
  byName.Contracts().Persons().SetKeyField(2);
  ImportRows(byName, *Rows(kColumns, {Row("W1", "T-4", "E", "01.01.2024", "", "", "Juht"),
                                      Row("W2", "T-5", "E", "01.01.2024", "", "Kontor", "")}));
  const QStringList lines = LogLines(byName);
  ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], "Tunnusele \"Juht\" vastab rohkem kui 1 amet");
  EXPECT_EQ(lines[2], "Ameti identifitseerimine ebaonnestus");
  EXPECT_EQ(lines[3], "Tunnusele \"Kontor\" vastab rohkem kui 1 allyksus");
  EXPECT_EQ(lines[5], "Allyksuse identifitseerimine ebaonnestus");

  // By codes; with the key -1 the column is not looked up and the annex has none.
  TToolepingulisaBOImporter byCode(s.dm);
  byCode.Contracts().Persons().SetKeyField(2);
  byCode.SetAmetKey(1);
  byCode.SetAllyksusKey(-1);
  EXPECT_TRUE(byCode.IsRequired(12));
  EXPECT_FALSE(byCode.IsRequired(11));
  ImportRows(byCode, *Rows(kColumns, {Row("W1", "T-4", "E", "01.01.2024", "", "Puudub", "J2")}));
  EXPECT_TRUE(LogLines(byCode).isEmpty()) << LogLines(byCode).join(u'\n').toStdString();
  ASSERT_EQ(byCode.ImportedItems()->GetCount(), 1);
  const auto e = std::static_pointer_cast<TBOToolepinguLisa>(byCode.ImportedItems()->GetItem(0));
  EXPECT_EQ(e->Amet()->GetID(), 7442);
  EXPECT_FALSE(e->Allyksus());
}

TEST(AnnexImporter, OptionsAndSetup) {
  Session s;
  TToolepingulisaBOImporter importer(s.dm);
  EXPECT_EQ(importer.FieldCount(), 20);
  EXPECT_EQ(importer.HasOptions(), 4);
  TImportOptionPanel panel(400);
  int top = 0;
  importer.BuildOptions(panel, top, -1);
  ASSERT_EQ(panel.Count(), 4);
  EXPECT_EQ(panel.Option(2).Caption, QString::fromUtf8("Allüks&use identifikaator"));
  EXPECT_EQ(panel.Option(3).Caption, "&Ameti identifikaator");
  // Every combo ends its label 8 pixels before the width of "Allüks&use identifikaator" + 18.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(panel.Option(i).Control.Left, 7 * 25 + 18) << i;
  panel.Change(2, 1);
  panel.Change(3, 1);
  EXPECT_EQ(importer.AllyksusKey(), 1);
  EXPECT_EQ(importer.AmetKey(), 1);

  vix::test::TempDir dir;
  importer.ReadSetup(WriteFile(dir.path(), "lisa.ini", "[setup]\r\namet=-1\r\nallyksus=0\r\nisikuID=1\r\n"));
  EXPECT_EQ(importer.AmetKey(), -1);
  EXPECT_EQ(importer.AllyksusKey(), 0);
  EXPECT_EQ(importer.Contracts().Persons().KeyField(), 3);
}

}  // namespace
}  // namespace qor::test
