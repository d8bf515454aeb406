/*
 * Builds the register edit dialogs as a chain of classes, each of which adds rows to a shared grid
 * and moves its own properties between the controls and the business object. Constructors run from
 * the base down, which fixes the order of the rows. ClearControls, BOToControls and ControlsToBO
 * call the parent class before handling their own fields, and a failed dynamic cast skips the
 * fields the object does not have. References to other objects are kept in a member beside the
 * edit that shows their caption, and the member is what gets stored.
 */
#include "shell/registers/dlgboregister.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/registers.h"
#include "opf/namedbo.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// A line edit's limit from the column of `prop` (no limit: Qt's own maximum).
void limitTo(QLineEdit* edit, const IBaseBO& bo, const QString& prop) {
  // A result of 0 or less counts as no limit, and 32767 is the default maximum of a QLineEdit.
  const int max = TextMaxLength(bo, prop);
  edit->setMaxLength(max > 0 ? max : 32767);
}

}  // namespace

// -- TFDlgBORegisterWnd

TFDlgBORegisterWnd::TFDlgBORegisterWnd(QString setupKey, IBaseBO bo)
    : TFBaseBODlgWnd(std::move(setupKey), std::move(bo)) {
  setWindowTitle(QStringLiteral("Register"));
  Page = new QVBoxLayout(PnlClient);
  Grid = new QGridLayout();
  Grid->setColumnStretch(1, 1);
  Page->addLayout(Grid);
  // The stretch must stay the last item of Page, because AddBelow removes whatever stands last.
  Page->addStretch(1);
  EName = new QLineEdit(PnlClient);
  EName->setObjectName(QStringLiteral("EName"));
  LblName = AddRow(QStringLiteral("&Nimi"), EName);
  resize(400, 120);
}

// An empty QGridLayout already reports one row, so the row count alone cannot tell whether row 0
// is free. The first call finds a count of 1 and nothing at (0, 0) and uses row 0; the second
// finds a count of 1 with row 0 taken and uses row 1; the third uses row 2. The buddy lets the
// label's mnemonic move the focus to the field.
QLabel* TFDlgBORegisterWnd::AddRow(const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption, field->parentWidget());
  label->setBuddy(field);
  const int row = Grid->rowCount() == 1 && !Grid->itemAtPosition(0, 0) ? 0 : Grid->rowCount();
  Grid->addWidget(label, row, 0);
  Grid->addWidget(field, row, 1);
  return label;
}

void TFDlgBORegisterWnd::AddBelow(QWidget* w) {
  // In the place of the stretch that keeps the rows at the top.
  delete Page->takeAt(Page->count() - 1);
  Page->addWidget(w, 1);
}

void TFDlgBORegisterWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  EName->clear();
}

void TFDlgBORegisterWnd::BOToControls(const IBaseBO& bo) {
  if (auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedBO>(bo)) {
    // The limit goes first, because QLineEdit cuts a text to the limit in force. Setting the text
    // first would cut it by the limit of the object shown before.
    limitTo(EName, bo, QStringLiteral("Name"));
    EName->setText(named->Name());
  }
}

// Both searches go down through nested panels, so the contents of group boxes are covered too.
// Labels and widgets that take no focus are skipped, which keeps captions and plain containers
// from being greyed out together with the texts inside them.
void ShowControlsReadOnly(QWidget* panel) {
  for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) edit->setReadOnly(true);
  for (QWidget* w : panel->findChildren<QWidget*>())
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QLabel*>(w) && w->focusPolicy() != Qt::NoFocus)
      w->setEnabled(false);
}

void TFDlgBORegisterWnd::AfterFirstShow() {
  TFBaseBODlgWnd::AfterFirstShow();
  // This cannot move to the constructor: at that point the derived classes have not added their
  // controls to PnlClient yet and would be missed.
  if (IsReadOnly()) ShowControlsReadOnly(PnlClient);
}

void TFDlgBORegisterWnd::ControlsToBO(const IBaseBO& bo) {
  if (auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedBO>(bo)) named->Name.Set(EName->text());
}

// -- TFDlgBORegisterExWnd

TFDlgBORegisterExWnd::TFDlgBORegisterExWnd(QString setupKey, IBaseBO bo)
    : TFDlgBORegisterWnd(std::move(setupKey), std::move(bo)) {
  EKood = new QLineEdit(PnlClient);
  EKood->setObjectName(QStringLiteral("EKood"));
  LblKood = AddRow(QStringLiteral("&Kood"), EKood);
}

void TFDlgBORegisterExWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  EKood->clear();
}

void TFDlgBORegisterExWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  if (auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedExBO>(bo)) {
    limitTo(EKood, bo, QStringLiteral("Kood"));
    EKood->setText(named->Kood());
  }
}

void TFDlgBORegisterExWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  if (auto named = std::dynamic_pointer_cast<vix::opf::TBaseNamedExBO>(bo)) named->Kood.Set(EKood->text());
}

// -- TFDlgBOTasuliikWnd

TFDlgBOTasuliikWnd::TFDlgBOTasuliikWnd(IBaseBO bo)
    : TFDlgBORegisterExWnd(QStringLiteral("TFDlgBOTasuliikWnd"), std::move(bo)) {
  CBYleH = new QComboBox(PnlClient);
  CBYleH->setObjectName(QStringLiteral("CBYleH"));
  // The position in the list carries the meaning, so the order of these two texts must match the
  // index tests in BOToControls and ControlsToBO.
  CBYleH->addItems({QStringLiteral("tasuliigi tunnid EI kuulu ületundide arvestusse"),
                    QStringLiteral("tasuliigi tunnid KUULUVAD ületundide arvestusse")});
  LblYleH = AddRow(QStringLiteral("Üle&tunnid"), CBYleH);
}

void TFDlgBOTasuliikWnd::ClearControls() {
  TFDlgBORegisterExWnd::ClearControls();
  CBYleH->setCurrentIndex(1);
}

void TFDlgBOTasuliikWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::BOToControls(bo);
  // The index runs opposite to the flag: true selects entry 0 and false entry 1.
  if (auto pay = std::dynamic_pointer_cast<TBOTasuliik>(bo)) CBYleH->setCurrentIndex(pay->Yletunnid() ? 0 : 1);
}

void TFDlgBOTasuliikWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::ControlsToBO(bo);
  // Only entry 1 stores false. Entry 0 stores true, and so would an index of -1, which a combo box
  // reports when nothing is selected.
  if (auto pay = std::dynamic_pointer_cast<TBOTasuliik>(bo)) pay->Yletunnid.Set(CBYleH->currentIndex() != 1);
}

// -- TFDlgBONameHierarchyWnd

TFDlgBONameHierarchyWnd::TFDlgBONameHierarchyWnd(QString setupKey, IBaseBO bo)
    : TFDlgBORegisterExWnd(std::move(setupKey), std::move(bo)) {
  CEStruct = new TBOButtonEdit(1, PnlClient);
  CEStruct->setObjectName(QStringLiteral("CEStruct"));
  LblStruct = AddRow(QStringLiteral("&Struktuur"), CEStruct);
  // The getter casts because parent_ may hold any kind of object; one that is not a TNameHierarchy
  // reads as null here. The class and the object to disable come from callbacks, so they are asked
  // of the edited object at the time of the call and not fixed at construction.
  FieldMap.Add(CEStruct,
               TFieldMapAttribute::Of<TNameHierarchy>(
                   QStringLiteral("FParent"), [this] { return std::dynamic_pointer_cast<TNameHierarchy>(parent_); },
                   [this](std::shared_ptr<TNameHierarchy> v) { SetBOParent(v); })
                   .WithClass([this](const QString& field) { return GetBOFieldClass(field); })
                   .WithDisabled([this](std::uint16_t) { return GetDisabledBO(); }));
}

void TFDlgBONameHierarchyWnd::InitWindow() {
  TFDlgBORegisterExWnd::InitWindow();
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CEStruct);
  else
    SetupBOButtonEdit(CEStruct);
}

void TFDlgBONameHierarchyWnd::SetBOParent(const IBaseBO& parent) {
  // The reference and its caption change together here, so the text cannot show another parent
  // than the one ControlsToBO passes on. A null parent empties both.
  parent_ = parent;
  CEStruct->setText(parent ? parent->GetCaption() : QString());
}

vix::opf::TGUID TFDlgBONameHierarchyWnd::GetBOFieldClass(const QString& fieldName) const {
  if (fieldName.compare(QLatin1String("FParent"), Qt::CaseInsensitive) == 0 && BO()) return BO()->GetClassGUID();
  return {};
}

void TFDlgBONameHierarchyWnd::ClearControls() {
  TFDlgBORegisterExWnd::ClearControls();
  SetBOParent(nullptr);
}

void TFDlgBONameHierarchyWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::BOToControls(bo);
  if (auto item = std::dynamic_pointer_cast<TNameHierarchy>(bo)) SetBOParent(item->ParentNode());
}

void TFDlgBONameHierarchyWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::ControlsToBO(bo);
  // A parent of another kind than the item's own class stores no parent.
  if (auto item = std::dynamic_pointer_cast<TNameHierarchy>(bo)) item->SetOwner(parent_);
}

// -- TFDlgBOAllyksusWnd

TFDlgBOAllyksusWnd::TFDlgBOAllyksusWnd(IBaseBO bo)
    : TFDlgBONameHierarchyWnd(QStringLiteral("TFDlgBOAllyksusWnd"), std::move(bo)) {
  // The caption below is "K&uni" because the inherited "&Kood" already uses K in this dialog.
  DEAlates = new TDateEdit(PnlClient);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  LblAlates = AddRow(QStringLiteral("&Alates"), DEAlates);
  DEKuni = new TDateEdit(PnlClient);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  LblKuni = AddRow(QStringLiteral("K&uni"), DEKuni);
}

void TFDlgBOAllyksusWnd::InitWindow() {
  TFDlgBONameHierarchyWnd::InitWindow();
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
}

void TFDlgBOAllyksusWnd::ClearControls() {
  TFDlgBONameHierarchyWnd::ClearControls();
  SetDateEditValue(DEAlates, vix::NoDate);
  SetDateEditValue(DEKuni, vix::NoDate);
}

void TFDlgBOAllyksusWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBONameHierarchyWnd::BOToControls(bo);
  if (auto unit = std::dynamic_pointer_cast<TBOAllyksus>(bo)) {
    SetDateEditValue(DEAlates, unit->Alates());
    SetDateEditValue(DEKuni, unit->Kuni());
  }
}

void TFDlgBOAllyksusWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBONameHierarchyWnd::ControlsToBO(bo);
  if (auto unit = std::dynamic_pointer_cast<TBOAllyksus>(bo)) {
    unit->Alates.Set(DateEditValue(DEAlates));
    unit->Kuni.Set(DateEditValue(DEKuni));
  }
}

// -- TFDlgBOAnalKoodWnd

TFDlgBOAnalKoodWnd::TFDlgBOAnalKoodWnd(IBaseBO bo)
    : TFDlgBORegisterExWnd(QStringLiteral("TFDlgBOAnalKoodWnd"), std::move(bo)) {
  // "&Kuni" takes the K here, so the code's mnemonic moves to O. Two labels sharing a letter would
  // make the shortcut ambiguous.
  LblKood->setText(QStringLiteral("K&ood"));
  CEKlass = new TBOButtonEdit(1, PnlClient);
  CEKlass->setObjectName(QStringLiteral("CEKlass"));
  LblKlass = AddRow(QStringLiteral("Klas&s"), CEKlass);
  DEAlgD = new TDateEdit(PnlClient);
  DEAlgD->setObjectName(QStringLiteral("DEAlgD"));
  LblAlgD = AddRow(QStringLiteral("&Alates"), DEAlgD);
  DELopD = new TDateEdit(PnlClient);
  DELopD->setObjectName(QStringLiteral("DELopD"));
  LblLopD = AddRow(QStringLiteral("&Kuni"), DELopD);
  FieldMap.Add(CEKlass, TFieldMapAttribute::Of<TBOAnalyytikaKlass>(
                            QStringLiteral("FKlass"), [this] { return klass_; },
                            [this](IBOAnalyytikaKlass v) { SetAnalyytikaKlass(v); }));
}

void TFDlgBOAnalKoodWnd::InitWindow() {
  TFDlgBORegisterExWnd::InitWindow();
  SetupDateEdit(DEAlgD);
  SetupDateEdit(DELopD);
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CEKlass);
  else
    SetupBOButtonEdit(CEKlass);
}

void TFDlgBOAnalKoodWnd::SetAnalyytikaKlass(const IBaseBO& klass) {
  // Unlike SetBOParent, the cast happens on the way in: an object of another class becomes null
  // and empties the edit.
  klass_ = std::dynamic_pointer_cast<TBOAnalyytikaKlass>(klass);
  CEKlass->setText(klass_ ? klass_->GetCaption() : QString());
}

void TFDlgBOAnalKoodWnd::ClearControls() {
  TFDlgBORegisterExWnd::ClearControls();
  SetAnalyytikaKlass(nullptr);
  SetDateEditValue(DEAlgD, vix::NoDate);
  SetDateEditValue(DELopD, vix::NoDate);
}

void TFDlgBOAnalKoodWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::BOToControls(bo);
  if (auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo)) {
    SetAnalyytikaKlass(code->Category());
    SetDateEditValue(DEAlgD, code->Alates());
    SetDateEditValue(DELopD, code->Kuni());
  }
}

void TFDlgBOAnalKoodWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterExWnd::ControlsToBO(bo);
  if (auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo)) {
    // An empty choice is written as well, so clearing the edit takes the category away from the
    // code.
    code->Category.Set(klass_);
    code->Alates.Set(DateEditValue(DEAlgD));
    code->Kuni.Set(DateEditValue(DELopD));
  }
}

}  // namespace qor
