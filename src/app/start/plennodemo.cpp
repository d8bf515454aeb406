// The run command's seed step (scripts/run): makes the embedded demo database named by "db"
// when it does not exist yet and gives it what a first look needs (start/demoseed.h),
// logged in as the administrator; prints a line per object added. Exit code 0 when done,
// ExitStartFailed when the database could not be made or opened or the seed failed (the
// reason on standard error). An existing database (plenno-demo called by hand; the run
// command calls it only when it makes the file) whose structure is not the program's is
// left as it is, with a line saying so: the program brings it up to date when it opens it,
// and plenno-demo called again after that seeds it.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "schedule/modelhooks.h"
#include "start/commandmode.h"
#include "start/demoseed.h"
#include "start/login.h"
#include "start/optionparser.h"
#include "start/upgrade.h"

using namespace qor;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QTextStream out(stdout), err(stderr);
  const TProgramOptions options = ParseProgramOptions(args);
  if (!options.Database || !IsEmbeddedLocation(*options.Database)) {
    err << "Kasutamine: plenno-demo db=<fail> (demoandmebaasi fail)\n";
    return ExitStartFailed;
  }
  const QString database = *options.Database;
  try {
    if (!QFileInfo::exists(database)) CreateEmbeddedDatabase(database, QString());
    InstallCoreContext(StandardCoreContext());
    auto connection = std::make_shared<TVIXFBUIBDB>(database);
    QString error;
    if (!connection->Connect(QString::fromUtf16(AdministratorUserName), QString(), error, QString())) {
      err << error << "\n";
      return ExitStartFailed;
    }
    const auto dm = connection->DataManager();
    if (dm->SystemManager()->GetSystemSetup()->GetDBVersion() != RequiredStructureVersion) {
      out << "Andmebaasi struktuur ei ole programmi oma: demoandmed lisatakse pärast uuendamist\n";
      connection->Disconnect();
      return 0;
    }
    for (const QString& line : SeedDemoDatabase(dm, vix::lib::FromQDate(QDate::currentDate())))
      out << "Demoandmebaasi lisatud: " << line << "\n";
    connection->Disconnect();
  } catch (const vix::Exception& e) {
    err << e.message() << "\n";
    return ExitStartFailed;
  }
  return 0;
}
