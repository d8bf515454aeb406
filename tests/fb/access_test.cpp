/*
 * Runs the Firebird access layer against a real database and checks what callers rely on: values
 * passing through named parameters, server errors arriving as exceptions, schema reading, scripts
 * and connection strings. The Access tests share one database built from kTestTables, so rows
 * committed by one test stay visible to the others, which therefore use keys of their own or roll
 * back. The usual path is a Transaction on att(), a Statement in it, set calls by parameter name,
 * then execute or fetch and reads by column index from 0. The exit test at the end starts a
 * separate program for each case and compares its exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFileInfo>
#include <QSysInfo>
#include <cstdlib>
#include <optional>

#include "fb/createdb.h"
#include "fb/dbfile.h"
#include "fb/error.h"
#include "fb/metadata.h"
#include "fb/script.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/expect_throw.h"
#include "support/testdb.h"

using namespace vix;
using namespace vix::fb;

namespace {

// SYS_MakeUidTriggers has to run after both CREATE TABLE statements, as inserts further down leave
// UID out although it is NOT NULL. The terminator changes to ^ around the trigger because its body
// contains semicolons. The trigger refuses the name 'keelatud' and puts the row's UID in the
// message, so a test can tell that the text came from its own insert.
const char* kTestTables = R"sql(
CREATE TABLE TAB_Koik (
  UID INTEGER NOT NULL PRIMARY KEY,
  S SMALLINT, I INTEGER, B BIGINT, D DOUBLE PRECISION, N NUMERIC(18,4),
  DT DATE, TS TIMESTAMP, TM TIME,
  C CHAR(3), V VARCHAR(40), TB BLOB SUB_TYPE 1, BB BLOB SUB_TYPE 0,
  KOOD VARCHAR(10) NOT NULL UNIQUE
);
CREATE TABLE TAB_Rida (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20));
EXECUTE PROCEDURE SYS_MakeUidTriggers;
SET TERM ^ ;
CREATE TRIGGER TAB_Rida_BU FOR TAB_Rida BEFORE INSERT POSITION 5 AS
BEGIN
  IF (NEW.Name = 'keelatud') THEN EXCEPTION EXP_PoleVaba '@1@Tõnis Õun@' || NEW.UID || '@';
END^
SET TERM ; ^
)sql";

// The database is created once for the suite and deleted after its last test. A new test that
// commits a row to TAB_Rida would break the one that lists all names in that table, and a KOOD
// value can be committed once because the column is unique.
class Access : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db = new test::TestDatabase({QString::fromUtf8(kTestTables)}); }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  static test::TestDatabase* db;
  Attachment& att() { return db->attachment(); }
};
test::TestDatabase* Access::db = nullptr;

TEST_F(Access, NewDatabaseHasTheCurrentStructureVersion) {
  Transaction tr(att(), TrMode::ReadOnlySnapshot);
  Statement q(tr, QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = :N"));
  q.setInt(u"N", 2);
  ASSERT_TRUE(q.fetch());
  // A change to the number that the creation script stores in this row has to be made here too.
  EXPECT_EQ(q.asInt(0), 84);
  EXPECT_FALSE(q.fetch());
}

// A database is made with forced writes unless its parameters say otherwise (the tests'
// throw-away databases).
TEST_F(Access, ForcedWritesAsTheParametersSay) {
  auto forcedWrites = [](Attachment& a) {
    Transaction tr(a, TrMode::ReadOnlySnapshot);
    Statement q(tr, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    // -1 stands for no row at all, so a failed read matches neither of the two expected values.
    return q.fetch() ? q.asInt(0) : -1;
  };
  EXPECT_EQ(forcedWrites(att()), 0);
  test::TempDir dir;
  ConnectParams p;
  p.database = dir.file(QStringLiteral("forced.fdb"));
  // forcedWrites is left unset in p, so this checks the default. The attachment is a temporary
  // that ends with this statement, before dir goes out of scope and takes the file with it.
  EXPECT_EQ(forcedWrites(*Attachment::create(p)), 1);
}

TEST_F(Access, EveryColumnTypeRoundTrips) {
  // 71680 bytes is more than the 65535 a single blob segment can hold, so the blob has to be
  // written and read in pieces. Multiplying by 7 runs through all 256 byte values, zero included,
  // before the pattern repeats, which shows up a cut at a zero byte or a piece out of place.
  QByteArray big(70 * 1024, '\0');
  for (int i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  const QString longText = QString(20000, QChar(u'õ'));
  TBOID id = 0;
  {
    Transaction tr(att());
    Statement ins(tr, QStringLiteral("INSERT INTO TAB_Koik(S,I,B,D,N,DT,TS,TM,C,V,TB,BB,KOOD) "
                                     "VALUES(:S,:I,:B,:D,:N,:DT,:TS,:TM,:C,:V,:TB,:BB,:KOOD) RETURNING UID"));
    ins.setInt(u"S", -12);
    ins.setInt(u"I", 2147483647);
    // This is -(2^53 + 1), which a double cannot hold exactly: a detour through floating point
    // would change the last digit.
    ins.setInt64(u"B", -9007199254740993LL);
    ins.setDouble(u"D", 0.1);
    ins.setCurrency(u"N", Currency::fromRaw(-123456789));  // -12345,6789
    // Dates are days counted from 30 December 1899 and times are fractions of a day, so .75 is 18
    // hours and 5.0 / 1440 is five minutes.
    ins.setDate(u"DT", 45383);                             // 2024-04-01
    ins.setTimestamp(u"TS", 45383.75);                     // 18:00
    ins.setTime(u"TM", 0.5 + 5.0 / 1440);                  // 12:05
    ins.setText(u"C", QStringLiteral("Õ"));
    ins.setText(u"V", QStringLiteral("Tõnis Õun, Šveits"));
    ins.setText(u"TB", longText);
    ins.setBlob(u"BB", big);
    ins.setText(u"KOOD", QStringLiteral("k1"));
    ins.execute();
    // The RETURNING value is read from the executed statement like a column, without a fetch.
    id = ins.asInt(0);
    EXPECT_GT(id, 0);
    EXPECT_EQ(ins.rowsAffected(), 1);
    // The snapshot opened below sees what was committed before it began, so the row must be
    // committed first.
    tr.commit();
  }
  Transaction tr(att(), TrMode::ReadOnlySnapshot);
  Statement q(tr, QStringLiteral("SELECT S,I,B,D,N,DT,TS,TM,C,V,TB,BB FROM TAB_Koik WHERE UID=:ID"));
  q.setInt(u"ID", id);
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), -12);
  EXPECT_EQ(q.asInt(1), 2147483647);
  EXPECT_EQ(q.asInt64(2), -9007199254740993LL);
  EXPECT_DOUBLE_EQ(q.asDouble(3), 0.1);
  EXPECT_EQ(q.asCurrency(4), Currency::fromRaw(-123456789));
  // NUMERIC(18,4) is stored as a scaled integer; the column must still report itself as Numeric.
  EXPECT_EQ(q.columnType(4), SqlType::Numeric);
  EXPECT_EQ(q.asDate(5), 45383);
  EXPECT_DOUBLE_EQ(q.asTimestamp(6), 45383.75);
  // A TIME column is read as the fraction of a day. The tolerance of 1e-9 day is about 0.09 ms,
  // just under the 0.1 ms step in which Firebird keeps times.
  EXPECT_NEAR(q.asTimestamp(7), 0.5 + 5.0 / 1440, 1e-9);
  EXPECT_EQ(q.asText(8), QStringLiteral("Õ  "));  // CHAR keeps its padding
  EXPECT_EQ(q.asText(9), QStringLiteral("Tõnis Õun, Šveits"));
  EXPECT_EQ(q.asText(10), longText);
  EXPECT_EQ(q.asBlob(11), big);
  // The lookup ignores case: the column was selected as V.
  EXPECT_EQ(q.columnIndex(u"v"), 9);
  EXPECT_FALSE(q.fetch());
}

TEST_F(Access, NullsReadAsNullAndUnboundParametersAreNull) {
  {
    Transaction tr(att());
    // V, N, DT and TB are named here but not bound at all, while KOOD is a literal because it may
    // not be null.
    Statement ins(tr, QStringLiteral("INSERT INTO TAB_Koik(I,V,N,DT,TB,KOOD) VALUES(:I,:V,:N,:DT,:TB,'k2')"));
    ins.setInt(u"I", 5);
    ins.setNull(u"I");  // a later setNull wins
    ins.execute();
    tr.commit();
  }
  Transaction tr(att());
  Statement q(tr, QStringLiteral("SELECT I,V,N,DT,TB FROM TAB_Koik WHERE KOOD='k2'"));
  ASSERT_TRUE(q.fetch());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(q.isNull(i)) << i;
  // A null reads as an empty value, so a caller that must tell null from empty has to ask isNull.
  EXPECT_EQ(q.asText(1), QString());
  EXPECT_EQ(q.asBlob(4), QByteArray());
}

TEST_F(Access, RepeatedNamedParameterBindsEveryPlace) {
  Transaction tr(att());
  // X and x are one parameter, bound once and used in both places: 21 + 21 = 42. The :X in quotes
  // and the :Z and :W in comments are plain text, which leaves two parameters. The casts give the
  // server a type for each parameter, which it could not deduce by itself.
  Statement q(tr, QStringLiteral("SELECT CAST(:X AS INTEGER) + CAST(:x AS INTEGER), ':X', CAST(:Y AS VARCHAR(10)) /* "
                                 ":Z */ FROM RDB$DATABASE -- :W"));
  ASSERT_EQ(q.paramCount(), 2);
  q.setInt(u"x", 21);
  q.setText(u"Y", QStringLiteral("ä"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), 42);
  EXPECT_EQ(q.asText(1), QStringLiteral(":X"));
  EXPECT_EQ(q.asText(2), QStringLiteral("ä"));
  EXPECT_THROW(q.setInt(u"Z", 1), UsageError);
}

TEST_F(Access, TextWithALoneSurrogateIsRefusedNamingTheParameter) {
  Transaction tr(att());
  Statement q(tr,
              QStringLiteral("SELECT CAST(:Nimi AS VARCHAR(40)), CAST(:Markus AS BLOB SUB_TYPE 1) FROM RDB$DATABASE"));
  const QChar high(char16_t{0xD83D}), low(char16_t{0xDE00});
  // Positions count UTF-16 units. In high, low, high, high, low the first two form a pair, and the
  // third is refused because another high follows it, so the answer is 3.
  const struct {
    QString text;
    int at;  // the character refused, counted from 1
  } cases[] = {
      {QString(high), 1},
      {QString(low), 1},
      {QStringLiteral("Tõnis") + high, 6},
      {QStringLiteral("ab") + low + high + QStringLiteral("c"), 3},
      {QString(high) + low + high + high + low, 3},
      {QString(40000, u'x') + low, 40001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    // The same text is tried on a VARCHAR and on a text BLOB parameter; both must refuse it when
    // it is set, before the statement runs.
    for (const char16_t* name : {u"Nimi", u"Markus"}) {
      const QString message =
          QStringLiteral("Parameetri %1 tekstis on paaritu UTF-16 surrogaat (märk %2): teksti ei saa salvestada")
              .arg(QString::fromUtf16(name))
              .arg(c.at);
      EXPECT_THROW_MSG(q.setText(QStringView(name), c.text), vix::Exception, message);
    }
  }
  // a whole pair is one character and is stored as it is; a refused text left the parameter unbound
  const QString smile = QStringLiteral("Õun ") + high + low;
  q.setText(u"Nimi", smile);
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asText(0), smile);
  EXPECT_TRUE(q.isNull(1));
}

TEST_F(Access, ExecuteBlockBodyKeepsItsVariables) {
  Transaction tr(att());
  // Just the :P in the header is a parameter for the caller. In the body a colon marks a variable
  // of the block and has to reach the server unchanged: P = 20 gives X = 40 and R = 41.
  Statement q(tr, QStringLiteral("EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS DECLARE X INTEGER; "
                                 "BEGIN X = :P * 2; R = :X + 1; SUSPEND; END"));
  q.setInt(u"P", 20);
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), 41);
}

TEST_F(Access, UserExceptionArrivesWithNameAndMessage) {
  Transaction tr(att());
  Statement ins(tr, QStringLiteral("INSERT INTO TAB_Rida(UID, Name) VALUES(77, :N)"));
  ins.setText(u"N", QStringLiteral("keelatud"));
  const std::optional<Error> e = test::Caught<Error>([&] { ins.execute(); });
  ASSERT_TRUE(e) << "no exception";
  // The script declares the use as EXP_PoleVaba, but the server keeps unquoted names in upper case
  // and reports them that way.
  EXPECT_EQ(e->exceptionName(), QStringLiteral("EXP_POLEVABA"));
  EXPECT_EQ(e->exceptionText(), QStringLiteral("@1@Tõnis Õun@77@"));
  EXPECT_TRUE(e->hasGdsCode(335544517)) << e->what();
  EXPECT_TRUE(test::MessageMatches(e->message(), test::Contains(QStringLiteral("@1@Tõnis Õun@77@"))));
}

// Copies the whole Error, so name, text and codes stay readable, and handlers that catch Error
// still catch this class.
class Overlap : public Error {
 public:
  explicit Overlap(const Error& e) : Error(e) {}
};

TEST_F(Access, RegisteredNamedExceptionIsRaisedInItsOwnClass) {
  // The name is registered in mixed case and must match the upper-case one that the server sends.
  // The callback receives the finished Error and throws its own class in its place.
  registerNamedException(QStringLiteral("EXP_PoleVaba"), [](const Error& e) { throw Overlap(e); });
  Transaction tr(att());
  Statement ins(tr, QStringLiteral("INSERT INTO TAB_Rida(UID, Name) VALUES(78, 'keelatud')"));
  try {
    ins.execute();
    ADD_FAILURE() << "no exception";
  } catch (const Overlap& e) {
    EXPECT_EQ(e.exceptionText(), QStringLiteral("@1@Tõnis Õun@78@"));
  }
  // The registration is not tied to an attachment, so it would carry over to later tests. The same
  // statement is then run again, failing a second time, now as a plain Error.
  clearNamedExceptions();
  try {
    ins.execute();
    ADD_FAILURE() << "no exception";
  } catch (const Error& e) {
    // Catching Error would accept an Overlap too, so the actual class is checked.
    EXPECT_EQ(dynamic_cast<const Overlap*>(&e), nullptr);
  }
}

TEST_F(Access, FailedStatementRollsBackAndKeepsCommittedRows) {
  {
    Transaction tr(att());
    Statement ins(tr, QStringLiteral("INSERT INTO TAB_Rida(Name) VALUES(:N)"));
    ins.setText(u"N", QStringLiteral("esimene"));
    ins.execute();
    tr.commit();
  }
  try {
    // tr is local to the try block: the exception destroys it before the handler runs, and a
    // transaction destroyed without commit is rolled back. That takes 'teine' with it, although
    // its own insert succeeded.
    Transaction tr(att());
    Statement ins(tr, QStringLiteral("INSERT INTO TAB_Rida(Name) VALUES(:N)"));
    ins.setText(u"N", QStringLiteral("teine"));
    ins.execute();
    ins.setText(u"N", QString(30, u'x'));  // longer than VARCHAR(20)
    ins.execute();
    tr.commit();
    FAIL() << "no exception";
  } catch (const Error& e) {
    EXPECT_NE(e.sqlCode(), 0);
  }
  Transaction tr(att(), TrMode::ReadOnlySnapshot);
  // LIST joins the names of all rows, so one comparison shows both that 'esimene' stayed and that
  // 'teine' is gone.
  Statement q(tr, QStringLiteral("SELECT LIST(Name, ',') FROM TAB_Rida"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asText(0), QStringLiteral("esimene"));
}

TEST_F(Access, SyntaxErrorIsOneExceptionWithServerText) {
  Transaction tr(att());
  const std::optional<Error> e =
      test::Caught<Error>([&] { Statement q(tr, QStringLiteral("SELEC 1 FROM RDB$DATABASE")); });
  // The statement is built inside the lambda because its constructor already throws; no execute or
  // fetch is needed to get the server's complaint.
  ASSERT_TRUE(e);
  EXPECT_EQ(e->sqlCode(), -104);
  EXPECT_TRUE(test::MessageMatches(e->message(), test::Contains(QStringLiteral("SELEC"))));
}

TEST_F(Access, MetadataGivesCharacterLengthsRequiredAndUnique) {
  const Schema s = readSchema(att());
  const TableInfo* t = s.table(u"tab_koik");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->column(u"V"), nullptr);
  EXPECT_EQ(t->column(u"V")->charLength, 40);
  // Lengths in bytes allow four bytes for each UTF-8 character: 40 * 4 = 160. Limits on what a
  // user types should come from charLength.
  EXPECT_EQ(t->column(u"V")->byteLength, 160);
  EXPECT_EQ(t->column(u"N")->type, SqlType::Numeric);
  EXPECT_TRUE(t->column(u"KOOD")->notNull);
  EXPECT_FALSE(t->column(u"V")->notNull);
  EXPECT_TRUE(t->isUnique(u"kood"));
  EXPECT_FALSE(t->isUnique(u"V"));
  // Columns keep the order of their declaration, and UID is declared first.
  EXPECT_EQ(t->columns.front().name, QStringLiteral("UID"));
  EXPECT_NE(s.table(u"SYS_PARAMS"), nullptr);
}

TEST_F(Access, AttachedUsersListsEveryAttachment) {
  // Held in a variable so that the second attachment is still open when the list is read.
  auto second = db->attachAgain();
  const QStringList users = att().attachedUsers();
  EXPECT_GE(users.size(), 2);
  EXPECT_TRUE(users.contains(QStringLiteral("SYSDBA")));
}

TEST_F(Access, LinesRunAsStatementsInTheCallersTransaction) {
  Transaction tr(att());
  // Each line is one statement and the empty line between them is skipped. The select below runs
  // in the same transaction and sees the result before any commit.
  executeLines(tr, QStringLiteral("INSERT INTO TAB_Rida(UID, Name) VALUES(501, 'üks')\n\n"
                                  "UPDATE TAB_Rida SET Name = 'kaks' WHERE UID = 501\n"));
  {
    Statement q(tr, QStringLiteral("SELECT Name FROM TAB_Rida WHERE UID = 501"));
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.asText(0), QStringLiteral("kaks"));
  }
  EXPECT_THROW_MSG(executeLines(tr, QStringLiteral("DELETE FROM TAB_Rida WHERE UID = 501\nDELETE FROM Puudub")), Error,
                   test::StartsWith(QStringLiteral("line 2: ")));
  // Removes row 501, which would otherwise turn up in the test that lists all of TAB_Rida.
  tr.rollback();
}

TEST_F(Access, ScriptErrorNamesItsLine) {
  EXPECT_THROW_MSG(
      runScript(att(), QStringLiteral("CREATE TABLE TAB_Ok(UID INTEGER);\n\nCREATE TABLE TAB_Ok(UID INTEGER);")), Error,
      test::StartsWith(QStringLiteral("line 3: ")));
}

// Statements that answer rows run and their rows are dropped: a SELECT, a procedure with
// output values, an EXECUTE BLOCK that suspends rows.
TEST_F(Access, ScriptStatementsWithRowsRunAndTheirRowsAreDropped) {
  // The last insert comes after the SELECT, the block and the procedure call, so finding 5 beside
  // 1 shows that none of them stopped the script.
  runScript(att(), QStringLiteral("CREATE TABLE TAB_Read(UID INTEGER);\n"
                                  "INSERT INTO TAB_Read VALUES (1);\n"
                                  "SELECT UID FROM TAB_Read;\n"
                                  "SET TERM ^ ;\n"
                                  "CREATE PROCEDURE P_Read RETURNS (N INTEGER) AS BEGIN N = 2; END^\n"
                                  "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 3; SUSPEND; N = 4; SUSPEND; END^\n"
                                  "SET TERM ; ^\n"
                                  "EXECUTE PROCEDURE P_Read;\n"
                                  "INSERT INTO TAB_Read VALUES (5);\n"));
  Transaction tr(att());
  Statement q(tr, QStringLiteral("SELECT LIST(UID) FROM TAB_Read"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asText(0), QStringLiteral("1,5"));
  tr.rollback();
}

// The host of each form of connection string; an embedded database's file is its own path
// as the engine resolved it.
TEST_F(Access, DatabaseFileOnThisMachine) {
  const struct {
    const char* database;
    const char* host;
  } cases[] = {
      {"/srv/db/plenno.fdb", ""},
      {"C:\\db\\plenno.fdb", ""},
      {"plenno", ""},
      {"xnet://plenno", ""},
      {"server:/srv/db/plenno.fdb", "server"},
      {"server/3051:/srv/db/plenno.fdb", "server"},
      {"127.0.0.1/3051:C:\\db\\plenno.fdb", "127.0.0.1"},
      {"[::1]/3051:/srv/db/plenno.fdb", "::1"},
      {"inet://server:3051//srv/db/plenno.fdb", "server"},
      {"INET6://[fe80::1]:3051/plenno", "fe80::1"},
      {"\\\\server\\db\\plenno.fdb", "server"},
  };
  for (const auto& c : cases) EXPECT_EQ(connectionHost(QString::fromUtf8(c.database)), c.host) << c.database;
  for (const char* host : {"", "localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "::1"})
    EXPECT_TRUE(isLocalHost(QString::fromUtf8(host))) << host;
  EXPECT_TRUE(isLocalHost(QSysInfo::machineHostName().toUpper()));
  EXPECT_FALSE(isLocalHost("server.invalid"));
  EXPECT_FALSE(isLocalHost("128.0.0.1"));

  // The canonical path has its symbolic links resolved, so both sides name the file itself even
  // when the temporary folder is reached through a link.
  EXPECT_EQ(localDatabaseFile(att()), QFileInfo(att().params().database).canonicalFilePath());
}

// A program that still holds an attachment (and a transaction, an open cursor) in objects
// destroyed after the client library's clean-up ends with its own exit status.
TEST(ExitWithOpenAttachment, ProgramEndsWithItsOwnStatus) {
  struct Case {
    const char* mode;
    int status;
  };
  // "signal": a program that catches the stop signals itself keeps its engine through
  // SIGTERM and SIGINT, although the client library installed its handler after the
  // program's (its own would shut the engine down and leave the program running).
  // "eintr": a detach that follows a system call a signal interrupted ends.
  const Case cases[] = {{"attachment", 0}, {"transaction", 0}, {"cursor", 0}, {"exit", 7}, {"signal", 0}, {"eintr", 0}};
  for (const Case& c : cases) {
    // A fresh folder for each case, because the probe creates its database and needs a path where
    // none exists yet.
    test::TempDir dir;
    const QString command =
        QStringLiteral("'%1' '%2' %3")
            .arg(QStringLiteral(VIX_EXIT_PROBE), dir.file(QStringLiteral("exit.fdb")), QString::fromLatin1(c.mode));
    const int rc = std::system(command.toLocal8Bit().constData());
    // std::system returns a wait status, not an exit code, so it has to be taken apart. A probe
    // killed by a signal may show up here, or, if the shell stayed in between, as an exit status
    // of 128 plus the signal number, which the comparison below then rejects.
    ASSERT_TRUE(WIFEXITED(rc)) << c.mode << ": ended by signal " << (WIFSIGNALED(rc) ? WTERMSIG(rc) : 0);
    EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.mode;
  }
}

}  // namespace
