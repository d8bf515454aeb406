/*
 * Feeds SQL texts to translateNamedParams and checks what comes back: the text with ? in place of
 * the names, the distinct names and, for each ?, the index of its name. The cases mix parameters
 * with places where a colon must stay as written, such as literals, comments and block bodies. A
 * second test checks how quotes are doubled in literals and identifiers.
 */
#include "fb/params.h"

#include <gtest/gtest.h>

using vix::fb::translateNamedParams;

namespace {

struct Case {
  const char* in;
  const char* sql;
  // Each name once, spelled as at its first use, since names match without regard to case.
  QStringList names;
  // One entry per ? of sql, an index into names: :Id, :ID and :id give names {Id} and positions
  // {0, 0, 0}. A bare ? takes an entry too, so {1, Name_1$} goes with {0, 1}.
  std::vector<int> positions;
};

TEST(NamedParams, TranslatesOutsideLiteralsCommentsAndBlockBodies) {
  const Case cases[] = {
      {"SELECT * FROM T WHERE A=:A AND B=:b", "SELECT * FROM T WHERE A=? AND B=?", {"A", "b"}, {0, 1}},
      {"UPDATE T SET X=:Id WHERE Y=:ID OR Z=:id", "UPDATE T SET X=? WHERE Y=? OR Z=?", {"Id"}, {0, 0, 0}},
      {"SELECT ':A', \"x:B\" FROM T WHERE C=:C", "SELECT ':A', \"x:B\" FROM T WHERE C=?", {"C"}, {0}},
      {"SELECT 'it''s :A' FROM T", "SELECT 'it''s :A' FROM T", {}, {}},
      {"SELECT q'{it's :A}', Q'<:B>' FROM T WHERE C=:C", "SELECT q'{it's :A}', Q'<:B>' FROM T WHERE C=?", {"C"}, {0}},
      {"SELECT q'!:A'!' FROM T WHERE S = :S", "SELECT q'!:A'!' FROM T WHERE S = ?", {"S"}, {0}},
      {"SELECT 1 -- :A\nFROM T /* :B */ WHERE D=:D", "SELECT 1 -- :A\nFROM T /* :B */ WHERE D=?", {"D"}, {0}},
      {"EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS DECLARE X INTEGER; BEGIN X = :P; R = :X; SUSPEND; END",
       "EXECUTE BLOCK (P INTEGER = ?) RETURNS (R INTEGER) AS DECLARE X INTEGER; BEGIN X = :P; R = :X; SUSPEND; END",
       {"P"},
       {0}},
      {"execute block as begin :x = 1; end", "execute block as begin :x = 1; end", {}, {}},
      {"INSERT INTO T(A,B) VALUES(?, :Name_1$)", "INSERT INTO T(A,B) VALUES(?, ?)", {"1", "Name_1$"}, {0, 1}},
      {"SELECT CAST(:D AS DATE) FROM RDB$DATABASE", "SELECT CAST(? AS DATE) FROM RDB$DATABASE", {"D"}, {0}},
      {"SELECT A FROM T WHERE B = 'x' || :P || 'y'", "SELECT A FROM T WHERE B = 'x' || ? || 'y'", {"P"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const auto t = translateNamedParams(QString::fromUtf8(c.in));
    EXPECT_EQ(t.sql, QString::fromUtf8(c.sql));
    EXPECT_EQ(t.names, c.names);
    EXPECT_EQ(t.positions, c.positions);
  }
}

TEST(NamedParams, QuotesLiteralsAndIdentifiersForDdl) {
  EXPECT_EQ(vix::fb::quoteLiteral(QStringLiteral("a'b")), QStringLiteral("'a''b'"));
  EXPECT_EQ(vix::fb::quoteIdentifier(QStringLiteral("U\"1")), QStringLiteral("\"U\"\"1\""));
}

}  // namespace
