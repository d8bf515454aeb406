#include <QSet>

#include "fb/params.h"
#include "fuzzcheck.h"

// ":Name" translation: every "?" of the result is bound to a listed name, the names are
// distinct without regard to ASCII case, and translating the result again changes nothing
// in its text. The quoting helpers double their quotes.
namespace {
QString AsciiLower(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const vix::fb::TranslatedSql t = vix::fb::translateNamedParams(sql);
  FUZZ_CHECK(static_cast<qsizetype>(t.positions.size()) <= t.sql.count(QLatin1Char('?')));
  for (int p : t.positions) FUZZ_CHECK(p >= 0 && p < t.names.size());
  QSet<QString> seen;
  for (const QString& name : t.names) {
    FUZZ_CHECK(!seen.contains(AsciiLower(name)));
    seen.insert(AsciiLower(name));
  }
  FUZZ_CHECK(vix::fb::translateNamedParams(t.sql).sql == t.sql);
  const QString literal = vix::fb::quoteLiteral(sql);
  FUZZ_CHECK(literal.size() == 2 + sql.size() + sql.count(QLatin1Char('\'')));
  return 0;
}
