#include "dm/usersql.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "fb/params.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"

namespace qor {

using namespace vix::opf;

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

bool isNameChar(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

// Day numbers of 01.01.0001 and 31.12.9999, the dates a day column can take.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;
// Numbers are written with two decimals; from here on the text would no longer be an exact
// numeric literal (18 digits) of the server.
constexpr double kNumberLimit = 1e16;

[[noreturn]] void refuse(const QString& name, const QString& reason) {
  throw EOPFError(QStringLiteral("Filtri väärtust \"%1\" ei saa vaate teksti kirjutada: %2").arg(name, reason));
}

QString fixed2(const QString& name, double v) {
  if (!std::isfinite(v)) refuse(name, QStringLiteral("väärtus ei ole lõplik arv"));
  if (std::abs(v) >= kNumberLimit) refuse(name, QStringLiteral("arv on väljaspool lubatud vahemikku"));
  return QString::number(v, 'f', 2);
}

QString dayNumber(const QString& name, double v) {
  if (std::isnan(v)) refuse(name, QStringLiteral("kuupäev ei ole arv"));
  const double day = std::floor(v);
  if (!(day >= kFirstDay && day <= kLastDay))
    refuse(name, QStringLiteral("kuupäev on väljaspool vahemikku 01.01.0001 kuni 31.12.9999"));
  return QString::number(static_cast<qint64>(day));
}

QString textLiteral(const QString& name, const QString& v) {
  // The client library would end the statement at a NUL.
  if (v.contains(QChar(0))) refuse(name, QStringLiteral("tekstis on NUL-märk"));
  return vix::fb::quoteLiteral(v);
}

QString literalOf(const QString& name, const TVariant& v) {
  switch (v.BaseType()) {
    case varEmpty:
    case varNull:
      return QStringLiteral("NULL");
    case varSmallint:
    case varShortInt:
    case varByte:
    case varInteger:
    case varWord:
    case varLongWord:
    case varInt64:
      return QString::number(v.ToInt64());
    case varUInt64:
      if (v.ToUInt64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        refuse(name, QStringLiteral("arv on väljaspool lubatud vahemikku"));
      return QString::number(v.ToUInt64());
    case varSingle:
    case varDouble:
    case varCurrency:
      return fixed2(name, v.ToDouble());
    case varDate:
      return dayNumber(name, v.ToDouble());
    case varBoolean:
      return v.ToBool() ? QStringLiteral("'T'") : QStringLiteral("'F'");
    case varOleStr:
    case varStrArg:
    case varString:
    case varUString:
      return textLiteral(name, v.ToString());
    case varUnknown: {
      auto bo = v.IsArray() ? nullptr : std::dynamic_pointer_cast<TBasePersistentBO>(v.ToBO());
      return bo && bo->GetID() != 0 ? QString::number(bo->GetID()) : QStringLiteral("NULL");
    }
    default:
      throw vix::Exception(QStringLiteral("Unknown variant \"%1\": %2").arg(name).arg(v.VarType()));
  }
}

}  // namespace

QString Identifier(const QString& name) { return vix::fb::quoteIdentifier(name.trimmed()); }

QString UserNameIdentifier(const QString& userName) {
  if (userName.trimmed().isEmpty()) throw EOPFError(QStringLiteral("Kasutajanimi puudub"));
  for (QChar c : userName)
    if (isControl(c)) throw EOPFError(QStringLiteral("Kasutajanimes ei tohi olla juhtmärke"));
  return vix::fb::quoteIdentifier(userName);
}

QString PasswordLiteral(const QString& password) { return vix::fb::quoteLiteral(password); }

QString HidePassword(QString message, const QString& password) {
  if (password.isEmpty()) return message;
  QString doubled = password;
  doubled.replace(u'\'', QStringLiteral("''"));
  message.replace(doubled, QStringLiteral("***"));
  message.replace(password, QStringLiteral("***"));
  return message;
}

QString RulePrivileges(int rule) {
  if (rule == 31) return QStringLiteral("ALL");
  static const char* const names[] = {"REFERENCES", "SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE"};
  QStringList out;
  for (int bit = 0; bit < 6; ++bit)
    if (rule & (1 << bit)) out << QLatin1String(names[bit]);
  return out.join(u',');
}

QString SubstituteFilterLiterals(const QString& sql, const TFilterSQLParams& params) {
  QString out;
  out.reserve(sql.size());
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype skipped = vix::fb::skipQuotedText(sql, i);
    if (skipped != i) {
      out += QStringView(sql).mid(i, skipped - i);
      i = skipped;
      continue;
    }
    if (sql[i] == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      const QString name = sql.mid(i + 1, j - i - 1);
      out += literalOf(name, params.Value(name));
      i = j;
      continue;
    }
    out += sql[i++];
  }
  return out;
}

}  // namespace qor
