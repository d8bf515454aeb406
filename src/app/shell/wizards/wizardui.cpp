/*
 * Answers the wizard models' requests for pickers, dialogs and progress, so that they need no
 * windows of their own. Most calls go straight to the shell's free functions; the filter dialogs
 * come from hooks in context_, which may be unset. WizardEnvOf joins such an object with the
 * session and the launch settings into the environment a model is built on.
 */
#include "shell/wizards/wizardui.h"

#include "lib/exception.h"
#include "lib/intdate.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/base/progressdlg.h"
#include "shell/pickers/comndatadlg.h"
#include "views/base/mainwndui.h"

namespace qor {

vix::opf::IUserQuestions& TWizardUI::Questions() { return WindowQuestions(); }

vix::opf::IBaseBO TWizardUI::PickFromList(const vix::opf::IAnyBOList& list) {
  return qor::PickBOFromList(list, {}, nullptr, nullptr);
}

vix::opf::IBaseBO TWizardUI::PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) {
  return qor::PickBO(classGUID, searchText, nullptr);
}

vix::opf::IBaseBO TWizardUI::PickFilter(const QString& searchText, int classId) {
  return qor::PickFilter(searchText, classId);
}

bool TWizardUI::AskFilterParams(vix::opf::TFilterParameterList& parameters) {
  // The hook is called unconditionally on the next line, so this raise has to leave the method.
  if (!context_.FilterParamsDialog) RaiseNotInProgramYet(QStringLiteral("Filtri parameetrite dialoog"));
  return context_.FilterParamsDialog(owner_, parameters);
}

IBOFilter TWizardUI::BuildFilter(int classId) {
  if (!context_.FilterBuilderDialog) RaiseNotInProgramYet(QStringLiteral("Ad-hoc päringu koostaja"));
  return context_.FilterBuilderDialog(owner_, true, false, classId);
}

bool TWizardUI::RunWithProgress(const vix::opf::TProgressWork& work) {
  TProgressIndicatorDlg progress(owner_);
  return progress.Execute(work);
}

bool TWizardUI::PickOrderedSet(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                               const QStringList& captions) {
  // A hook set in the context takes the place of the standard ordered picker.
  if (context_.PickOrderedSet) return context_.PickOrderedSet(candidates, ordered, captions);
  return PickSetMembersOrdered(candidates, ordered, 1, false, captions);
}

vix::opf::IBaseBO TWizardUI::PickAnalyticsCode(vix::TIntDate date) { return qor::PickAnalyticsCode(QString(), date); }

TWizardEnv WizardEnvOf(const TSessionContext& session, IWizardUI& ui, const TWizardLaunch& launch) {
  // The default is a function, not a stored date, so today is worked out at each call.
  std::function<QDate()> today = launch.Today ? launch.Today : [] { return vix::lib::ToQDate(WindowToday()); };
  return WizardEnvOver(session.DataManager, session.UserRights.get(), ui, std::move(today));
}

}  // namespace qor
