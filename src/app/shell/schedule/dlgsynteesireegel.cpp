/*
 * Runs two dialogs, one for a set of schedule synthesis rules and one for the rule that splits an
 * overlapping shift. In the first, list commands work through a TSynthesisRuleSetEdit made over
 * BO(), change the set at once and then rebuild VTList, whose row numbers equal the rule indexes.
 * The no-match rule and its template wait in cbNoMatchRule and noMatch_ until ControlsToBO. The
 * second dialog keeps its choices in state_ and var_; handlers change these and call ShowState,
 * which repaints the controls.
 */
#include "shell/schedule/dlgsynteesireegel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "model/bocalcvar.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/schedule/dlgsynteesitoo.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// The editor class is built on the first call and lives until the program ends, so the returned
// reference stays valid for its users. The two functions below do the same for their dialogs.
const TBOEditorClass& SplitEditor() {
  static const TBOEditorClass editor =
      EditorClassOf<TDlgGrMergeSplitRuleWnd>(QStringLiteral("TDlgGrMergeSplitRuleWnd"));
  return editor;
}

const TBOEditorClass& MatchEditor() {
  static const TBOEditorClass editor = EditorClassOf<TDlgMergeMatchRuleWnd>(QStringLiteral("TDlgMergeMatchRuleWnd"));
  return editor;
}

const TBOEditorClass& NoMatchEditor() {
  static const TBOEditorClass editor = EditorClassOf<TDlgBOGrSynteesiTooWnd>(QStringLiteral("TDlgBOGrSynteesiTooWnd"));
  return editor;
}

}  // namespace

// -- TDlgBOGrSynthesisRuleWnd

TDlgBOGrSynthesisRuleWnd::TDlgBOGrSynthesisRuleWnd(IBaseBO bo)
    : TFDlgBORegisterWnd(QStringLiteral("TDlgBOGrSynthesisRuleWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Graafiku sünteesi reeglid"));
  ceOverlapRule = new TBOButtonEdit(1, PnlClient);
  ceOverlapRule->setObjectName(QStringLiteral("ceOverlapRule"));
  // The text is only a display of the split rule; it changes through the button, which opens the
  // rule's own dialog. The same goes for ceNoMatchToo.
  ceOverlapRule->setReadOnly(true);
  cbNoMatchRule = new QComboBox(PnlClient);
  cbNoMatchRule->setObjectName(QStringLiteral("cbNoMatchRule"));
  // A row number is used directly as the rule value, both when loading and when saving, so the
  // captions have to stay in the order of the rule constants.
  cbNoMatchRule->addItems(NoMatchRuleCaptions());
  ceNoMatchToo = new TBOButtonEdit(1, PnlClient);
  ceNoMatchToo->setObjectName(QStringLiteral("ceNoMatchToo"));
  ceNoMatchToo->setReadOnly(true);
  auto* overlap = new QLabel(QStringLiteral("Kui Logi vahetus kattub mitme Planeeringu vahetusega siis"), PnlClient);
  auto* noMatch =
      new QLabel(QStringLiteral("Kui Logi vahetusele Planeeringus ühtegi vahetust ei vasta siis"), PnlClient);
  // Counting from rowCount() puts these rows below the ones the base dialog has already placed in
  // Grid.
  int row = Grid->rowCount();
  Grid->addWidget(overlap, row++, 0, 1, 2);
  Grid->addWidget(ceOverlapRule, row++, 0, 1, 2);
  Grid->addWidget(noMatch, row++, 0, 1, 2);
  Grid->addWidget(cbNoMatchRule, row++, 0, 1, 2);
  Grid->addWidget(ceNoMatchToo, row++, 0, 1, 2);
  auto* rules = new QWidget(PnlClient);
  auto* rulesPage = new QVBoxLayout(rules);
  rulesPage->setContentsMargins(0, 0, 0, 0);
  VTList = new QTreeWidget(rules);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setRootIsDecorated(false);
  VTList->setHeaderLabels({QString(), QStringLiteral("Reegel")});
  VTList->setColumnWidth(0, 30);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  SetupTextAsHint(VTList);
  rulesPage->addWidget(FocusLabel(QStringLiteral("&Reeglid"), VTList, rules));
  rulesPage->addWidget(VTList, 1);
  ActAdd = new QAction(QStringLiteral("Lisa"), this);
  ActEdit = new QAction(QStringLiteral("Muuda"), this);
  ActDel = new QAction(QStringLiteral("Kustuta"), this);
  ActClone = new QAction(QStringLiteral("Klooni reegel"), this);
  ActUp = new QAction(QStringLiteral("Muuda varasemaks"), this);
  ActDown = new QAction(QStringLiteral("Muuda hilisemaks"), this);
  auto* buttons = new QHBoxLayout();
  // Only adding and deleting get buttons. The other commands are reached from the context menu,
  // and editing also by a double click.
  for (QAction* a : {ActAdd, ActDel}) {
    auto* b = new QToolButton(rules);
    b->setDefaultAction(a);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  rulesPage->addLayout(buttons);
  AddBelow(rules);
  PopMList = new QMenu(this);
  PopMList->addActions({ActUp, ActDown});
  PopMList->addSeparator();
  PopMList->addActions({ActClone, ActAdd, ActEdit, ActDel});
  // A scroll area reports this position in the coordinates of its viewport. Mapping it from VTList
  // itself would shift the menu by the height of the header.
  connect(VTList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopMList->popup(VTList->viewport()->mapToGlobal(at)); });
  connect(VTList, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { ActEditExecute(); }); });
  connect(VTList, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  // Each list command, then the keys back to the list, on the row the command left current.
  const auto onList = [this](QAction* action, std::function<void()> command) {
    // The command is captured by value, because the parameter of onList no longer exists when the
    // action is triggered.
    connect(action, &QAction::triggered, this, [this, command] {
      Guarded(command);
      VTList->setFocus();
    });
  };
  onList(ActAdd, [this] { ActAddExecute(); });
  onList(ActEdit, [this] { ActEditExecute(); });
  onList(ActDel, [this] { ActDelExecute(); });
  onList(ActClone, [this] { ActCloneExecute(); });
  onList(ActUp, [this] { ActMoveExecute(false); });
  onList(ActDown, [this] { ActMoveExecute(true); });
  connect(cbNoMatchRule, &QComboBox::currentIndexChanged, this,
          [this](int i) { ceNoMatchToo->setEnabled(!IsReadOnly() && NoMatchTooApplies(i)); });
  connect(ceOverlapRule, &TBOButtonEdit::ButtonClicked, this,
          [this](int) { Guarded([this] { CEOverlapRuleButtonClick(); }); });
  connect(ceNoMatchToo, &TBOButtonEdit::ButtonClicked, this,
          [this](int) { Guarded([this] { CENoMatchTooButtonClick(); }); });
  resize(560, 440);
}

void TDlgBOGrSynthesisRuleWnd::InitWindow() {
  TFDlgBORegisterWnd::InitWindow();
  // The texts cannot be typed into in either mode, so in read-only mode it is enough to switch off
  // the buttons.
  if (IsReadOnly()) {
    ceOverlapRule->Button(0)->setEnabled(false);
    ceNoMatchToo->Button(0)->setEnabled(false);
  }
  UpdateActions();
}

// Gives null when there is no rule set or no current row, which the commands take as nothing to
// do. The row number is the rule's index, so VTList must not be sorted and must be rebuilt after
// every change of order.
IBaseBO TDlgBOGrSynthesisRuleWnd::FocusedRule() const {
  const TSynthesisRuleSetEdit set(BO());
  if (!set || !VTList->currentItem()) return nullptr;
  return set.Rule(VTList->indexOfTopLevelItem(VTList->currentItem()));
}

void TDlgBOGrSynthesisRuleWnd::UpdateActions() {
  const bool focused = FocusedRule() != nullptr;
  ActAdd->setEnabled(!IsReadOnly());
  for (QAction* a : {ActDel, ActClone, ActUp, ActDown}) a->setEnabled(!IsReadOnly() && focused);
  // Editing stays enabled in read-only mode, as it is also the way to look at a rule;
  // ActEditExecute then opens the dialog read-only.
  ActEdit->setEnabled(focused);
}

// Rebuilding destroys the rows and with them the current one. A command therefore keeps its rule
// in a variable beforehand and sets the focus again afterwards. UpdateActions at the end switches
// off the commands that need a current rule.
void TDlgBOGrSynthesisRuleWnd::ReloadList() {
  const TSynthesisRuleSetEdit set(BO());
  VTList->clear();
  if (!set) return;
  for (const TSynthesisRuleSetEdit::TRow& row : set.Rows())
    VTList->addTopLevelItem(new QTreeWidgetItem({row.Nr, row.Caption}));
  UpdateActions();
}

void TDlgBOGrSynthesisRuleWnd::FocusRule(const IBaseBO& rule) {
  const int index = TSynthesisRuleSetEdit(BO()).IndexOf(rule);
  // The test covers both a rule that is not in the set and a list with fewer rows than the set;
  // the current row then stays as it is.
  if (index >= 0 && index < VTList->topLevelItemCount()) VTList->setCurrentItem(VTList->topLevelItem(index));
}

void TDlgBOGrSynthesisRuleWnd::CEOverlapRuleButtonClick() {
  const TSynthesisRuleSetEdit set(BO());
  if (!set || IsReadOnly()) return;
  // The split rule belongs to the same object as the set, so its dialog edits BO() directly. The
  // text is fetched again only after a confirmed edit.
  if (EditBOEx(SplitEditor(), BO(), false, nullptr)) ceOverlapRule->setText(set.SplitRuleText());
}

// An existing template is opened again, otherwise a new one is made. Confirming changes only
// noMatch_ and its caption here; the rule set receives the template in ControlsToBO.
void TDlgBOGrSynthesisRuleWnd::CENoMatchTooButtonClick() {
  if (IsReadOnly()) return;
  IBaseBO too = noMatch_;
  if (!too) too = NewNoMatchToo(GetDataManager());
  if (!too) return;
  // A new template is kept only when confirmed.
  if (!EditBOEx(NoMatchEditor(), too, true, nullptr)) return;
  noMatch_ = too;
  ceNoMatchToo->setText(noMatch_->GetCaption());
}

void TDlgBOGrSynthesisRuleWnd::ActAddExecute() {
  const TSynthesisRuleSetEdit set(BO());
  if (!set || IsReadOnly()) return;
  const IBaseBO rule = set.NewRule(GetDataManager());
  if (!rule) return;
  // A cancelled edit just drops the new rule, as it has not joined the set yet. After that the
  // order matters: FocusRule needs the rule's index in the set and its row in the list, so Append
  // and ReloadList must both come before it.
  if (!EditBOEx(MatchEditor(), rule, true, nullptr)) return;
  set.Append(rule);
  ReloadList();
  FocusRule(rule);
}

void TDlgBOGrSynthesisRuleWnd::ActEditExecute() {
  const IBaseBO rule = FocusedRule();
  if (!rule) return;
  // The callback hands this dialog's read-only state to the rule's dialog. That is why this
  // command has no read-only exit of its own, unlike the other list commands.
  if (EditBOEx(MatchEditor(), rule, true, [this](IBOEditDialog& d) { d.SetIsReadOnly(IsReadOnly()); })) {
    ReloadList();
    FocusRule(rule);
  }
}

void TDlgBOGrSynthesisRuleWnd::ActDelExecute() {
  const TSynthesisRuleSetEdit set(BO());
  const IBaseBO rule = FocusedRule();
  if (!set || !rule || IsReadOnly()) return;
  if (!WindowQuestions().Confirm(QStringLiteral("Kas soovid reegli \r\n\r\n") + rule->GetCaption() +
                                 QStringLiteral("\r\n\r\nkustutada?")))
    return;
  // The row is read before ReloadList loses it. With four rules, deleting row 1 selects row 1
  // again, now the former row 2; deleting row 3 leaves three rows, and min(3, 2) selects row 2. An
  // emptied list gets no current row.
  const int row = VTList->indexOfTopLevelItem(VTList->currentItem());
  set.Delete(rule);
  ReloadList();
  // The rule after the deleted one takes its place (the one before, for the last).
  if (const int count = VTList->topLevelItemCount(); count > 0)
    VTList->setCurrentItem(VTList->topLevelItem(std::min(row, count - 1)));
}

void TDlgBOGrSynthesisRuleWnd::ActCloneExecute() {
  const TSynthesisRuleSetEdit set(BO());
  const IBaseBO focused = FocusedRule();
  if (!set || !focused || IsReadOnly()) return;
  const IBaseBO copy = set.CloneRule(focused);
  if (!copy) return;
  // The copy is opened for editing first and joins the set only when confirmed, so cancelling
  // leaves the set unchanged.
  if (!EditBOEx(MatchEditor(), copy, true, nullptr)) return;
  set.Append(copy);
  ReloadList();
  FocusRule(copy);
}

void TDlgBOGrSynthesisRuleWnd::ActMoveExecute(bool later) {
  const TSynthesisRuleSetEdit set(BO());
  const IBaseBO rule = FocusedRule();
  // Moving also needs the keyboard focus in the list. The handler set up by onList returns the
  // focus there after each command, so a rule can be moved several steps in a row.
  if (!set || !rule || IsReadOnly() || !VTList->hasFocus()) return;
  // When the move is refused the order is unchanged, and the list is not rebuilt.
  if (!set.Move(rule, later)) return;
  ReloadList();
  FocusRule(rule);
}

void TDlgBOGrSynthesisRuleWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  // The template is dropped together with its caption, or the next ControlsToBO would write the
  // template of the earlier object.
  noMatch_ = nullptr;
  cbNoMatchRule->setCurrentIndex(nmsrIgnore);
  ceNoMatchToo->clear();
  ceOverlapRule->clear();
  VTList->clear();
}

void TDlgBOGrSynthesisRuleWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  const TSynthesisRuleSetEdit set(bo);
  if (!set) return;
  noMatch_ = set.NoMatchToo();
  ceNoMatchToo->setText(noMatch_ ? noMatch_->GetCaption() : QString());
  cbNoMatchRule->setCurrentIndex(set.NoMatchRule());
  // The state is set here as well, because currentIndexChanged is raised only if the index really
  // changes. When the combo already stood on the loaded rule, its handler has not run.
  ceNoMatchToo->setEnabled(!IsReadOnly() && NoMatchTooApplies(set.NoMatchRule()));
  ceOverlapRule->setText(set.SplitRuleText());
  ReloadList();
}

void TDlgBOGrSynthesisRuleWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBORegisterWnd::ControlsToBO(bo);
  const TSynthesisRuleSetEdit set(bo);
  // With no row chosen in the combo nothing is written, and the stored no-match rule and template
  // stay.
  if (!set || cbNoMatchRule->currentIndex() < 0) return;
  set.SetNoMatch(cbNoMatchRule->currentIndex(), noMatch_);
}

// -- TDlgGrMergeSplitRuleWnd

TDlgGrMergeSplitRuleWnd::TDlgGrMergeSplitRuleWnd(IBaseBO bo)
    : TFBaseBODlgWnd(QStringLiteral("TDlgGrMergeSplitRuleWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Kattuva vahetuse jagamise reegel"));
  auto* page = new QVBoxLayout(PnlClient);
  page->addWidget(new QLabel(QStringLiteral("Kui \"Logi\" vahetus kattub mitme \"Planeeringus\" oleva vahetusega siis"),
                             PnlClient));
  rbIgnore = new QRadioButton(QStringLiteral("&Ignoreeri seda \"Logi\" vahetust"), PnlClient);
  rbIgnore->setObjectName(QStringLiteral("rbIgnore"));
  rbUncut = new QRadioButton(
      QStringLiteral("&Loe see \"Logi\" vahetus kattuvaks ainult ühe \"Planeeringu\" vahetusega"), PnlClient);
  rbUncut->setObjectName(QStringLiteral("rbUncut"));
  rbSplit = new QRadioButton(QStringLiteral("&Jaga see \"Logi\" vahetus \"Planeeringu\" vahetuste vahel"), PnlClient);
  rbSplit->setObjectName(QStringLiteral("rbSplit"));
  cbUCRule = new QComboBox(PnlClient);
  cbUCRule->setObjectName(QStringLiteral("cbUCRule"));
  // The row number is kept as state_.UCItem, so it is a position in UncutRuleItems() and not a
  // rule constant. SpItem relates to SplitRuleItems() in the same way.
  for (const TSplitRuleItem& item : UncutRuleItems()) cbUCRule->addItem(item.Caption);
  ceUCFilter = new TBOButtonEdit(1, PnlClient);
  ceUCFilter->setObjectName(QStringLiteral("ceUCFilter"));
  cbSpRule = new QComboBox(PnlClient);
  cbSpRule->setObjectName(QStringLiteral("cbSpRule"));
  for (const TSplitRuleItem& item : SplitRuleItems()) cbSpRule->addItem(item.Caption);
  ceSpFilter = new TBOButtonEdit(1, PnlClient);
  ceSpFilter->setObjectName(QStringLiteral("ceSpFilter"));
  auto indented = [this, page](QWidget* w) {
    auto* row = new QHBoxLayout();
    row->addSpacing(20);
    row->addWidget(w, 1);
    page->addLayout(row);
  };
  page->addWidget(rbIgnore);
  page->addWidget(rbUncut);
  indented(cbUCRule);
  indented(ceUCFilter);
  page->addWidget(rbSplit);
  indented(cbSpRule);
  indented(ceSpFilter);
  page->addStretch(1);
  const auto kindChosen = [this](int kind) {
    if (showing_) return;
    state_.Kind = kind;
    ShowState();
  };
  connect(rbIgnore, &QRadioButton::clicked, this, [kindChosen] { kindChosen(ispIgnore); });
  connect(rbUncut, &QRadioButton::clicked, this, [kindChosen] { kindChosen(ispUncut); });
  connect(rbSplit, &QRadioButton::clicked, this, [kindChosen] { kindChosen(ispSplit); });
  // ShowState sets this combo itself, which raises the signal again. Without the showing_ test the
  // handler would call ShowState from within ShowState, and the inner call would clear the flag
  // before the outer one had finished.
  connect(cbUCRule, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    state_.UCItem = i;
    ShowState();
  });
  connect(cbSpRule, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    state_.SpItem = i;
    ShowState();
  });
  // The list is read when it is asked for, not when the lambda is made: calcVars_ is filled only
  // later, in InitWindow.
  const auto list = [this](std::uint16_t) { return calcVars_; };
  // Both filter edits read and set the same variable. Switching between the uncut and the split
  // kind therefore keeps the chosen variable and shows it in the other edit.
  for (TBOButtonEdit* e : {ceUCFilter, ceSpFilter})
    FieldMap.Add(e,
                 TFieldMapAttribute::Of<TBOCalcVar>(
                     QStringLiteral("FCalcVar"), [this] { return var_; }, [this](IBOCalcVariable v) { SetCalcVar(v); })
                     .WithList(list));
  resize(560, 300);
}

void TDlgGrMergeSplitRuleWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  calcVars_ = SynteesiCalcVars(GetDataManager());
  for (TBOButtonEdit* e : {ceUCFilter, ceSpFilter}) {
    if (IsReadOnly())
      DMComnRes().ApplyReadOnly(*e);
    else
      SetupBOButtonEdit(e);
  }
}

void TDlgGrMergeSplitRuleWnd::SetCalcVar(const IBaseBO& var) {
  var_ = std::dynamic_pointer_cast<TBOCalcVar>(var);
  // state_ holds only the fact that a variable is present, so it has to be updated with every
  // change of var_ made here, before ShowState asks it what to enable.
  state_.HasCalcVar = var_ != nullptr;
  ShowState();
}

void TDlgGrMergeSplitRuleWnd::ShowState() {
  showing_ = true;
  rbIgnore->setChecked(state_.Kind == ispIgnore);
  rbUncut->setChecked(state_.Kind == ispUncut);
  rbSplit->setChecked(state_.Kind == ispSplit);
  // A negative kind means no choice. Qt refuses to uncheck the checked button of an exclusive
  // group, so the exclusiveness is lifted for a moment to clear each button and then restored.
  if (state_.Kind < 0)
    for (QRadioButton* rb : {rbIgnore, rbUncut, rbSplit}) {
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
    }
  cbUCRule->setCurrentIndex(state_.UCItem);
  cbSpRule->setCurrentIndex(state_.SpItem);
  const bool editable = !IsReadOnly();
  cbUCRule->setEnabled(editable && state_.Kind == ispUncut);
  cbSpRule->setEnabled(editable && state_.Kind == ispSplit);
  ceUCFilter->setEnabled(state_.UCFilterEnabled());
  ceSpFilter->setEnabled(state_.SpFilterEnabled());
  // Only the edit of the chosen kind shows the variable's caption; the other one is emptied
  // although var_ is kept.
  ceUCFilter->setText(state_.Kind == ispUncut && var_ ? var_->GetCaption() : QString());
  ceSpFilter->setText(state_.Kind == ispSplit && var_ ? var_->GetCaption() : QString());
  // In read-only mode OK stays enabled whatever the state; otherwise it waits until the state is
  // complete enough for CanOK().
  ActOK->setEnabled(IsReadOnly() || state_.CanOK());
  showing_ = false;
}

void TDlgGrMergeSplitRuleWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  state_ = TSplitRuleState();
  var_ = nullptr;
  ShowState();
}

void TDlgGrMergeSplitRuleWnd::BOToControls(const IBaseBO& bo) {
  const std::optional<TSplitRuleValues> values = SplitRuleValuesOf(bo);
  // An object that yields no split rule values leaves the present state on show. Otherwise state
  // and variable are both replaced before the single repaint.
  if (!values) return;
  state_ = values->State;
  var_ = values->CalcVar;
  ShowState();
}

// No control is read here, as the handlers have already put each choice into state_ and var_.
void TDlgGrMergeSplitRuleWnd::ControlsToBO(const IBaseBO& bo) { state_.WriteTo(bo, var_); }

}  // namespace qor
