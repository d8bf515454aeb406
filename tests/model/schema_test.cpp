/*
 * Runs against a real Firebird test database and checks that its structure and triggers fit what
 * the model expects. The fixture creates the database and reads its structure once, and the tests
 * share both. The first group compares that structure with the class maps, enumeration names and
 * foreign keys without writing anything. The second group reads the preset rows, then inserts and
 * deletes to see the triggers, cascades and views at work. Committed rows stay for the tests that
 * run later, so each test selects by the ids it got or by fixed keys.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <QStringTokenizer>

#include "fb/error.h"
#include "fb/metadata.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/classtable.h"
#include "model/enums.h"
#include "model/ids.h"
#include "support/shorthand.h"
#include "support/testdb.h"

using namespace vix;
using namespace vix::fb;
using namespace qor;

namespace {

using vix::test::str;

// Shares one database and one reading of its structure among all tests of the suite. The helpers
// open their own transaction for reading, while writes go through a transaction owned by the test,
// which decides whether to commit.
class Schema_ : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new test::TestDatabase();
    // Table and column pointers that the tests take from this object stay usable until the suite
    // is torn down. The structure is not read again, so a test that altered a table would not see
    // the change here.
    schema = new Schema(readSchema(db->attachment()));
  }
  static void TearDownTestSuite() {
    delete schema;
    delete db;
    schema = nullptr;
    db = nullptr;
  }
  static Attachment& att() { return db->attachment(); }

  // The first column of the first row of a query, as text; empty when there is no row.
  static QString value(const QString& sql) {
    // A snapshot of its own sees committed data alone. A test must commit its writes before it
    // checks them with this helper.
    Transaction tr(att(), TrMode::ReadOnlySnapshot);
    Statement q(tr, sql);
    // A missing row and a NULL both come back empty, so a query that has to tell them apart must
    // do so in its SQL. Trimming removes the blanks that pad CHAR columns.
    return q.fetch() && !q.isNull(0) ? q.asText(0).trimmed() : QString();
  }
  static void exec(Transaction& tr, const QString& sql) {
    Statement q(tr, sql);
    q.execute();
  }
  // Runs an INSERT and returns the key that the database gave the row. The statement must not have
  // a RETURNING clause of its own, as one is appended here.
  static int insertReturningUid(Transaction& tr, const QString& sql) {
    Statement q(tr, sql + QStringLiteral(" RETURNING UID"));
    q.execute();
    return q.asInt(0);
  }

  // Foreign keys of a table: column -> (referenced table, delete rule).
  static QMap<QString, QPair<QString, QString>> foreignKeys(const QString& table) {
    Transaction tr(att(), TrMode::ReadOnlySnapshot);
    // A foreign key is backed by an index whose segments name its columns, and its reference entry
    // names the unique constraint it points to; the table of that constraint is the referenced
    // one. TRIM removes the padding of the system tables' names.
    Statement q(tr,
                QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME), TRIM(uq.RDB$RELATION_NAME), TRIM(ref.RDB$DELETE_RULE) "
                               "FROM RDB$RELATION_CONSTRAINTS rc "
                               "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                               "JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                               "JOIN RDB$RELATION_CONSTRAINTS uq ON uq.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ "
                               "WHERE rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND rc.RDB$RELATION_NAME = :T"));
    // Firebird keeps unquoted names in upper case, so the argument may come in any case.
    q.setText(u"T", table.toUpper());
    // Keyed by column, one entry each: a second foreign key on the same column would replace the
    // first.
    QMap<QString, QPair<QString, QString>> result;
    while (q.fetch()) result.insert(q.asText(0), {q.asText(1), q.asText(2)});
    return result;
  }

  static test::TestDatabase* db;
  static Schema* schema;
};
// Both are null outside the run of the suite, as set-up fills them and tear-down clears them.
test::TestDatabase* Schema_::db = nullptr;
Schema* Schema_::schema = nullptr;

// Drift between the class maps and the structure shows here: every class's table or
// view with its key and every mapped column.
TEST_F(Schema_, EveryMappedColumnExists) {
  // Gaps are collected and reported together, so one run shows the whole drift instead of its
  // first item.
  QStringList missing;
  for (const auto& r : ClassTable()) {
    const TableInfo* t = schema->table(r.table);
    if (!t) {
      missing << r.table.toString();
      continue;
    }
    // Classes with the placeholder map are not asked for a UID. TAB_GrExtData, for one, holds its
    // rows by GrItem.
    const bool keyedByItem = r.columnMap == u"c=p";
    // Comes before the map test below, so a class with an empty map, such as the system settings,
    // still has its key checked.
    if (!keyedByItem && !t->column(u"UID")) missing << r.table.toString() + QStringLiteral(".UID");
    if (!hasColumnMap(r)) continue;
    for (const auto& e : splitColumnMap(r.columnMap))
      if (!t->column(e.column)) missing << r.table.toString() + u'.' + e.column.toString();
  }
  EXPECT_TRUE(missing.isEmpty()) << str(missing.join(u", "));
}

TEST_F(Schema_, EveryColumnOutsideTheMapsExists) {
  QStringList missing;
  for (const auto& o : OutsideMapTable()) {
    // The lookup below covers tables and views, where a procedure would be reported as missing.
    if (o.kind == OutsideKind::Procedure) continue;
    const TableInfo* t = schema->table(o.name);
    if (!t) {
      missing << o.name.toString();
      continue;
    }
    // The names are split at commas and looked up as they are, so a blank after a comma would
    // become part of the name.
    for (QStringView c : o.columns.tokenize(u','))
      if (!t->column(c)) missing << o.name.toString() + u'.' + c.toString();
  }
  EXPECT_TRUE(missing.isEmpty()) << str(missing.join(u", "));
}

// Each column kind holds what its property holds.
TEST_F(Schema_, ColumnsHoldWhatPropertiesHold) {
  struct Case {
    const char16_t* table;
    const char16_t* column;
    SqlType type;
    int length;  // characters for CHAR and VARCHAR, else 0 (not checked)
  };
  // The type alone does not tell the meaning: Boolean and bit set are both one character, and day
  // number and reference are both integers. The notes on the rows say which property kind each one
  // stands for.
  const Case cases[] = {
      {u"TAB_Tooliik", u"SysToo", SqlType::Char, 1},  // Boolean
      {u"TAB_Tasuliik", u"Yletunnid", SqlType::Char, 1},
      {u"TAB_Filter", u"IsStatic", SqlType::Char, 1},
      {u"TAB_NrmHMeetod", u"LyhMode", SqlType::Char, 1},
      {u"TAB_Graafik", u"Flags", SqlType::Char, 1},       // bit set in one character
      {u"TAB_Graafik", u"Kuupaev", SqlType::Integer, 0},  // day number
      {u"TAB_ToolepLisa", u"Kuni", SqlType::Integer, 0},
      {u"TAB_ToolepinguReziim", u"NextDay", SqlType::Integer, 0},
      {u"TAB_GrSnapshot", u"Loodud", SqlType::Timestamp, 0},  // moment
      {u"TAB_ToolepLisa", u"Koormus", SqlType::Numeric, 0},   // fixed point
      {u"TAB_Lisatasu", u"Summa", SqlType::Numeric, 0},
      {u"TAB_PuhkuseSaldo", u"Saldo", SqlType::Numeric, 0},
      {u"TAB_Filter", u"BLR", SqlType::Blob, 0},  // streams
      {u"SYS_User", u"Setup", SqlType::Blob, 0},
      {u"SYS_Role", u"TD", SqlType::Blob, 0},
      {u"SYS_REP_Aruanne", u"Setup", SqlType::Blob, 0},
      {u"TAB_GrExtData", u"Markused", SqlType::TextBlob, 0},
      {u"TAB_SynteesiReegel", u"Flags", SqlType::BigInt, 0},  // packed 32-bit unsigned word
      {u"TAB_Graafik", u"Tooleping", SqlType::Integer, 0},    // reference
  };
  for (const auto& c : cases) {
    const TableInfo* t = schema->table(QStringView(c.table));
    // Fatal here and below, since the column is reached through the table pointer and the type
    // through the column pointer.
    ASSERT_NE(t, nullptr) << str(QStringView(c.table));
    const ColumnInfo* col = t->column(QStringView(c.column));
    ASSERT_NE(col, nullptr) << str(QStringView(c.column));
    EXPECT_EQ(col->type, c.type) << str(QStringView(c.table)) << "." << str(QStringView(c.column));
    if (c.length) {
      EXPECT_EQ(col->charLength, c.length) << str(QStringView(c.column));
    }
    if (c.type == SqlType::Numeric) {
      // Scale -4 means four decimal places: 1.25 is held as the integer 12500. Another scale would
      // round values or change how raw integers have to be read.
      EXPECT_EQ(col->scale, -4) << str(QStringView(c.column));
    }
  }
}

// Columns that keep an enumeration by member name hold its longest name.
TEST_F(Schema_, EnumerationColumnsHoldEveryMemberName) {
  struct Case {
    const char16_t* table;
    const char16_t* column;
    const EnumNames& names;
  };
  const Case cases[] = {
      {u"TAB_Pyhad", u"CalcAlgo", enumNames<TCalcAlgoLiik>()},
      {u"TAB_CalcVar", u"Source", enumNames<TCalcVarSource>()},
      {u"TAB_ToolepinguReziim", u"YksusFlag", enumNames<TGrGenerParamFlag>()},
      {u"SYS_UserTooDefaults", u"AnalMode", enumNames<TGrGenerParamFlag>()},
      {u"SYS_UserTooDefaults", u"TasuMode", enumNames<TGrGenerParamFlag>()},
      {u"SYS_UserTooDefaults", u"YksusMode", enumNames<TGrGenerParamFlag>()},
  };
  for (const auto& c : cases) {
    const ColumnInfo* col = schema->table(QStringView(c.table))->column(QStringView(c.column));
    ASSERT_NE(col, nullptr) << str(QStringView(c.column));
    EXPECT_EQ(col->type, SqlType::VarChar);
    // Every member must fit, not just those in use. For TGrGenerParamFlag the longest names are
    // ggpfDefault and ggpfReplace, so the column needs at least 11 characters. A longer name added
    // to the enumeration fails here until the column is widened.
    for (QStringView n : c.names.names()) EXPECT_GE(col->charLength, n.size()) << str(n);
  }
}

// A reference to an owned child's owner cascades; a reference to a register does not.
TEST_F(Schema_, ReferencesHaveForeignKeys) {
  struct Case {
    const char* table;
    const char* column;
    const char* references;
    const char* rule;
  };
  // CASCADE rows form chains: deleting a person removes the contracts, and with them their annexes
  // and schedule items. RESTRICT keeps a register entry from being deleted while it is in use. SET
  // NULL lets the referring row live on without its link, as for a user whose chosen filter is
  // deleted. Names are in upper case because they are compared with the system tables.
  const Case cases[] = {
      {"TAB_TOOLEPING", "ISIK", "TAB_ISIK", "CASCADE"},
      {"TAB_TOOLEPLISA", "TOOLEPING", "TAB_TOOLEPING", "CASCADE"},
      {"TAB_TOOLEPLISA", "AMET", "TAB_AMET", "RESTRICT"},
      {"TAB_TOOLEPLISA", "PIIRANG", "TAB_PIIRANGUD", "RESTRICT"},
      {"TAB_GRAAFIK", "PARENT", "TAB_GRAAFIK", "CASCADE"},
      {"TAB_GRAAFIK", "TOOLEPING", "TAB_TOOLEPING", "CASCADE"},
      {"TAB_GRAAFIK", "TOOLIIK", "TAB_TOOLIIK", "RESTRICT"},
      {"TAB_GRANALYYTIKA", "GRITEM", "TAB_GRAAFIK", "CASCADE"},
      {"TAB_GRANALYYTIKA", "ANALKOOD", "TAB_ANALKOOD", "RESTRICT"},
      {"TAB_GREXTDATA", "GRITEM", "TAB_GRAAFIK", "CASCADE"},
      {"TAB_GRSSGRAAFIK", "GRSSHOT", "TAB_GRSNAPSHOT", "CASCADE"},
      {"TAB_GRSNAPSHOT", "NAME", "TAB_GRSNAPSHOTNAME", "RESTRICT"},
      {"TAB_HAIGUSLEHT", "JARG", "TAB_HAIGUSLEHT", "SET NULL"},
      {"TAB_LISATASU", "LISATASU", "TAB_LISATASULIIK", "RESTRICT"},
      {"TAB_TYYPPAEVALISATASU", "LISATASU", "TAB_LISATASULIIK", "RESTRICT"},
      {"TAB_SYNTEESIREEGLITOO", "SYNRULE", "TAB_SYNTEESIREEGEL", "CASCADE"},
      {"TAB_SYNTEESIREEGEL", "SYNDEF", "TAB_SYNTEESIDEFINITSIOON", "CASCADE"},
      {"SYS_USER", "URN", "TAB_FILTER", "SET NULL"},
      {"SYS_USERTOODEFAULTS", "USERID", "SYS_USER", "CASCADE"},
      {"SYS_REP_ITEMS", "REPORT", "SYS_REP_ARUANNE", "CASCADE"},
      {"SYS_REP_ARUANNE", "KATEG", "SYS_REP_KATEGOORIA", "RESTRICT"},
  };
  for (const auto& c : cases) {
    const auto fks = foreignKeys(QString::fromLatin1(c.table));
    // Fatal, because a lookup of an absent column would give empty texts and make a missing key
    // look like a wrong one.
    ASSERT_TRUE(fks.contains(QString::fromLatin1(c.column))) << c.table << "." << c.column;
    const auto fk = fks.value(QString::fromLatin1(c.column));
    EXPECT_EQ(fk.first, QString::fromLatin1(c.references)) << c.table << "." << c.column;
    EXPECT_EQ(fk.second, QString::fromLatin1(c.rule)) << c.table << "." << c.column;
  }
}

// Columns named after a register or owner hold a reference wherever they appear.
TEST_F(Schema_, EveryColumnNamedAfterAReferenceHasAForeignKey) {
  const QStringList referenceColumns = {u"TOOLIIK"_qs, u"TASULIIK"_qs, u"ALLYKSUS"_qs, u"ANALKOOD"_qs,
                                        u"ISIK"_qs,    u"LEPLISA"_qs,  u"PARENT"_qs,   u"KALENDER"_qs};
  QStringList missing;
  for (const auto& [name, t] : schema->tables) {
    // Leaves out the views, which repeat such columns but cannot have foreign keys, and the system
    // tables.
    if (!name.startsWith(u"TAB_") && !name.startsWith(u"SYS_")) continue;
    const auto fks = foreignKeys(name);
    for (const auto& c : t.columns)
      if (referenceColumns.contains(c.name) && !fks.contains(c.name)) missing << name + u'.' + c.name;
  }
  EXPECT_TRUE(missing.isEmpty()) << str(missing.join(u", "));
}

TEST_F(Schema_, EveryTableWithUidGetsItFromItsGenerator) {
  QStringList missing;
  for (const auto& [name, t] : schema->tables) {
    if (!name.startsWith(u"TAB_") && !name.startsWith(u"SYS_")) continue;
    // SYS_PARAMS is exempt because its rows are found by fixed keys, such as UID 2 in the preset
    // rows. Tables without a UID have nothing to generate.
    if (name == u"SYS_PARAMS" || !t.column(u"UID")) continue;
    // Relies on the naming rule: TAB_GRAAFIK needs the trigger BI_TAB_GRAAFIK and the generator
    // GEN_TAB_GRAAFIK. The query yields 1 when the object exists and no row otherwise, which the
    // helper turns into an empty text.
    if (value(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'BI_%1'").arg(name)).isEmpty() ||
        value(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_%1'").arg(name)).isEmpty())
      missing << name;
  }
  EXPECT_TRUE(missing.isEmpty()) << str(missing.join(u", "));
}

TEST_F(Schema_, FixedRowsArePresent) {
  struct Case {
    QString sql;
    const char16_t* expected;
  };
  // Several rows are packed into one text to compare them at once. In "48TFT" the id 4 is followed
  // by Liik 8 and three flags; in "326TTF:180+60" id 32 has Liik 6, starts at minute 180 and lasts
  // 60. LIST joins rows in the order it reads them, so the inner ORDER BY UID keeps the text
  // stable. Privilege 'M' is membership in a role.
  const Case cases[] = {
      {QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 2"), u"84"},
      {QStringLiteral("SELECT UserName FROM SYS_User WHERE UID = %1").arg(AdministratorUserId), AdministratorUserName},
      {QStringLiteral("SELECT SysName FROM SYS_Role WHERE UID = %1").arg(AdministratorRoleId), u"QOR_ROLE_1"},
      {QStringLiteral("SELECT TRIM(RDB$USER) FROM RDB$USER_PRIVILEGES "
                      "WHERE RDB$RELATION_NAME = 'QOR_ROLE_1' AND RDB$PRIVILEGE = 'M'"),
       u"ZOVARERO"},
      {QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshotName WHERE UID IN (%1, %2)")
           .arg(ReservedPlanName1Id)
           .arg(ReservedPlanName2Id),
       u"2"},
      {QStringLiteral("SELECT LIST(UID || Liik || SysToo || TooH || NegNH, ' ') FROM "
                      "(SELECT * FROM TAB_Tooliik WHERE UID IN (%1, %2, %3, %4, %5) ORDER BY UID)")
           .arg(NormiVahendavTooliik1Id)
           .arg(NormiVahendavTooliik2Id)
           .arg(HoolduspuhkusTooliikId)
           .arg(SynteesiVahetusTooliikId)
           .arg(SynteesiTooosaTooliikId),
       u"48TFT 71TFT 151TFT 980TFF 990TTF"},
      {QStringLiteral("SELECT LIST(UID || Liik || SysToo || TooH || NegNH || ':' || AlgMinut || '+' || Kestus || "
                      "' ' || Name, ', ') FROM (SELECT * FROM TAB_Tooliik WHERE UID IN (%1, %2, %3) ORDER BY UID)")
           .arg(KellTagasiTooliikId)
           .arg(KellEdasiTooliikId)
           .arg(LyhendatudPaevTooliikId),
       u"326TTF:180+60 Kellakeeramine tagasi, 330TFF:180+60 Kellakeeramine edasi, "
       u"350TFT:-1+0 Seadusega lühendatud päev"},
      {QStringLiteral("SELECT COUNT(*) FROM TAB_PyhaLiik WHERE UID = %1").arg(RiigipyhaLiikId), u"1"},
      {QStringLiteral("SELECT LIST(UID || ':' || VarType || Flags || Source, ' ') FROM "
                      "(SELECT * FROM TAB_CalcVar WHERE UID <= %1 ORDER BY UID)")
           .arg(LisaTasuCalcVarId),
       u"1:00cvsGraafik 2:40cvsGraafik 3:50cvsGraafik 4:50cvsGraafik 5:50cvsGraafik 6:60cvsGraafik "
       u"7:70cvsGraafik 8:01cvsGraafik 9:00cvsPlaan 10:80cvsLisatasu"},
  };
  for (const auto& c : cases) EXPECT_EQ(value(c.sql), QStringView(c.expected)) << str(c.sql);
}

TEST_F(Schema_, NewRowsNeverTakeAReservedIdentity) {
  struct Case {
    const char16_t* insert;
    int above;
  };
  // Each number is the highest id that a new row must not get. The preset rows use ids such as 98
  // and 99, so a generator starting lower would sooner or later collide with them.
  const Case cases[] = {
      {u"INSERT INTO TAB_Tooliik (Name) VALUES ('uus')", 99},
      {u"INSERT INTO TAB_GrSnapshotName (Name) VALUES ('uus')", 99},
      {u"INSERT INTO TAB_PyhaLiik (Name) VALUES ('uus')", 99},
      {u"INSERT INTO TAB_CalcVar (Name) VALUES ('uus')", 1000},
      {u"INSERT INTO SYS_Role (Name) VALUES ('uus')", MaxSystemRoleId},
      {u"INSERT INTO SYS_User (UserName) VALUES ('UUS')", AdministratorUserId},
  };
  // The rows are not committed, yet the ids stay used up: Firebird generators work outside
  // transactions. Tests must not expect consecutive ids.
  Transaction tr(att());
  for (const auto& c : cases)
    EXPECT_GT(insertReturningUid(tr, QString::fromUtf16(c.insert)), c.above) << str(QStringView(c.insert));
}

TEST_F(Schema_, NewRoleGetsItsDatabaseRoleName) {
  Transaction tr(att());
  // SysName is not supplied, so the database has to derive it from the new id. RETURNING hands
  // back the values as the triggers left them.
  Statement q(tr, QStringLiteral("INSERT INTO SYS_Role (Name) VALUES ('Planeerija') RETURNING UID, SysName"));
  q.execute();
  EXPECT_EQ(q.asText(1).trimmed(), QStringLiteral("QOR_ROLE_%1").arg(q.asInt(0)));
}

// The link and extra-data writes upsert on their keys; the item's children, codes and
// extra data go with it, while a code in use cannot be deleted.
TEST_F(Schema_, ScheduleItemOwnsItsChildrenCodesAndExtraData) {
  // Builds the rows in the order their foreign keys demand: person, contract, code class, code,
  // then the shift and its child item.
  Transaction tr(att());
  const int isik = insertReturningUid(tr, u"INSERT INTO TAB_Isik (Eesnimi, Perenimi) VALUES ('Tõnis', 'Õun')"_qs);
  const int lep = insertReturningUid(tr, u"INSERT INTO TAB_Tooleping (Isik, Alates) VALUES (%1, 45383)"_qs.arg(isik));
  const int klass = insertReturningUid(tr, u"INSERT INTO TAB_AnalKlass (Name) VALUES ('Projekt')"_qs);
  const int kood = insertReturningUid(tr, u"INSERT INTO TAB_AnalKood (Name, Category) VALUES ('P1', %1)"_qs.arg(klass));
  // The placeholders are parent, start minute, duration and contract. The parent is put in as
  // text, so the shift can pass NULL and the child the shift's id.
  const QString item =
      u"INSERT INTO TAB_Graafik (Parent, Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
      "VALUES (%1, 98, %2, %3, %4, 45383)"_qs;
  const int shift = insertReturningUid(tr, item.arg(u"NULL"_qs).arg(480).arg(480).arg(lep));
  const int child = insertReturningUid(tr, item.arg(shift).arg(60).arg(120).arg(lep));
  // The second round repeats the same keys. UPDATE OR INSERT without a MATCHING clause matches on
  // the primary key, so it has to update the row; the counts of 1 below prove that it did.
  for (int round = 0; round < 2; ++round) {
    exec(tr, u"UPDATE OR INSERT INTO TAB_GrAnalyytika (GrItem,AnalKood) VALUES(%1,%2)"_qs.arg(child).arg(kood));
    exec(tr,
         u"UPDATE OR INSERT INTO TAB_GrExtData (GrItem,BkColor,ImgIdx,Markused)VALUES(%1, 255, -1, 'märkus')"_qs.arg(
             child));
  }
  // The counts and the deletions below run in transactions of their own and would not see these
  // rows uncommitted.
  tr.commit();

  EXPECT_EQ(value(u"SELECT COUNT(*) FROM TAB_GrAnalyytika WHERE GrItem = %1"_qs.arg(child)), u"1");
  EXPECT_EQ(value(u"SELECT COUNT(*) FROM TAB_GrExtData WHERE GrItem = %1"_qs.arg(child)), u"1");
  {
    Transaction del(att());
    // The code is still linked to the child item, and its foreign key is RESTRICT. Firebird checks
    // this when the statement runs, so the error comes without a commit.
    EXPECT_THROW(exec(del, u"DELETE FROM TAB_AnalKood WHERE UID = %1"_qs.arg(kood)), Error);
  }
  {
    Transaction del(att());
    // Deletes the shift alone. The child goes through its Parent key, and the code link and extra
    // data go through their keys to the child, so the cascade has to run two levels deep.
    exec(del, u"DELETE FROM TAB_Graafik WHERE UID = %1"_qs.arg(shift));
    del.commit();
  }
  EXPECT_EQ(value(u"SELECT COUNT(*) FROM TAB_Graafik WHERE UID = %1"_qs.arg(child)), u"0");
  EXPECT_EQ(value(u"SELECT COUNT(*) FROM TAB_GrAnalyytika WHERE GrItem = %1"_qs.arg(child)), u"0");
  EXPECT_EQ(value(u"SELECT COUNT(*) FROM TAB_GrExtData WHERE GrItem = %1"_qs.arg(child)), u"0");
}

// Day numbers take part in arithmetic: a shift's absolute start orders the shifts of a
// day, and dates written into statement texts as numbers compare with the columns.
TEST_F(Schema_, DayColumnsTakeMinuteArithmeticAndNumberLiterals) {
  Transaction tr(att());
  const int isik = insertReturningUid(tr, u"INSERT INTO TAB_Isik (Eesnimi) VALUES ('Mari')"_qs);
  const int lep = insertReturningUid(tr, u"INSERT INTO TAB_Tooleping (Isik, Alates) VALUES (%1, 45383)"_qs.arg(isik));
  const QString shift =
      u"INSERT INTO TAB_Graafik (Tooliik, AlgMinut, Kestus, Tooleping, Kuupaev) "
      "VALUES (98, %1, 60, %2, 45390)"_qs;
  // The later shift is inserted first, so the order of insertion cannot pass for the right order.
  const int late = insertReturningUid(tr, shift.arg(1320).arg(lep));
  const int early = insertReturningUid(tr, shift.arg(480).arg(lep));
  // The decimals in 1440.0000 matter: the starts become 0.3333 and 0.9166 of a day. Dividing by a
  // plain 1440 would give 0 for both, and with equal durations nothing would order them. The
  // filter does want whole days: (1320 + 60) / 1440 is 0, so that shift ends on its own day.
  Statement q(tr,
              u"SELECT UID, Kuupaev + (AlgMinut/1440.0000) AS AlgH FROM TAB_Graafik "
              "WHERE (Tooleping = :TLID) AND ((Kuupaev + ((AlgMinut + Kestus)/1440)) >= :BOM) "
              "AND (Kuupaev <= 45400) ORDER BY Kuupaev ASC, AlgH ASC, Kestus DESC"_qs);
  q.setInt(u"TLID", lep);
  q.setInt(u"BOM", 45383);
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), early);
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), late);
  // The contract is new, so its two shifts are the whole result.
  EXPECT_FALSE(q.fetch());
}

TEST_F(Schema_, ReportSettingsViewKeepsOneRowPerUserAndReport) {
  {
    Transaction tr(att());
    const int rep = insertReturningUid(tr, u"INSERT INTO SYS_REP_Aruanne (Name) VALUES ('Graafik')"_qs);
    // Writes the settings of one report twice. The second insert into the view must replace the
    // first instead of failing or adding a row. No user is passed, so the database fills that in
    // from the connection.
    for (const char* setup : {"esimene", "teine"}) {
      Statement ins(tr, u"INSERT INTO VIEW_User_Rep_Params (Report,Setup) VALUES(:RepID,:Data)"_qs);
      ins.setInt(u"RepID", rep);
      ins.setBlob(u"Data", QByteArray(setup));
      ins.execute();
    }
    tr.commit();
    Transaction rd(att(), TrMode::ReadOnlySnapshot);
    Statement q(rd, u"SELECT Setup, UID FROM VIEW_User_Rep_Params WHERE Report = :OID"_qs);
    q.setInt(u"OID", rep);
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.asBlob(0), QByteArray("teine"));
    // The view gives the report's id as its UID, so a settings row can be addressed by its report.
    EXPECT_EQ(q.asInt(1), rep);
    EXPECT_FALSE(q.fetch());
  }
  // Looks past the view into the table behind it, where a leftover first row would raise the count
  // to 2.
  EXPECT_EQ(value(u"SELECT COUNT(*) FROM SYS_REP_Params WHERE UserName = 'SYSDBA'"_qs), u"1");
}

TEST_F(Schema_, FilterBelongsToTheConnectedUser) {
  Transaction tr(att());
  const int shared =
      insertReturningUid(tr, u"INSERT INTO TAB_Filter (Name, BOClass, IsStatic) VALUES ('kõik', 3, 'F')"_qs);
  // Inserted between the two filters on purpose of order: the second one needs a user row for the
  // connected account to have an owner to point to.
  const int user = insertReturningUid(tr, u"INSERT INTO SYS_User (UserName) VALUES ('SYSDBA')"_qs);
  const int own =
      insertReturningUid(tr, u"INSERT INTO TAB_Filter (Name, BOClass, IsStatic) VALUES ('minu', 3, 'T')"_qs);
  tr.commit();
  // COALESCE tells a visible filter without an owner, which gives 0, from a filter that the view
  // leaves out, which gives an empty text.
  EXPECT_EQ(value(u"SELECT COALESCE(Owner, 0) FROM VIEW_User_Filters WHERE UID = %1"_qs.arg(shared)), u"0");
  EXPECT_EQ(value(u"SELECT Owner FROM VIEW_User_Filters WHERE UID = %1"_qs.arg(own)), QString::number(user));
}

TEST_F(Schema_, BooleanColumnsTakeOnlyTrueOrFalse) {
  Transaction tr(att());
  // 'Y' is one character and fits the column, so its length cannot be the cause of the error; the
  // database has to refuse the value itself. Booleans are stored as 'T' or 'F'.
  EXPECT_THROW(exec(tr, u"INSERT INTO TAB_Tasuliik (Name, Yletunnid) VALUES ('x', 'Y')"_qs), Error);
}

}  // namespace
