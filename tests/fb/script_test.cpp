/*
 * Checks how a script text is cut into statements and comments with their line numbers, and which
 * texts are refused. splitScript gives the statements only, scriptItems also the comments between
 * them, and isBlankSql tells whether a text holds anything besides blanks and comments.
 * decodeScript turns a file's bytes into text. The refusals come as UsageError with the line and
 * the place in it.
 */
#include "fb/script.h"

#include <gtest/gtest.h>

#include "fb/error.h"
#include "support/expect_throw.h"

using vix::fb::splitScript;

TEST(Script, SplitsAtTerminatorsAndHonoursSetTerm) {
  // Covers semicolons that end nothing: in a comment, in literals, and in the procedure body while
  // ^ is the terminator. The SET TERM lines steer the split and are not returned themselves; the
  // last SELECT ends with the text, without a terminator.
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
  // The line comment and the block comment left after the last ; must not become a second, empty
  // statement.
  EXPECT_TRUE(splitScript(QStringLiteral("SELECT 1 FROM RDB$DATABASE; -- end\n/* done */\n")).size() == 1);
  EXPECT_TRUE(vix::fb::isBlankSql(QStringLiteral(" -- x\n /* y */ ")));
  EXPECT_FALSE(vix::fb::isBlankSql(QStringLiteral("-- x\nSELECT")));
}

TEST(Script, AlternativeLiteralsHoldTheirTerminator) {
  // Inside q'{...}' only }' ends the literal, so the quote of it's, the ; and the -- are plain
  // text. Read as an ordinary literal it would end at that quote, and the ; would cut the
  // statement.
  const auto s = splitScript(QStringLiteral("INSERT INTO A VALUES (q'{it's; -- x}');\nSELECT 1 FROM RDB$DATABASE;"));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].sql, QStringLiteral("INSERT INTO A VALUES (q'{it's; -- x}')"));
  EXPECT_EQ(s[1].line, 2);
  EXPECT_FALSE(vix::fb::isBlankSql(QStringLiteral("q'{x}'")));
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

// The terminator that ends a SET TERM statement is the old one, whatever the new one's length.
TEST(Script, SetTermToATerminatorOfAnotherLength) {
  const auto s = splitScript(QStringLiteral("SET TERM ^^ ;\nA^^\nSET TERM ; ^^\nB;\nSET TERM !!! ;\nC!!!D!!!"));
  ASSERT_EQ(s.size(), 4u);
  const std::pair<const char*, int> expected[] = {{"A", 2}, {"B", 4}, {"C", 6}, {"D", 6}};
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(s[k].sql, QString::fromUtf8(expected[k].first)) << k;
    EXPECT_EQ(s[k].line, expected[k].second) << k;
  }
}

// The client library would cut a statement at a NUL: refused naming where it is, also
// inside a literal or a comment.
TEST(Script, NulCharacterIsRefusedWithItsPosition) {
  const struct {
    QString script;
    const char* message;
  } cases[] = {
      {QStringLiteral("SELECT 1 FROM RDB$DATABASE;\nSELECT 'a") + QChar(0) + QStringLiteral("b' FROM X;"),
       "line 2: the script holds a NUL character at column 10"},
      {QChar(0) + QStringLiteral("SELECT 1"), "line 1: the script holds a NUL character at column 1"},
      {QStringLiteral("A;\n-- x\n/* ") + QChar(0) + QStringLiteral(" */"),
       "line 3: the script holds a NUL character at column 4"},
  };
  for (const auto& c : cases) EXPECT_THROW_MSG(splitScript(c.script), vix::fb::UsageError, c.message);
}

// A script file must be UTF-8: nothing is replaced silently, the error names the line.
TEST(Script, InvalidUtf8IsRefusedNamingTheLine) {
  const std::pair<QByteArray, QString> good[] = {
      {QByteArray(), QString()},
      {QByteArray("INSERT INTO T VALUES ('\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E');"),
       QStringLiteral("INSERT INTO T VALUES ('ä€") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("');")},
  };
  for (const auto& [bytes, text] : good) EXPECT_EQ(vix::fb::decodeScript(bytes), text);
  // The byte named is the first of the bad sequence, counted in bytes from 1 within its line. E0
  // after x is byte 2, although the byte after it is what makes it wrong, and the cut-off C3 of
  // the last row is byte 3 because the ä before it takes two.
  const std::pair<QByteArray, const char*> bad[] = {
      {QByteArray("A;\nB '\xFF';"), "line 2: the script is not valid UTF-8 (byte 0xFF at byte 4 of the line)"},
      {QByteArray("\x80"), "line 1: the script is not valid UTF-8 (byte 0x80 at byte 1 of the line)"},
      {QByteArray("A;\r\n\r\n'\xC3"), "line 3: the script is not valid UTF-8 (byte 0xC3 at byte 2 of the line)"},
      {QByteArray("\xC0\xAF"), "line 1: the script is not valid UTF-8 (byte 0xC0 at byte 1 of the line)"},
      {QByteArray("x\xE0\x80\xAF"), "line 1: the script is not valid UTF-8 (byte 0xE0 at byte 2 of the line)"},
      {QByteArray("\xED\xA0\x80"), "line 1: the script is not valid UTF-8 (byte 0xED at byte 1 of the line)"},
      {QByteArray("\xF4\x90\x80\x80"), "line 1: the script is not valid UTF-8 (byte 0xF4 at byte 1 of the line)"},
      {QByteArray("\xC3\xA4\xC3"), "line 1: the script is not valid UTF-8 (byte 0xC3 at byte 3 of the line)"},
  };
  for (const auto& [bytes, message] : bad) EXPECT_THROW_MSG(vix::fb::decodeScript(bytes), vix::fb::UsageError, message);
}
