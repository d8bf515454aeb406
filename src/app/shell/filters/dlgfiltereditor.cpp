/*
 * Builds the filter dialog around a rule model and offers modal entry routines that run it on an
 * existing filter or on a new one. The constructor copies the filter's name, category and
 * expression into the controls; they go back together on OK, when ActOKExecute hands them to the
 * model's Apply. The class choice goes to the model at once, as an index. UpdateActions asks the
 * model what is enabled. The Create routines make the filter first and return it only if the
 * dialog is accepted.
 */
#include "shell/filters/dlgfiltereditor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"

namespace qor {

// The reference owns nothing: the local pointer ends on return, so another owner must keep the
// user alive while the reference is used.
TSysBOSysUser& FilterDialogUser() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  auto user = std::dynamic_pointer_cast<TSysBOSysUser>(dm->GetCurrentUser());
  if (!user) throw vix::Exception(QStringLiteral("Kasutaja puudub"));
  return *user;
}

// FilterDialogUser runs in the initializer list, so a missing data manager or user throws before
// the controls below exist. The filter is moved into the model, hence the body reads it through
// editor_->Filter().
TFDlgBuildFilterWnd::TFDlgBuildFilterWnd(IBOFilter filter, const std::vector<int>& classIds, bool allowNamedParams,
                                         QWidget* parent)
    : TFBaseDlgBuildFilterWnd(parent, QStringLiteral("TFDlgBuildFilterWnd")),
      editor_(std::make_unique<TFilterEditorModel>(std::move(filter), classIds, FilterDialogUser())),
      allowNamedParams_(allowNamedParams) {
  setObjectName(QStringLiteral("FDlgBuildFilterWnd"));
  setWindowTitle(QStringLiteral("Filter"));
  OnGetMainObjects = [](TFilterMainObjects& objects) { objects = FilterEditorMainObjects(); };
  OnGetObjectProps = [](TFilterMainObject mo, TFilterObjProperties& props) { props = FilterEditorProperties(mo); };

  CBBOClass = new QComboBox(PnlClient);
  CBBOClass->setObjectName(QStringLiteral("CBBOClass"));
  // The combo stays empty until AfterFirstShow, so its width comes from the minimum length of 12
  // characters, not from the captions.
  CBBOClass->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CBBOClass->setMinimumContentsLength(12);
  LabListOp = FocusLabel(QStringLiteral("&Leia"), CBBOClass, PnlClient);
  LabListOp->setObjectName(QStringLiteral("LabListOp"));
  ToolBarRow->insertWidget(0, LabListOp);
  ToolBarRow->insertWidget(1, CBBOClass);
  LabItemOp->setText(QStringLiteral("mille korral on täidetud"));
  LabTxt = LabItemOp;
  LabTxt->setObjectName(QStringLiteral("LabTxt"));

  PnlName = new QWidget(PnlClient);
  PnlName->setObjectName(QStringLiteral("PnlName"));
  auto* row = new QHBoxLayout(PnlName);
  row->setContentsMargins(0, 0, 0, 0);
  EName = new QLineEdit(PnlName);
  EName->setObjectName(QStringLiteral("EName"));
  CECategory = new TBOButtonEdit(1, PnlName);
  CECategory->setObjectName(QStringLiteral("CECategory"));
  auto* labName = FocusLabel(QStringLiteral("&Nimi"), EName, PnlName);
  labName->setObjectName(QStringLiteral("LabName"));
  auto* labCateg = FocusLabel(QStringLiteral("&Kategooria"), CECategory, PnlName);
  labCateg->setObjectName(QStringLiteral("LabCateg"));
  row->addWidget(labName);
  row->addWidget(EName, 2);
  row->addWidget(labCateg);
  row->addWidget(CECategory, 1);
  static_cast<QBoxLayout*>(PnlClient->layout())->addWidget(PnlName);
  // Both directions work on category_; the setter goes through SetCategory so that the shown
  // caption follows.
  FieldMap.Add(CECategory, TFieldMapAttribute::Of<TBOFilterCategory>(
                               QStringLiteral("Category"), [this] { return category_; },
                               [this](IBOFilterCategory v) { SetCategory(v); }));

  connect(CBBOClass, &QComboBox::currentIndexChanged, this, [this](int i) { editor_->ClassIndex = i; });

  const IBOFilter& f = editor_->Filter();
  EName->setText(f->Name());
  SetCategory(f->Category());
  LoadExpression(f->GetFilterExpression());
  EName->setReadOnly(!editor_->CanChange());
  resize(600, 360);
}

TFDlgBuildFilterWnd::~TFDlgBuildFilterWnd() = default;

void TFDlgBuildFilterWnd::SetCategory(const IBOFilterCategory& category) {
  category_ = category;
  CECategory->setText(category ? category->GetCaption() : QString());
}

void TFDlgBuildFilterWnd::InitWindow() {
  TFBaseDlgBuildFilterWnd::InitWindow();
  // An expression with rows keeps its own combination; only an empty one starts with bfoAll.
  if (Model().Count() == 0) SetItemOp(bfoAll);
  if (editor_->CanChange())
    SetupBOButtonEdit(CECategory);
  else
    DMComnRes().ApplyReadOnly(*CECategory);
}

void TFDlgBuildFilterWnd::AfterFirstShow() {
  TFBaseDlgBuildFilterWnd::AfterFirstShow();
  // Filling an empty combo selects its first item. Unblocked, a ClassIndex of 2 would be
  // overwritten with 0 by the handler before setCurrentIndex reads it.
  const QSignalBlocker block(CBBOClass);
  CBBOClass->clear();
  CBBOClass->addItems(editor_->ClassCaptions());
  CBBOClass->setCurrentIndex(editor_->ClassIndex);
  UpdateActions();
}

// These calls follow the base's and so have the last word on adding, deleting and OK; ActEdiExp
// keeps what the base gave it.
void TFDlgBuildFilterWnd::UpdateActions() {
  TFBaseDlgBuildFilterWnd::UpdateActions();
  if (!editor_) return;  // the base's constructor
  ActAddItem->setEnabled(editor_->CanAdd());
  ActAddExp->setEnabled(editor_->CanAdd());
  ActDelItem->setEnabled(editor_->CanDelete(Model(), FocusedPath()));
  ActOK->setEnabled(editor_->OKAllowed(Model()));
}

void TFDlgBuildFilterWnd::ActOKExecute() {
  if (!editor_->OKAllowed(Model())) return;
  // Apply comes before the base handler, so the filter is already filled when exec returns to the
  // caller.
  editor_->Apply(BuildExpression(), EName->text(), category_);
  TFBaseDlgBuildFilterWnd::ActOKExecute();
}

bool RunFilterBuilderDlg(const IBOFilter& filter, const std::vector<int>& classIds, bool hideName,
                         bool allowNamedParams, QWidget* parent) {
  TFDlgBuildFilterWnd dialog(filter, classIds, allowNamedParams, parent);
  // A hidden panel still takes part in OK: EName and category_ hold the filter's own values, which
  // Apply gets back.
  dialog.PnlName->setVisible(!hideName);
  return dialog.exec() == QDialog::Accepted;
}

namespace {

IBOFilter NewFilter(int classId) {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  IBOFilter filter = vix::opf::NewBOOf<TBOFilter>(*dm);
  if (!filter) throw vix::Exception(QStringLiteral("Filtrit ei saa luua"));
  // The class must be set before the dialog opens: with classId 5, EditFilterForObjectDlg reads 5
  // back and offers {5}.
  filter->BOClassID.Set(classId);
  return filter;
}

}  // namespace

IBOFilter CreateFilterForClassesDlg(const std::vector<int>& classIds, bool hideName, bool allowNamedParams, int classId,
                                    QWidget* parent) {
  IBOFilter filter = NewFilter(classId);
  return RunFilterBuilderDlg(filter, classIds, hideName, allowNamedParams, parent) ? filter : nullptr;
}

// The filter must not be null, as its class is read before the dialog exists.
bool EditFilterForObjectDlg(const IBOFilter& filter, bool hideName, bool allowNamedParams, QWidget* parent) {
  return RunFilterBuilderDlg(filter, {filter->BOClassID()}, hideName, allowNamedParams, parent);
}

IBOFilter CreateFilterForObjectDlg(bool hideName, bool allowNamedParams, int classId, QWidget* parent) {
  IBOFilter filter = NewFilter(classId);
  return EditFilterForObjectDlg(filter, hideName, allowNamedParams, parent) ? filter : nullptr;
}

}  // namespace qor
