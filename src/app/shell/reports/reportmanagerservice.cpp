/*
 * Lets the main window's commands reach the shared report manager and lends that manager a way to
 * ask questions. The adapter is installed in the constructor and taken away in the destructor, and
 * each question is forwarded to whatever WindowQuestions() returns at that moment.
 */
#include "shell/reports/reportmanagerservice.h"

#include "opf/questions.h"
#include "reports/noxreportmanager.h"
#include "shell/base/appcontext.h"
#include "shell/security/dlgrolereports.h"

namespace qor {

namespace {

// The context's questions as they are at each question.
class TWindowQuestions final : public vix::opf::IUserQuestions {
 public:
  bool Confirm(const QString& text) override { return WindowQuestions().Confirm(text); }
  void Message(const QString& text) override { WindowQuestions().Message(text); }
  void Error(const QString& text) override { WindowQuestions().Error(text); }
  std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& defaultText) override {
    return WindowQuestions().AskText(title, prompt, defaultText);
  }
  QString ChooseSaveFile(const vix::opf::TFileQuestion& q) override { return WindowQuestions().ChooseSaveFile(q); }
  QString ChooseOpenFile(const vix::opf::TFileQuestion& q) override { return WindowQuestions().ChooseOpenFile(q); }
  void Beep() override { WindowQuestions().Beep(); }
};

}  // namespace

TReportManagerService::TReportManagerService(std::shared_ptr<TVIXNOXReportManager> manager, QWidget* parent)
    : manager_(std::move(manager)), parent_(parent), questions_(std::make_unique<TWindowQuestions>()) {
  // The manager gets a raw pointer while this service keeps ownership.
  manager_->SetQuestions(questions_.get());
}

// The manager is shared and may outlive this service, so the pointer is cleared here, before
// questions_ is destroyed along with the other members.
TReportManagerService::~TReportManagerService() { manager_->SetQuestions(nullptr); }

vix::opf::IAnyBOList TReportManagerService::RegisterReportsFromFile(const QString& fileName,
                                                                    vix::opf::IProgressIndicator& progress) {
  return manager_->RegisterReportsFromFile(fileName, &progress);
}

void TReportManagerService::RebuildReportsMenu() { manager_->RebuildReportsMenu(); }

void TReportManagerService::ShowRoleReportsDlg(const vix::opf::IAnyBOList& reports) {
  // The qualifier is needed: inside the class the plain name finds this one-argument method and
  // hides the free function.
  qor::ShowRoleReportsDlg(parent_, reports);
}

}  // namespace qor
