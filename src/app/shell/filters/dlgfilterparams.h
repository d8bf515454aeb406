#pragma once
#include <memory>

#include "opf/filter.h"
#include "shell/base/basedlg.h"

// "Filtri parameetrid": asks the values of a filter's named parameters before the filter
// runs. The editors are TFilterParamsController's, built into the client panel after the
// first show; OK writes the values into the parameters (so into every condition of each
// name), Cancel leaves them as they were.
namespace qor {

class TFilterParamsController;
class TFilterParamsValues;

class TFDlgFilterParamsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // The dialog over `parameters`.
  static std::unique_ptr<TFDlgFilterParamsWnd> CreateForParams(vix::opf::TFilterParameterList parameters,
                                                               QWidget* parent = nullptr);
  ~TFDlgFilterParamsWnd() override;

  // The parameter editors by index (empty before the first show).
  QList<QWidget*> Editors() const;

  // Asks the parameters' values in the dialog; true on OK (the program's filter-parameter
  // dialog).
  static bool Execute(QWidget* parent, vix::opf::TFilterParameterList& parameters);

 protected:
  TFDlgFilterParamsWnd(vix::opf::TFilterParameterList parameters, QWidget* parent);
  void AfterFirstShow() override;
  void ActOKExecute() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<TFilterParamsValues> values_;
  std::unique_ptr<TFilterParamsController> controller_;
  bool built_ = false;
};

}  // namespace qor
