#include "fb/script.h"

#include <gtest/gtest.h>

using vix::fb::splitScript;

TEST(Script, SplitsAtTerminatorsAndHonoursSetTerm) {
  const QString script = QStringLiteral(
      "-- heading; not a statement\n"
      "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
      "\n"
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE P AS\nBEGIN\n  /* ; */ EXIT;\nEND^\n"
      "SET TERM ; ^\n"
      "INSERT INTO A VALUES ('x;y');\n"
      "COMMIT;\n"
      "SELECT 1 FROM RDB$DATABASE");
  const auto s = splitScript(script);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[1].sql, QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  /* ; */ EXIT;\nEND"));
  EXPECT_EQ(s[1].line, 5);
  EXPECT_EQ(s[2].sql, QStringLiteral("INSERT INTO A VALUES ('x;y')"));
  EXPECT_EQ(s[2].line, 10);
  EXPECT_EQ(s[3].sql, QStringLiteral("COMMIT"));
  EXPECT_EQ(s[4].sql, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
}

TEST(Script, TrailingCommentsAreNoStatement) {
  EXPECT_TRUE(splitScript(QStringLiteral("SELECT 1 FROM RDB$DATABASE; -- end\n/* done */\n")).size() == 1);
  EXPECT_TRUE(vix::fb::isBlankSql(QStringLiteral(" -- x\n /* y */ ")));
  EXPECT_FALSE(vix::fb::isBlankSql(QStringLiteral("-- x\nSELECT")));
}

TEST(Script, CommentsBetweenStatementsComeInOrderWithoutTheirMarks) {
  const auto items =
      vix::fb::scriptItems(QStringLiteral("--log:Andmebaasi uuendamine: 78 -> 79\n"
                                          "CREATE TABLE A (X INTEGER); --cmd:sleep 10\r\n"
                                          "/*cmd:confirm:Jätkan?*/\n"
                                          "INSERT INTO A VALUES (1) /* inside */;\n"
                                          "-- log:Valmis!\n"));
  using I = vix::fb::ScriptItem;
  ASSERT_EQ(items.size(), 6u);
  const std::pair<I::Kind, const char*> expected[] = {{I::Comment, "log:Andmebaasi uuendamine: 78 -> 79"},
                                                      {I::Statement, "CREATE TABLE A (X INTEGER)"},
                                                      {I::Comment, "cmd:sleep 10"},
                                                      {I::Comment, "cmd:confirm:Jätkan?"},
                                                      {I::Statement, "INSERT INTO A VALUES (1) /* inside */"},
                                                      {I::Comment, " log:Valmis!"}};
  for (size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(items[k].kind, expected[k].first) << k;
    EXPECT_EQ(items[k].text, QString::fromUtf8(expected[k].second)) << k;
  }
  EXPECT_EQ(items[4].line, 4);
}
