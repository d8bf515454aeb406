/*
 * Runs SQL scripts through the data manager and checks what they leave behind: stored rows, log
 * lines, and questions and messages to the user. The fixture plugs in prepared answers and a
 * collecting log, and reads tables back over the database's raw attachment, so it sees only what
 * the script committed. The database outlives each test, so every script that creates a table uses
 * a name of its own.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "fbfixture.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "support/expect_throw.h"

namespace vix::opf::test {
namespace {

// Plays the user: Confirm returns the preset answer and each text is recorded. Message and Error
// share one list, so a test cannot tell them apart.
class Answers : public IUserQuestions {
 public:
  bool answer = true;
  QStringList asked, messages;
  bool Confirm(const QString& text) override {
    asked << text;
    return answer;
  }
  void Message(const QString& text) override { messages << text; }
  void Error(const QString& text) override { messages << text; }
};

class Script : public ::testing::Test, public FBFixture {
 protected:
  void Run(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // QBuffer reads from the array it is given without copying it, so bytes has to live until the
    // script has run.
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    // Set before the run, since confirm and message commands reach the user through this object.
    DM->SetQuestions(&answers);
    DM->RunSQLScript(buf, &log);
  }
  QStringList Names(const QString& table) {
    fb::Transaction tr(Raw(), fb::TrMode::ReadOnlySnapshot);
    // A table name cannot be a statement parameter, so it is put into the text. Ordering by UID
    // makes the result comparable as a list.
    fb::Statement q(tr, QStringLiteral("SELECT Name FROM %1 ORDER BY UID").arg(table));
    QStringList out;
    while (q.fetch()) out << q.asText(0);
    return out;
  }
  Answers answers;
  TLogProgress log;
};

TEST_F(Script, LogLinesAndAnEmptyScript) {
  Run(QStringLiteral("--log:Andmebaasi uuendamine: 78 -> 79\n"));
  EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("Andmebaasi uuendamine: 78 -> 79")});
}

TEST_F(Script, RefusedConfirmationKeepsCommittedWorkAndRollsBackTheRest) {
  answers.answer = false;
  // Row 1 is committed by COMMIT WORK. Row 2 is still pending when the question is refused, so it
  // is rolled back. Row 3 and the log line come after the question and are not reached, which is
  // why the log stays empty.
  Run(
      QStringLiteral("CREATE TABLE TAB_S1 (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(10));\n"
                     "COMMIT;\n"
                     "INSERT INTO TAB_S1 VALUES (1, 'enne');\n"
                     "COMMIT WORK;\n"
                     "INSERT INTO TAB_S1 VALUES (2, 'pärast');\n"
                     "--cmd:confirm:Kas jätkan?\n"
                     "INSERT INTO TAB_S1 VALUES (3, 'hiljem');\n"
                     "--log:Valmis!\n"));
  EXPECT_EQ(answers.asked, QStringList{QStringLiteral("Kas jätkan?")});
  EXPECT_EQ(answers.messages, QStringList{QStringLiteral("Skripti töö katkestati!")});
  EXPECT_EQ(Names(QStringLiteral("TAB_S1")), QStringList{QStringLiteral("enne")});
  EXPECT_TRUE(log.Lines().isEmpty());
}

TEST_F(Script, AcceptedConfirmationGoesOnAndCommandsRun) {
  auto named = GetBOOf<TTestNamed>(*DM, 5);
  const std::weak_ptr<TTestNamed> cached = named;
  named.reset();  // only the cache holds it: a refresh of the class drops it
  // Both comment forms carry commands, but a space after the dashes makes an ordinary comment, so
  // 'Tehtud' is the only message. The sleep, setstat and refreshX lines do not end the script: the
  // refresh on the last line still takes effect. Its GUID is that of TTestNamed, the class of the
  // cached object.
  Run(
      QStringLiteral("CREATE TABLE TAB_S2 (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(10));\n"
                     "COMMIT;\n"
                     "/*cmd:confirm:Jätkan?*/\n"
                     "INSERT INTO TAB_S2 VALUES (1, 'üks');\n"
                     "--cmd:message:Tehtud\n"
                     "--cmd:sleep x\n"
                     "--cmd:setstat\n"
                     "-- cmd:message:tühik ees ei ole käsk\n"
                     "--cmd:refreshX\n"
                     "--cmd:refresh:{B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFFFF}\n"));
  EXPECT_EQ(Names(QStringLiteral("TAB_S2")), QStringList{QStringLiteral("üks")});
  EXPECT_EQ(answers.messages, QStringList{QStringLiteral("Tehtud")});
  EXPECT_TRUE(cached.expired());
}

// "cmd:logrows" sends the rows of the next statement only to the log (NULL skipped); the
// statement's work stays, a plain SELECT logs nothing.
TEST_F(Script, RowsOfTheNextStatementGoToTheLog) {
  // The terminator is changed because the block contains semicolons. The second logrows precedes
  // an INSERT, which yields no rows and so adds no line. No COMMIT follows the inserts, yet both
  // rows are found: the end of a successful script commits the open work.
  Run(
      QStringLiteral("CREATE TABLE TAB_S5 (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(10));\n"
                     "COMMIT;\n"
                     "SET TERM ^ ;\n"
                     "--cmd:logrows\n"
                     "EXECUTE BLOCK RETURNS (T VARCHAR(20)) AS BEGIN\n"
                     "  INSERT INTO TAB_S5 VALUES (1, 'üks');\n"
                     "  T = 'lisatud 1'; SUSPEND;\n"
                     "  T = NULL; SUSPEND;\n"
                     "  T = 'ja veel'; SUSPEND;\n"
                     "END^\n"
                     "SET TERM ; ^\n"
                     "SELECT Name FROM TAB_S5;\n"
                     "--cmd:logrows\n"
                     "INSERT INTO TAB_S5 VALUES (2, 'kaks');\n"));
  EXPECT_EQ(log.Lines(), QStringList({QStringLiteral("lisatud 1"), QStringLiteral("ja veel")}));
  EXPECT_EQ(Names(QStringLiteral("TAB_S5")), QStringList({QStringLiteral("üks"), QStringLiteral("kaks")}));
}

TEST_F(Script, FailingStatementRollsBackAndRaisesWithItsLine) {
  EXPECT_THROW_MSG(Run(QStringLiteral("CREATE TABLE TAB_S3 (UID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(10));\n"
                                      "COMMIT;\n"
                                      "INSERT INTO TAB_S3 VALUES (1, 'jääb');\n"
                                      "COMMIT;\n"
                                      "INSERT INTO TAB_S3 VALUES (2, 'kaob');\n"
                                      "INSERT INTO TAB_S3 VALUES (2, 'topelt');\n")),
                   vix::Exception, vix::test::StartsWith(QStringLiteral("line 6: ")));
  EXPECT_EQ(Names(QStringLiteral("TAB_S3")), QStringList{QStringLiteral("jääb")});
}

// A script file that is not UTF-8 is refused before any statement runs.
TEST_F(Script, InvalidUtf8RunsNothing) {
  QByteArray bytes("CREATE TABLE TAB_S4 (UID INTEGER);\nCOMMIT;\nINSERT INTO X VALUES ('\xE4');\n");
  QBuffer buf(&bytes);
  buf.open(QIODevice::ReadOnly);
  EXPECT_THROW_MSG(DM->RunSQLScript(buf, &log), fb::UsageError,
                   "line 3: the script is not valid UTF-8 (byte 0xE4 at byte 24 of the line)");
  // The first two lines are valid and would have created the table, so its absence from the
  // catalogue shows that the check covers the whole script before anything runs.
  fb::Transaction tr(Raw(), fb::TrMode::ReadOnlySnapshot);
  fb::Statement q(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_S4'"));
  ASSERT_TRUE(q.fetch());
  EXPECT_EQ(q.asInt(0), 0);
}

TEST_F(Script, MalformedRefreshGuidEndsTheScript) {
  // Unlike the unknown refreshX above, a refresh with a malformed GUID is an error and not
  // skipped.
  EXPECT_THROW(Run(QStringLiteral("--cmd:refresh:{nonsense}\n")), vix::Exception);
}

}  // namespace
}  // namespace vix::opf::test
