/*
 * Edits one match rule and the activity templates it inserts into a synthesised schedule, in two
 * dialogs that follow the same cycle. InitWindow loads the choice lists, BOToControls unpacks the
 * object into held fields and controls, and ControlsToBO packs them into a value struct that is
 * written back in one call. The setters keep a held object and the text of its button edit in
 * step, and FieldMap reaches the fields through them. The rule dialog holds its templates in a
 * list of its own and opens the second dialog for one template at a time. Analytics codes are the
 * exception to the cycle: they change through the template's own list as soon as the user acts.
 */
#include "shell/schedule/dlgsynteesitoo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/schedule/offsetedit.h"
#include "views/schedule/synteesidlgrules.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// A null object gives an empty text, so a setter can clear its edit by holding nothing.
QString captionOf(const IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); }

// The narrow first column suits a row number; a list with other contents sets its own width
// afterwards, as VTAnal does.
QTreeWidget* newList(QWidget* parent, const QStringList& columns) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setHeaderLabels(columns);
  list->header()->setStretchLastSection(true);
  list->setColumnWidth(0, 30);
  TFBaseChildWnd::SetupTextAsHint(list);
  return list;
}

// The default action lends the button its text and enabled state, so UpdateActions only has to
// switch the QAction.
QToolButton* buttonFor(QAction* action, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setDefaultAction(action);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// Built on the first call and then shared by adding and editing, so both open the same dialog
// class.
const TBOEditorClass& TooEditor() {
  static const TBOEditorClass editor = EditorClassOf<TDlgBOGrSynteesiTooWnd>(QStringLiteral("TDlgBOGrSynteesiTooWnd"));
  return editor;
}

}  // namespace

// -- TDlgMergeMatchRuleWnd

TDlgMergeMatchRuleWnd::TDlgMergeMatchRuleWnd(IBaseBO bo)
    : TFBaseBODlgWnd(QStringLiteral("TDlgMergeMatchRuleWnd"), std::move(bo)) {
  // Each combo is filled before its signal is connected further down. Adding the first item to an
  // empty QComboBox selects it, and UpdateActions would otherwise run before the actions exist.
  setWindowTitle(QStringLiteral("Sünteesi reegel"));
  auto* page = new QVBoxLayout(PnlClient);
  auto* grid = new QGridLayout();
  page->addLayout(grid);
  cePlanFilter = new TBOButtonEdit(1, PnlClient);
  cePlanFilter->setObjectName(QStringLiteral("cePlanFilter"));
  cbSign = new QComboBox(PnlClient);
  cbSign->setObjectName(QStringLiteral("cbSign"));
  cbSign->addItems(MatchSignCaptions());
  EValue = new QSpinBox(PnlClient);
  EValue->setObjectName(QStringLiteral("EValue"));
  // Holds a magnitude only. The sign lives in cbSign, and the two are joined again in
  // ControlsToBO.
  EValue->setRange(0, 4095);
  cbUnit = new QComboBox(PnlClient);
  cbUnit->setObjectName(QStringLiteral("cbUnit"));
  cbUnit->addItems(MatchUnitCaptions());
  ceLogFilter = new TBOButtonEdit(1, PnlClient);
  ceLogFilter->setObjectName(QStringLiteral("ceLogFilter"));
  cbSynRule = new QComboBox(PnlClient);
  cbSynRule->setObjectName(QStringLiteral("cbSynRule"));
  cbSynRule->addItems(SynteesiReegelCaptions());
  grid->addWidget(FocusLabel(QStringLiteral("&Planeeringu vahetuse"), cePlanFilter, PnlClient), 0, 0);
  grid->addWidget(cePlanFilter, 0, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&tunnid on"), cbSign, PnlClient), 1, 0);
  grid->addWidget(cbSign, 1, 1);
  grid->addWidget(EValue, 1, 2);
  grid->addWidget(cbUnit, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&kaetud Logis olevate tundidega"), ceLogFilter, PnlClient), 2, 0);
  grid->addWidget(ceLogFilter, 2, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&siis lisa sünteesitavasse graafikusse"), cbSynRule, PnlClient), 3, 0);
  grid->addWidget(cbSynRule, 3, 1, 1, 3);
  grid->setColumnStretch(3, 1);
  VTList = newList(PnlClient, {QString(), QStringLiteral("Tegevus")});
  VTList->setObjectName(QStringLiteral("VTList"));
  page->addWidget(VTList, 1);
  ActAddToo = new QAction(QStringLiteral("Lisa tegevus"), this);
  ActDelToo = new QAction(QStringLiteral("Kustuta tegevus"), this);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(buttonFor(ActAddToo, PnlClient));
  buttons->addWidget(buttonFor(ActDelToo, PnlClient));
  buttons->addStretch(1);
  page->addLayout(buttons);
  connect(ActAddToo, &QAction::triggered, this, [this] { Guarded([this] { ActAddTooExecute(); }); });
  connect(ActDelToo, &QAction::triggered, this, [this] { Guarded([this] { ActDelTooExecute(); }); });
  connect(VTList, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { EditFocusedToo(); }); });
  connect(VTList, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  // Whether a template may be added depends on the chosen rule, so a change here has to refresh
  // the actions as a change of row does.
  connect(cbSynRule, &QComboBox::currentIndexChanged, this, [this] { UpdateActions(); });
  // Reads calcVars_ when it is called, not now: the list is still empty here and is loaded in
  // InitWindow.
  const auto list = [this](std::uint16_t) { return calcVars_; };
  FieldMap.Add(cePlanFilter, TFieldMapAttribute::Of<TBOCalcVar>(
                                 QStringLiteral("FPlanCalcVar"), [this] { return plan_; },
                                 [this](IBOCalcVariable v) { SetPlanCalcVar(v); })
                                 .WithList(list));
  FieldMap.Add(ceLogFilter, TFieldMapAttribute::Of<TBOCalcVar>(
                                QStringLiteral("FLogiCalcVar"), [this] { return logi_; },
                                [this](IBOCalcVariable v) { SetLogiCalcVar(v); })
                                .WithList(list));
  resize(560, 360);
}

// Loads the variables both filters choose from, then sets up each edit either for picking or as
// read-only.
void TDlgMergeMatchRuleWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  calcVars_ = SynteesiCalcVars(GetDataManager());
  for (TBOButtonEdit* e : {cePlanFilter, ceLogFilter}) {
    if (IsReadOnly())
      DMComnRes().ApplyReadOnly(*e);
    else
      SetupBOButtonEdit(e);
  }
}

// Variable 1 stands in wherever a filter is given nothing, so clearing a filter falls back to it
// and does not leave the filter blank.
IBOCalcVariable TDlgMergeMatchRuleWnd::DefaultCalcVar() { return vix::opf::GetBOOf<TBOCalcVar>(GetDataManager(), 1); }

// An object of another type fails the cast and is treated like null, giving the default variable.
// The log filter follows only while it holds nothing: the first plan variable chosen fills both
// filters, later ones change the plan filter alone.
void TDlgMergeMatchRuleWnd::SetPlanCalcVar(const IBaseBO& var) {
  plan_ = std::dynamic_pointer_cast<TBOCalcVar>(var);
  if (!plan_) plan_ = DefaultCalcVar();
  cePlanFilter->setText(captionOf(plan_));
  if (!logi_) SetLogiCalcVar(plan_);
}

// Falls back like the plan filter but never touches it, so the copying goes one way and the two
// setters cannot call each other in a loop.
void TDlgMergeMatchRuleWnd::SetLogiCalcVar(const IBaseBO& var) {
  logi_ = std::dynamic_pointer_cast<TBOCalcVar>(var);
  if (!logi_) logi_ = DefaultCalcVar();
  ceLogFilter->setText(captionOf(logi_));
}

// Adding needs a rule that takes templates. Deleting needs only a current row, so templates
// already listed can still be removed after the rule is changed to one that takes none.
void TDlgMergeMatchRuleWnd::UpdateActions() {
  ActAddToo->setEnabled(!IsReadOnly() && MatchRuleTakesTemplates(cbSynRule->currentIndex()));
  ActDelToo->setEnabled(!IsReadOnly() && VTList->currentItem());
}

// Rebuilds the rows from tood_ in order, so a row's index is also its index in tood_; deleting and
// editing rely on that.
void TDlgMergeMatchRuleWnd::ReloadList() {
  const int current = VTList->currentItem() ? VTList->indexOfTopLevelItem(VTList->currentItem()) : -1;
  VTList->clear();
  for (std::size_t i = 0; i < tood_.size(); ++i)
    VTList->addTopLevelItem(new QTreeWidgetItem({QString::number(i + 1), tood_[i]->GetCaption()}));
  // Keeps the selection by position, not by template. With three rows and the last one (index 2)
  // deleted, min(2, 1) selects index 1. The count test keeps an emptied list from asking for row
  // -1.
  if (current >= 0 && VTList->topLevelItemCount() > 0)
    VTList->setCurrentItem(VTList->topLevelItem(std::min(current, VTList->topLevelItemCount() - 1)));
  // Called outright because an emptied list makes no row current, and the delete action must still
  // be switched off.
  UpdateActions();
}

// The new template joins tood_ only after its dialog is accepted, so cancelling leaves the list as
// it was. The checks repeat those of UpdateActions and hold for direct calls too.
void TDlgMergeMatchRuleWnd::ActAddTooExecute() {
  if (!IsMatchRule(BO()) || IsReadOnly() || !MatchRuleTakesTemplates(cbSynRule->currentIndex())) return;
  // The number passed is one-based and follows the last template: with two held, the new one gets
  // 3.
  const IBaseBO too = NewMatchRuleToo(BO(), GetDataManager(), static_cast<int>(tood_.size()) + 1);
  if (!too) return;
  if (!EditBOEx(TooEditor(), too, true, nullptr)) return;
  tood_.push_back(too);
  ReloadList();
  // ReloadList restores the old position, so the added row, which is the last, has to be selected
  // afterwards.
  VTList->setCurrentItem(VTList->topLevelItem(VTList->topLevelItemCount() - 1));
}

// Takes the template out of tood_ only; the rule object gets the shorter list when ControlsToBO
// runs.
void TDlgMergeMatchRuleWnd::ActDelTooExecute() {
  if (IsReadOnly() || !VTList->currentItem()) return;
  const int index = VTList->indexOfTopLevelItem(VTList->currentItem());
  if (index < 0 || index >= static_cast<int>(tood_.size())) return;
  tood_.erase(tood_.begin() + index);
  ReloadList();
}

// Also works in a read-only dialog: the template still opens for viewing, with the read-only state
// handed on to its dialog. The rows are rebuilt after an accepted edit because the caption may
// have changed.
void TDlgMergeMatchRuleWnd::EditFocusedToo() {
  if (!VTList->currentItem()) return;
  const int index = VTList->indexOfTopLevelItem(VTList->currentItem());
  if (index < 0 || index >= static_cast<int>(tood_.size())) return;
  if (EditBOEx(TooEditor(), tood_[index], true, [this](IBOEditDialog& d) { d.SetIsReadOnly(IsReadOnly()); }))
    ReloadList();
}

void TDlgMergeMatchRuleWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  // Set directly, since the setters would put the default variable back in place of null.
  plan_ = logi_ = nullptr;
  cePlanFilter->clear();
  ceLogFilter->clear();
  for (QComboBox* c : {cbSign, cbUnit, cbSynRule}) c->setCurrentIndex(-1);
  EValue->setValue(0);
  tood_.clear();
  VTList->clear();
}

// An object that yields no match rule values leaves the controls untouched.
void TDlgMergeMatchRuleWnd::BOToControls(const IBaseBO& bo) {
  const std::optional<TMatchRuleValues> rule = MatchRuleValuesOf(bo);
  if (!rule) return;
  // Dropping the old log variable first keeps one from an earlier object out. The log filter is
  // then filled before the plan filter, so SetPlanCalcVar finds it held and does not copy the plan
  // variable over it.
  logi_ = nullptr;
  SetLogiCalcVar(rule->LogiCalcVar);
  SetPlanCalcVar(rule->PlanCalcVar);
  cbSynRule->setCurrentIndex(rule->SynteesiReegel);
  // One signed number is shown in two controls: -8 puts 8 in EValue, while cbSign gets the
  // position that MatchSignPosition derives from -8. MatchVaartus in ControlsToBO is the way back.
  EValue->setValue(std::abs(rule->Vaartus));
  cbSign->setCurrentIndex(MatchSignPosition(rule->Vaartus));
  cbUnit->setCurrentIndex(rule->Yhik);
  // The list is replaced as a whole before ReloadList, which draws its rows from tood_ and not
  // from the rule.
  tood_ = rule->Tood;
  ReloadList();
}

// Collects every value first and writes them in a single call. The variables come from the held
// fields, not from the text in the edits.
void TDlgMergeMatchRuleWnd::ControlsToBO(const IBaseBO& bo) {
  TMatchRuleValues values;
  values.PlanCalcVar = plan_;
  values.LogiCalcVar = logi_;
  values.Vaartus = MatchVaartus(EValue->value(), cbSign->currentIndex());
  values.SynteesiReegel = cbSynRule->currentIndex();
  values.Yhik = cbUnit->currentIndex();
  values.Tood = tood_;
  SetMatchRuleValues(bo, values);
}

// -- TDlgBOGrSynteesiTooWnd

TDlgBOGrSynteesiTooWnd::TDlgBOGrSynteesiTooWnd(IBaseBO bo)
    : TFBaseBODlgWnd(QStringLiteral("TDlgBOGrSynteesiTooWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Sünteesitud tegevus"));
  auto* page = new QVBoxLayout(PnlClient);
  auto* grid = new QGridLayout();
  page->addLayout(grid);
  CETooliik = new TBOButtonEdit(1, PnlClient);
  CETooliik->setObjectName(QStringLiteral("CETooliik"));
  CETasuliik = new TBOButtonEdit(1, PnlClient);
  CETasuliik->setObjectName(QStringLiteral("CETasuliik"));
  BtnTasuliik = new QToolButton(PnlClient);
  BtnTasuliik->setObjectName(QStringLiteral("BtnTasuliik"));
  BtnTasuliik->setArrowType(Qt::DownArrow);
  BtnTasuliik->setPopupMode(QToolButton::InstantPopup);
  CEAllyksus = new TBOButtonEdit(1, PnlClient);
  CEAllyksus->setObjectName(QStringLiteral("CEAllyksus"));
  BtnAllyksus = new QToolButton(PnlClient);
  BtnAllyksus->setObjectName(QStringLiteral("BtnAllyksus"));
  BtnAllyksus->setArrowType(Qt::DownArrow);
  BtnAllyksus->setPopupMode(QToolButton::InstantPopup);
  // Stays empty until InitWindow, because its points depend on the class of the template.
  cbAlgHetk = new QComboBox(PnlClient);
  cbAlgHetk->setObjectName(QStringLiteral("cbAlgHetk"));
  EAlgInt = new QLineEdit(PnlClient);
  EAlgInt->setObjectName(QStringLiteral("EAlgInt"));
  cbLopLiik = new QComboBox(PnlClient);
  cbLopLiik->setObjectName(QStringLiteral("cbLopLiik"));
  cbLopLiik->addItems(LopHetkeLiikCaptions());
  cbLopHetk = new QComboBox(PnlClient);
  cbLopHetk->setObjectName(QStringLiteral("cbLopHetk"));
  EKestus = new QLineEdit(PnlClient);
  EKestus->setObjectName(QStringLiteral("EKestus"));
  for (QLineEdit* e : {EAlgInt, EKestus}) {
    e->setAlignment(Qt::AlignCenter);
    e->setMaximumWidth(60);
    // Both edits start in offset mode. EAlgInt keeps it, while LopHetkChange switches EKestus
    // between offset and clock time.
    SetOffsetOrClockEdit(e, false);
  }
  for (QComboBox* c : {cbAlgHetk, cbLopHetk}) c->setMaxVisibleItems(14);
  ceTunnid = new TBOButtonEdit(1, PnlClient);
  ceTunnid->setObjectName(QStringLiteral("ceTunnid"));
  grid->addWidget(FocusLabel(QStringLiteral("&Tegevus"), CETooliik, PnlClient), 0, 0);
  grid->addWidget(CETooliik, 0, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("Tas&uliik"), CETasuliik, PnlClient), 1, 0);
  grid->addWidget(CETasuliik, 1, 1, 1, 2);
  grid->addWidget(BtnTasuliik, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("Allüksu&s"), CEAllyksus, PnlClient), 2, 0);
  grid->addWidget(CEAllyksus, 2, 1, 1, 2);
  grid->addWidget(BtnAllyksus, 2, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Algus"), cbAlgHetk, PnlClient), 3, 0);
  grid->addWidget(cbAlgHetk, 3, 1, 1, 2);
  grid->addWidget(EAlgInt, 3, 3);
  grid->addWidget(cbLopLiik, 4, 0);
  grid->addWidget(cbLopHetk, 4, 1, 1, 2);
  grid->addWidget(EKestus, 4, 3);
  grid->addWidget(FocusLabel(QStringLiteral("Tu&nnid"), ceTunnid, PnlClient), 5, 0);
  grid->addWidget(ceTunnid, 5, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  VTAnal = newList(PnlClient, {QStringLiteral("Nimi"), QStringLiteral("Kood")});
  VTAnal->setObjectName(QStringLiteral("VTAnal"));
  VTAnal->setColumnWidth(0, 200);
  page->addWidget(VTAnal, 1);
  ActAddAnal = new QAction(QStringLiteral("Lisa analüütika"), this);
  ActDelAnal = new QAction(QStringLiteral("Kustuta analüütika"), this);
  chbPlanAnal = new QCheckBox(QStringLiteral("&Planeeringu analüütika"), PnlClient);
  chbPlanAnal->setObjectName(QStringLiteral("chbPlanAnal"));
  chbLogiAnal = new QCheckBox(QStringLiteral("&Logi analüütika"), PnlClient);
  chbLogiAnal->setObjectName(QStringLiteral("chbLogiAnal"));
  auto* anal = new QHBoxLayout();
  anal->addWidget(buttonFor(ActAddAnal, PnlClient));
  anal->addWidget(buttonFor(ActDelAnal, PnlClient));
  anal->addStretch(1);
  anal->addWidget(chbPlanAnal);
  anal->addWidget(chbLogiAnal);
  page->addLayout(anal);
  // The end is chosen in two steps: the kind decides what cbLopHetk lists, and the entry picked
  // there decides how EKestus and ceTunnid behave.
  connect(cbLopLiik, &QComboBox::currentIndexChanged, this, [this] { FillLopHetk(); });
  connect(cbLopHetk, &QComboBox::currentIndexChanged, this, [this] { LopHetkChange(); });
  connect(ActAddAnal, &QAction::triggered, this, [this] {
    Guarded([this] {
      // The cast gives null when nothing, or something other than an analytics code, comes back,
      // and the list is then left alone.
      auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(PickAnalyticsCode(QString(), vix::NoDate));
      if (!code || IsReadOnly()) return;
      const auto codes = TemplateAnalytics(BO());
      if (!codes) return;
      // Goes into the template's list at once, unlike the other fields, which wait for
      // ControlsToBO.
      codes->Add(code);
      ReloadList();
    });
  });
  connect(ActDelAnal, &QAction::triggered, this, [this] {
    Guarded([this] {
      if (!VTAnal->currentItem() || IsReadOnly()) return;
      const auto codes = TemplateAnalytics(BO());
      if (!codes) return;
      const int index = VTAnal->indexOfTopLevelItem(VTAnal->currentItem());
      // The row index serves as the list index, which holds because ReloadList adds one row per
      // code in list order. The range check covers a list that has become shorter than the rows
      // shown.
      if (index >= 0 && index < codes->GetCount()) codes->Remove(codes->GetItem(index));
      ReloadList();
    });
  });
  connect(VTAnal, &QTreeWidget::currentItemChanged, this,
          [this] { ActDelAnal->setEnabled(!IsReadOnly() && VTAnal->currentItem()); });
  // A choice made through this entry goes through SetTooliik and therefore also adds the activity
  // kind's analytics.
  FieldMap.Add(CETooliik,
               TFieldMapAttribute::Of<TBOTooliik>(
                   QStringLiteral("FTooliik"), [this] { return tooliik_; }, [this](IBOTooliik v) { SetTooliik(v); })
                   .WithList([this](std::uint16_t) { return tooliigid_; }));
  FieldMap.Add(CETasuliik, TFieldMapAttribute::Of<TBOTasuliik>(
                               QStringLiteral("FTasuliik"), [this] { return tasuliik_; },
                               [this](IBOTasuliik v) { SetTasuliik(v); }));
  FieldMap.Add(CEAllyksus, TFieldMapAttribute::Of<TBOAllyksus>(
                               QStringLiteral("FAllyksus"), [this] { return allyksus_; },
                               [this](IBOAllyksus v) { SetAllyksus(v); }));
  FieldMap.Add(ceTunnid,
               TFieldMapAttribute::Of<TBOCalcVar>(
                   QStringLiteral("FTunnid"), [this] { return tunnid_; }, [this](IBOCalcVariable v) { SetTunnid(v); })
                   .WithList([this](std::uint16_t) { return calcVars_; }));
  resize(520, 420);
}

// The class of the template decides which points, durations and menu rules are offered.
int TDlgBOGrSynteesiTooWnd::classId() const { return TemplateClassId(BO()); }

// Must run before BOToControls, which looks up the start point among the items added to cbAlgHetk
// here.
void TDlgBOGrSynteesiTooWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  calcVars_ = SynteesiCalcVars(GetDataManager());
  tooliigid_ = SynteesiTooliigid(GetDataManager());
  // The lists and menus by class.
  const int id = classId();
  cbAlgHetk->clear();
  // The enum value is stored as item data because the points offered vary with the class, so a
  // position in the list does not identify a point.
  for (TAjavahemikuPunkt p : TemplatePoints(id)) cbAlgHetk->addItem(TemplatePointCaption(p), int(p));
  auto* tasu = new QMenu(BtnTasuliik);
  for (const TReegelMenuItem& item : TasuliikMenu(id))
    connect(tasu->addAction(item.Caption), &QAction::triggered, this,
            [this, r = item.Reegel] { ChooseTasuliikReegel(r); });
  BtnTasuliik->setMenu(tasu);
  auto* yksus = new QMenu(BtnAllyksus);
  for (const TReegelMenuItem& item : AllyksusMenu(id))
    connect(yksus->addAction(item.Caption), &QAction::triggered, this,
            [this, r = item.Reegel] { ChooseAllyksusReegel(r); });
  BtnAllyksus->setMenu(yksus);
  for (TBOButtonEdit* e : {CETooliik, CETasuliik, CEAllyksus, ceTunnid}) {
    if (IsReadOnly())
      DMComnRes().ApplyReadOnly(*e);
    else
      SetupBOButtonEdit(e);
  }
  // The actions and menu buttons change the template outside the button edits, so making those
  // read-only would not be enough.
  if (IsReadOnly()) {
    ActAddAnal->setVisible(false);
    ActDelAnal->setVisible(false);
    BtnTasuliik->setEnabled(false);
    BtnAllyksus->setEnabled(false);
  }
}

// Refills the end list for the chosen kind: durations for lhlKestus, points for lhlAjahetk,
// nothing when no kind is chosen. An earlier choice is dropped, since its number would mean
// something else under the other kind.
void TDlgBOGrSynteesiTooWnd::FillLopHetk() {
  // Clearing the list and adding its first item both move the current index. With signals blocked,
  // LopHetkChange does not run on these passing states and is called once at the end.
  const QSignalBlocker block(cbLopHetk);
  cbLopHetk->clear();
  if (cbLopLiik->currentIndex() == lhlKestus) {
    for (TSynteesitavKesus k : TemplateDurations(classId())) cbLopHetk->addItem(TemplateDurationCaption(k), int(k));
  } else if (cbLopLiik->currentIndex() == lhlAjahetk) {
    for (TAjavahemikuPunkt p : TemplatePoints(classId())) cbLopHetk->addItem(TemplatePointCaption(p), int(p));
  }
  cbLopHetk->setMaxVisibleItems(std::max(cbLopHetk->count(), 1));
  // Undoes the selection Qt makes when the first item is added, so the user has to choose an end
  // deliberately.
  cbLopHetk->setCurrentIndex(-1);
  LopHetkChange();
}

// Runs for an empty choice too, with -1 as the value. Raising a missing kind to 0 only keeps the
// cast in range: both results are also tested against currentIndex() >= 0, so no kind means no
// hours variable and offset mode.
void TDlgBOGrSynteesiTooWnd::LopHetkChange() {
  const auto liik = static_cast<TLopHetkeLiik>(std::max(cbLopLiik->currentIndex(), 0));
  const int value = cbLopHetk->currentData().isValid() ? cbLopHetk->currentData().toInt() : -1;
  ceTunnid->setEnabled(!IsReadOnly() && cbLopLiik->currentIndex() >= 0 && TemplateTunnidEnabled(liik, value));
  SetOffsetOrClockEdit(EKestus, cbLopLiik->currentIndex() >= 0 && TemplateKestusIsClock(liik, value));
}

// Choosing an activity kind also adds its analytics codes to the template. Codes already in the
// list, including those of a kind chosen before, are not removed. Null or a read-only dialog
// changes the shown text only.
void TDlgBOGrSynteesiTooWnd::SetTooliik(const IBaseBO& kind) {
  tooliik_ = std::dynamic_pointer_cast<TBOTooliik>(kind);
  CETooliik->setText(captionOf(tooliik_));
  if (!tooliik_ || IsReadOnly()) return;
  if (const auto codes = TemplateAnalytics(BO())) {
    codes->AddList(tooliik_->Analyytika());
    ReloadList();
  }
}

// Shows the pay type itself when one is held, otherwise a placeholder text for the rule in
// tasuReegel_.
void TDlgBOGrSynteesiTooWnd::ShowTasuliik() {
  CETasuliik->setText(tasuliik_ ? tasuliik_->GetCaption()
                                : TasuliikPlaceholder(static_cast<TSynthesisResult>(tasuReegel_)));
}

void TDlgBOGrSynteesiTooWnd::ShowAllyksus() {
  CEAllyksus->setText(allyksus_ ? allyksus_->GetCaption()
                                : AllyksusPlaceholder(static_cast<TSynthesisAllyksus>(yksusReegel_)));
}

// Keeps the rule in step with the object. A chosen pay type forces srCustomItem; clearing it turns
// srCustomItem into srNone but leaves another rule, such as srPlannedItem, as it was.
void TDlgBOGrSynteesiTooWnd::SetTasuliik(const IBaseBO& payType) {
  tasuliik_ = std::dynamic_pointer_cast<TBOTasuliik>(payType);
  if (tasuliik_)
    tasuReegel_ = srCustomItem;
  else if (tasuReegel_ == srCustomItem)
    tasuReegel_ = srNone;
  ShowTasuliik();
}

// Works like SetTasuliik, with staCustomItem and staNone as the matching rules.
void TDlgBOGrSynteesiTooWnd::SetAllyksus(const IBaseBO& subunit) {
  allyksus_ = std::dynamic_pointer_cast<TBOAllyksus>(subunit);
  if (allyksus_)
    yksusReegel_ = staCustomItem;
  else if (yksusReegel_ == staCustomItem)
    yksusReegel_ = staNone;
  ShowAllyksus();
}

void TDlgBOGrSynteesiTooWnd::SetTunnid(const IBaseBO& var) {
  tunnid_ = std::dynamic_pointer_cast<TBOCalcVar>(var);
  ceTunnid->setText(captionOf(tunnid_));
}

// A rule from the menu replaces a concrete pay type. The object has to go, because ShowTasuliik
// would otherwise go on showing its caption instead of the rule's placeholder.
void TDlgBOGrSynteesiTooWnd::ChooseTasuliikReegel(int reegel) {
  tasuliik_ = nullptr;
  tasuReegel_ = reegel;
  ShowTasuliik();
}

void TDlgBOGrSynteesiTooWnd::ChooseAllyksusReegel(int reegel) {
  allyksus_ = nullptr;
  yksusReegel_ = reegel;
  ShowAllyksus();
}

// Reads the codes from the template on each call, so it has to follow every change to them. The
// selection is not restored, which leaves the delete action off until a row is picked again.
void TDlgBOGrSynteesiTooWnd::ReloadList() {
  VTAnal->clear();
  const auto codes = TemplateAnalytics(BO());
  if (!codes) return;
  for (int i = 0; i < codes->GetCount(); ++i) {
    const auto code = codes->GetItem(i);
    VTAnal->addTopLevelItem(new QTreeWidgetItem({code->Name(), code->Kood()}));
  }
  ActDelAnal->setEnabled(!IsReadOnly() && VTAnal->currentItem());
}

void TDlgBOGrSynteesiTooWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  EAlgInt->clear();
  EKestus->clear();
  cbAlgHetk->setCurrentIndex(-1);
  // The change to -1 reaches FillLopHetk through the signal, and that empties cbLopHetk as well.
  cbLopLiik->setCurrentIndex(-1);
  tooliik_ = nullptr;
  tasuliik_ = nullptr;
  allyksus_ = nullptr;
  // Reset before the two Show calls below, which take their placeholder text from these rules.
  tasuReegel_ = yksusReegel_ = 0;
  CETooliik->clear();
  ShowTasuliik();
  ShowAllyksus();
  SetTunnid(nullptr);
  chbPlanAnal->setChecked(false);
  chbLogiAnal->setChecked(false);
  VTAnal->clear();
}

// Assigns the held fields directly instead of using the setters. SetTooliik would add the kind's
// analytics to the template merely because it was opened, and SetTasuliik or SetAllyksus could
// alter the stored rule.
void TDlgBOGrSynteesiTooWnd::BOToControls(const IBaseBO& bo) {
  const std::optional<TTemplateValues> too = TemplateValuesOf(bo);
  if (!too) return;
  tooliik_ = too->Tooliik;
  CETooliik->setText(captionOf(tooliik_));
  tasuReegel_ = too->TasuliikReegel;
  yksusReegel_ = too->AllyksusReegel;
  tasuliik_ = too->Tasuliik;
  allyksus_ = too->Allyksus;
  ShowTasuliik();
  ShowAllyksus();
  cbAlgHetk->setCurrentIndex(cbAlgHetk->findData(int(*too->AlgHetk)));
  cbLopLiik->setCurrentIndex(*too->LopHetkeLiik);
  // Needed even though cbLopLiik signals a change: when the stored kind equals the current index,
  // Qt sends no signal and the list would not be refilled. It must come before the lookup below,
  // which searches the new items.
  FillLopHetk();
  // Selecting the entry also runs LopHetkChange, so EKestus is in the right mode before its text
  // is set.
  cbLopHetk->setCurrentIndex(cbLopHetk->findData(*too->LopValue));
  EAlgInt->setText(OffsetText(too->AlgMinut));
  EKestus->setText(OffsetText(too->LopMinut));
  SetTunnid(too->LopHetkCalcVar);
  // The two boxes are independent members of one set, so either, both or neither may be ticked.
  chbPlanAnal->setChecked(too->AnalyytikaReegel.contains(srPlannedItem));
  chbLogiAnal->setChecked(too->AnalyytikaReegel.contains(srLogItem));
  ReloadList();
}

// Gathers the fields for a single write, provided the object yields template values. The analytics
// codes are not collected here, since they were changed in the template's list already.
void TDlgBOGrSynteesiTooWnd::ControlsToBO(const IBaseBO& bo) {
  if (!TemplateValuesOf(bo)) return;
  TTemplateValues too;
  too.Tooliik = tooliik_;
  too.TasuliikReegel = tasuReegel_;
  too.AllyksusReegel = yksusReegel_;
  too.Tasuliik = tasuliik_;
  too.Allyksus = allyksus_;
  // With nothing selected the start point is left unset instead of being written as a made-up
  // value.
  if (cbAlgHetk->currentIndex() >= 0) too.AlgHetk = static_cast<TAjavahemikuPunkt>(cbAlgHetk->currentData().toInt());
  too.AlgMinut = OffsetMinutes(EAlgInt->text());
  if (cbLopLiik->currentIndex() >= 0) {
    // The kind is the combo position itself, while the end value comes from item data. That value
    // is a duration or a point depending on the kind, so it is taken only when a kind is chosen.
    too.LopHetkeLiik = static_cast<TLopHetkeLiik>(cbLopLiik->currentIndex());
    if (cbLopHetk->currentIndex() >= 0) too.LopValue = cbLopHetk->currentData().toInt();
  }
  too.LopMinut = OffsetMinutes(EKestus->text());
  too.LopHetkCalcVar = tunnid_;
  too.AnalyytikaReegel = AnalyytikaReegel(chbPlanAnal->isChecked(), chbLogiAnal->isChecked());
  SetTemplateValues(bo, too);
}

}  // namespace qor
