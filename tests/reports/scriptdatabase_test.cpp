// The scripts' database unit "System.Data" on a real embedded database: queries with "?"
// parameters, the values of each column type, stepping, the read-only rule and the
// transactions a run leaves behind.
#include <gtest/gtest.h>

#include <functional>

#include "lib/intdate.h"
#include "rep/dwsdatabase.h"
#include "rep/script/script.h"
#include "support/readonlysql.h"
#include "support/testdb.h"

namespace vix::rep {
namespace {

vix::test::TestDatabase& ScriptDb() {
  static vix::test::TestDatabase db({QStringLiteral(
      "CREATE TABLE TEST_Values (ID INTEGER, D DATE, TS TIMESTAMP, N NUMERIC(9,2), S VARCHAR(20), B BOOLEAN,\n"
      "  T BLOB SUB_TYPE TEXT);\n"
      "INSERT INTO TEST_Values VALUES (1, '2024-03-05', '2024-03-05 09:15:30', 12.5, 'Üks', TRUE, 'tekst');\n"
      "INSERT INTO TEST_Values VALUES (2, NULL, '2024-03-05 23:59:00', NULL, NULL, NULL, NULL);\n"
      "INSERT INTO TEST_Values VALUES (3, NULL, '2024-03-06 00:00:00', NULL, NULL, NULL, NULL);\n"
      "CREATE TABLE TEST_Written (X INTEGER);\n"
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE TEST_Writing RETURNS (X INTEGER) AS BEGIN\n"
      "  INSERT INTO TEST_Written VALUES (1); X = 1; SUSPEND;\n"
      "END^\n"
      "SET TERM ; ^\n")});
  return db;
}

class ScriptDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    drivers.Register(QStringLiteral("QOR"), []() -> vix::fb::Attachment& { return ScriptDb().attachment(); });
  }

  // Compiles and runs `script` with "System.Data"; the output, then the messages.
  QString Run(const QString& script, std::function<bool()> cancelled = nullptr) {
    TdwsDatabaseUnit unit(drivers);
    unit.SetCancel(std::move(cancelled));
    vix::script::CompileOptions options;
    options.units = {unit.Unit()};
    const auto compiled = vix::script::Compile(
        {QStringLiteral("main"), ("uses System.Data;\n" + script).toUtf8(), vix::script::SourceKind::Code}, options);
    QString text;
    for (const auto& m : compiled.messages) text += m.toString() + QLatin1Char('\n');
    if (!compiled.ok()) return text;
    vix::script::OutputBuffer out;
    const auto run = vix::script::Run(*compiled.program, out);
    openAfterRun = unit.OpenCount();
    unit.CloseAll();
    text = QString::fromUtf8(out.bytes());
    for (const auto& m : run.messages) text += m.toString();
    return text;
  }

  // The transactions of the test's attachment, this reading one included.
  int Transactions() {
    return ScriptDb().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
  }

  TScriptDatabaseDrivers drivers;
  int openAfterRun = -1;
};

TEST_F(ScriptDatabase, QueriesWithParameters) {
  const int expected = ScriptDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_USER WHERE UID >= 1"));
  EXPECT_EQ(Run(QStringLiteral("PrintLn(DataBase.Create('qor').Query('select count(*) from SYS_USER where UID >= ?', "
                               "[1]).AsInteger(0));"))
                .toStdString(),
            QStringLiteral("%1\n").arg(expected).toStdString());
  // Parameters of each kind; a day number bound to a timestamp or date finds that day's rows.
  const int day = vix::lib::EncodeDate(2024, 3, 5);
  EXPECT_EQ(
      Run(QStringLiteral("var db := DataBase.Create('QOR', ['ignored']);\n"
                         "var ds := db.Query('select ID from TEST_Values where TS >= ? and TS < ? order by ID', "
                         "[%1, %1 + 1]);\n"
                         "while ds.Step do PrintLn(ds.AsInteger(0));\n"
                         "PrintLn(db.Query('select count(*) from TEST_Values where D = ?', [%1.5]).AsInteger(0));\n"
                         "PrintLn(db.Query('select ID from TEST_Values where S = ? and B = ? and N = ?', "
                         "['Üks', True, 12.5]).AsInteger(0));\n"
                         "PrintLn(db.Query('select count(*) from TEST_Values where S is not distinct from ?', "
                         "[Null]).AsInteger(0));\n")
              .arg(day))
          .toStdString(),
      "1\n2\n1\n1\n2\n");
}

// Without and with a cancel poll (the rows then come through the poll's calls, fetched ahead
// a batch at a time).
const std::function<bool()> kPolls[] = {nullptr, [] { return false; }};

TEST_F(ScriptDatabase, ValuesOfEachColumnType) {
  for (const auto& poll : kPolls) {
    SCOPED_TRACE(poll ? "with a poll" : "without a poll");
    // Per column: name, AsString, AsFloat, AsInteger, IsNull, Value is Null.
    const QString out =
        Run(QStringLiteral(
                "var ds := DataBase.Create('QOR').Query('select ID, D, TS, N, S, B, T from TEST_Values where ID < 3 "
                "order by ID');\n"
                "PrintLn(ds.FieldCount);\n"
                "while not ds.Eof do begin\n"
                "  for var k := 0 to ds.FieldCount - 1 do begin\n"
                "    Print(ds.Fields[k].Name + ' ' + ds[k].AsString + ' ');\n"
                "    if k < 4 then Print(InvariantFloatToStr(ds[k].AsFloat) + ' ' + IntToStr(ds.AsInteger(k)) + ' ');\n"
                "    if k = 5 then Print(ds[k].AsBoolean); \n"
                "    Print(ds.IsNull(k)); Print(' '); PrintLn(VarIsNull(ds[k].Value));\n"
                "  end;\n"
                "  ds.Next;\n"
                "end;\n"
                "PrintLn(ds.Step);\n"),
            poll);
    // 2024-03-05 is day 45356; 09:15:30 is 33330 / 86400 of a day.
    EXPECT_EQ(out.toStdString(),
              "7\n"
              "ID 1 1 1 False False\nD 05.03.2024 45356 45356 False False\n"
              "TS 05.03.2024 09:15:30 45356.38576388889 45356 False False\nN 12,5 12.5 12 False False\n"
              "S Üks False False\nB True TrueFalse False\nT tekst False False\n"
              "ID 2 2 2 False False\nD  0 0 True True\n"
              "TS 05.03.2024 23:59:00 45356.99930555555 45356 False False\nN  0 0 True True\n"
              "S  True True\nB  FalseTrue True\nT  True True\n"
              "False\n");
  }
}

TEST_F(ScriptDatabase, Stepping) {
  for (const auto& poll : kPolls) {
    SCOPED_TRACE(poll ? "with a poll" : "without a poll");
    EXPECT_EQ(
        Run(QStringLiteral(
                "var db := DataBase.Create('QOR');\n"
                "var e := db.Query('select ID from TEST_Values order by ID');\n"
                "var f := db.Query('select ID from TEST_Values order by ID desc');\n"
                "PrintLn(e.FieldByName('id').AsInteger); PrintLn(e.Step); PrintLn(e.FieldByName('ID').AsInteger);\n"
                "PrintLn(e.Step); PrintLn(e.AsInteger(0)); PrintLn(f.AsInteger(0));\n"
                "e.Close; PrintLn(e.Eof); PrintLn(e.Step); PrintLn(f.Step);\n"
                "f.FieldByName('X');\n"),
            poll)
            .toStdString(),
        "1\nTrue\n1\nTrue\n2\n3\nTrue\nFalse\nTrue\nmain:8:3: runtime error: DataSet: no field \"X\"");
  }
}

TEST_F(ScriptDatabase, OnlyReads) {
  const int before = Transactions();
  struct Case {
    const char* statement;
    const char* message;
  };
  const char* const refused = "Report scripts may only read the database";
  const Case cases[] = {
      {"db.Query('update TEST_Values set ID = ID + 10')", refused},
      {"db.Query('delete from TEST_Values')", refused},
      {"db.Query('create table TEST_New (X integer)')", refused},
      {"db.Query('execute procedure TEST_Writing')", refused},
      {"db.Exec('update TEST_Values set ID = 0')", refused},
      {"db.Exec('select 1 from RDB$DATABASE')", refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(Run(QStringLiteral("var db := DataBase.Create('QOR');\n") + QString::fromLatin1(c.statement) +
                  QStringLiteral(";\n"))
                  .toStdString(),
              std::string("main:3:4: runtime error: ") + c.message);
  }
  // A selectable procedure that writes is a SELECT; its read-only transaction refuses the write.
  const QString writing = Run(QStringLiteral("DataBase.Create('QOR').Query('select X from TEST_Writing');\n"));
  EXPECT_TRUE(writing.contains(QStringLiteral("read-only"))) << writing.toStdString();
  EXPECT_EQ(ScriptDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TEST_Values WHERE ID < 10")), 3);
  EXPECT_EQ(ScriptDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TEST_Written")), 0);
  EXPECT_EQ(
      ScriptDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TEST_NEW'")),
      0);
  EXPECT_EQ(Transactions(), before);
}

// A read-only transaction still lets a statement advance a sequence or set a context
// variable of the attachment: each form of both is refused, wherever it stands outside
// string literals and comments, and so is SQL run from inside a statement.
TEST_F(ScriptDatabase, NeitherSequencesNorContextVariables) {
  const QString sequence = QString::fromLatin1(vix::test::kSequenceNow);
  const int before = ScriptDb().queryInt(sequence);
  // The statement as a script string: quotes doubled, a line break as #10.
  const auto literal = [](const char* sql) {
    return QString::fromUtf8(sql)
        .replace(QLatin1Char('\''), QLatin1String("''"))
        .replace(u'\n', QLatin1String("'#10'"));
  };
  for (const char* sql : vix::test::kStateChangingSelects) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(Run(QStringLiteral("DataBase.Create('QOR').Query('%1', [1]);\n").arg(literal(sql))).toStdString(),
              "main:2:24: runtime error: Report scripts may only read the database");
  }
  EXPECT_EQ(ScriptDb().queryInt(sequence), before);
  EXPECT_EQ(ScriptDb().queryText(QString::fromLatin1(vix::test::kContextNow)), QStringLiteral("-"));
  // The same words in literals and comments, a step of 0 and reading a context variable
  // pass.
  for (const char* sql : vix::test::kReadingSelects) {
    SCOPED_TRACE(sql);
    const QString out =
        Run(QStringLiteral("PrintLn(DataBase.Create('QOR').Query('%1').AsString(0));\n").arg(literal(sql)));
    EXPECT_FALSE(out.contains(QStringLiteral("error"))) << out.toStdString();
  }
  EXPECT_EQ(ScriptDb().queryInt(sequence), before);
}

// A cancel stops a query while the server works on it (a count over a join that would take
// the server minutes), not only between the script's statements; the attachment goes on.
TEST_F(ScriptDatabase, CancelStopsAQueryOnTheServer) {
  const int before = Transactions();
  int polls = 0;
  const QString out = Run(QStringLiteral("PrintLn(DataBase.Create('QOR').Query('select count(*) from rdb$fields a, "
                                         "rdb$fields b, rdb$fields c, rdb$fields d').AsInteger(0));\n"),
                          [&polls] { return ++polls > 10; });
  EXPECT_TRUE(out.contains(QStringLiteral("operation was cancelled"))) << out.toStdString();
  EXPECT_GT(polls, 10);
  EXPECT_EQ(Transactions(), before);
  EXPECT_EQ(
      Run(QStringLiteral("PrintLn(DataBase.Create('QOR').Query('select count(*) from rdb$database').AsInteger(0));"),
          [] { return false; })
          .toStdString(),
      "1\n");
}

TEST_F(ScriptDatabase, UnknownDriverAndTransactionsAfterTheRun) {
  EXPECT_EQ(Run(QStringLiteral("DataBase.Create('Oracle');")).toStdString(),
            "main:2:10: runtime error: database driver \"Oracle\" is not available");
  const int before = Transactions();
  // Data sets left open by the script, one of them no longer referenced.
  EXPECT_EQ(Run(QStringLiteral("var db := DataBase.Create('QOR');\n"
                               "var a := db.Query('select ID from TEST_Values');\n"
                               "db.Query('select ID from TEST_Values');\n"
                               "var b := db.Query('select ID from TEST_Values where ID = 1'); b.Next;\n"
                               "PrintLn(a.Eof);\n"))
                .toStdString(),
            "False\n");
  EXPECT_EQ(openAfterRun, 0);  // released with the run's objects
  EXPECT_EQ(Transactions(), before);
}

}  // namespace
}  // namespace vix::rep
