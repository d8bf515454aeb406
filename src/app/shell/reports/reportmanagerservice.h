#pragma once
#include <memory>

#include "opf/questions.h"
#include "views/base/mainwndui.h"

class QWidget;

namespace qor {

class TVIXNOXReportManager;

// The program's report manager as the main window's commands use it: registration of a
// chosen package (its questions through the context's), the role-reports dialog over
// `parent`, and the reports menu's rebuild (nothing while no menu was filled).
class TReportManagerService final : public IVIXReportManager {
 public:
  TReportManagerService(std::shared_ptr<TVIXNOXReportManager> manager, QWidget* parent);
  ~TReportManagerService() override;

  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                               vix::opf::IProgressIndicator& progress) override;
  void ShowRoleReportsDlg(const vix::opf::IAnyBOList& reports) override;
  void RebuildReportsMenu() override;

  TVIXNOXReportManager& Manager() const { return *manager_; }

 private:
  std::shared_ptr<TVIXNOXReportManager> manager_;
  QWidget* parent_;
  std::unique_ptr<vix::opf::IUserQuestions> questions_;
};

}  // namespace qor
