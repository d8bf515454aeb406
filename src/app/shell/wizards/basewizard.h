#pragma once
#include "shell/base/basedlgsteps.h"

#ifndef Q_MOC_RUN
#include "views/wizards/wizardmodel.h"
#endif

class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QSpinBox;
class QTreeWidget;

namespace qor {

class TBOButtonEdit;
class TDateEdit;
class TFilterEditBinder;

// The wizards' base: the step dialog with the pages TSSetup (filled by the wizard),
// TSItems (the filter edit CEFilter and the contract list VTLeps with "Eesnimi",
// "Perenimi", "Tööleping", check boxes, header sorting and the popup "Vali kõik" /
// "Tühista kõik") and TSConfirm, the page rules and the finish of the window-free model
// (views/wizards/wizardmodel.h). A wizard makes its model, hands it to Attach and fills its pages.
class TFBaseWizardDlgWnd : public TFBaseDlgStepsWnd {
  Q_OBJECT
 public:
  TFBaseWizardDlgWnd(QString setupKey, QWidget* parent = nullptr);
  ~TFBaseWizardDlgWnd() override;

  QWidget* TSSetup = nullptr;
  QWidget* TSItems = nullptr;
  QWidget* TSConfirm = nullptr;
  TBOButtonEdit* CEFilter = nullptr;
  QTreeWidget* VTLeps = nullptr;
  QMenu* PopMTLLOp = nullptr;
  QAction* pmiSelAll = nullptr;
  QAction* pmiUnSelAll = nullptr;

  TWizardModel& Model() const { return *model_; }

  void Finish() override;
  QString GetPageHelp(QWidget* page) override;
  bool PageIsComplete(QWidget* page) override;
  bool PageIsUsed(QWidget* page) override;
  void PageShown(QWidget* page, bool forward) override;
  void PageLeaving(QWidget* page, bool forward, bool& allow) override;

 protected:
  // Takes the model (its UI is the wizard's `UI()`), sets the caption and wires the list.
  void Attach(std::unique_ptr<TWizardModel> model);
  // The page id of a page of the form (TWizardPage; a wizard's own pages answer theirs).
  virtual int PageId(QWidget* page) const;
  // The confirmation page's text: a word-wrapped label (object name `name`) at its top.
  QLabel* AddConfirmText(const char* name);
  IWizardUI& UI();

 private:
  // The rows anew (their items replaced); ShowChecks the ticks on the items shown.
  void ShowRows();
  void ShowChecks();
  std::unique_ptr<IWizardUI> ui_;
  std::unique_ptr<TWizardModel> model_;
  TFilterEditBinder* binder_ = nullptr;
  bool showingRows_ = false;
};

// The month wizards' base: "&Kuu" CBKuu (the twelve long month names) and the year SEAasta on
// TSSetup, above the wizard's own controls (SetupLayout()).
class TFBaseKuuWizardDlgWnd : public TFBaseWizardDlgWnd {
  Q_OBJECT
 public:
  using TFBaseWizardDlgWnd::TFBaseWizardDlgWnd;
  QLabel* LabKuu = nullptr;
  QComboBox* CBKuu = nullptr;
  QSpinBox* SEAasta = nullptr;

 protected:
  // Builds the month row; the model must be a TKuuWizardModel.
  void AttachKuu(std::unique_ptr<TKuuWizardModel> model);
  TKuuWizardModel& KuuModel() const { return static_cast<TKuuWizardModel&>(Model()); }
  // TSSetup's layout below the month row.
  QGridLayout* SetupLayout() const { return setupLayout_; }

 private:
  QGridLayout* setupLayout_ = nullptr;
};

// The date-range wizards' base: "&Alates" DEAlates and "&Kuni" DEKuni on TSSetup.
class TFBaseDlgWizDateRngWnd : public TFBaseWizardDlgWnd {
  Q_OBJECT
 public:
  using TFBaseWizardDlgWnd::TFBaseWizardDlgWnd;
  TDateEdit* DEAlates = nullptr;
  TDateEdit* DEKuni = nullptr;

 protected:
  void AttachDateRng(std::unique_ptr<TDateRngWizardModel> model);
  QGridLayout* SetupLayout() const { return setupLayout_; }

 private:
  QGridLayout* setupLayout_ = nullptr;
};

}  // namespace qor
