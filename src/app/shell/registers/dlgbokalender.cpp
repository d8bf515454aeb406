/*
 * Edits a working calendar, its holidays and the rule that gives a holiday its date, in three
 * dialogs. The calendar dialog lists the holidays; the holiday dialog opens the rule dialog on the
 * very object it is editing and afterwards shows the rule's text again. In the objects a year of 0
 * means no year, and small helpers turn that into a blank edit or cell and back. The rule dialog
 * keeps its choices in a TPyhaAlgoState: user input changes the state, ShowState redraws the
 * controls from it, and the object is touched only in ControlsToBO.
 */
#include "shell/registers/dlgbokalender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/bokalender.h"
#include "model/ids.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "views/base/guitypes.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// An empty year edit: one below the range, shown blank.
constexpr int kNoYear = PyhaMinAasta - 1;

// The minimum is lowered after the shared setup so that kNoYear is the lowest value whatever that
// setup chose. Qt shows the special text only at the minimum, and an empty string would switch it
// off, hence the single space.
void setupYearEdit(QSpinBox* edit) {
  TFBaseDlgWnd::SetupYearSpinEdit(edit);
  edit->setMinimum(kNoYear);
  edit->setSpecialValueText(QStringLiteral(" "));
}

// Year 0 goes in as kNoYear and appears blank; yearOf turns kNoYear back into no value, so an
// untouched blank edit is stored as no year.
void showYear(QSpinBox* edit, int year) { edit->setValue(year == 0 ? kNoYear : year); }

std::optional<int> yearOf(const QSpinBox* edit) {
  return edit->value() == kNoYear ? std::nullopt : std::optional<int>(edit->value());
}

QString yearText(int year) { return year == 0 ? QString() : QString::number(year); }

}  // namespace

// -- TFDlgBOKalenderWnd

TFDlgBOKalenderWnd::TFDlgBOKalenderWnd(IBaseBO bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBOKalenderWnd"), std::move(bo)) {
  auto* row = new QHBoxLayout();
  MainLayout->addLayout(row);
  ENimi = new QLineEdit(PnlMain);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  row->addWidget(FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlMain));
  row->addWidget(ENimi, 1);
  SetListColumns(
      {{QStringLiteral("Nimi"), -1, false}, {QStringLiteral("Alates"), 60, true}, {QStringLiteral("Kuni"), 60, true}});
  resize(420, 360);
}

int TFDlgBOKalenderWnd::GetChildBOClass() const { return cid::IBOPyha; }

IAnyBOList TFDlgBOKalenderWnd::GetList() {
  auto kalender = std::dynamic_pointer_cast<TBOKalender>(BO());
  return kalender ? IAnyBOList(kalender->GetPyhadList()) : nullptr;
}

QString TFDlgBOKalenderWnd::ChildText(const IBaseBO& child, int column) {
  auto pyha = std::dynamic_pointer_cast<TBOPyha>(child);
  if (!pyha) return {};
  switch (column) {
    case 0:
      return pyha->Name();
    case 1:
      return yearText(pyha->AlgAasta());
    case 2:
      return yearText(pyha->LopAasta());
    default:
      return {};
  }
}

void TFDlgBOKalenderWnd::AfterFirstShow() {
  TFBaseChildListDlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlMain);
}

void TFDlgBOKalenderWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  ENimi->clear();
}

void TFDlgBOKalenderWnd::BOToControls(const IBaseBO& bo) {
  auto kalender = std::dynamic_pointer_cast<TBOKalender>(bo);
  if (!kalender) return;
  // The length is set before the text, because QLineEdit cuts a text to the limit in force at that
  // moment. Without a positive column length the limit is 32767, the default of QLineEdit.
  const int max = TextMaxLength(bo, QStringLiteral("Name"));
  ENimi->setMaxLength(max > 0 ? max : 32767);
  ENimi->setText(kalender->Name());
  ReloadList();
}

void TFDlgBOKalenderWnd::ControlsToBO(const IBaseBO& bo) {
  if (auto kalender = std::dynamic_pointer_cast<TBOKalender>(bo)) kalender->Name.Set(ENimi->text());
}

// -- TFDlgBOPyhaWnd

TFDlgBOPyhaWnd::TFDlgBOPyhaWnd(IBaseBO bo) : TFDlgBORegisterWnd(QStringLiteral("TFDlgBOPyhaWnd"), std::move(bo)) {
  CELiik = new TBOButtonEdit(1, PnlClient);
  CELiik->setObjectName(QStringLiteral("CELiik"));
  AddRow(QStringLiteral("&Liik"), CELiik);
  auto* years = new QWidget(PnlClient);
  auto* yearRow = new QHBoxLayout(years);
  yearRow->setContentsMargins(0, 0, 0, 0);
  SEAlgA = new QSpinBox(years);
  SEAlgA->setObjectName(QStringLiteral("SEAlgA"));
  setupYearEdit(SEAlgA);
  SELopA = new QSpinBox(years);
  SELopA->setObjectName(QStringLiteral("SELopA"));
  setupYearEdit(SELopA);
  yearRow->addWidget(SEAlgA);
  yearRow->addWidget(FocusLabel(QStringLiteral("&Kuni"), SELopA, years));
  yearRow->addWidget(SELopA);
  yearRow->addStretch(1);
  // The row's widget is the panel holding both spin boxes, so the label's buddy is moved to the
  // first of them and its shortcut key lands in the start year.
  AddRow(QStringLiteral("&Alates"), years)->setBuddy(SEAlgA);
  auto* shortening = new QWidget(PnlClient);
  auto* shortRow = new QHBoxLayout(shortening);
  shortRow->setContentsMargins(0, 0, 0, 0);
  ChBLyhsendus = new QCheckBox(QStringLiteral("&Eelnev tööpäev on lühendatud"), shortening);
  ChBLyhsendus->setObjectName(QStringLiteral("ChBLyhsendus"));
  ELyhendus = new QLineEdit(shortening);
  ELyhendus->setObjectName(QStringLiteral("ELyhendus"));
  ELyhendus->setAlignment(Qt::AlignCenter);
  ELyhendus->setMaximumWidth(70);
  shortRow->addWidget(ChBLyhsendus);
  shortRow->addWidget(ELyhendus);
  shortRow->addStretch(1);
  // The current row count is the index of the next free row; the panel spans both columns because
  // the check box carries its own caption.
  Grid->addWidget(shortening, Grid->rowCount(), 0, 1, 2);
  CEAlgo = new TBOButtonEdit(1, PnlClient);
  CEAlgo->setObjectName(QStringLiteral("CEAlgo"));
  // The text is the rule's description, so it is not typed; ShowAlgo fills it and the button
  // changes the rule.
  CEAlgo->setReadOnly(true);
  AddRow(QStringLiteral("Algorit&m"), CEAlgo);
  connect(ChBLyhsendus, &QCheckBox::toggled, this, [this] { ChBLyhsendusChange(); });
  connect(CEAlgo, &TBOButtonEdit::ButtonClicked, this, [this](int) { Guarded([this] { CEAlgoButtonClick(); }); });
  // A kind set through the field map goes through SetPyhaliik, so it updates the shortening
  // controls just as a loaded one does.
  FieldMap.Add(CELiik,
               TFieldMapAttribute::Of<TBOPyhaLiik>(
                   QStringLiteral("FLiik"), [this] { return liik_; }, [this](IBOPyhaLiik v) { SetPyhaliik(v); }));
  resize(420, 210);
}

void TFDlgBOPyhaWnd::InitWindow() {
  TFDlgBORegisterWnd::InitWindow();
  // Hours and minutes, as the field shows them and PyhaLyhendus reads them, whatever the
  // user's format of hours.
  ELyhendus->setValidator(
      new QRegularExpressionValidator(QRegularExpression(TimeInputMask(tikDuration, vix::lib::tfTime)), ELyhendus));
  if (IsReadOnly()) {
    DMComnRes().ApplyReadOnly(*CELiik);
    CEAlgo->Button(0)->setEnabled(false);
  } else {
    SetupBOButtonEdit(CELiik);
  }
}

void TFDlgBOPyhaWnd::SetPyhaliik(const IBaseBO& liik) {
  liik_ = std::dynamic_pointer_cast<TBOPyhaLiik>(liik);
  CELiik->setText(liik_ ? liik_->GetCaption() : QString());
  // The box's present state goes in, and the state to show is read back from the same variable.
  // With kind 1 a ticked box stays ticked; with another kind, or none (passed as 0), it ends up
  // unticked and disabled.
  bool checked = ChBLyhsendus->isChecked();
  const bool enabled = PyhaLyhendusBox(liik_ ? liik_->GetID() : 0, checked);
  ChBLyhsendus->setEnabled(enabled && !IsReadOnly());
  ChBLyhsendus->setChecked(checked);
  // Called explicitly because toggled is emitted only when the state changes; if the box keeps its
  // state, the field would otherwise not be brought into line with it.
  ChBLyhsendusChange();
}

void TFDlgBOPyhaWnd::ChBLyhsendusChange() { ELyhendus->setEnabled(ChBLyhsendus->isChecked()); }

void TFDlgBOPyhaWnd::ShowAlgo() {
  auto pyha = std::dynamic_pointer_cast<TBOPyha>(BO());
  CEAlgo->setText(pyha && pyha->CalcAlgo() != calUnknown ? pyha->GetKirjeldus() : QString());
}

void TFDlgBOPyhaWnd::CEAlgoButtonClick() {
  auto pyha = std::dynamic_pointer_cast<TBOPyha>(BO());
  if (!pyha || IsReadOnly()) return;
  if (pyha->CalcAlgo() == calUnknown) pyha->SetCalcAlgo(calFixDate);
  // Built on the first click and reused for later ones.
  static const TBOEditorClass editor = EditorClassOf<TFDlgPyhaAlgoWnd>(QStringLiteral("TFDlgPyhaAlgoWnd"));
  if (EditBOEx(editor, pyha, false, nullptr)) ShowAlgo();
}

void TFDlgBOPyhaWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  // Unticked before the kind is cleared, since SetPyhaliik starts from the box's present state.
  ChBLyhsendus->setChecked(false);
  SetPyhaliik(nullptr);
  CEAlgo->clear();
  showYear(SEAlgA, 0);
  showYear(SELopA, 0);
  ELyhendus->clear();
}

void TFDlgBOPyhaWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  auto pyha = std::dynamic_pointer_cast<TBOPyha>(bo);
  if (!pyha) return;
  // The tick must precede SetPyhaliik, which may take it away again. A nonzero shortening on a
  // holiday of kind 1 stays ticked; on another kind the box ends up unticked. In the reverse order
  // the tick would return on a kind that does not allow it.
  ChBLyhsendus->setChecked(pyha->Lyhendus() != 0);
  SetPyhaliik(pyha->Liik());
  ShowAlgo();
  showYear(SEAlgA, pyha->AlgAasta());
  showYear(SELopA, pyha->LopAasta());
  ELyhendus->setText(PyhaLyhendusText(pyha->Lyhendus()));
}

void TFDlgBOPyhaWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  auto pyha = std::dynamic_pointer_cast<TBOPyha>(bo);
  if (!pyha) return;
  pyha->Liik.Set(liik_);
  const std::optional<int> alg = yearOf(SEAlgA);
  pyha->SetAlgAasta(alg.value_or(0));
  // The end year is judged against the start year, with 0 standing for an empty start. A start of
  // 2010 with an end of 2005 therefore loses its end.
  pyha->SetLopAasta(PyhaLopAasta(yearOf(SELopA), alg.value_or(0)));
  pyha->SetLyhendus(PyhaLyhendus(ChBLyhsendus->isChecked(), ELyhendus->text()));
}

// -- TFDlgPyhaAlgoWnd

TFDlgPyhaAlgoWnd::TFDlgPyhaAlgoWnd(IBaseBO bo) : TFBaseBODlgWnd(QStringLiteral("TFDlgPyhaAlgoWnd"), std::move(bo)) {
  auto* page = new QVBoxLayout(PnlClient);
  grid_ = new QGridLayout();
  page->addLayout(grid_);
  page->addStretch(1);
  CBAlgo = new QComboBox(PnlClient);
  CBAlgo->setObjectName(QStringLiteral("CBAlgo"));
  CBAlgo->addItems(TPyhaAlgoState::AlgoCaptions());
  CBKuu = new QComboBox(PnlClient);
  CBKuu->setObjectName(QStringLiteral("CBKuu"));
  CBKuu->addItems(TPyhaAlgoState::MonthNames());
  CBKuu->setMaxVisibleItems(12);
  SEPar = new QSpinBox(PnlClient);
  SEPar->setObjectName(QStringLiteral("SEPar"));
  SEPar->setAlignment(Qt::AlignCenter);
  SEPar->setFixedWidth(60);
  CBPar = new QComboBox(PnlClient);
  CBPar->setObjectName(QStringLiteral("CBPar"));
  CBPar->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  grid_->addWidget(FocusLabel(QStringLiteral("&Algoritm"), CBAlgo, PnlClient), 0, 0);
  grid_->addWidget(CBAlgo, 0, 1, 1, 3);
  grid_->setColumnStretch(3, 1);
  // The handlers do nothing while showing_ is set, because ShowState's own changes emit the same
  // signals and would be taken for the user's choices. A new rule or month redraws everything,
  // since lists and number range are read from the state again; the number and the last list
  // affect only the OK button.
  connect(CBAlgo, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    state_.ChooseAlgo(TPyhaAlgoState::AlgoAt(i));
    ShowState();
  });
  connect(CBKuu, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    state_.ChooseKuu(i);
    ShowState();
  });
  connect(SEPar, &QSpinBox::valueChanged, this, [this](int v) {
    if (showing_) return;
    state_.SetPaev(v);
    ActOKUpdate();
  });
  connect(CBPar, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    state_.Par = i;
    ActOKUpdate();
  });
  resize(380, 120);
}

// Redraws every control from state_. The state must be complete before the call, as nothing is
// read back from the controls here.
void TFDlgPyhaAlgoWnd::ShowState() {
  showing_ = true;
  CBAlgo->setCurrentIndex(TPyhaAlgoState::AlgoPosition(state_.Algo));
  CBKuu->setVisible(state_.KuuVisible());
  CBKuu->setCurrentIndex(state_.Kuu);
  CBPar->setVisible(state_.ParVisible());
  const QStringList items = state_.ParItems();
  QStringList shown;
  for (int i = 0; i < CBPar->count(); ++i) shown << CBPar->itemText(i);
  // The list is refilled only when its entries differ. Clearing it also drops the current index,
  // so the choice is set after this step.
  if (shown != items) {
    CBPar->clear();
    CBPar->addItems(items);
  }
  CBPar->setCurrentIndex(state_.Par);
  // The range comes before the value, because a spin box cuts a value to its current range: with
  // an old maximum of 28, a value of 31 set first would become 28. The upper bound is kept from
  // going below 0, and without a rule the lower bound is 0 as well.
  SEPar->setRange(state_.Algo == calUnknown ? 0 : state_.PaevMin(), std::max(state_.PaevMax(), 0));
  SEPar->setValue(state_.Paev);
  // The controls in the rule's order on the second row.
  for (QWidget* w : {static_cast<QWidget*>(SEPar), static_cast<QWidget*>(CBKuu), static_cast<QWidget*>(CBPar)})
    grid_->removeWidget(w);
  // All three controls have just left the grid, and only those named here return. One that is left
  // out has no cell, while its visibility was decided above.
  std::vector<QWidget*> order;
  switch (state_.Algo) {
    case calFixDate:
      order = {SEPar, CBKuu};
      break;
    case calXthWDay:
      order = {CBKuu, SEPar, CBPar};
      break;
    default:
      order = {SEPar, CBPar};
      break;
  }
  // Column 0 is skipped, as it holds the label on the first row. For calXthWDay the month goes to
  // column 1, the number to column 2 and the last list to column 3; the tab order then follows the
  // same sequence.
  for (std::size_t i = 0; i < order.size(); ++i) grid_->addWidget(order[i], 1, static_cast<int>(i) + 1);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  grid_->activate();
  // Lowered only after the last control has been changed. The handlers returned early until now,
  // so the OK button is updated by hand.
  showing_ = false;
  ActOKUpdate();
}

// In a read-only window OK stays enabled even when the rule is incomplete.
void TFDlgPyhaAlgoWnd::ActOKUpdate() { ActOK->setEnabled(IsReadOnly() || state_.CanOK()); }

void TFDlgPyhaAlgoWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  state_ = TPyhaAlgoState();
  ShowState();
}

void TFDlgPyhaAlgoWnd::BOToControls(const IBaseBO& bo) {
  // With an object of another type the state is kept and simply shown again.
  if (auto pyha = std::dynamic_pointer_cast<TBOPyha>(bo)) state_ = TPyhaAlgoState::Of(*pyha);
  ShowState();
}

void TFDlgPyhaAlgoWnd::ControlsToBO(const IBaseBO& bo) {
  // Writes the rule to the holiday object that the holiday dialog is still editing.
  if (auto pyha = std::dynamic_pointer_cast<TBOPyha>(bo)) state_.WriteTo(*pyha);
}

}  // namespace qor
