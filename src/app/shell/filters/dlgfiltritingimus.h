#pragma once
#include "shell/base/basedlg.h"
#include "views/filters/filtertingimus.h"

class QComboBox;
class QLineEdit;

// "Tingimus": one condition of an employee filter, a main object, one of its properties, an
// operator and a value, optionally with a name (the condition is then a parameter of the
// filter). The caller's events decide which main objects (FOnGetMainObj) and properties per
// main object (FOnGetObjProps) are offered; the operators and value editors follow the
// vocabulary (views/filters/filtertingimus.h holds the rules). OK is enabled with a property, an
// operator and, where the operator takes one, a value; GetFilterTerm then gives the term.
namespace qor {

class TBOButtonEdit;

class TFDlgFiltriTingimusWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // `namedParameters`: the name panel is shown (else the minimum height shrinks by it).
  explicit TFDlgFiltriTingimusWnd(bool namedParameters, QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown; none offers nothing.
  TOnGetMainObjectsEvent FOnGetMainObj;
  TOnGetObjectPropsEvent FOnGetObjProps;

  QWidget* PnlName = nullptr;
  QLineEdit* EName = nullptr;
  QWidget* pnlObjProp = nullptr;
  QComboBox* CBObject = nullptr;
  QComboBox* CBProperty = nullptr;
  QWidget* pnlPar1 = nullptr;
  TBOButtonEdit* bePar1 = nullptr;
  QComboBox* CBOperator = nullptr;
  // The value editor (nullptr when the operator takes none) and, for a percentage sum, the
  // base variable's edit under it.
  QWidget* FValue1 = nullptr;
  TBOButtonEdit* FValue2 = nullptr;

  // The value as the filter stream stores it (views/filters/filtertingimus.h FilterConditionValue).
  vix::opf::TVariant GetFilterValue() const;
  // A new employee term of the dialog's choices, named by EName trimmed.
  ITootajaFilterTermPtr GetFilterTerm() const;
  // Keeps the sum's calculated variable and shows it in bePar1.
  void SetCalcVar1(const vix::opf::IBaseBO& var);
  // The calculated variables a sum may use, read once.
  vix::opf::IAnyBOList GetCalcVarList();
  // Opens the choice of the reference value (its edit's button or keys; `searchText` the first
  // search, none: the key typed into the edit).
  void ChooseReferenceValue(const QString& searchText);

  const TFiltriTingimusModel& Model() const { return model_; }

  // The cascade, as the combos run it.
  void CBObjectChange();
  void CBPropertyChange();
  void CBOperatorChange();

 protected:
  void InitWindow() override;
  void ActOKExecute() override;

 private:
  void ShowChoices();
  void MakeValueEditors();
  void UpdateBaseVarEdit();
  void UpdateOK();

  TFiltriTingimusModel model_;
  bool namedParameters_;
  vix::opf::IAnyBOList calcVars_;
  QWidget* valueSpace_ = nullptr;  // the 8 pixels above the value editor
};

}  // namespace qor
