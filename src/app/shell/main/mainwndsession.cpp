#include "shell/main/mainwndsession.h"

#include "model/useroptions.h"
#include "shell/base/appcontext.h"
#include "shell/main/fqormainwnd.h"
#include "shell/schedule/globalautocomplete.h"
#include "views/main/currentuser.h"
#include "views/main/mainwndmodel.h"

namespace qor {

void FillSession(TSessionContext& session, TMainWndModel& model, TVIXFBUIBDB& connection) {
  TCurrentUser& user = model.User();
  session.DataManager = model.SharedDataManager();
  session.SetupStoreProvider = [&user] { return WindowsSetupStore(*user.Store()); };
  session.TimeFormat = TimeFormatOf(user);
  session.UserRights = std::make_shared<const TUserRights>(user.Rights());
  session.AllowedAnalyticsClasses = [&user] { return user.Options().AllowedAnalyticsClasses(); };
  session.ReportWindowEnvironment = [&model] {
    const TYearMonth shown = model.GetCurMonth();
    return TRepParamsEnvironment{shown.Year, shown.Month, model.Filter().Current()};
  };
  session.AutoComplete.reset();
  if (user.Rights().GraafikuSisestamine()) InitGlobalAutoComplete(session, connection, user.Rights());
}

void EmptySession(TSessionContext& session, const std::shared_ptr<IVIXReportManager>& ownReports) {
  session.SetupStoreProvider = nullptr;
  session.DataManager = nullptr;
  session.UserRights = nullptr;
  session.AllowedAnalyticsClasses = nullptr;
  session.ReportWindowEnvironment = nullptr;
  session.AutoComplete.reset();
  if (ownReports && session.ReportManager == ownReports) session.ReportManager.reset();
}

void EndMainWindowSession(TSessionContext& session, TFQORMainWnd& wnd) {
  wnd.Shutdown();
  session = TSessionContext{};
}

vix::lib::TTimeFormatKind TimeFormatOf(TCurrentUser& user) {
  return user.Options().TimeFmt() == 1 ? vix::lib::tfHours : vix::lib::tfTime;
}

}  // namespace qor
