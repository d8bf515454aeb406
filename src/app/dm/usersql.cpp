#include "dm/usersql.h"

#include <cmath>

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

QString fixed2(double v) { return QString::number(v, 'f', 2); }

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
      return QString::number(v.ToUInt64());
    case varSingle:
    case varDouble:
    case varCurrency:
      return fixed2(v.ToDouble());
    case varDate:
      return QString::number(static_cast<qint64>(std::floor(v.ToDouble())));
    case varBoolean:
      return v.ToBool() ? QStringLiteral("'T'") : QStringLiteral("'F'");
    case varOleStr:
    case varStrArg:
    case varString:
    case varUString:
      return vix::fb::quoteLiteral(v.ToString());
    case varUnknown: {
      auto bo = v.IsArray() ? nullptr : std::dynamic_pointer_cast<TBasePersistentBO>(v.ToBO());
      return bo && bo->GetID() != 0 ? QString::number(bo->GetID()) : QStringLiteral("NULL");
    }
    default:
      throw vix::Exception(QStringLiteral("Unknown variant \"%1\": %2").arg(name).arg(v.VarType()));
  }
}

}  // namespace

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
