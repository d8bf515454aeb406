#include "fb/createdb.h"

#include <QFile>

#include "fb/error.h"
#include "fb/script.h"

namespace vix::fb {

namespace {
bool isLocalPath(const QString& db) {
  const qsizetype colon = db.indexOf(u':');
  return colon < 0 || colon == 1;  // "C:" style never appears on Linux; treat it as local
}
}  // namespace

std::unique_ptr<Attachment> createDatabase(const ConnectParams& params, const vix::res::EmbeddedText* scripts,
                                           const QStringList& extra) {
  auto att = Attachment::create(params);
  QString current;
  try {
    for (const auto* s = scripts; s && s->name; ++s) {
      current = QString::fromUtf8(s->name);
      runScript(*att, QString::fromUtf8(s->data, static_cast<qsizetype>(s->size)));
    }
    for (int i = 0; i < extra.size(); ++i) {
      current = QStringLiteral("extra %1").arg(i + 1);
      runScript(*att, extra[i]);
    }
  } catch (Error& e) {
    e.setMessage(current + QStringLiteral(", ") + e.message());
    att->detach();
    if (isLocalPath(params.database)) QFile::remove(params.database);
    throw;
  }
  return att;
}

}  // namespace vix::fb
