/*
 * Edits one condition by narrowing choices: main object, property, operator and then a value in an
 * editor that fits them. The choices live in model_: a combo's change handler passes the chosen
 * ordinal to it, and the dependent controls are rebuilt from its answers. Value editors are
 * deleted and made anew on such a change and write their input into the model as it is entered.
 * GetFilterValue and GetFilterTerm therefore read the model, with only the name coming from a
 * control. FOnGetMainObj is used once, in InitWindow, while FOnGetObjProps is used at each change
 * of object.
 */
#include "shell/filters/dlgfiltritingimus.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "opf/dm.h"
#include "shell/base/bopicker.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/numberedit.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcomposelist.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using E = TFilterValueEditor;

namespace {

// Fills a fixed-list combo with captions carrying ordinals and chooses `chosen`.
void fillCombo(QComboBox* combo, const TFilterStrings& strings, int chosen) {
  // Unblocked, clear and the first addItem would run the combo's change handler, replacing the
  // model's choice and starting another refill.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const auto& [caption, ordinal] : strings) combo->addItem(caption, ordinal);
  combo->setMaxVisibleItems(std::max(1, combo->count()));
  // Adding items has selected row 0, so the choice is always set again. With ordinals 3 and 7,
  // chosen 7 selects row 1; an ordinal not in the list gives -1, which leaves nothing selected.
  combo->setCurrentIndex(combo->findData(chosen));
}

// Gives the ordinal stored with the item, not its row; -1 means that nothing is chosen.
int chosenOrdinal(const QComboBox* combo) { return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt(); }

}  // namespace

TFDlgFiltriTingimusWnd::TFDlgFiltriTingimusWnd(bool namedParameters, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgFiltriTingimusWnd"), parent), namedParameters_(namedParameters) {
  setObjectName(QStringLiteral("FDlgFiltriTingimusWnd"));
  setWindowTitle(QStringLiteral("Tingimus"));
  auto* v = new QVBoxLayout(PnlClient);
  v->setContentsMargins(2, 8, 2, 8);
  v->setSpacing(8);

  PnlName = new QWidget(PnlClient);
  PnlName->setObjectName(QStringLiteral("PnlName"));
  auto* name = new QHBoxLayout(PnlName);
  name->setContentsMargins(0, 0, 0, 0);
  EName = new QLineEdit(PnlName);
  EName->setObjectName(QStringLiteral("EName"));
  name->addWidget(FocusLabel(QStringLiteral("&Nimi"), EName, PnlName));
  name->addWidget(EName, 1);
  v->addWidget(PnlName);

  pnlObjProp = new QWidget(PnlClient);
  pnlObjProp->setObjectName(QStringLiteral("pnlObjProp"));
  auto* objProp = new QHBoxLayout(pnlObjProp);
  objProp->setContentsMargins(0, 0, 0, 0);
  CBObject = new QComboBox(pnlObjProp);
  CBObject->setObjectName(QStringLiteral("CBObject"));
  CBProperty = new QComboBox(pnlObjProp);
  CBProperty->setObjectName(QStringLiteral("CBProperty"));
  objProp->addWidget(CBObject, 1);
  objProp->addWidget(CBProperty, 1);
  v->addWidget(pnlObjProp);

  pnlPar1 = new QWidget(PnlClient);
  pnlPar1->setObjectName(QStringLiteral("pnlPar1"));
  auto* par1 = new QHBoxLayout(pnlPar1);
  par1->setContentsMargins(0, 0, 0, 0);
  bePar1 = new TBOButtonEdit(1, pnlPar1);
  bePar1->setObjectName(QStringLiteral("bePar1"));
  par1->addWidget(bePar1, 1);
  v->addWidget(pnlPar1);

  CBOperator = new QComboBox(PnlClient);
  CBOperator->setObjectName(QStringLiteral("CBOperator"));
  v->addWidget(CBOperator);
  v->addStretch(1);

  FieldMap.Add(bePar1, TFieldMapAttribute::Of<TBOCalcVar>(
                           QStringLiteral("FCV1"),
                           [this] { return std::dynamic_pointer_cast<TBOCalcVar>(model_.Value().CalcVar1); },
                           [this](std::shared_ptr<TBOCalcVar> var) { SetCalcVar1(var); })
                           .WithList([this](std::uint16_t) { return GetCalcVarList(); }));

  connect(CBObject, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { CBObjectChange(); }); });
  connect(CBProperty, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { CBPropertyChange(); }); });
  connect(CBOperator, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { CBOperatorChange(); }); });

  PnlName->setVisible(namedParameters_);
  pnlPar1->setVisible(false);
  // Only the width matters here; InitWindow sets the height once the visible controls are known.
  resize(380, 0);
}

void TFDlgFiltriTingimusWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  EName->clear();
  SetupBOButtonEdit(bePar1);
  // Init must come before the combo is filled, as MainObjects is read from the model. The -1 opens
  // the dialog with no object selected.
  model_.Init(FOnGetMainObj);
  fillCombo(CBObject, model_.MainObjects(), -1);
  ShowChoices();
  resize(width(), minimumSizeHint().height());
}

void TFDlgFiltriTingimusWnd::CBObjectChange() {
  model_.ChooseMainObject(chosenOrdinal(CBObject), FOnGetObjProps);
  ShowChoices();
}

void TFDlgFiltriTingimusWnd::CBPropertyChange() {
  model_.ChooseProperty(chosenOrdinal(CBProperty));
  ShowChoices();
}

// The object and property lists stay as they are; only the value editors and OK are renewed.
void TFDlgFiltriTingimusWnd::CBOperatorChange() {
  model_.ChooseOperator(chosenOrdinal(CBOperator));
  MakeValueEditors();
  UpdateOK();
}

// Refills both dependent combos from the model. fillCombo blocks their signals, so this does not
// re-enter the change handlers that call it.
void TFDlgFiltriTingimusWnd::ShowChoices() {
  fillCombo(CBProperty, model_.Properties(), model_.Property());
  fillCombo(CBOperator, model_.Operators(), model_.Operator());
  pnlPar1->setVisible(model_.ShowsCalcVar());
  MakeValueEditors();
  UpdateOK();
}

void TFDlgFiltriTingimusWnd::MakeValueEditors() {
  // Deletion is immediate, so this must not run from a signal of either editor. The pointers are
  // cleared because UpdateBaseVarEdit tests FValue2 to see whether the edit exists.
  delete FValue2;
  FValue2 = nullptr;
  delete FValue1;
  FValue1 = nullptr;
  // This reference serves only the set-up below; the handlers outlive the call and fetch
  // model_.Value() anew.
  auto& value = model_.Value();
  QWidget* editor = nullptr;
  auto combo = [&](const QStringList& items, int index) {
    auto* c = new QComboBox(PnlClient);
    c->addItems(items);
    c->setMaxVisibleItems(static_cast<int>(items.size()));
    // With 12 items an index of 15 becomes 11 and -1 becomes 0. The list must not be empty, or the
    // upper bound would fall below the lower. The corrected index is stored back, so the model
    // agrees with the combo even if the user never touches it.
    c->setCurrentIndex(std::clamp(index, 0, static_cast<int>(items.size()) - 1));
    value.Index = c->currentIndex();
    connect(c, &QComboBox::currentIndexChanged, this, [this](int i) { model_.Value().Index = i; });
    return c;
  };
  // The text is set before the caller connects its handler, so restoring it does not count as
  // input.
  auto maskedEdit = [&](const QString& mask) {
    auto* e = new QLineEdit(PnlClient);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(mask), e));
    e->setText(value.Text);
    return e;
  };
  switch (model_.Editor()) {
    case E::None:
      break;
    case E::Text: {
      auto* e = new QLineEdit(value.Text, PnlClient);
      connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_.Value().Text = t;
        UpdateOK();
      });
      editor = e;
      break;
    }
    case E::Date: {
      auto* d = new TDateEdit(PnlClient);
      SetupDateEdit(d);
      d->setFixedWidth(100);
      d->SetDate(value.Day);
      connect(d, &TDateEdit::DateChanged, this, [this](vix::TIntDate day) { model_.Value().Day = day; });
      editor = d;
      break;
    }
    case E::DayCombo:
      editor = combo(FilterDayComboItems(), value.Index);
      break;
    case E::MonthCombo:
      editor = combo(FilterMonthComboItems(), value.Index);
      break;
    case E::KindCombo:
      editor = combo(FilterKindComboItems(), value.Index);
      break;
    case E::KoormusSpin: {
      auto* s = new QDoubleSpinBox(PnlClient);
      s->setRange(0, 1);
      // Three decimals must be set before the value: with the default two, a step of 0.125 would
      // be rounded.
      s->setDecimals(3);
      s->setSingleStep(0.125);
      s->setFixedWidth(100);
      s->setValue(value.Number);
      new TNumberFieldRules(s);  // made after the dialog's first show, which dresses the others
      // The spin box pulls its value into the range, so 1.5 is shown as 1; storing it back keeps
      // the model equal to what is shown.
      value.Number = s->value();
      connect(s, &QDoubleSpinBox::valueChanged, this, [this](double n) { model_.Value().Number = n; });
      editor = s;
      break;
    }
    case E::PeriodSpin: {
      auto* s = new QSpinBox(PnlClient);
      s->setRange(1, 12);
      s->setFixedWidth(100);
      // A stored 0 is raised to 1 by the range and a fraction is cut off, so the result is written
      // back below.
      s->setValue(static_cast<int>(value.Number));
      new TNumberFieldRules(s);
      value.Number = s->value();
      connect(s, &QSpinBox::valueChanged, this, [this](int n) { model_.Value().Number = n; });
      editor = s;
      break;
    }
    case E::Duration: {
      // Accepts hours with an optional leading zero and optional minutes, such as 8, 08 or 12:30,
      // but not 8:60. A half-typed 8:5 still reaches the model through textChanged, so OK depends
      // on the model's own check.
      auto* e = maskedEdit(QStringLiteral("0?(0|[1-9]+\\d*)(:[0-5]\\d)?"));
      e->setAlignment(Qt::AlignCenter);
      connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_.Value().Text = t;
        UpdateOK();
      });
      editor = e;
      break;
    }
    case E::Reference: {
      auto* e = new TBOButtonEdit(1, PnlClient);
      // Typing is off; the value changes only through the button and ChooseReferenceValue.
      e->setReadOnly(true);
      e->setText(FilterReferenceText(value.BO, value.List));
      e->setToolTip(e->text());
      connect(e, &TBOButtonEdit::ButtonClicked, this, [this] { Guarded([this] { ChooseReferenceValue({}); }); });
      editor = e;
      break;
    }
    case E::Sum: {
      auto* e = maskedEdit(FilterSumInputMask());
      new TNumberFieldRules(e, true);
      connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The sum text can change whether a base variable is needed, so the second edit is brought
        // into line before OK is judged.
        model_.SetSumText(t);
        UpdateBaseVarEdit();
        UpdateOK();
      });
      editor = e;
      break;
    }
  }
  if (!editor) return;
  editor->setObjectName(QStringLiteral("FValue1"));
  auto* v = static_cast<QVBoxLayout*>(PnlClient->layout());
  // The editor goes directly below the operator combo, ahead of the stretch that ends the layout.
  v->insertWidget(v->indexOf(CBOperator) + 1, editor, 0, Qt::AlignLeft | Qt::AlignTop);
  // Editors with a fixed width of 100 keep the left alignment; clearing it lets the others fill
  // the row.
  if (editor->maximumWidth() >= QWIDGETSIZE_MAX) {
    v->setAlignment(editor, Qt::Alignment());  // as wide as the operator combo
  }
  editor->show();  // a control added to a shown dialog is shown by hand
  // Must be assigned before UpdateBaseVarEdit, which places its edit below FValue1.
  FValue1 = editor;
  UpdateBaseVarEdit();
  QWidget::setTabOrder(CBOperator, FValue1);
}

// Acts only when the need for the edit and its presence differ, so typing in the sum does not
// recreate it at each key. Removing it leaves CalcVar2 alone, and a new edit starts with the
// caption of whatever the model then holds.
void TFDlgFiltriTingimusWnd::UpdateBaseVarEdit() {
  if (model_.ShowsBaseVar() == (FValue2 != nullptr)) return;
  if (FValue2) {
    delete FValue2;
    FValue2 = nullptr;
  } else {
    FValue2 = new TBOButtonEdit(1, PnlClient);
    FValue2->setObjectName(QStringLiteral("FValue2"));
    FieldMap.Add(FValue2, TFieldMapAttribute::Of<TBOCalcVar>(
                              QStringLiteral("FCV2"),
                              [this] { return std::dynamic_pointer_cast<TBOCalcVar>(model_.Value().CalcVar2); },
                              [this](std::shared_ptr<TBOCalcVar> var) {
                                model_.Value().CalcVar2 = var;
                                if (FValue2) FValue2->setText(var ? var->GetCaption() : QString());
                                UpdateOK();
                              }));
    SetupBOButtonEdit(FValue2);
    FValue2->setText(model_.Value().CalcVar2 ? model_.Value().CalcVar2->GetCaption() : QString());
    auto* v = static_cast<QVBoxLayout*>(PnlClient->layout());
    v->insertWidget(v->indexOf(FValue1) + 1, FValue2);
    FValue2->show();
  }
  UpdateOK();
}

void TFDlgFiltriTingimusWnd::UpdateOK() { ActOK->setEnabled(model_.OKAllowed()); }

void TFDlgFiltriTingimusWnd::ChooseReferenceValue(const QString& searchText) {
  const int classId = model_.ValueClassId();
  // A negative class leaves nothing to pick from, so the error names the property.
  if (classId < 0) throw vix::Exception(QStringLiteral("Puudub BO class: ") + FilterObjPropertyName(model_.Property()));
  // Being a reference, it shows what SetReferenceList or SetReferenceBO stored when the text is
  // rebuilt below.
  auto& value = model_.Value();
  if (model_.ComposesList()) {
    // An existing list is opened for further composing; without one, composing starts from the
    // class.
    const IAnyBOList list = value.List ? TDlgComposeListWnd::Execute(value.List, {}, this)
                                       : TDlgComposeListWnd::ExecuteForClass(classId, this);
    if (!list) return;  // cancelled: the value stays
    model_.SetReferenceList(list);
  } else {
    // fopNimekiri picks among the static lists, other properties among the objects of the value's
    // class.
    const IBaseBO chosen = model_.Property() == fopNimekiri
                               ? PickBOFromList(AllStaticLists(GetDataManager()), searchText, nullptr, value.BO)
                               : PickBO(vix::opf::BOClassGUID(classId), searchText, nullptr);
    if (!chosen) return;
    model_.SetReferenceBO(chosen);
  }
  // The cast also covers a null FValue1 and editors that are not line edits.
  if (auto* edit = qobject_cast<QLineEdit*>(FValue1)) {
    edit->setText(FilterReferenceText(value.BO, value.List));
    edit->setToolTip(edit->text());
  }
  UpdateOK();
}

void TFDlgFiltriTingimusWnd::SetCalcVar1(const IBaseBO& var) {
  model_.Value().CalcVar1 = var;
  bePar1->setText(var ? var->GetCaption() : QString());
  UpdateOK();
}

IAnyBOList TFDlgFiltriTingimusWnd::GetCalcVarList() {
  // Loaded at the first request and kept for the life of the dialog; a null result is asked for
  // again next time.
  if (!calcVars_) calcVars_ = SumConditionCalcVars(GetDataManager());
  return calcVars_;
}

vix::opf::TVariant TFDlgFiltriTingimusWnd::GetFilterValue() const { return model_.FilterValue(); }

// InitWindow clears EName, so with the name panel hidden the term gets an empty name.
ITootajaFilterTermPtr TFDlgFiltriTingimusWnd::GetFilterTerm() const { return model_.FilterTerm(EName->text()); }

void TFDlgFiltriTingimusWnd::ActOKExecute() {
  if (!model_.OKAllowed()) return;
  TFBaseDlg2BtnWnd::ActOKExecute();
}

}  // namespace qor
