#pragma once
#include <memory>

#include "shell/base/basedlgsteps.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor {

struct TWizardLaunch;
class TBOButtonEdit;
class TDateEdit;
class TExpAYSumModel;
class TWizardUI;

// "Ekspordi allüksuste päeva summad", a step dialog without owner: TSSetup with "&Kuupäev"
// DEKuupaev, "&Allüksused" VTList (check boxes; the popup PMAY with "Vali kõik" and
// "Tühista kõik") and "&Fail" CEFail (with its browse button); TSSummad with the
// variables VTSummad. The state and the run are the window-free model's
// (views/wizards/wizexpaysum.h).
class TFDlgWizExpAYSumWnd final : public TFBaseDlgStepsWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizExpAYSumWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);
  ~TFDlgWizExpAYSumWnd() override;

  QWidget* TSSetup = nullptr;
  QWidget* TSSummad = nullptr;
  TDateEdit* DEKuupaev = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PMAY = nullptr;
  QAction* pmiSelAll = nullptr;
  QAction* pmiSelNone = nullptr;
  TBOButtonEdit* CEFail = nullptr;
  QTreeWidget* VTSummad = nullptr;

  TExpAYSumModel& Model() const { return *model_; }

  void Finish() override;
  QString GetPageHelp(QWidget* page) override;
  bool PageIsComplete(QWidget* page) override;
  void PageShown(QWidget* page, bool forward) override;

 private:
  int PageId(QWidget* page) const;
  void ShowTree();
  void ShowSummad();
  std::unique_ptr<TWizardUI> ui_;
  std::unique_ptr<TExpAYSumModel> model_;
  bool showing_ = false;
};

}  // namespace qor
