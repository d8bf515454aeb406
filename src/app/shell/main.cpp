// Program entry. Until the main window exists, the program opens (and on request
// creates) its database, reports what it found and exits.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "dm/dm.h"
#include "fb/createdb.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/sysbo.h"

using namespace vix;

namespace {

// Options are written name=value or "name value"; names are matched without regard to case.
struct Options {
  QString db, user = QStringLiteral("zovArero"), password;
  bool create = false;
};

Options parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); ++i) {
    QString name = args[i], value;
    const qsizetype eq = name.indexOf(u'=');
    if (eq >= 0) {
      value = name.mid(eq + 1);
      name = name.left(eq);
    } else if (name.compare(QLatin1String("create"), Qt::CaseInsensitive) == 0) {
      o.create = true;
      continue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (name.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0)
      o.db = value;
    else if (name.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0)
      o.user = value;
    else if (name.compare(QLatin1String("pasw"), Qt::CaseInsensitive) == 0)
      o.password = value;
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const Options o = parse(app.arguments());
  if (o.db.isEmpty()) {
    out << "Kasutus: plenno db=<andmebaasi fail või host:tee> [user=<kasutaja>] [pasw=<parool>] [create]\n";
    return 4;
  }
  fb::ConnectParams params;
  params.database = o.db;
  params.user = o.user;
  params.password = o.password;
  try {
    std::unique_ptr<fb::Attachment> att;
    const bool local = !o.db.contains(u':');
    if (o.create && local && !QFileInfo::exists(o.db)) {
      att = fb::createDatabase(params, res::DatabaseScripts);
      out << "Loodud uus andmebaas: " << o.db << "\n";
    } else {
      att = fb::Attachment::attach(params);
    }
    int version = 0;
    {
      fb::Transaction tr(*att, fb::TrMode::ReadOnlySnapshot);
      fb::Statement q(tr, QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 2"));
      version = q.fetch() ? q.asInt(0) : 0;
      q.close();
      tr.commit();
    }
    att->detach();
    out << "Andmebaas " << o.db << ", struktuuri versioon " << version << "\n";

    // Log in as the program does: the user's role, the data manager with every class.
    auto conn = std::make_shared<qor::TVIXFBUIBDB>(o.db);
    QString error;
    if (!conn->Connect(o.user, o.password, error, QString())) {
      QTextStream(stderr) << error << "\n";
      return 4;
    }
    auto dm = conn->DataManager();
    out << qor::TVIXFBUIBDB::GetAppTitle() << ": kasutaja " << dm->CurrentUser()->UserName() << ", roll "
        << conn->GetRole() << ", ühendusi " << dm->GetConnectionCount() << "\n";
    conn->Disconnect();
    return 0;
  } catch (const vix::Exception& e) {
    QTextStream(stderr) << e.message() << "\n";
    return 4;
  }
}
