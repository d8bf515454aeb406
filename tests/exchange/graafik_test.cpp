// The schedule importer over a real database: the row checks and their messages, nesting
// into this run's and the stored shifts, the post-check, plan confirmation with the month's
// deletion, the replacement of sick-period reservations, plan targets, a round trip of a
// month, and command mode through the program.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "dm/dm.h"
#include "exchange/impgraafik.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchangefixture.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "support/seed.h"

namespace qor::test {
namespace {

using vix::test::TempDir;

// The day number the schedule tables store, counted from 30.12.1899 as day 0: 01.01.2025 is 45658
// and 03.03.2025 is 45719.
int Day(int y, int m, int d) { return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

// Registers, persons and plan names of these tests (identities 9600..9699): work types
// 9601 "Päev" (P), 9602 "Koosolek" (K), 9603 "Öö" (O); pay types 9611 "Gr-tavaline" (T1),
// 9612 "Gr-lisatöö" (T2); subunits 9621 "Gr-ladu" (GL), 9622 "Gr-kontor" (GKO); analytics codes K1,
// K2, "K 1" and K3 (ended in February 2025); Mari Maasikas with contracts L1 (door code
// U1) and L1B, Jüri Juurikas with L2, two persons with a contract DUP each, all from
// 2025-01-01; plan names 9671 "Kevad", 9672 and 9673 "Sama".
void SeedSchedule() {
  const QString from = QString::number(Day(2025, 1, 1));
  // Statements are collected here and run in this order at the end. The deletes by identity range
  // come first, so that the seeding can run again over its own rows without meeting duplicate
  // identities; SetLukusKuu puts back a month lock an earlier test may have left.
  QStringList sql = {
      "DELETE FROM TAB_Isik WHERE UID BETWEEN 9640 AND 9649",
      "DELETE FROM TAB_GrSnapshotName WHERE UID BETWEEN 9670 AND 9679",
      "DELETE FROM TAB_AnalKood WHERE UID BETWEEN 9630 AND 9639",
      "DELETE FROM TAB_AnalKlass WHERE UID = 9630",
      "DELETE FROM TAB_Allyksus WHERE UID BETWEEN 9620 AND 9629",
      "DELETE FROM TAB_Tooliik WHERE UID BETWEEN 9600 AND 9609",
      "DELETE FROM TAB_Tasuliik WHERE UID BETWEEN 9610 AND 9619",
      "EXECUTE PROCEDURE SetLukusKuu(-693594)",
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, TooH) VALUES (9601, 'Päev', 'P', 0, 'T')",
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, TooH) VALUES (9602, 'Koosolek', 'K', 0, 'T')",
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, TooH) VALUES (9603, 'Öö', 'O', 0, 'T')",
      "INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (9611, 'Gr-tavaline', 'T1')",
      "INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (9612, 'Gr-lisatöö', 'T2')",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (9621, 'Gr-ladu', 'GL')",
      "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (9622, 'Gr-kontor', 'GKO')",
      "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (9630, 'Graafiku projektid')",
      "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (9631, 'Gr-alfa', 'K1', 9630)",
      "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates) VALUES (9632, 'Gr-beeta', 'K2', 9630, " + from +
          ")",
      "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (9633, 'Gr-tühik', 'K 1', 9630)",
      "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Kuni) VALUES (9634, 'Gr-vana', 'K3', 9630, " +
          QString::number(Day(2025, 2, 28)) + ")",
      "INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9671, 'Kevad')",
      "INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9672, 'Sama')",
  };
  // A database that does not keep plan names unique, for a name two plans share.
  if (Db().queryInt("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
                    "'UQ_GRSNAPSHOTNAME_NAME'") > 0)
    Db().execute("ALTER TABLE TAB_GrSnapshotName DROP CONSTRAINT UQ_GrSnapshotName_Name");
  // The constraint has to be gone before this second "Sama" is stored. The ALTER runs at once,
  // while the inserts wait in the list until the last loop. The look-up above uses upper case
  // because Firebird stores unquoted names that way.
  sql << "INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9673, 'Sama')";
  const struct {
    int person;
    const char* first;
    const char* last;
    const char* code;
  } people[] = {{9641, "Mari", "Maasikas", "G1"},
                {9642, "Jüri", "Juurikas", "G2"},
                {9643, "Ants", "Kaks", "G3"},
                {9644, "Peep", "Kaks", "G4"}};
  // The contract's identity is the person's plus 10 and the annex's plus 20, so person 9641 has
  // contract 9651 and annex 9661. The seed text holds one statement a line, and the last character
  // of each line is cut off before it is run.
  for (const auto& p : people)
    for (const QString& line :
         PersonWithAnnexSeed(p.person, p.person + 10, p.person + 20, p.first, p.last, p.code, Day(2025, 1, 1))
             .split(u'\n', Qt::SkipEmptyParts))
      sql << line.chopped(1);
  // The second contract of person 9641 starts on the same day as the first, for checks that look
  // at the person and not at the contract. The key updates must follow the person rows they
  // change; DUP goes to contracts of two persons, so a look-up by it finds two.
  sql << "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (9655, 9641, 'L1B', " + from + ")"
      << "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (9665, 9655, " + from + ", 701)"
      << "UPDATE TAB_Tooleping SET ExtID = 'L1', Uksekood = 'U1' WHERE UID = 9651"
      << "UPDATE TAB_Tooleping SET ExtID = 'L2' WHERE UID = 9652"
      << "UPDATE TAB_Tooleping SET ExtID = 'DUP' WHERE UID IN (9653, 9654)";
  for (const QString& line : sql) Db().execute(line);
}

// Rows of `sql`, columns joined by "|" ("NULL" for NULL), rows by ";".
QString Query(const QString& sql) {
  // Each call reads in a transaction of its own, begun after the work under test, so it sees what
  // was committed by then. No rows give an empty string; two rows of two columns come out as
  // "1|NULL;2|x".
  vix::fb::Transaction tr(Db().attachment());
  vix::fb::Statement st(tr, sql);
  QStringList rows;
  while (st.fetch()) {
    QStringList row;
    for (int c = 0; c < st.columnCount(); ++c) row << (st.isNull(c) ? QStringLiteral("NULL") : st.asText(c));
    rows << row.join(u'|');
  }
  // Closed before the commit, so that no cursor is open when its transaction ends.
  st.close();
  tr.commit();
  return rows.join(u';');
}

// A contract's live items: day, start, duration, work type, pay type, subunit, the
// parent's start and duration (-1 for a shift) and the analytics codes, in order.
QString Items(int contract) {
  // An activity's start is counted from its shift's start, not from midnight: 10:00 in a shift
  // from 08:00 is stored as 120. Sorting by the parent's start, with the null parent first, puts
  // each shift right before its activities. Codes are shown as the smallest and the largest, so
  // two come out in full, but of three the middle one would not show. Identities are left out,
  // which lets a deleted and imported month compare equal.
  return Query(
      QStringLiteral("SELECT g.Kuupaev, g.AlgMinut, g.Kestus, t.Tahis, s.ExtID, y.ExtID, COALESCE(p.AlgMinut, -1), "
                     "COALESCE(p.Kestus, -1), (SELECT MIN(k.ExtID) || IIF(COUNT(*) > 1, '+' || MAX(k.ExtID), '') FROM "
                     "TAB_GrAnalyytika a JOIN TAB_AnalKood k ON k.UID = a.AnalKood WHERE a.GrItem = g.UID) "
                     "FROM TAB_Graafik g JOIN TAB_Tooliik t ON t.UID = g.Tooliik LEFT JOIN TAB_Tasuliik s ON s.UID = "
                     "g.Tasuliik LEFT JOIN TAB_Allyksus y ON y.UID = g.Allyksus LEFT JOIN TAB_Graafik p ON p.UID = "
                     "g.Parent WHERE g.Tooleping = %1 ORDER BY g.Kuupaev, COALESCE(p.AlgMinut, g.AlgMinut), g.Parent "
                     "NULLS FIRST, g.AlgMinut")
          .arg(contract));
}

// Writes straight into the live schedule and past the importer's checks, so a test can set up any
// state. Without `parent` the item is a shift and `alg` counts from midnight; with it the item is
// an activity and `alg` counts from the shift's start.
void StoreItem(int uid, int contract, int day, int tooliik, int alg, int kestus, int parent = 0) {
  Db().execute(QStringLiteral("INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus, Parent) "
                              "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                   .arg(uid)
                   .arg(contract)
                   .arg(day)
                   .arg(tooliik)
                   .arg(alg)
                   .arg(kestus)
                   .arg(parent ? QString::number(parent) : QStringLiteral("NULL")));
}

// There is no duration column, which is why the fourth value of the logged rows is NIL. A test
// that wants durations exchanges the third heading for "kestus".
const QStringList kColumns{QString::fromUtf8("Töölepingu tunnus"),
                           "Alghetk",
                           QString::fromUtf8("Lõpphetk"),
                           "Tegevuse tunnus",
                           "tasuliik",
                           "allyksus",
                           "analyytika"};

// The log's row lines, before the post-check's three opening lines (which must be there).
QStringList RowLog(const TBaseDataImporter& importer) {
  QStringList lines = LogLines(importer);
  // The marker is looked up by its exact text. With two row lines, the blank line is at 2 and the
  // marker at 3, so mid(0, 2) gives back the two rows. When the marker is missing the whole log is
  // returned, so the caller's comparison shows it.
  const qsizetype at = lines.indexOf(" --- JARELKONTROLL ---");
  EXPECT_GE(at, 1) << lines.join('\n').toStdString();
  if (at < 1) return lines;
  EXPECT_EQ(lines.mid(at - 1, 3), (QStringList{"", " --- JARELKONTROLL ---", ""}));
  return lines.mid(0, at - 1);
}

// Gives null when the object at that place is of another class. The callers dereference the result
// at once, so they assert the number of imported items first.
IBOGraafikuItem ImportedItem(const TBaseDataImporter& importer, int index) {
  return std::dynamic_pointer_cast<TBOGraafikuItem>(importer.ImportedItems()->GetItem(index));
}

// -- Rows ------------------------------------------------------------------------------------

TEST(ScheduleImporter, RowMessagesAndDurations) {
  SeedSchedule();
  const QString d3 = "03.03.2025 ";
  // One row with what it must leave behind. The limits are tried on both sides: 08:00 to 20:00 the
  // next day is 960 + 1200 = 2160 minutes and is accepted, one minute more is refused. With
  // `endKind` 1 the third cell is the duration in minutes and no end moment.
  struct TCase {
    const char* name;
    int endKind;
    QStringList row;  // key, start, end or duration, work type, pay type, subunit, analytics
    QStringList log;  // the row lines
    int kestus;       // of the accepted item; 0: none accepted
  } cases[] = {
      {"no start",
       0,
       {"L1", "", d3 + "16:00", "P", "", "", ""},
       {"L1;NULL;03.03.2025 16:00;NIL;P;NULL;NULL;NULL", "Tegevuse alghetk on maaramata"},
       0},
      {"no contract",
       0,
       {"XX", d3 + "08:00", d3 + "16:00", "P", "", "", ""},
       {"XX;03.03.2025 08:00;03.03.2025 16:00;NIL;P;NULL;NULL;NULL", "Koodile vastab 0 toolepingut", ""},
       0},
      {"two contracts",
       0,
       {"DUP", d3 + "08:00", d3 + "16:00", "P", "", "", ""},
       {"DUP;03.03.2025 08:00;03.03.2025 16:00;NIL;P;NULL;NULL;NULL", "Koodile vastab 2 toolepingut", ""},
       0},
      {"before the contract",
       0,
       {"L1", "31.12.2024 08:00", "31.12.2024 16:00", "P", "", "", ""},
       {"L1;31.12.2024 08:00;31.12.2024 16:00;NIL;P;NULL;NULL;NULL", "Koodile vastab 0 toolepingut", ""},
       0},
      {"no end",
       0,
       {"L1", d3 + "08:00", "", "P", "", "", ""},
       {"L1;03.03.2025 08:00;NULL;NIL;P;NULL;NULL;NULL", "Tegevuse lopphetk on maaramata"},
       0},
      {"end a day before",
       0,
       {"L1", d3 + "08:00", "02.03.2025 23:00", "P", "", "", ""},
       {"L1;03.03.2025 08:00;02.03.2025 23:00;NIL;P;NULL;NULL;NULL", "Tegevuse lopphetk on varasem kui alghetk"},
       0},
      {"end before the start",
       0,
       {"L1", d3 + "08:00", d3 + "07:00", "P", "", "", ""},
       {"L1;03.03.2025 08:00;03.03.2025 07:00;NIL;P;NULL;NULL;NULL", "Tegevuse lopphetk on vigane; kestus: -60"},
       0},
      {"duration 0",
       0,
       {"L1", d3 + "08:00", d3 + "08:00", "P", "", "", ""},
       {"L1;03.03.2025 08:00;03.03.2025 08:00;NIL;P;NULL;NULL;NULL", "Tegevuse lopphetk on vigane; kestus: 0"},
       0},
      {"duration 2161",
       0,
       {"L1", d3 + "08:00", "04.03.2025 20:01", "P", "", "", ""},
       {"L1;03.03.2025 08:00;04.03.2025 20:01;NIL;P;NULL;NULL;NULL", "Tegevuse lopphetk on vigane; kestus: 2161"},
       0},
      {"duration 2160", 0, {"L1", d3 + "08:00", "04.03.2025 20:00", "P", "", "", ""}, {}, 2160},
      // seconds are dropped, not counted: 22:00 to 06:00
      {"across midnight", 0, {"L1", d3 + "22:00:50", "04.03.2025 06:00:10", "O", "", "", ""}, {}, 480},
      {"work type",
       0,
       {"L1", d3 + "08:00", d3 + "16:00", "X", "", "", ""},
       {"L1;03.03.2025 08:00;03.03.2025 16:00;NIL;X;NULL;NULL;NULL", "Tooliigi tuvastamine ebaonnestus"},
       0},
      {"pay type",
       0,
       {"L1", d3 + "08:00", d3 + "16:00", "P", "ZZ", "", ""},
       {"L1;03.03.2025 08:00;03.03.2025 16:00;NIL;P;ZZ;NULL;NULL", "Tasuliigi tuvastamine ebaonnestus"},
       0},
      {"subunit",
       0,
       {"L1", d3 + "08:00", d3 + "16:00", "P", "T1", "ZZ", ""},
       {"L1;03.03.2025 08:00;03.03.2025 16:00;NIL;P;T1;ZZ;NULL", "Allyksuse tuvastamine ebaonnestus"},
       0},
      {"analytics code",
       0,
       {"L1", d3 + "08:00", d3 + "16:00", "P", "", "GL", "K1+ZZ"},
       {"L1;03.03.2025 08:00;03.03.2025 16:00;NIL;P;NULL;GL;K1+ZZ", "Analyytikakoodi \"ZZ\" tuvastamine ebaonnestus"},
       0},
      {"analytics code ended",
       0,
       {"L1", d3 + "08:00", d3 + "16:00", "P", "", "", "K3"},
       {"L1;03.03.2025 08:00;03.03.2025 16:00;NIL;P;NULL;NULL;K3", "Analyytikakoodi \"K3\" tuvastamine ebaonnestus"},
       0},
      {"no duration",
       1,
       {"L1", d3 + "08:00", "", "P", "", "", ""},
       {"L1;03.03.2025 08:00;NIL;NULL;P;NULL;NULL;NULL", "Tegevuse lopphetk/kestus on maaramata"},
       0},
      {"duration column 2161",
       1,
       {"L1", d3 + "08:00", "2161", "P", "", "", ""},
       {"L1;03.03.2025 08:00;NIL;2161;P;NULL;NULL;NULL", "Tegevuse lopphetk on vigane; kestus: 2161"},
       0},
      {"duration column", 1, {"L1", d3 + "08:00", "30", "P", "T2", "GKO", "\"K 1\"+K2"}, {}, 30},
      {"no key", 0, {"", d3 + "08:00", d3 + "16:00", "P", "", "", ""}, {}, 0},
  };
  // Each case has its own session and importer and saves nothing, so an accepted row cannot stand
  // in the way of a later case on the same day and contract.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    TGraafikImporter importer(s.dm, nullptr);
    importer.SetTegevuseLopp(c.endKind);
    QStringList columns = kColumns;
    // The field list holds both the end and the duration, and the heading decides which of them
    // gets the cell; the other is logged as NIL.
    if (c.endKind == 1) columns[2] = "kestus";
    ImportRows(importer, *Rows(columns, {c.row}));
    // A refused row leaves its values and then the reason. An accepted row leaves nothing, and
    // neither does a row with an empty contract key, which is passed over in silence; the count
    // below tells those two apart.
    EXPECT_EQ(RowLog(importer), c.log);
    ASSERT_EQ(importer.ImportedItems()->GetCount(), c.kestus ? 1 : 0);
    if (!c.kestus) continue;
    const IBOGraafikuItem item = ImportedItem(importer, 0);
    EXPECT_EQ(item->Kestus(), c.kestus);
    // An item belongs to the day it starts on: 22:00 to 06:00 is 120 + 360 = 480 minutes, all of
    // them booked on the 3rd.
    EXPECT_EQ(item->Kuupaev(), Day(2025, 3, 3));
    EXPECT_EQ(item->Tooleping()->GetID(), 9651);
  }
}

TEST(ScheduleImporter, KeysByNameAndDoorCodeAndAStoredOverlap) {
  SeedSchedule();
  // Stored as 08:00 to 16:00 (480 + 480 = 960) for the person of contract L2; the second importer
  // below runs into it.
  StoreItem(9681, 9652, Day(2025, 3, 3), 9601, 480, 480);
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // The keys have to be chosen before the rows are read, since each row is resolved as it comes.
  // Here 1 looks contracts up by door code, and 0 looks up the three registers by name.
  importer.SetToolepingKey(1);
  importer.SetTegevusKey(0);
  importer.SetTasuliikKey(0);
  importer.SetAllyksusKey(0);
  ImportRows(importer, *Rows(kColumns, {{"U1", "03.03.2025 08:00", "03.03.2025 16:00", "Koosolek",
                                         QString::fromUtf8("Gr-lisatöö"), "Gr-kontor", ""},
                                        {"L1", "04.03.2025 08:00", "04.03.2025 16:00", "Koosolek", "", "", ""}}));
  // L1 is a good contract key but nobody's door code, so with this setting it finds no contract.
  // The first row, by door code U1, goes through.
  EXPECT_EQ(RowLog(importer), (QStringList{"L1;04.03.2025 08:00;04.03.2025 16:00;NIL;Koosolek;NULL;NULL;NULL",
                                           "Koodile vastab 0 toolepingut", ""}));
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  const IBOGraafikuItem item = ImportedItem(importer, 0);
  EXPECT_EQ(item->Tooliik()->GetID(), 9602);
  EXPECT_EQ(item->Tasuliik()->GetID(), 9612);
  EXPECT_EQ(item->Allyksus()->GetID(), 9622);

  // A row the person is not free for fails with the item's validation text.
  TGraafikImporter busy(s.dm, nullptr);
  // 12:00 to 14:00 lies inside the stored shift, but this importer was not told to add to the
  // stored schedule, so the row counts as a clash and not as an activity of that shift.
  ImportRows(busy, *Rows(kColumns, {{"L2", "03.03.2025 12:00", "03.03.2025 14:00", "P", "", "", ""}}));
  EXPECT_EQ(RowLog(busy), (QStringList{"L2;03.03.2025 12:00;03.03.2025 14:00;NIL;P;NULL;NULL;NULL",
                                       QString::fromUtf8(" - Töötaja \"Jüri Juurikas\" ei ole kuupäeval 03.03.2025 "
                                                         "vaba. Kattuv vahetus \"Päev 08:00 .. 16:00\"")}));
  // The refused item is kept in a list of its own and not just dropped. The importer has to know
  // of such items to refuse later rows that lie inside them, as the nesting test below shows.
  EXPECT_EQ(busy.RejectedItems().size(), 1u);
}

TEST(ScheduleImporter, AnalyticsColumnSplit) {
  const struct {
    QString text;
    QStringList parts;
  } cases[] = {
      {"K1+K2", {"K1", "K2"}},       {"K1 K2", {"K1", "K2"}}, {"K1++K2", {"K1", "K2"}},
      {"\"K 1\"+K2", {"K 1", "K2"}}, {" +K1+ ", {"K1"}},      {"\"a\"\"b\"+\"c+d\"", {"a\"b", "c+d"}},
  };
  // Outside quotes the separator and a blank both end a part, and empty parts are dropped, so
  // K1++K2 gives two. Inside quotes both are plain text and a doubled quote stands for one. Codes
  // with a blank, such as "K 1", can only be written in quotes.
  for (const auto& c : cases)
    EXPECT_EQ(TGraafikImporter::SplitAnalyytika(c.text, u'+'), c.parts) << c.text.toStdString();
  // With another separator the plus sign is an ordinary character and stays in the code.
  EXPECT_EQ(TGraafikImporter::SplitAnalyytika("K1;K2+K3", u';'), (QStringList{"K1", "K2+K3"}));
}

// -- Nesting ---------------------------------------------------------------------------------

TEST(ScheduleImporter, NestingIntoThisRunsShifts) {
  SeedSchedule();
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // A shift has to come before its activities, because a row is only compared with what earlier
  // rows have left. The repeated activity is refused as already present. The row inside the
  // rejected shift must not become a shift of its own just because its container was refused.
  ImportRows(importer, *Rows(kColumns, {
                                           {"L1", "03.03.2025 08:00", "03.03.2025 16:00", "P", "", "", ""},
                                           {"L1", "03.03.2025 10:00", "03.03.2025 11:00", "K", "", "", "K1"},
                                           {"L1", "03.03.2025 10:00", "03.03.2025 11:00", "K", "", "", "K1"},
                                           // a shift rejected for its pay type, and a row inside it
                                           {"L1", "04.03.2025 08:00", "04.03.2025 16:00", "P", "ZZ", "", ""},
                                           {"L1", "04.03.2025 09:00", "04.03.2025 10:00", "K", "", "", ""},
                                       }));
  EXPECT_EQ(RowLog(importer),
            (QStringList{"Tegevus on juba graafikus (n) Koosolek 10:00 .. 11:00",
                         "L1;04.03.2025 08:00;04.03.2025 16:00;NIL;P;ZZ;NULL;NULL", "Tasuliigi tuvastamine ebaonnestus",
                         "L1;04.03.2025 09:00;04.03.2025 10:00;NIL;K;NULL;NULL;NULL",
                         QString::fromUtf8("Sisaldav tegevus on tagasi lükatud")}));
  // Only the shift is counted as imported; the activity hangs on it as a child and is saved with
  // it.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  const IBOGraafikuItem shift = ImportedItem(importer, 0);
  ASSERT_EQ(shift->ChildCount(), 1);
  // 10:00 less the shift's start at 08:00 is 600 - 480 = 120 minutes.
  EXPECT_EQ(shift->GetChild(0)->AlgMinut(), 120);
  EXPECT_EQ(shift->GetChild(0)->Kestus(), 60);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  EXPECT_EQ(Items(9651),
            QString("%1|480|480|P|NULL|NULL|-1|-1|NULL;%1|120|60|K|NULL|NULL|480|480|K1").arg(Day(2025, 3, 3)));
}

TEST(ScheduleImporter, NestingIntoStoredShifts) {
  SeedSchedule();
  // The second stored shift runs past midnight: 1320 + 480 = 1800 minutes, which is 06:00 on the
  // 6th.
  const int d3 = Day(2025, 3, 3), d5 = Day(2025, 3, 5);
  StoreItem(9681, 9651, d3, 9601, 480, 480);
  StoreItem(9682, 9651, d5, 9603, 1320, 480);  // 22:00 to 06:00
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // Must be set before the rows are read: it lets a row become an activity of a shift that is
  // already stored, where it would otherwise be refused as an overlap.
  importer.SetLisaGraafikusse(true);
  ImportRows(importer, *Rows(kColumns, {
                                           {"L1", "03.03.2025 09:00", "03.03.2025 10:00", "K", "", "", ""},
                                           {"L1", "05.03.2025 22:00", "06.03.2025 06:00", "O", "", "", ""},
                                           // from midnight on, inside the shift of the day before:
                                           // the shift's own day
                                           {"L1", "06.03.2025 00:00", "06.03.2025 01:00", "K", "", "", ""},
                                           {"L1", "06.03.2025 03:00", "06.03.2025 04:00", "K", "", "", ""},
                                       }));
  // Only the row that repeats the stored night shift exactly is refused. The others lie inside a
  // shift and leave no line.
  EXPECT_EQ(RowLog(importer),
            (QStringList{QString::fromUtf8("L1;05.03.2025 22:00;06.03.2025 06:00;NIL;O;NULL;NULL;NULL"),
                         "Tegevus on juba graafikus (e)", ""}));
  // The imported objects are the stored shifts themselves, with their old identities. Three
  // accepted rows make two objects, because the last two rows join the same night shift.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 2);
  EXPECT_EQ(ImportedItem(importer, 0)->GetID(), 9681);
  EXPECT_EQ(ImportedItem(importer, 1)->GetID(), 9682);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // Midnight of the 6th is minute 1440 counted from the 5th, so the activity starts 1440 - 1320 =
  // 120 minutes into the shift, and the one at 03:00 starts at 300. Both are stored under the day
  // of the shift, not under the 6th.
  EXPECT_EQ(Items(9651), QString("%1|480|480|P|NULL|NULL|-1|-1|NULL;%1|60|60|K|NULL|NULL|480|480|NULL;"
                                 "%2|1320|480|O|NULL|NULL|-1|-1|NULL;%2|120|60|K|NULL|NULL|1320|480|NULL;"
                                 "%2|300|60|K|NULL|NULL|1320|480|NULL")
                             .arg(d3)
                             .arg(d5));
  // The new activities point to the old shift rows, so the save has changed those shifts and not
  // written second copies of them.
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE Parent IN (9681, 9682)"), 3);
}

// -- The post-check --------------------------------------------------------------------------

TEST(ScheduleImporter, PostCheckGoldenLog) {
  SeedSchedule();
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // The log opens with the time, so a comparison of the whole text needs a fixed clock.
  importer.SetClock([] { return QDateTime(QDate(2025, 3, 31), QTime(12, 30, 5)); });
  // The third row overlaps the first by one hour but is not inside it. It is accepted when read,
  // and the clash is found only when all rows are in; the last row fails at once and so is logged
  // ahead of the post-check.
  ImportRows(importer, *Rows(kColumns, {
                                           {"L1", "04.03.2025 08:00", "04.03.2025 12:00", "P", "", "", ""},
                                           {"L1", "04.03.2025 09:00", "04.03.2025 10:00", "K", "", "", ""},
                                           {"L1", "04.03.2025 11:00", "04.03.2025 15:00", "P", "", "", ""},
                                           {"L1", "05.03.2025 08:00", "05.03.2025 12:00", "X", "", "", ""},
                                       }));
  EXPECT_EQ(importer.LogText(), QString::fromUtf8("31.03.2025 12:30:05\r\n"
                                                  "1] Töölepingu tunnus: String !\r\n"
                                                  "2] Alghetk: DateTime !\r\n"
                                                  "3] Lõpphetk: DateTime !\r\n"
                                                  "4] Tegevuse kestus: Word\r\n"
                                                  "5] Tegevuse tunnus: String !\r\n"
                                                  "6] Tasuliigi tunnus: String\r\n"
                                                  "7] Allüksuse tunnus: String\r\n"
                                                  "8] Analüütika: String\r\n"
                                                  "L1;05.03.2025 08:00;05.03.2025 12:00;NIL;X;NULL;NULL;NULL\r\n"
                                                  "Tooliigi tuvastamine ebaonnestus\r\n"
                                                  "\r\n"
                                                  " --- JARELKONTROLL ---\r\n"
                                                  "\r\n"
                                                  "Mari Maasikas: vahetused kattuvad\r\n"
                                                  " - 04.03.2025 Päev 11:00 .. 15:00\r\n"
                                                  " - 04.03.2025 Päev 08:00 .. 12:00\r\n"));
  // Both shifts of the clashing pair are taken out, not just the later one, and the activity from
  // 09:00 goes with its shift. There is nothing left to save.
  EXPECT_EQ(importer.ImportedItems()->GetCount(), 0);
  EXPECT_EQ(importer.GetItems()->GetCount(), 0);
}

TEST(ScheduleImporter, PostCheckKeepsOtherContractsAndTouchingItems) {
  SeedSchedule();
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // Touching spans do not overlap; the same hours of another contract are another matter
  // of the person's, not of the contract's.
  ImportRows(importer, *Rows(kColumns, {
                                           {"L1", "04.03.2025 08:00", "04.03.2025 12:00", "P", "", "", ""},
                                           {"L1", "04.03.2025 12:00", "04.03.2025 15:00", "P", "", "", ""},
                                           {"L2", "04.03.2025 08:00", "04.03.2025 12:00", "P", "", "", ""},
                                           {"L1", "04.03.2025 14:00", "04.03.2025 18:00", "P", "", "", ""},
                                           {"L1", "04.03.2025 07:00", "04.03.2025 09:00", "P", "", "", ""},
                                       }));
  // The first two lines from the marker on are the marker and a blank line, so the messages start
  // two further. Each pair names the shift from the later row first: 07:00 to 09:00 came last in
  // the data but leads its pair.
  const QStringList log = LogLines(importer);
  EXPECT_EQ(log.mid(log.indexOf(" --- JARELKONTROLL ---") + 2),
            (QStringList{QString::fromUtf8("Mari Maasikas: vahetused kattuvad"),
                         QString::fromUtf8(" - 04.03.2025 Päev 07:00 .. 09:00"),
                         QString::fromUtf8(" - 04.03.2025 Päev 08:00 .. 12:00"),
                         QString::fromUtf8("Mari Maasikas: vahetused kattuvad"),
                         QString::fromUtf8(" - 04.03.2025 Päev 14:00 .. 18:00"),
                         QString::fromUtf8(" - 04.03.2025 Päev 12:00 .. 15:00")}));
  // Each of the four L1 shifts is in one of the two pairs, so all four go, although 08:00 to 12:00
  // and 12:00 to 15:00 only touch. The L2 shift has the same hours as one of them and stays, as it
  // belongs to another contract.
  ASSERT_EQ(importer.ImportedItems()->GetCount(), 1);
  EXPECT_EQ(ImportedItem(importer, 0)->Tooleping()->GetID(), 9652);
}

// -- Plans, the month's deletion and replaced reservations ------------------------------------

QString PlanState(int plan, int contract, int aasta, int kuu) {
  // Asks the database whether the plan is confirmed for one contract in one month; "T" means it
  // is.
  return Db().queryText(QStringLiteral("SELECT Kinnitatud FROM GetGrSnapshotOlek(%1, %2, %3, %4)")
                            .arg(plan)
                            .arg(contract)
                            .arg(aasta)
                            .arg(kuu));
}

TEST(ScheduleImporter, ConfirmingThePlanDeletesTheMonth) {
  SeedSchedule();
  // One stored shift is on the day of the import and one on the 20th, for which there is no row.
  // If the second goes too, the whole month was deleted and not just the days imported.
  const int d3 = Day(2025, 3, 3);
  StoreItem(9681, 9651, d3, 9601, 480, 480);
  StoreItem(9682, 9651, Day(2025, 3, 20), 9601, 480, 480);
  Db().execute(QStringLiteral("INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (9691, 9641, 7, %1, %2)")
                   .arg(Day(2025, 3, 24))
                   .arg(Day(2025, 3, 25)));
  {
    // The block ends this session and its importer before the second half of the test opens its
    // own, which therefore has to read the new state from the database.
    Session s;
    TGraafikImporter importer(s.dm, nullptr);
    // Action 2 confirms the plan only where the month has no confirmed one, which GetPlanAction
    // reports as paWhereNone. It needs the plan as well, set in the next line.
    importer.SetPlaanAct(2);
    importer.SetPlanToConfirm(GetBOOf<TBOSnapshotName>(*s.dm, 9671));
    importer.SetKustutaGraafik(true);
    importer.SetLisaGraafikusse(true);  // no nesting where the month is deleted
    // 09:00 to 17:00 overlaps the stored shift from 08:00 to 16:00. The row is accepted all the
    // same, because that shift will be deleted with its month before the new one is written.
    ImportRows(importer, *Rows(kColumns, {{"L1", "03.03.2025 09:00", "03.03.2025 17:00", "P", "", "", ""},
                                          {"L1", "03.03.2025 10:00", "03.03.2025 11:00", "K", "", "", ""}}));
    EXPECT_EQ(RowLog(importer), QStringList());
    // The activity is nested into this run's shift, not into the stored one, so there is one item
    // with a child that starts at 600 - 540 = 60 minutes.
    ASSERT_EQ(importer.GetItems()->GetCount(), 1);
    EXPECT_EQ(importer.GetPlanAction(), IGraafikImportInfo::paWhereNone);
    ASSERT_TRUE(importer.SaveSelected(nullptr));
  }
  EXPECT_EQ(PlanState(9671, 9651, 2025, 3), "T");
  // The shift of the 20th is gone and only the imported one with its activity is left.
  EXPECT_EQ(Items(9651), QString("%1|540|480|P|NULL|NULL|-1|-1|NULL;%1|60|60|K|NULL|NULL|540|480|NULL").arg(d3));
  // The vacation record that begins in the month went with the month.
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 9691"), 0);

  // Confirmed now: action 2 leaves the month alone, so the overlap is not forgiven.
  Session s;
  TGraafikImporter again(s.dm, nullptr);
  again.SetPlaanAct(2);
  again.SetPlanToConfirm(GetBOOf<TBOSnapshotName>(*s.dm, 9671));
  again.SetKustutaGraafik(true);
  // 12:00 to 20:00 overlaps the shift saved above, 09:00 to 17:00. Since nothing will be deleted
  // this time, the row has to meet the ordinary check for a free person.
  ImportRows(again, *Rows(kColumns, {{"L1", "03.03.2025 12:00", "03.03.2025 20:00", "P", "", "", ""}}));
  const QStringList log = RowLog(again);
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[1].contains(QString::fromUtf8("ei ole kuupäeval 03.03.2025 vaba"))) << log[1].toStdString();
  EXPECT_EQ(again.ImportedItems()->GetCount(), 0);
}

TEST(ScheduleImporter, SickPeriodReservationReplacedInTheSameTransaction) {
  SeedSchedule();
  const int d10 = Day(2025, 3, 10);
  // A stored reservation over the whole day, from 0 to 1440 minutes, so any row for the 10th runs
  // into it.
  StoreItem(9681, 9651, d10, 20, 0, 1440);
  // The session comes from the caller because the importer uses its data manager. Callers declare
  // the session first, so the importer is destroyed before it.
  const auto import = [&](bool replace, const QList<QStringList>& rows, Session& s) {
    auto importer = std::make_unique<TGraafikImporter>(s.dm, nullptr);
    // Set before the rows, since the choice between replacing the reservation and refusing the row
    // is made as each row is read.
    importer->SetAsendaHPR(replace);
    ImportRows(*importer, *Rows(kColumns, rows));
    return importer;
  };
  {
    // Without the option the reservation is in the way.
    Session s;
    const auto off = import(false, {{"L1", "10.03.2025 08:00", "10.03.2025 16:00", "P", "", "", ""}}, s);
    EXPECT_EQ(off->ImportedItems()->GetCount(), 0);
    // Without the option there is no list at all. With the option on and nothing replaced there is
    // an empty list, so code that reads it has to allow for both.
    EXPECT_EQ(off->GetReplacedItems(), nullptr);
  }
  {
    // A refusal at save (February is locked) rolls the replacement back with the rest.
    Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2025, 2, 28)));
    // The March row could be saved on its own; the February row is there only to make the save
    // fail. The import does not look at the lock, so both rows become items and the refusal comes
    // from SaveSelected.
    Session s;
    const auto locked = import(true,
                               {{"L1", "10.03.2025 08:00", "10.03.2025 16:00", "P", "", "", ""},
                                {"L2", "10.02.2025 08:00", "10.02.2025 16:00", "P", "", "", ""}},
                               s);
    ASSERT_EQ(locked->GetItems()->GetCount(), 2);
    ASSERT_EQ(locked->GetReplacedItems()->GetCount(), 1);
    EXPECT_ANY_THROW(locked->SaveSelected(nullptr));
    // The throw above is only expected and not asserted, so the lock is moved back even when that
    // check fails. SeedSchedule does the same for tests that stop earlier.
    Db().execute("EXECUTE PROCEDURE SetLukusKuu(-693594)");
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE UID = 9681"), 1);
    // The reservation itself has work type 20 and is left out of the count, so 0 means that
    // neither of the two new shifts was kept.
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping IN (9651, 9652) AND Tooliik <> 20"), 0);
  }
  Session s;
  const auto on = import(true, {{"L1", "10.03.2025 08:00", "10.03.2025 16:00", "P", "", "", ""}}, s);
  EXPECT_EQ(RowLog(*on), QStringList());
  ASSERT_EQ(on->GetReplacedItems()->GetCount(), 1);
  // The replaced item is noted by its identity before the save; the deletion itself is part of
  // SaveSelected.
  EXPECT_EQ(on->GetReplacedItems()->GetItem(0)->GetID(), 9681);
  ASSERT_TRUE(on->SaveSelected(nullptr));
  EXPECT_EQ(Items(9651), QString("%1|480|480|P|NULL|NULL|-1|-1|NULL").arg(d10));
}

TEST(ScheduleImporter, IntoAPlan) {
  SeedSchedule();
  const int d3 = Day(2025, 3, 3);
  // Mari's other contract has a plan item on the 3rd in the plan.
  Db().execute(
      QStringLiteral("INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES "
                     "(9692, 9671, 2025, 3, 9655, 2, CURRENT_TIMESTAMP)"));
  // The stored plan item runs from 08:00 to 12:00 (480 + 240 = 720) and belongs to contract 9655,
  // not to 9651, the one that the rows are for.
  Db().execute(QStringLiteral("INSERT INTO TAB_GrSSGraafik (UID, Tooliik, AlgMinut, Kestus, Kuupaev, GrSShot) VALUES "
                              "(9693, 9601, 480, 240, %1, 9692)")
                   .arg(d3));
  Session s;
  // The plan given here is the target itself: items become plan items and the live schedule is
  // left alone. It is a different thing from SetPlanToConfirm, which names a plan to confirm while
  // importing into the live schedule.
  TGraafikImporter importer(s.dm, GetBOOf<TBOSnapshotName>(*s.dm, 9671));
  EXPECT_FALSE(importer.IsLiveTarget());
  EXPECT_EQ(importer.GetItemClassID(), cid::IBOPlaneeringuItem);
  ImportRows(importer, *Rows(kColumns, {{"L1", "03.03.2025 10:00", "03.03.2025 14:00", "P", "", "", ""},
                                        {"L1", "04.03.2025 10:00", "04.03.2025 14:00", "P", "T1", "", "K2"},
                                        {"L1", "04.03.2025 11:00", "04.03.2025 12:00", "K", "", "", ""}}));
  // 10:00 to 14:00 clashes with the other contract's plan item, so in a plan too it is the person
  // who must be free and not just the contract. The other two rows leave no line.
  EXPECT_EQ(RowLog(importer), (QStringList{"L1;03.03.2025 10:00;03.03.2025 14:00;NIL;P;NULL;NULL;NULL",
                                           QString::fromUtf8("Isik ei ole vaba (Päev 08:00 .. 12:00)"), ""}));
  // The third row lies inside the second and becomes its child, so the two accepted rows make one
  // item.
  ASSERT_EQ(importer.GetItems()->GetCount(), 1);
  EXPECT_NE(dynamic_cast<TBOPlaneeringuItem*>(importer.GetItems()->GetItem(0).get()), nullptr);
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // No plan row for this contract existed before, so the save has to create one, with state 2, and
  // hang the item on it. The activity starts at 11:00 less 10:00, which is 60 minutes.
  EXPECT_EQ(Query("SELECT s.Olek, g.Kuupaev, g.AlgMinut, g.Kestus, g.Tasuliik, c.AlgMinut FROM TAB_GrSnapshot s "
                  "JOIN TAB_GrSSGraafik g ON g.GrSShot = s.UID LEFT JOIN TAB_GrSSGraafik c ON c.Parent = g.UID "
                  "WHERE s.Tooleping = 9651 AND s.Name = 9671 AND g.Parent IS NULL"),
            QString("2|%1|600|240|9611|60").arg(Day(2025, 3, 4)));
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 9651"), 0);
}

// -- The role's days back ---------------------------------------------------------------------

// The administrator's role (role 1) with `days` back and the rights `flags` while it lives.
struct TRoleDaysBack {
  // Changes the stored role directly in the database. The tests below create this object before
  // the session and importer that have to obey it.
  TRoleDaysBack(int days, int flags = 127) {
    Db().execute(QStringLiteral("UPDATE SYS_Role SET GED = %1, UR = %2 WHERE UID = 1").arg(days).arg(flags));
  }
  // Puts back fixed values, not the ones found at the start. Two of these in one scope are fine at
  // the end, but the end of an inner one would not bring back the limits of the outer one.
  ~TRoleDaysBack() { Db().execute("UPDATE SYS_Role SET GED = 0, UR = 127 WHERE UID = 1"); }
};

// Into the live schedule a row writes nothing the role may not edit today, as the month
// grid asks it: not its own day, not a stored shift it would join, not a reservation it
// would replace, not a month a confirmation would delete; a plan is no schedule.
TEST(ScheduleImporter, RowsBeforeTheRolesDaysBackStayOut) {
  SeedSchedule();
  StoreItem(9681, 9651, Day(2025, 3, 2), 9603, 1320, 480);  // 02.03 22:00 to 03.03 06:00
  StoreItem(9682, 9652, Day(2025, 3, 2), 20, 720, 1260);    // a reservation to 03.03 09:00
  // Seven days back from the 10th makes 03.03.2025 the first day that may be changed, and the
  // refusal text names that day.
  const TRoleDaysBack role(7);
  // The limit depends on today's date, so the importers get a fixed one; otherwise the expected
  // texts would change from day to day.
  const auto today = [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 0)); };
  const QString refused = QString::fromUtf8("Sinu roll ei luba muuta graafikuid enne kuupäeva 03.03.2025.");
  {
    Session s;
    TGraafikImporter importer(s.dm, nullptr);
    importer.SetClock(today);
    importer.SetLisaGraafikusse(true);
    importer.SetAsendaHPR(true);
    // Both options are on, so rows can reach back into stored items. The first two are simply too
    // early. The third is on the 3rd, but would join the night shift of the 2nd. The fourth would
    // replace a reservation that starts on the 2nd at minute 720 and ends at 1980, 09:00 on the
    // 3rd. Only the last stays within the limit.
    ImportRows(importer, *Rows(kColumns, {
                                             {"L1", "02.03.2025 08:00", "02.03.2025 10:00", "P", "", "", ""},
                                             {"L1", "10.03.2023 08:00", "10.03.2023 10:00", "P", "", "", ""},
                                             {"L1", "03.03.2025 01:00", "03.03.2025 02:00", "K", "", "", ""},
                                             {"L2", "03.03.2025 08:00", "03.03.2025 10:00", "P", "", "", ""},
                                             {"L1", "03.03.2025 08:00", "03.03.2025 16:00", "P", "", "", ""},
                                         }));
    const QStringList log = RowLog(importer);
    ASSERT_EQ(log.size(), 8) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(0, 6), (QStringList{"L1;02.03.2025 08:00;02.03.2025 10:00;NIL;P;NULL;NULL;NULL", refused,
                                          "L1;10.03.2023 08:00;10.03.2023 10:00;NIL;P;NULL;NULL;NULL", refused,
                                          "L1;03.03.2025 01:00;03.03.2025 02:00;NIL;K;NULL;NULL;NULL", refused}));
    // The reservation of the 2nd stays: the overlap is not forgiven.
    EXPECT_EQ(log[6], "L2;03.03.2025 08:00;03.03.2025 10:00;NIL;P;NULL;NULL;NULL");
    // This row gets the message about the overlap and not the one about the role: the reservation
    // may not be touched, so it simply remains in the way.
    EXPECT_TRUE(log[7].contains(QString::fromUtf8("ei ole kuupäeval 03.03.2025 vaba"))) << log[7].toStdString();
    EXPECT_EQ(importer.GetReplacedItems()->GetCount(), 0);
    ASSERT_EQ(importer.GetItems()->GetCount(), 1);
    ASSERT_TRUE(importer.SaveSelected(nullptr));
  }
  // The night shift of the 2nd is still there without an activity, and the accepted row stands
  // beside it as a shift of its own.
  EXPECT_EQ(Items(9651), QString("%1|1320|480|O|NULL|NULL|-1|-1|NULL;%2|480|480|P|NULL|NULL|-1|-1|NULL")
                             .arg(Day(2025, 3, 2))
                             .arg(Day(2025, 3, 3)));
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Graafik WHERE UID = 9682"), 1);

  // A confirmation that deletes March deletes from the 1st; into a plan the days back do not
  // count.
  {
    Session s;
    TGraafikImporter confirming(s.dm, nullptr);
    confirming.SetClock(today);
    confirming.SetPlaanAct(1);
    confirming.SetPlanToConfirm(GetBOOf<TBOSnapshotName>(*s.dm, 9671));
    // The row's own day, the 20th, may be edited. The deletion would start on 1 March, though, two
    // days before the first editable day, so the row is refused for what its confirmation would
    // remove.
    confirming.SetKustutaGraafik(true);
    ImportRows(confirming, *Rows(kColumns, {{"L2", "20.03.2025 08:00", "20.03.2025 16:00", "P", "", "", ""}}));
    EXPECT_EQ(RowLog(confirming), (QStringList{"L2;20.03.2025 08:00;20.03.2025 16:00;NIL;P;NULL;NULL;NULL", refused}));
    EXPECT_EQ(confirming.GetItems()->GetCount(), 0);

    TGraafikImporter plan(s.dm, GetBOOf<TBOSnapshotName>(*s.dm, 9671));
    plan.SetClock(today);
    // 20 February is well before the limit of 3 March and is accepted, as the target is a plan.
    ImportRows(plan, *Rows(kColumns, {{"L2", "20.02.2025 08:00", "20.02.2025 16:00", "P", "", "", ""}}));
    EXPECT_EQ(RowLog(plan), QStringList());
    EXPECT_EQ(plan.GetItems()->GetCount(), 1);
  }
  // Without the right to enter schedules no day is editable.
  const TRoleDaysBack noRight(0, 127 & ~(1 << 3));
  // The earlier limit object is still alive, but the later one has overwritten its values: 0 days
  // back and rights 127 without bit 3, which is 119.
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  importer.SetClock(today);
  // The row is for today, so the number of days back cannot be the reason. The message is the one
  // for the missing right.
  ImportRows(importer, *Rows(kColumns, {{"L2", "10.03.2025 08:00", "10.03.2025 16:00", "P", "", "", ""}}));
  EXPECT_EQ(RowLog(importer), (QStringList{"L2;10.03.2025 08:00;10.03.2025 16:00;NIL;P;NULL;NULL;NULL",
                                           "Sinu roll ei luba graafikuid sisestada."}));
}

// -- Options -----------------------------------------------------------------------------------

TEST(ScheduleImporter, OptionsAndSetup) {
  SeedSchedule();
  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  EXPECT_EQ(importer.HasOptions(), 7);
  // Fields 2 and 3 are the end moment and the duration. Just one of them is required, and
  // SetTegevuseLopp moves the mark from one to the other.
  EXPECT_TRUE(importer.IsRequired(2));
  EXPECT_FALSE(importer.IsRequired(3));
  importer.SetTegevuseLopp(1);
  EXPECT_FALSE(importer.IsRequired(2));
  EXPECT_TRUE(importer.IsRequired(3));
  EXPECT_FALSE(importer.IsRequired(5));

  TempDir dir;
  WriteFile(dir.path(), "gr.ini",
            "[DataSource]\r\nobj=ioGraafik\r\n[setup]\r\ntooleping=1\r\ntegevus=0\r\ntegevuseLopp=0\r\n"
            "lisaGraafikusse=1\r\nKustutaGraafik=1\r\nasendaHPR=1\r\nanalyytikaEraldaja=/x\r\nPlaanAct=1\r\n"
            "PlaneeringuNimi=Kevad\r\n");
  // The pay type key is not in this file and keeps its value of 1. The end kind is in it, and its
  // 0 takes the place of the 1 set above, so a key changes a setting only when it is present.
  importer.ReadSetup(dir.file("gr.ini"));
  EXPECT_EQ(importer.ToolepingKey(), 1);
  EXPECT_EQ(importer.TegevusKey(), 0);
  EXPECT_EQ(importer.TasuliikKey(), 1);
  EXPECT_EQ(importer.TegevuseLopp(), 0);
  EXPECT_TRUE(importer.LisaGraafikusse() && importer.KustutaGraafik() && importer.AsendaHPR());
  // The file gives "/x" and only the first character is taken, since the separator is a single
  // character.
  EXPECT_EQ(importer.AnalyytikaEraldaja(), u'/');
  EXPECT_EQ(importer.PlaanAct(), 1);
  ASSERT_TRUE(importer.PlanToConfirm());
  EXPECT_EQ(importer.PlanToConfirm()->GetID(), 9671);
  // An action out of range is ignored; a name two plans share finds none; an empty one keeps it.
  WriteFile(dir.path(), "gr2.ini", "[setup]\r\nPlaanAct=5\r\nPlaneeringuNimi=Sama\r\n");
  // The two faulty values are treated differently. The action 5 is ignored and the earlier 1
  // stays, while the ambiguous name clears the plan that was set before, so that no import
  // confirms the wrong one of the two.
  importer.ReadSetup(dir.file("gr2.ini"));
  EXPECT_EQ(importer.PlaanAct(), 1);
  EXPECT_EQ(importer.PlanToConfirm(), nullptr);
  importer.SetPlanToConfirm(GetBOOf<TBOSnapshotName>(*s.dm, 9671));
  WriteFile(dir.path(), "gr3.ini", "[setup]\r\nPlaanAct=2\r\nPlaneeringuNimi=\r\n");
  importer.ReadSetup(dir.file("gr3.ini"));
  EXPECT_EQ(importer.PlaanAct(), 2);
  ASSERT_TRUE(importer.PlanToConfirm());

  // The descriptors and their rules.
  TImportOptionPanel panel(400);
  // Unlike the -1 of the framework test, a real starting height is given here. The label width is
  // -1.
  int top = 0;
  importer.BuildOptions(panel, top, -1);
  ASSERT_EQ(panel.Count(), 10);
  QStringList captions;
  // The checks below address options by position, so this list also fixes what they mean: 5 is the
  // plan action, 6 its chooser, 7 the delete box, 8 the box for adding and 9 the replacement of
  // reservations.
  for (int i = 0; i < panel.Count(); ++i) captions << panel.Option(i).Caption;
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("Tööleping&u tunnus"), QString::fromUtf8("Tegevuse &lõpp"),
                                   "&Tegevuse tunnus", "Ta&suliigi tunnus", QString::fromUtf8("&Allüksuse tunnus"),
                                   "&Planeering", "", "Planeeringu kinnitamisel kustuta olemasolev graafik",
                                   QString::fromUtf8("Võimalusel lisa tegevus olemasolevasse graafikusse"),
                                   "Asenda \"Haigusperioodi reserveering\" imporditava graafikuga"}));
  const TImportOption& plan = panel.Option(5);
  const TImportOption& chooser = panel.Option(6);
  // The list position is not the action number. Action 2, read from the last file, is the second
  // entry at position 1, and action 1 is the third at position 2.
  EXPECT_EQ(plan.Value, 1);  // "kui ei ole siis kinnita"
  EXPECT_EQ(plan.Control.Width, 150);
  EXPECT_EQ(chooser.Kind, TImportOptionKind::PlanChooser);
  // The chooser stands right of the action on the same row: 150 for the width of the list and 6
  // between them.
  EXPECT_EQ(chooser.Control.Left, plan.Control.Left + 156);
  EXPECT_EQ(std::static_pointer_cast<TBOSnapshotName>(chooser.Plan)->GetID(), 9671);
  QList<int> choices;
  for (const auto& c : chooser.Choices())
    choices << static_cast<int>(std::static_pointer_cast<TBOSnapshotName>(c)->GetID());
  // Plan 1 can be chosen here for confirming, although the command mode test below is refused when
  // it names the same plan as the target.
  EXPECT_TRUE(choices.contains(9671) && choices.contains(1) && !choices.contains(2));
  const TImportOption& del = panel.Option(7);
  const TImportOption& add = panel.Option(8);
  EXPECT_EQ(del.Control.Left, 10);
  // A box is 17 high. The gap after the delete box is 5 and the gap after the next one is 8.
  EXPECT_EQ(add.Control.Top, del.Control.Top + 17 + 5);
  EXPECT_EQ(panel.Option(9).Control.Top, add.Control.Top + 17 + 8);
  // Action 1 with the delete box: no adding into the stored schedule.
  panel.Change(5, 2);
  // Position 2 is action 1. The delete box is still ticked from the setup file, so there will be
  // no stored schedule to add to: the box for adding is switched off and cleared, and the
  // importer's own setting has to follow.
  EXPECT_EQ(importer.PlaanAct(), 1);
  EXPECT_TRUE(add.IsEnabled() == false);
  EXPECT_EQ(add.Value, 0);
  EXPECT_FALSE(importer.LisaGraafikusse());
  panel.Change(5, 0);
  // Position 0 means no plan action. The chooser and the delete box lose their use and are
  // switched off, and the delete setting is cleared in the importer too, so a tick from before
  // cannot delete a month unseen.
  EXPECT_FALSE(del.IsEnabled() || chooser.IsEnabled());
  EXPECT_EQ(del.Value, 0);
  EXPECT_FALSE(importer.KustutaGraafik());
  EXPECT_TRUE(add.IsEnabled());
  panel.Change(9, 0);
  EXPECT_TRUE(importer.CanImport(panel));
  EXPECT_FALSE(importer.AsendaHPR());
  // An action without a plan to confirm cannot run.
  panel.Change(5, 1);
  // The plan is cleared while an action is chosen. Without the check in CanImport the run would
  // reach its confirmation with no plan to confirm.
  importer.SetPlanToConfirm(nullptr);
  EXPECT_FALSE(importer.CanImport(panel));

  // A plan target has no plan row.
  TGraafikImporter intoPlan(s.dm, GetBOOf<TBOSnapshotName>(*s.dm, 9671));
  TImportOptionPanel planPanel(400);
  top = 0;
  intoPlan.BuildOptions(planPanel, top, -1);
  // Three options fewer than for the live schedule, so the positions used above do not hold for
  // this panel.
  EXPECT_EQ(planPanel.Count(), 7);
  // The action is set and no plan to confirm is given, the very state that stopped the importer
  // above. It does not matter here, as nothing is confirmed when the target is itself a plan.
  intoPlan.SetPlaanAct(1);
  EXPECT_TRUE(intoPlan.CanImport(planPanel));
}

// -- A round trip of a month -------------------------------------------------------------------

TEST(ScheduleImporter, MonthRoundTrip) {
  SeedSchedule();
  // The three days cover different cases: a day shift with two activities, a night shift with an
  // activity after midnight, and a shift with an analytics code of its own.
  const int d3 = Day(2025, 3, 3), d4 = Day(2025, 3, 4), d7 = Day(2025, 3, 7);
  StoreItem(9681, 9651, d3, 9601, 480, 480);
  Db().execute("UPDATE TAB_Graafik SET Tasuliik = 9611, Allyksus = 9621 WHERE UID = 9681");
  StoreItem(9682, 9651, d3, 9602, 60, 90, 9681);
  Db().execute("UPDATE TAB_Graafik SET Allyksus = 9622 WHERE UID = 9682");
  // The two codes are K1 and "K 1". They differ only by a blank, so the rows come back right only
  // if the quotes survive the way through the file.
  Db().execute("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (9682, 9631)");
  Db().execute("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (9682, 9633)");
  StoreItem(9683, 9651, d3, 9602, 300, 60, 9681);
  StoreItem(9684, 9651, d4, 9603, 1320, 540);  // a night shift into the 5th
  StoreItem(9685, 9651, d4, 9602, 180, 60, 9684);
  Db().execute("UPDATE TAB_Graafik SET Tasuliik = 9612 WHERE UID = 9685");
  StoreItem(9686, 9651, d7, 9601, 360, 600);
  Db().execute("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (9686, 9632)");
  const QString before = Items(9651);
  // Rows are joined by semicolons, so five of them mean six items. Without this check, two empty
  // schedules would pass as equal at the end.
  ASSERT_EQ(before.count(u';'), 5);

  // The month as rows: shifts before their activities, moments from the shift's day.
  QString csv = "Tooleping,Alghetk,Lopphetk,Tegevus,Tasuliik,Allyksus,Analyytika\r\n";
  // Turns each start back into minutes from the midnight of the shift's day by adding the parent's
  // start; the activity of the night shift gets 1320 + 180 = 1500. The order puts each shift
  // before its own activities, which the importer needs for nesting, and each code is put in
  // quotes.
  const QString rows = Query(
      "SELECT c.ExtID, g.Kuupaev, COALESCE(p.AlgMinut, 0) + g.AlgMinut, g.Kestus, t.Tahis, COALESCE(s.ExtID, ''), "
      "COALESCE(y.ExtID, ''), COALESCE((SELECT LIST('\"' || k.ExtID || '\"', '+') FROM TAB_GrAnalyytika a JOIN "
      "TAB_AnalKood k ON k.UID = a.AnalKood WHERE a.GrItem = g.UID), '') FROM TAB_Graafik g JOIN TAB_Tooleping c ON "
      "c.UID = g.Tooleping JOIN TAB_Tooliik t ON t.UID = g.Tooliik LEFT JOIN TAB_Tasuliik s ON s.UID = g.Tasuliik "
      "LEFT JOIN TAB_Allyksus y ON y.UID = g.Allyksus LEFT JOIN TAB_Graafik p ON p.UID = g.Parent WHERE g.Tooleping "
      "= 9651 ORDER BY g.Kuupaev, COALESCE(g.Parent, g.UID), g.Parent NULLS FIRST, g.AlgMinut");
  // Minutes beyond 1440 run over into the next day: 1500 on 04.03.2025 gives 05.03.2025 01:00. The
  // day in the file can therefore differ from the stored one, and the importer has to find its way
  // back to it.
  const auto moment = [](int day, int minute) {
    return QDateTime(QDate(1899, 12, 30).addDays(day), QTime(0, 0)).addSecs(60LL * minute).toString("dd.MM.yyyy HH:mm");
  };
  for (const QString& row : rows.split(u';')) {
    // Neither "|" nor ";" may occur in the values for this split to work, and the seeded names and
    // keys have none. The end moment is made from the start and the duration, since the file has
    // no duration column.
    const QStringList v = row.split(u'|');
    QStringList cells{
        v[0], moment(v[1].toInt(), v[2].toInt()), moment(v[1].toInt(), v[2].toInt() + v[3].toInt()), v[4], v[5], v[6],
        v[7]};
    // Each cell is quoted and the quotes inside it are doubled. A single code that arrives as "K2"
    // with its quotes is written as """K2""", so the reader of the file takes off one layer and
    // the analytics split the other.
    for (QString& cell : cells) cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
    csv += cells.join(u',') + "\r\n";
  }
  TempDir dir;
  WriteFile(dir.path(), "marts.csv", csv.toUtf8());
  // The month must be gone before the import; otherwise the rows would clash with the items they
  // were made from.
  Db().execute("DELETE FROM TAB_Graafik WHERE Tooleping = 9651");

  Session s;
  TGraafikImporter importer(s.dm, nullptr);
  // The source is a file read by a query that names it, looked up in the given folder. Its
  // headings are the fields' other names in mixed case, so this also tries the mapping of columns.
  const auto data = OpenImportSource(QString(), "SELECT * FROM marts.csv", dir.path(), nullptr);
  ImportRows(importer, *data);
  // An empty row log means that every row was taken. The file's text is added to the failure
  // message, because the temporary folder is gone afterwards.
  EXPECT_EQ(RowLog(importer), QStringList()) << csv.toStdString();
  ASSERT_TRUE(importer.SaveSelected(nullptr));
  // The items have been written anew, and the comparison leaves identities out, so what must agree
  // is the content: days, starts, durations, registers, nesting and codes.
  EXPECT_EQ(Items(9651), before) << csv.toStdString();
}

// -- Command mode ------------------------------------------------------------------------------

TEST(ScheduleImporter, CommandMode) {
  // The program runs on a database of its own, so the seeding of the other tests does not help
  // here and the rows it needs are put in below.
  ProgramDatabase db;
  const int d3 = Day(2025, 3, 3);
  // Statements are cut at each semicolon, so the seed must not have one inside a text. What is
  // blank after the last one is skipped.
  for (const QString& line : QString::fromUtf8(kDayAndNightHoursSeed).split(u';', Qt::SkipEmptyParts))
    if (!line.trimmed().isEmpty()) db.Execute(line);
  db.Execute("INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, TooH) VALUES (9601, 'Päev', 'P', 0, 'T')");
  // A database that does not keep plan names unique, for a name two plans share.
  db.Execute("ALTER TABLE TAB_GrSnapshotName DROP CONSTRAINT UQ_GrSnapshotName_Name");
  for (const QString& line :
       PersonWithAnnexSeed(9641, 9651, 9661, "Mari", "Maasikas", "", Day(2025, 1, 1)).split(u'\n', Qt::SkipEmptyParts))
    db.Execute(line.chopped(1));
  db.Execute("UPDATE TAB_Tooleping SET ExtID = 'L1' WHERE UID = 9651");
  db.Execute("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9672, 'Sama')");
  db.Execute("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9673, 'Sama')");
  db.Execute("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9671, 'Kevad')");
  // Read from the database and not written out here, so the test holds whatever name the reserved
  // plan has.
  const QString plan1 = db.Query("SELECT Name FROM TAB_GrSnapshotName WHERE UID = 1");

  TempDir dir;
  // One row is in March and one in February. The second lets the locked month be tried and also
  // makes the plan import span two months.
  WriteFile(dir.path(), "graafik.csv",
            "Tooleping,Alghetk,Lopphetk,Tegevus\r\nL1,03.03.2025 08:00,03.03.2025 16:00,P\r\n"
            "L1,10.02.2025 08:00,10.02.2025 16:00,P\r\n");
  const QByteArray source = "SQL=SELECT * FROM graafik.csv\r\n";
  // The reserved plan 1 and a name two plans share: 64 before anything else.
  for (const QByteArray& name : {plan1.toUtf8(), QByteArray("Sama")}) {
    SCOPED_TRACE(name.toStdString());
    // The driver and the source folder do not exist either. If the program went on to its source
    // before checking the plan's name, it would fail in some other way or leave the log or the
    // folder behind.
    WriteFile(dir.path(), "nimi.ini",
              "[DataSource]\r\nobj=ioGraafik\r\ndriver=Data Source=puudub\r\n" + source +
                  "log=nimi.log\r\nsrc=puudub/in.txt\r\n[setup]\r\nGraafikuNimi=" + name +
                  "\r\n[schema]\r\nColNameHeader=True\r\n");
    EXPECT_EQ(RunProgram(db, dir.file("nimi.ini")).exitCode, 64);
    // The log is named in the settings, yet the refusal comes before it is opened.
    EXPECT_FALSE(QFileInfo::exists(dir.file("nimi.log")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("puudub")));
  }

  // A locked month refused at save: 666, logged, nothing saved.
  db.Execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2025, 2, 28)));
  // There is no setup section, so the target is the live schedule and the other settings keep
  // their defaults.
  WriteFile(dir.path(), "lukus.ini", "[DataSource]\r\nobj=ioGraafik\r\n" + source + "log=lukus.log\r\n");
  const TProgramRun locked = RunProgram(db, dir.file("lukus.ini"));
  // An exit status keeps only the low eight bits, so 666 arrives as 154.
  EXPECT_EQ(locked.exitCode, 666 % 256);
  EXPECT_TRUE(QString::fromUtf8(ReadFile(dir.file("lukus.log"))).contains("EQOROPFKuuOnLukusError: "))
      << ReadFile(dir.file("lukus.log")).toStdString();
  // The March row was not in a locked month, but it was saved together with the other one and is
  // rolled back with it.
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TAB_Graafik"), "0");

  // Into the plan named "Kevad": plan items in plan rows of their months.
  db.Execute("EXECUTE PROCEDURE SetLukusKuu(-693594)");
  WriteFile(dir.path(), "plaan.ini",
            "[DataSource]\r\nobj=ioGraafik\r\n" + source + "log=plaan.log\r\n[setup]\r\nGraafikuNimi=Kevad\r\n");
  const TProgramRun intoPlan = RunProgram(db, dir.file("plaan.ini"));
  EXPECT_EQ(intoPlan.exitCode, 0) << intoPlan.errors.toStdString();
  // The two rows fall into different months, and each month gets its own plan row with state 2.
  // Both items start at 08:00, minute 480.
  EXPECT_EQ(db.Query("SELECT s.Aasta, s.Kuu, s.Olek, g.Kuupaev, g.AlgMinut FROM TAB_GrSnapshot s JOIN TAB_GrSSGraafik "
                     "g ON g.GrSShot = s.UID WHERE s.Name = 9671 ORDER BY g.Kuupaev"),
            QString("2025|2|2|%1|480;2025|3|2|%2|480").arg(Day(2025, 2, 10)).arg(d3));
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TAB_Graafik"), "0");

  // The live schedule: both rows.
  WriteFile(dir.path(), "elav.ini", "[DataSource]\r\nobj=ioGraafik\r\n" + source);
  // The same data with no plan and no log named. With the lock moved back, the February row that
  // stopped the earlier run is stored as well.
  EXPECT_EQ(RunProgram(db, dir.file("elav.ini")).exitCode, 0);
  EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 9651"), "2");
}

}  // namespace
}  // namespace qor::test
