#include "reports/reportparams.h"

#include <QStringList>
#include <set>

#include "opf/persistentbo.h"
#include "rep/param.h"
#include "rep/reportbo.h"

namespace qor {

using vix::opf::TVariant;

namespace repparam {

QString Text(const TVariant& value) {
  if (value.IsString()) return value.ToString();
  if (value.IsArray()) {
    QStringList items;
    for (const TVariant& item : value.Items()) items << Text(item);
    return items.join(u',');
  }
  if (value.BaseType() == vix::opf::varUnknown && !value.IsBOList())
    return value.ToBO() ? QString::number(vix::opf::IdOf(value.ToBO())) : QString();
  if (value.BaseType() == vix::opf::varBoolean) return value.ToBool() ? QStringLiteral("1") : QStringLiteral("0");
  if (value.IsOrdinal()) return QString::number(value.ToInt64());
  return {};
}

bool IsTrue(const TVariant& value) {
  if (value.IsEmptyOrNull()) return false;
  if (value.IsString()) {
    const QString text = value.ToString().trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok ? number != 0 : text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  }
  if (value.BaseType() == vix::opf::varBoolean || value.IsOrdinal()) return value.ToBool();
  return false;
}

bool NullMeansTrue(const QString& name) {
  for (const char* n : {"PrintTimestamp", "TablePerPage", "PagePerTable"})
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool Flag(const QString& name, const TVariant& value) {
  return value.IsEmptyOrNull() ? NullMeansTrue(name) : IsTrue(value);
}

bool HasDigit(const TVariant& value, int digit) {
  return digit >= 0 && digit <= 9 && Text(value).contains(QChar(u'0' + digit));
}

std::vector<int> IntList(const TVariant& value) {
  std::vector<int> result;
  std::set<int> seen;
  for (const QString& item : Text(value).split(u',')) {
    bool ok = false;
    const int number = item.trimmed().toInt(&ok);
    if (ok && seen.insert(number).second) result.push_back(number);
  }
  return result;
}

int Int(const TVariant& value, int def) {
  bool ok = false;
  const int number = Text(value).trimmed().toInt(&ok);
  return ok ? number : def;
}

vix::TIntDate Date(const TVariant& value, vix::TIntDate def) {
  if (value.IsEmptyOrNull()) return def;
  if (value.IsFloat()) return vix::TIntDate(value.ToDouble());
  if (value.IsOrdinal()) return vix::TIntDate(value.ToInt64());
  if (!value.IsString()) return def;
  bool ok = false;
  const int number = value.ToString().trimmed().toInt(&ok);
  return ok ? number : def;
}

QStringList SetNames(const TVariant& value) {
  QString text = Text(value).trimmed();
  if (text.startsWith(u'[')) text.remove(0, 1);
  if (text.endsWith(u']')) text.chop(1);
  QStringList names;
  for (const QString& item : text.split(u',')) {
    const QString name = item.trimmed();
    if (!name.isEmpty()) names << name;
  }
  return names;
}

}  // namespace repparam

TVariant TReportParamReader::Value(const QString& name) const { return definition_.ParamValue(name); }

QString TReportParamReader::Caption(const QString& name) const {
  for (int i = 0; i < definition_.ParamCount(); ++i) {
    const vix::rep::TReportParameter& p = definition_.Params(i);
    if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return QString(p.Caption).remove(u'&');
  }
  return name;
}

void TReportParamReader::ThrowMissing(const QString& name) const {
  throw vix::Exception(QStringLiteral("Parameetri \"") + Caption(name) +
                       QStringLiteral("\" väärtus peab olema määratud!"));
}

}  // namespace qor
