#include "fb/dbfile.h"

#include <QSysInfo>

#include "fb/connection.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"

namespace vix::fb {

namespace {

// "host", "host:port" or "[address]:port" as the host alone.
QString HostOnly(QStringView text) {
  if (text.startsWith(u'[')) {
    const qsizetype close = text.indexOf(u']');
    return (close < 0 ? text.mid(1) : text.mid(1, close - 1)).toString();
  }
  // An address of IPv6 without brackets holds more than one ":" and no port.
  if (text.count(u':') == 1) text = text.left(text.indexOf(u':'));
  return text.toString();
}

}  // namespace

QString connectionHost(const QString& database) {
  const QStringView db(database);
  for (const QLatin1String scheme :
       {QLatin1String("inet://"), QLatin1String("inet4://"), QLatin1String("inet6://"), QLatin1String("wnet://")}) {
    if (!db.startsWith(scheme, Qt::CaseInsensitive)) continue;
    const QStringView rest = db.mid(scheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    return HostOnly(slash < 0 ? rest : rest.left(slash));
  }
  if (db.startsWith(QLatin1String("xnet://"), Qt::CaseInsensitive)) return {};
  if (db.startsWith(QLatin1String("\\\\"))) {
    const QStringView rest = db.mid(2);
    const qsizetype slash = rest.indexOf(u'\\');
    return (slash < 0 ? rest : rest.left(slash)).toString();
  }
  if (db.startsWith(u'[')) {
    const qsizetype close = db.indexOf(u']');
    return close < 0 ? QString() : db.mid(1, close - 1).toString();
  }
  const qsizetype colon = db.indexOf(u':');
  if (colon <= 0) return {};
  if (colon == 1 && db[0].isLetter()) return {};  // a drive letter
  QStringView host = db.left(colon);
  // "host/port": the port (or service) after the slash; a path before a ":" has no host.
  if (const qsizetype slash = host.indexOf(u'/'); slash >= 0) host = host.left(slash);
  return host.toString();
}

bool isLocalHost(const QString& host) {
  if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
      host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1"))
    return true;
  const QString own = QSysInfo::machineHostName();
  if (own.isEmpty()) return false;
  return host.compare(own, Qt::CaseInsensitive) == 0 || host.compare(own.section(u'.', 0, 0), Qt::CaseInsensitive) == 0;
}

QString localDatabaseFile(Attachment& att) {
  const QString& database = att.params().database;
  const QString host = connectionHost(database);
  if (!isLocalHost(host)) return {};
  QString name;
  try {
    Transaction tr(att, TrMode::ReadOnly);
    Statement st(tr, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') FROM RDB$DATABASE"));
    if (st.fetch() && !st.isNull(0)) name = st.asText(0).trimmed();
    st.close();
    tr.commit();
  } catch (const Error&) {
    // The name as connected serves below.
  }
  // Without the engine's name, the embedded file as connected; a server's path stays unknown.
  return name.isEmpty() && host.isEmpty() ? database : name;
}

}  // namespace vix::fb
