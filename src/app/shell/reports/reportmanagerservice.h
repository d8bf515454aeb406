#pragma once
#include <memory>

#include "opf/questions.h"
#include "shell/mainwndcommands.h"

namespace qor {

class TVIXNOXReportManager;

// The program's report manager as the main window's commands use it: registration of a
// chosen package (its questions through the window environment's), the role-reports
// dialog, and the reports menu, which has nothing to rebuild while no menu was filled.
class TReportManagerService final : public IVIXReportManager {
 public:
  explicit TReportManagerService(std::shared_ptr<TVIXNOXReportManager> manager);
  ~TReportManagerService() override;

  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                               vix::opf::IProgressIndicator& progress) override;
  void ShowRoleReportsDlg(QWidget* parent, const vix::opf::IAnyBOList& reports) override;
  void RebuildReportsMenu() override {}

  TVIXNOXReportManager& Manager() const { return *manager_; }

 private:
  std::shared_ptr<TVIXNOXReportManager> manager_;
  std::unique_ptr<vix::opf::IUserQuestions> questions_;
};

}  // namespace qor
