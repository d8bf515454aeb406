/*
 * Edits a calculated variable: its kind, hour kind, name, code, holiday option and the condition
 * tree inherited from the base dialog. The controls write into a rules object as they change,
 * while the condition stays in the base's model until OK, when both go into the variable, which is
 * then saved unless the caller keeps it unsaved. ShowCalcVarBuilder reads the variable before the
 * dialog opens and, unless it is kept unsaved, refreshes it afterwards. CreateCalcVarWithBuilder
 * takes a new variable along the same path.
 */
#include "shell/filters/dlgbuildcalcvar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "opf/rowgone.h"
#include "shell/base/appcontext.h"
#include "views/base/editrunner.h"

namespace qor {

namespace {

// Throws when the session has no data manager, so callers can use the reference without testing
// it.
vix::opf::IOPF& ContextDM() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  return *dm;
}

}  // namespace

TFDlgBuildCalcVarWnd::TFDlgBuildCalcVarWnd(IBOCalcVariable variable, bool readOnly, QWidget* parent)
    : TFBaseDlgBuildFilterWnd(parent, QStringLiteral("TFDlgBuildCalcVarWnd")),
      rules_(std::make_unique<TCalcVarBuilderRules>(
          std::move(variable), ContextDM().GetAllBOs(vix::opf::BOClassGUID(cid::IBOTootundideLiik)),
          CalcVarOffersRaha(Session().UserRights.get()), readOnly)) {
  setObjectName(QStringLiteral("FDlgBuildCalcVarWnd"));
  setWindowTitle(QStringLiteral("Graafiku summa"));
  // The rules are asked at the time of the call, so the answer follows the state they have by
  // then.
  OnGetMainObjects = [this](TFilterMainObjects& objects) { objects = rules_->MainObjects(); };
  OnGetObjectProps = [](TFilterMainObject mo, TFilterObjProperties& props) { props = CalcVarProperties(mo); };

  CBTyyp = new QComboBox(PnlClient);
  CBTyyp->setObjectName(QStringLiteral("CBTyyp"));
  CBTyyp->addItems(rules_->KindCaptions());
  CBTyyp->setCurrentIndex(rules_->KindIndex());
  CBTHLiik = new QComboBox(PnlClient);
  CBTHLiik->setObjectName(QStringLiteral("CBTHLiik"));
  CBTHLiik->addItems(rules_->HourKindCaptions());
  CBTHLiik->setCurrentIndex(rules_->HourKindIndex);
  auto* labTyyp = FocusLabel(QStringLiteral("&Leia"), CBTyyp, PnlClient);
  labTyyp->setObjectName(QStringLiteral("LabTyyp"));
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(labTyyp);
  kindRow->addWidget(CBTyyp);
  kindRow->addWidget(CBTHLiik);
  kindRow->addStretch(1);
  // The cast relies on the base constructor having given PnlClient a QVBoxLayout. Index 0 puts the
  // kind row above the base's tool row.
  auto* main = static_cast<QBoxLayout*>(PnlClient->layout());
  main->insertLayout(0, kindRow);
  LabItemOp->setText(QStringLiteral("&Mille puhul on täidetud"));

  ENimi = new QLineEdit(PnlClient);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  ENimi->setText(rules_->Name);
  EKood = new QLineEdit(PnlClient);
  EKood->setObjectName(QStringLiteral("EKood"));
  EKood->setText(rules_->Kood);
  EKood->setMaximumWidth(100);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlClient));
  nameRow->addWidget(ENimi, 1);
  nameRow->addWidget(FocusLabel(QStringLiteral("&Kood"), EKood, PnlClient));
  nameRow->addWidget(EKood);
  main->addLayout(nameRow);
  ChBPyhad = new QCheckBox(QStringLiteral("A&rvestades ainult pühade graafikut"), PnlClient);
  ChBPyhad->setObjectName(QStringLiteral("ChBPyhad"));
  ChBPyhad->setChecked(rules_->Pyhad);
  main->addWidget(ChBPyhad);

  // Connected after the controls are filled, so the starting values do not come back as edits. The
  // rules get the new kind first because CBTyypChange reads from them what to show.
  connect(CBTyyp, &QComboBox::currentIndexChanged, this, [this](int i) {
    rules_->SetKindIndex(i);
    CBTyypChange();
  });
  connect(CBTHLiik, &QComboBox::currentIndexChanged, this, [this](int i) { rules_->HourKindIndex = i; });
  connect(ChBPyhad, &QCheckBox::toggled, this, [this](bool on) { rules_->SetPyhad(on); });
  connect(ENimi, &QLineEdit::textChanged, this, [this](const QString& t) {
    rules_->Name = t;
    UpdateActions();
  });
  connect(EKood, &QLineEdit::textChanged, this, [this](const QString& t) { rules_->Kood = t; });

  LoadExpression(rules_->Variable()->Expression());
  if (rules_->ReadOnly()) {
    // A read-only line edit still lets its text be selected and copied, which a disabled one would
    // not.
    ENimi->setReadOnly(true);
    EKood->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CBTyyp, CBTHLiik, ChBPyhad, CBItemOp}) w->setEnabled(false);
    ActOK->setVisible(false);
    BtnOK->setVisible(false);
    if (ActCancel) ActCancel->setText(QStringLiteral("Sulge"));
    if (BtnCancel) BtnCancel->setText(QStringLiteral("Sulge"));
  }
  // The starting kind raised no signal, so the controls that depend on it are set by hand once.
  CBTyypChange();
  resize(560, 380);
}

TFDlgBuildCalcVarWnd::~TFDlgBuildCalcVarWnd() = default;

void TFDlgBuildCalcVarWnd::InitWindow() {
  TFBaseDlgBuildFilterWnd::InitWindow();
  // An empty condition starts with bfoAll, while a loaded one keeps the choice read from its
  // expression. This has to follow the base call, which sets the choice from the model.
  if (Model().Count() == 0) SetItemOp(bfoAll);
  UpdateActions();
}

void TFDlgBuildCalcVarWnd::CBTyypChange() {
  // Without the block, setChecked could emit toggled and send the value just read from the rules
  // back through SetPyhad.
  const QSignalBlocker block(ChBPyhad);
  ChBPyhad->setVisible(rules_->PyhadVisible());
  ChBPyhad->setChecked(rules_->Pyhad);
  CBTHLiik->setVisible(rules_->HourKindVisible());
  UpdateActions();
}

void TFDlgBuildCalcVarWnd::UpdateActions() {
  TFBaseDlgBuildFilterWnd::UpdateActions();
  if (!rules_) return;  // the base's constructor
  const bool change = !rules_->ReadOnly();
  // The base call sets the actions from the tree alone, so the limits of a read-only variable and
  // the rules' own test for OK must come after it.
  ActAddItem->setEnabled(change);
  ActAddExp->setEnabled(change);
  ActDelItem->setEnabled(change && Model().CanDelete(FocusedPath()));
  ActOK->setEnabled(rules_->OKAllowed(Model()));
}

void TFDlgBuildCalcVarWnd::ActOKExecute() {
  if (!rules_->OKAllowed(Model())) return;
  // The condition and the control values go into the variable here, before the save and also when
  // it is kept unsaved.
  rules_->Write(BuildExpression());
  // A refused save shows its error with the dialog still open.
  if (!KeepUnsaved) {
    try {
      rules_->Variable()->Save();
    } catch (const vix::Exception& e) {
      // Row hears of the refusal before the exception goes on; the rethrow keeps its type and
      // skips the base's ActOKExecute.
      if (Row) Row->Refused(e);
      throw;
    }
  }
  TFBaseDlgBuildFilterWnd::ActOKExecute();
}

bool ShowCalcVarBuilder(const IBOCalcVariable& variable, bool keepUnsaved, QWidget* parent) {
  const TUserRights* rights = Session().UserRights.get();
  // An id above 0 counts as a stored variable and needs the right to save; otherwise it is new and
  // needs the right to add.
  const bool readOnly = variable->GetID() > 0 ? !CalcVarCanSave(rights) : !CalcVarCanAdd(rights);
  vix::opf::ReadForCommand(variable);  // what the database holds now; a row gone opens nothing
  bool ok = false;
  // Declared outside the block below because the dialog keeps a pointer to it and it is used again
  // after the dialog is destroyed.
  TEditedRow row(variable);
  {
    TFDlgBuildCalcVarWnd dialog(variable, readOnly, parent);
    dialog.KeepUnsaved = keepUnsaved;
    dialog.Row = &row;
    ok = dialog.exec() == QDialog::Accepted;
  }
  // Built values that are not saved exist only in the variable, so it must not be refreshed from
  // the database.
  if (keepUnsaved) return ok;
  variable->Refresh();
  row.ReadAgain(variable, ok);
  return ok;
}

IBOCalcVariable CreateCalcVarWithBuilder(bool keepUnsaved, QWidget* parent) {
  IBOCalcVariable variable = vix::opf::NewBOOf<TBOCalcVar>(ContextDM());
  if (!variable) throw vix::Exception(QStringLiteral("Summat ei saa luua"));
  return ShowCalcVarBuilder(variable, keepUnsaved, parent) ? variable : nullptr;
}

}  // namespace qor
