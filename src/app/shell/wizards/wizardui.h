#pragma once
#include <QPointer>
#include <QWidget>

#include "views/wizards/wizardmodel.h"

namespace qor {

struct TAppContext;
struct TSessionContext;
struct TWizardLaunch;

// A wizard's UI: the program's questions, pickers and filter dialogs over the wizard, and
// the progress bar window owned by it. The filter dialogs not in the program yet raise their
// "ei ole veel programmi lisatud." errors.
class TWizardUI final : public IWizardUI {
 public:
  explicit TWizardUI(const TAppContext& context) : context_(context) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  vix::opf::IUserQuestions& Questions() override;
  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList& list) override;
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) override;
  vix::opf::IBaseBO PickFilter(const QString& searchText, int classId) override;
  bool AskFilterParams(vix::opf::TFilterParameterList& parameters) override;
  IBOFilter BuildFilter(int classId) override;
  bool RunWithProgress(const vix::opf::TProgressWork& work) override;
  // The context's ordered choice when it has one (tests), else the program's.
  bool PickOrderedSet(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                      const QStringList& captions) override;
  // The program's analytics code picker for the date.
  vix::opf::IBaseBO PickAnalyticsCode(vix::TIntDate date) override;

 private:
  const TAppContext& context_;
  QPointer<QWidget> owner_;
};

// What a wizard takes from the session for a launch: the data manager (of the
// application), the user's rights, the lock date of the system settings and the launch's
// "today" (else the context's). Raises vix::Exception when the session has no data manager
// or user yet.
TWizardEnv WizardEnvOf(const TSessionContext& session, IWizardUI& ui, const TWizardLaunch& launch);

}  // namespace qor
