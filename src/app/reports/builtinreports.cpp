#include "reports/builtinreports.h"

#include <QFile>

#include "lib/exception.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "rep/mngr.h"

namespace qor {

void RegisterBuiltInReports(vix::rep::TVIXReportManager& manager, vix::opf::IProgressIndicator* progress,
                            const QString& resource) {
  QFile file(resource);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly))
    throw vix::Exception(QStringLiteral("Cannot read \"%1\": %2").arg(resource, file.errorString()));
  manager.RegisterReportsFromArchive(vix::lib::TArchiveFormat::SevenZip, file.readAll(), resource, progress,
                                     vix::rep::TPostScriptRun::Unasked);
}

bool RegisterBuiltInReportsOnce(vix::rep::TVIXReportManager& manager, bool administrator, TBOSysSetup& setup,
                                const QString& resource) {
  if (!administrator || setup.GetReportsVersion() >= BuiltInReportsVersion) return false;
  RegisterBuiltInReports(manager, nullptr, resource);
  setup.SetReportsVersion(BuiltInReportsVersion);
  setup.Save();
  // The archive's script granted the reports to roles in the database: the user's role,
  // loaded before, reads its reports anew, so the reports menu of this run shows them.
  if (auto user = std::dynamic_pointer_cast<TSysBOSysUser>(manager.DataManager().GetCurrentUser()))
    if (const auto role = user->Role()) role->Refresh();
  return true;
}

}  // namespace qor
