#pragma once
#include <QString>

namespace vix::opf {
class IProgressIndicator;
}
namespace vix::rep {
class TVIXReportManager;
}

// The registration of the program's own reports: the definitions of the report archive this
// library carries (the resource ":/Reports", resources/reports packed at build time).
namespace qor {

class TBOSysSetup;

// Registers the report definitions of the program's own archive (the resource `resource`,
// a 7z archive) with `manager`, its database script unasked. Without that resource nothing
// happens. Errors of the registration pass on.
void RegisterBuiltInReports(vix::rep::TVIXReportManager& manager, vix::opf::IProgressIndicator* progress,
                            const QString& resource = QStringLiteral(":/Reports"));

// The report-definitions version of the system settings that the program's own archive
// brings.
inline constexpr int BuiltInReportsVersion = 13;

// The start-up's registration of the program's own reports: for the administrator, while
// the settings' report-definitions version is below BuiltInReportsVersion, registers the
// archive (no progress), sets the version and saves the settings, and has the current
// user's role read its reports anew (the archive's script granted some). True when it
// registered.
bool RegisterBuiltInReportsOnce(vix::rep::TVIXReportManager& manager, bool administrator, TBOSysSetup& setup,
                                const QString& resource = QStringLiteral(":/Reports"));

}  // namespace qor
