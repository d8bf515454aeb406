/*
 * Edits one user record: name, password, role, visibility, subunits and analytics classes. The
 * choices are held in rules_, not in the widgets: a command changes rules_, then ShowRules redraws
 * texts, lists and enabled states from it. User name and password differ, staying in their line
 * edits until ControlsToBO hands them to rules_->Write. The constructor only builds and connects
 * widgets, so InitWindow has to create rules_ before an object is loaded or a command runs.
 */
#include "shell/security/dlgbosysuser.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "model/sysbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/filters/dlgbuildfilter.h"
#include "shell/filters/filteredit.h"
#include "views/base/fieldmap.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

QTreeWidget* ListTree(const QString& name, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setRootIsDecorated(false);
  tree->setHeaderHidden(true);
  // With this policy Qt builds the popup from the widget's own actions(), which is why ShowActions
  // hides commands by removing them from the tree.
  tree->setContextMenuPolicy(Qt::ActionsContextMenu);
  return tree;
}

// The list's popup holds `actions` or, when they are not shown, nothing at all.
void ShowActions(QTreeWidget* tree, const QList<QAction*>& actions, bool shown) {
  // The first action stands for the whole group, so `actions` must not be empty and the group has
  // to be added and removed together. With both present and shown false, true differs from false
  // and they are removed; a repeated call finds false == false and returns.
  if (tree->actions().contains(actions.front()) == shown) return;
  if (shown)
    tree->addActions(actions);
  else
    for (QAction* action : actions) tree->removeAction(action);
}

// Rebuilds the rows but keeps the current position by number. With row 3 current and two rows
// left, clamp(3, 0, 1) gives 1; with no current row, -1 becomes 0. The count test is needed
// because clamp requires a low bound no greater than the high one, which an empty list would
// break.
void FillTree(QTreeWidget* tree, const QStringList& rows) {
  const int focused = tree->currentIndex().row();
  tree->clear();
  for (const QString& row : rows) new QTreeWidgetItem(tree, {row});
  if (tree->topLevelItemCount() > 0)
    tree->setCurrentItem(tree->topLevelItem(std::clamp(focused, 0, tree->topLevelItemCount() - 1)));
}

}  // namespace

TFDlgBOSysUserWnd::TFDlgBOSysUserWnd(IBaseBO bo)
    : TFDlgBORegisterWnd(QStringLiteral("TFDlgBOSysUserWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Kasutaja"));
  LblName->setText(QStringLiteral("&Kasutajanimi"));
  EParool = new QLineEdit(PnlClient);
  EParool->setObjectName(QStringLiteral("EParool"));
  EParool->setEchoMode(QLineEdit::Password);
  AddRow(QStringLiteral("&Salasõna"), EParool);
  CERoll = new TBOButtonEdit(1, PnlClient);
  CERoll->setObjectName(QStringLiteral("CERoll"));
  AddRow(QStringLiteral("&Roll"), CERoll);
  CEFilter = new TBOButtonEdit(2, PnlClient);
  CEFilter->setObjectName(QStringLiteral("CEFilter"));
  CEFilter->setReadOnly(true);
  CEFilter->Button(0)->setText(QStringLiteral("Vali nimekiri"));
  CEFilter->Button(0)->setToolTip(CEFilter->Button(0)->text());
  CEFilter->Button(1)->setText(QStringLiteral("?"));
  CEFilter->Button(1)->setToolTip(QStringLiteral("Koosta ad hoc filter"));
  CEFilter->Button(1)->setIcon(TextIcon(QStringLiteral("?"), CEFilter->font()));
  AddRow(QStringLiteral("Õigus &näha"), CEFilter);

  VTYksused = ListTree(QStringLiteral("VTYksused"), PnlClient);
  VTYksused->setToolTip(QStringLiteral("Millistesse allüksustesse antud kasutaja töötajaid tööle saab määrata"));
  AddRow(QStringLiteral("&Allüksused"), VTYksused)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ActAddAY = new QAction(QStringLiteral("Lisa Allüksus"), VTYksused);
  ActDelAY = new QAction(QStringLiteral("Kustuta Allüksus"), VTYksused);
  VTYksused->addActions({ActAddAY, ActDelAY});

  cbAnal = new QComboBox(PnlClient);
  cbAnal->setObjectName(QStringLiteral("cbAnal"));
  cbAnal->setToolTip(QStringLiteral("Milliste analüütikaklasside koode kasutaja tohib graafikusse sisestada"));
  AddRow(QStringLiteral("Ana&lüütika"), cbAnal);
  vtAnal = ListTree(QStringLiteral("vtAnal"), PnlClient);
  AddRow(QString(), vtAnal);
  ActAddAnal = new QAction(QStringLiteral("Lisa Analüütikaklass"), vtAnal);
  ActDelAnal = new QAction(QStringLiteral("Kustuta Analüütikaklass"), vtAnal);
  vtAnal->addActions({ActAddAnal, ActDelAnal});

  // Turns a step into a slot that performs it and then redraws. Both stand in one guarded body, so
  // a step that throws skips the redraw.
  const auto run = [this](auto step) {
    return [this, step] {
      Guarded([&] {
        step();
        ShowRules();
      });
    };
  };
  connect(CEFilter, &TBOButtonEdit::ButtonClicked, this, [this, run](int index) {
    // The button index selects the action: 0 chooses a list, 1 builds a filter. `run` only returns
    // a callable, hence the extra parentheses that invoke it at once.
    run([this, index] { index == 0 ? rules_->ChooseList() : rules_->BuildFilter(); })();
  });
  connect(CEFilter, &TBOButtonEdit::ClearRequested, this, run([this] { rules_->ClearVisibility(); }));
  // A list's command, then the keys back to that list; an added row (appended) is current.
  const auto onList = [this, run](QTreeWidget* tree, auto step) {
    return [this, run, tree, step] {
      // Counted before the step because the redraw replaces the items. If three rows become four,
      // the new row 3 is made current; after a deletion the count is lower and the position kept
      // by FillTree stands.
      const int before = tree->topLevelItemCount();
      run(step)();
      if (const int count = tree->topLevelItemCount(); count > before)
        tree->setCurrentItem(tree->topLevelItem(count - 1));
      // A disabled widget cannot take the focus, and the redraw may just have disabled this list.
      if (tree->isEnabled()) tree->setFocus();
    };
  };
  connect(ActAddAY, &QAction::triggered, this, onList(VTYksused, [this] { rules_->AddSubunit(); }));
  connect(ActDelAY, &QAction::triggered, this,
          onList(VTYksused, [this] { rules_->DeleteSubunit(FocusedRow(VTYksused)); }));
  connect(ActAddAnal, &QAction::triggered, this, onList(vtAnal, [this] { rules_->AddAnalClass(); }));
  connect(ActDelAnal, &QAction::triggered, this,
          onList(vtAnal, [this] { rules_->DeleteAnalClass(FocusedRow(vtAnal)); }));
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so ShowRules
  // can set the index without calling SetAnal again. The index is cast straight to TAnal, so the
  // order of AnalCaptions must match the enum values.
  connect(cbAnal, &QComboBox::activated, this, [this, run](int index) {
    run([this, index] { rules_->SetAnal(static_cast<TSysUserDlgRules::TAnal>(index)); })();
  });
  FieldMap.Add(CERoll, TFieldMapAttribute::Of<TBOSysUserRole>(
                           QStringLiteral("FRoll"), [this] { return rules_->Role(); },
                           [this](std::shared_ptr<TBOSysUserRole> role) {
                             // This setter does not pass through `run`, so it has to redraw the
                             // dialog itself after the role changes.
                             rules_->SetRole(role);
                             ShowRules();
                           })
                           .WithList([this](std::uint16_t) { return rules_->RoleList(); }));
  resize(440, 420);
}

TBOEditorClass TFDlgBOSysUserWnd::EditorClass() {
  TBOEditorClass editor = EditorClassOf<TFDlgBOSysUserWnd>(QStringLiteral("TFDlgBOSysUserWnd"));
  // The lambda captures nothing and asks for the data manager and the question handler each time
  // an edit starts, not when the editor class is made.
  editor.EditBOOverride = [](const TBOEditorClass& self, const IBaseBO& bo, bool readOnly) {
    return EditSysUser(self, bo, readOnly, {GetDataManager(), WindowQuestions()});
  };
  return editor;
}

void TFDlgBOSysUserWnd::InitWindow() {
  // Created ahead of the base InitWindow, so that overrides which dereference rules_, such as
  // BOToControls, find it if the base calls them.
  rules_ = std::make_unique<TSysUserDlgRules>(
      GetDataManager(), WindowQuestions(),
      [](const vix::opf::IAnyBOList& list) { return PickBOFromList(list, QString(), nullptr, nullptr); });
  // "Koosta ad hoc filter": "Kautaja filter" on the current filter.
  rules_->BuildUserFilter = [this](vix::opf::IFilterNodePtr& node) {
    // The result goes into a separate node, so a dialog that returns false leaves the caller's
    // filter as it was.
    vix::opf::IFilterNodePtr built;
    if (!TFDlgBuildUserFilterWnd::Execute(node, built, this)) return false;
    node = built;
    return true;
  };
  TFDlgBORegisterWnd::InitWindow();
  setWindowTitle(QStringLiteral("Kasutaja"));
  // The casts give the braced list one element type; without them the loop would not compile.
  for (QWidget* edit : {static_cast<QWidget*>(EName), static_cast<QWidget*>(CERoll), static_cast<QWidget*>(CEFilter)})
    DMComnRes().ApplyReadOnly(*edit);
  // Emptied first, so that a second InitWindow would not double the captions.
  cbAnal->clear();
  cbAnal->addItems(TSysUserDlgRules::AnalCaptions());
  if (!IsReadOnly()) SetupBOButtonEdit(CERoll);
}

void TFDlgBOSysUserWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  EParool->clear();
  // Before InitWindow there are no rules to clear, and ShowRules would dereference a null pointer.
  if (!rules_) return;
  rules_->Clear();
  ShowRules();
}

void TFDlgBOSysUserWnd::BOToControls(const IBaseBO& bo) {
  // The cast gives null for an empty pointer or an object of another class; the rules are then
  // filled with null and the name is left blank.
  auto user = std::dynamic_pointer_cast<TBOSysUser>(bo);
  rules_->Fill(user);
  EName->setText(user ? user->UserName() : QString());
  // The password field starts blank for each loaded object; nothing stored is put into it.
  EParool->clear();
  ShowRules();
}

void TFDlgBOSysUserWnd::AfterFirstShow() {
  TFDlgBORegisterWnd::AfterFirstShow();
  ShowRules();
}

// Copies the state of rules_ into the widgets and requires rules_ to exist. Most controls need
// both an editable dialog and the consent of the rules. Each list is filled before its delete
// command is set, because that command depends on the current item, which FillTree replaces.
void TFDlgBOSysUserWnd::ShowRules() {
  const bool open = !IsReadOnly();
  const TSysUserDlgRules& r = *rules_;
  EName->setEnabled(r.UserNameEnabled());
  CERoll->setText(r.RoleText());
  CERoll->setEnabled(open && r.RoleEnabled());
  CEFilter->setText(r.VisibilityText());
  CEFilter->setToolTip(r.VisibilityText());
  CEFilter->setEnabled(open && r.VisibilityEnabled());
  FillTree(VTYksused, r.SubunitNames());
  VTYksused->setEnabled(open && r.SubunitsEnabled());
  ShowActions(VTYksused, {ActAddAY, ActDelAY}, r.SubunitCommandsShown());
  ActAddAY->setEnabled(open && r.AddSubunitEnabled());
  ActDelAY->setEnabled(open && r.SubunitsEnabled() && VTYksused->currentItem());
  cbAnal->setCurrentIndex(r.Anal());
  cbAnal->setEnabled(open && r.AnalEnabled());
  FillTree(vtAnal, r.AnalClassNames());
  vtAnal->setEnabled(open && r.AnalListEnabled());
  ActAddAnal->setEnabled(open && r.AddAnalEnabled());
  ActDelAnal->setEnabled(open && r.AnalListEnabled() && vtAnal->currentItem());
}

// Gives the top-level row, or -1 when nothing is current. It can serve as an index into the rules'
// lists because FillTree adds the rows in their order and the tree does not sort them.
int TFDlgBOSysUserWnd::FocusedRow(const QTreeWidget* tree) {
  QTreeWidgetItem* item = tree->currentItem();
  return item ? tree->indexOfTopLevelItem(item) : -1;
}

void TFDlgBOSysUserWnd::ControlsToBO(const IBaseBO& bo) {
  // Only name and password are passed here, since the other choices reached rules_ when they were
  // made. An object that is not a TBOSysUser is left untouched.
  if (auto user = std::dynamic_pointer_cast<TBOSysUser>(bo)) rules_->Write(*user, EName->text(), EParool->text());
}

}  // namespace qor
