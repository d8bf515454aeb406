/*
 * Edits a static list: its name, category and object class, and the members with their dates. The
 * rules object made in the constructor holds the list and decides what is allowed; the window
 * shows its state and passes the user's choices to it. The members appear in a tree of their own,
 * filled by a column manager that is replaced when the class changes. Adding runs through
 * rules_->Add, which gets hooks for finding a filter, asking its parameters and selecting the
 * objects. Name and category are written to the list by ControlsToBO, whereas class and member
 * changes go to the rules at once.
 */
#include "shell/filters/dlgstaticfilter.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "lib/exception.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/base/dlgdaterngbo.h"
#include "shell/edits/boedit.h"
#include "shell/filters/dlgaddtostaticfilter.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/vtcmstaticfilter.h"
#include "shell/pickers/comndatadlg.h"
#include "views/filters/filtereditor.h"
#include "views/filters/staticlist.h"
#include "views/lists/useremployeefields.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Created on first use and kept for the whole run, because ChildEditor hands out its address.
const TBOEditorClass& DateRangeEditor() {
  static const TBOEditorClass editor = EditorClassOf<TFDlgDateRngBOWnd>(QStringLiteral("TFDlgDateRngBOWnd"));
  return editor;
}

}  // namespace

TFDlgStaticFilterWnd::TFDlgStaticFilterWnd(IBaseBO bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgStaticFilterWnd"), bo) {
  setObjectName(QStringLiteral("FDlgStaticFilterWnd"));
  const IBOFilter list = std::dynamic_pointer_cast<TBOFilter>(bo);
  // Any object other than a filter stops the construction here, so rules_ is set whenever a window
  // exists.
  if (!list) throw vix::Exception(QStringLiteral("Nimekiri puudub"));
  rules_ = std::make_unique<TStaticListRules>(list, FilterDialogUser());

  auto* row = new QHBoxLayout;
  EName = new QLineEdit(PnlMain);
  EName->setObjectName(QStringLiteral("EName"));
  CECategory = new TBOButtonEdit(2, PnlMain);
  CECategory->setObjectName(QStringLiteral("CECategory"));
  row->addWidget(FocusLabel(QStringLiteral("&Nimi"), EName, PnlMain));
  row->addWidget(EName, 2);
  row->addWidget(FocusLabel(QStringLiteral("&Kategooria"), CECategory, PnlMain));
  row->addWidget(CECategory, 1);
  MainLayout->addLayout(row);
  auto* classRow = new QHBoxLayout;
  CBBOClass = new QComboBox(PnlMain);
  CBBOClass->setObjectName(QStringLiteral("CBBOClass"));
  CBBOClass->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  classRow->addWidget(FocusLabel(QStringLiteral("&Objektid"), CBBOClass, PnlMain));
  classRow->addWidget(CBBOClass);
  classRow->addStretch(1);
  MainLayout->addLayout(classRow);
  // The setter goes through setCategory, which keeps category_ and the text shown in step.
  FieldMap.Add(CECategory, TFieldMapAttribute::Of<TBOFilterCategory>(
                               QStringLiteral("Category"), [this] { return category_; },
                               [this](IBOFilterCategory v) { setCategory(v); }));

  // The members in a tree of the column manager, in place of the base's rows.
  VTList->setObjectName(QStringLiteral("VTChildRows"));
  VTList->hide();
  VTMembers = new QTreeView(PnlClient);
  // The base's tree gave up this name above, so a search for "VTList" by name finds the members'
  // tree.
  VTMembers->setObjectName(QStringLiteral("VTList"));
  VTMembers->setRootIsDecorated(false);
  VTMembers->setAllColumnsShowFocus(true);
  VTMembers->setUniformRowHeights(true);
  VTMembers->setContextMenuPolicy(Qt::CustomContextMenu);
  // The hidden base tree keeps its place in the layout and marks where the new one goes, directly
  // after it.
  if (auto* page = qobject_cast<QBoxLayout*>(PnlClient->layout()))
    page->insertWidget(page->indexOf(VTList) + 1, VTMembers, 1);
  connect(VTMembers, &QTreeView::doubleClicked, this, [this] {
    if (ActEdiChild->isEnabled()) ActEdiChild->trigger();
  });
  connect(VTMembers, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
    // Brings the actions in line with the focused member before the menu shows them.
    UpdateActions();
    PopMList->popup(VTMembers->viewport()->mapToGlobal(at));
  });

  // "Lisa" with its ways; "Kustuta" in the edit button's place; "Määra kuupäevad".
  ActEdiChild->setText(QStringLiteral("Määra kuupäevad"));
  ActClone->setVisible(false);
  BtnEdit->setDefaultAction(ActDelChild);
  // The button names do not tell what they do here: BtnDel sets the dates and BtnEdit deletes. Go
  // by the default action.
  BtnDel->setDefaultAction(ActEdiChild);
  PopMAdd = new QMenu(this);
  addWays_ = new QActionGroup(this);
  // Makes one checkable entry of the add menu, with its way stored as a number in the action's
  // data. Choosing an entry checks it and starts the add at once; it stays checked, so the next
  // click on "Lisa" itself uses the same way.
  auto way = [this](const char* caption, TStaticListAddWay value) {
    QAction* a = PopMAdd->addAction(QString::fromUtf8(caption));
    a->setCheckable(true);
    a->setData(static_cast<int>(value));
    addWays_->addAction(a);
    connect(a, &QAction::triggered, this, [this] { ActAddChild->trigger(); });
    return a;
  };
  MIValiFilter = way("Vali filter", TStaticListAddWay::PickFilter);
  MIAdHoc = way("Koosta ad hoc päring", TStaticListAddWay::AdHocQuery);
  MILihtsustatud = way("Lihtsustatud päring", TStaticListAddWay::QuickSearch);
  // setChecked does not emit triggered, so no add starts here. It also ensures that the exclusive
  // group has a checked action for ActAddChildExecute to read.
  MIAdHoc->setChecked(true);
  BtnAdd->setMenu(PopMAdd);
  BtnAdd->setPopupMode(QToolButton::MenuButtonPopup);

  connect(CBBOClass, &QComboBox::currentIndexChanged, this, [this](int i) { Guarded([&] { classChosen(i); }); });
  resize(720, 440);
}

// Detaches the column manager from the tree before the manager and the widgets are destroyed.
TFDlgStaticFilterWnd::~TFDlgStaticFilterWnd() {
  if (columns_) columns_->SetTree(nullptr);
}

// Creates an unsaved list, marks it static before the dialog sees it, and returns it on OK,
// nullptr on cancel. With withOKCaption the dialog itself saves the list on OK and shows a
// refusal; otherwise the call goes through plain EditBO.
IBOFilter TFDlgStaticFilterWnd::BuildNew(bool withOKCaption) {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  IBOFilter list = vix::opf::NewBOOf<TBOFilter>(*dm);
  if (!list) throw vix::Exception(QStringLiteral("Nimekirja ei saa luua"));
  list->IsStaticList.Set(true);
  const TBOEditorClass editor = EditorClassOf<TFDlgStaticFilterWnd>(QStringLiteral("TFDlgStaticFilterWnd"));
  const TEditContext context{*dm, WindowQuestions()};
  if (!withOKCaption) return EditBO(editor, list, false, context) ? list : nullptr;
  const bool done = EditBOEx(editor, list, true, [&](IBOEditDialog& dialog) {
    dialog.SetSaveOnOK([&] { return RunShowingRefusals([&] { list->Save(); }, context); });
  });
  return done ? list : nullptr;
}

int TFDlgStaticFilterWnd::GetChildBOClass() const { return cid::IBOStaticFilterItem; }

const TBOEditorClass* TFDlgStaticFilterWnd::ChildEditor() const { return &DateRangeEditor(); }

void TFDlgStaticFilterWnd::InitWindow() {
  TFBaseChildListDlgWnd::InitWindow();
  // The category edit is set up for choosing only when the list can be changed; otherwise it gets
  // the read-only look.
  if (!IsReadOnly())
    SetupBOButtonEdit(CECategory);
  else
    DMComnRes().ApplyReadOnly(*CECategory);
}

void TFDlgStaticFilterWnd::AfterFirstShow() {
  TFBaseChildListDlgWnd::AfterFirstShow();
  setWindowTitle(QStringLiteral("Nimekiri"));
}

void TFDlgStaticFilterWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFBaseChildListDlgWnd::SaveSettings(store);
  if (columns_) columns_->SaveSettings();
}

void TFDlgStaticFilterWnd::setCategory(const IBOFilterCategory& category) {
  category_ = category;
  CECategory->setText(category ? category->GetCaption() : QString());
}

void TFDlgStaticFilterWnd::showClasses() {
  // Clearing and refilling a combo box changes its current index. Unblocked, that would run
  // classChosen and choose the first class offered in place of the list's own.
  const QSignalBlocker block(CBBOClass);
  CBBOClass->clear();
  for (int id : rules_->OfferedClasses()) CBBOClass->addItem(FilterClassCaption(id), id);
  // findData gives -1 when the chosen class is not among those offered, and the combo box then
  // shows no choice.
  CBBOClass->setCurrentIndex(CBBOClass->findData(rules_->ChosenClass()));
}

void TFDlgStaticFilterWnd::classChosen(int index) {
  // An index of -1 means no entry is chosen, so there is no class to pass on.
  if (index < 0) return;
  rules_->ChooseClass(CBBOClass->itemData(index).toInt());
  makeColumns();
  ReloadList();
}

// Gives the tree the columns of the chosen class and keeps the present manager when the class is
// the same. An old manager saves its column settings and lets go of the tree before the new one
// takes it over.
void TFDlgStaticFilterWnd::makeColumns() {
  if (columns_ && columns_->GetClassId() == rules_->ChosenClass()) return;
  if (columns_) {
    columns_->SaveSettings();
    columns_->SetTree(nullptr);
    columns_.reset();
  }
  std::shared_ptr<vix::lib::ISetupStore> store;
  if (auto wnd = GetWndSetupStore()) store = wnd->GetSubStore(QStringLiteral("VTList"));
  // Without a settings store for the window a new empty one is used, so the column manager gets a
  // store in either case.
  if (!store) store = std::make_shared<vix::lib::TSetupStore>();
  columns_ = NewStaticFilterItemCM(rules_->ChosenClass(), VTMembers, EmployeeFieldTextsOf(Session().UserRights), store);
  // Asks the rules afresh each time, so a reload shows members added or deleted since.
  columns_->SetListProvider([this](TVTColumnManager&) { return rules_->Members(); });
  // This runs again for every new manager on the same tree. UniqueConnection prevents a second
  // call of UpdateActions per move if the selection model is still the same one.
  connect(VTMembers->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFDlgStaticFilterWnd::UpdateActions,
          Qt::UniqueConnection);
}

void TFDlgStaticFilterWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  EName->clear();
  setCategory(nullptr);
}

// The order counts: the class is shown first, then the columns are made for it, then the members
// loaded into them. makeColumns is called directly because showClasses blocks the signal that
// would lead to it.
void TFDlgStaticFilterWnd::BOToControls(const IBaseBO&) {
  const IBOFilter& list = rules_->List();
  EName->setText(list->Name());
  setCategory(list->Category());
  showClasses();
  makeColumns();
  EName->setReadOnly(IsReadOnly());
  CBBOClass->setEnabled(!IsReadOnly());
  ReloadList();
}

void TFDlgStaticFilterWnd::ControlsToBO(const IBaseBO&) { rules_->Write(EName->text().trimmed(), category_); }

IAnyBOList TFDlgStaticFilterWnd::GetList() { return rules_->Members(); }

// Empty because the base's rows are hidden; the column manager supplies the members' texts.
QString TFDlgStaticFilterWnd::ChildText(const IBaseBO&, int) { return {}; }

IBOStaticFilterItem TFDlgStaticFilterWnd::FocusedMember() const {
  return columns_ ? std::dynamic_pointer_cast<TBOStaticFilterItem>(columns_->GetFocusedBO()) : nullptr;
}

void TFDlgStaticFilterWnd::ReloadList() {
  if (columns_) columns_->ReloadTree();
  UpdateActions();
}

// The rules can only tighten the caller's wish: with readOnly false but CanChange() false, the
// window is still read-only.
void TFDlgStaticFilterWnd::SetIsReadOnly(bool readOnly) {
  TFBaseChildListDlgWnd::SetIsReadOnly(readOnly || !rules_->CanChange());
}

void TFDlgStaticFilterWnd::UpdateActions() {
  if (!rules_) return;  // the base's constructor
  const IBaseBO focused = FocusedMember();
  const bool open = !IsReadOnly();
  ActAddChild->setEnabled(open && rules_->CanAdd());
  // The button follows the action explicitly, which also closes off its drop-down menu of ways.
  BtnAdd->setEnabled(ActAddChild->isEnabled());
  ActDelChild->setEnabled(open && rules_->CanDelete(focused));
  ActEdiChild->setEnabled(open && rules_->CanSetDates(focused));
  ActClone->setEnabled(false);
}

// Adds members the way checked in the menu. The hooks open the dialogs when rules_->Add asks for
// them, and nullptr from FindFilter stands for no filter chosen.
void TFDlgStaticFilterWnd::ActAddChildExecute() {
  if (!ActAddChild->isEnabled()) return;
  const auto way = static_cast<TStaticListAddWay>(addWays_->checkedAction()->data().toInt());
  TStaticListAddHooks hooks;
  hooks.FindFilter = [this](TStaticListAddWay chosen, int classId) -> vix::opf::IFilterPtr {
    switch (chosen) {
      case TStaticListAddWay::PickFilter: {
        const auto picked = std::dynamic_pointer_cast<TBOFilter>(PickFilter(QString(), -1));
        return picked ? picked->CreateFilter() : nullptr;
      }
      case TStaticListAddWay::AdHocQuery: {
        const IBOFilter built = CreateFilterForObjectDlg(true, false, classId, this);
        return built ? built->CreateFilter() : nullptr;
      }
      case TStaticListAddWay::QuickSearch:
        // The quick search is a function registered in the application context; when none is
        // registered, the user is told so by name.
        if (!AppContext().PersonQuickSearch) RaiseNotInProgramYet(QStringLiteral("Töölepingute kiirotsing"));
        return AppContext().PersonQuickSearch();
    }
    return nullptr;
  };
  hooks.AskParams = [this](vix::opf::TFilterParameterList& params) {
    if (!AppContext().FilterParamsDialog) RaiseNotInProgramYet(QStringLiteral("Filtri parameetrite aken"));
    return AppContext().FilterParamsDialog(this, params);
  };
  hooks.SelectItems = [this](const IAnyBOList& candidates, vix::TIntDate& alates, vix::TIntDate& kuni) {
    return TFDlgAddToStaticFilterWnd::SelectItems(candidates, alates, kuni, this);
  };
  // The count before the add, 0 without a member list, shows afterwards whether anything came in.
  const int before = rules_->Members() ? rules_->Members()->GetCount() : 0;
  try {
    rules_->Add(way, hooks);
  } catch (...) {
    // The class choice is shown again even when Add fails, so the combo box matches what the rules
    // hold at that point. The exception then goes on to the caller.
    showClasses();
    throw;
  }
  showClasses();
  ReloadList();
  // With 3 members before and 5 after, GetItem(3) is focused, the first of the new ones; this
  // counts on new members being put at the end. With no increase the focus is left alone.
  if (const IAnyBOList members = rules_->Members(); members && members->GetCount() > before)
    columns_->FocusBO(members->GetItem(before));
  UpdateActions();
}

void TFDlgStaticFilterWnd::ActEdiChildExecute() {
  const IBOStaticFilterItem member = FocusedMember();
  // The member is held from before the dialog, so it can be focused again after the reload below.
  if (!member || !ActEdiChild->isEnabled()) return;
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Andmehaldur puudub"));
  const TEditContext context{*dm, WindowQuestions()};
  // A stored member's new dates are saved at once; a new one's go with the list.
  EditBOEx(DateRangeEditor(), member, true, [&](IBOEditDialog& dialog) {
    // An ID of 0 marks a member that has not been stored yet, which gets no save of its own.
    if (member->GetID() != 0) dialog.SetSaveOnOK([&] { return RunShowingRefusals([&] { member->Save(); }, context); });
  });
  ReloadList();
  columns_->FocusBO(member);
}

// Does nothing without a focused member or while deleting is not allowed. The member is removed
// through the rules, and the reload then updates the tree and the actions.
void TFDlgStaticFilterWnd::ActDelChildExecute() {
  const IBOStaticFilterItem member = FocusedMember();
  if (!member || !ActDelChild->isEnabled()) return;
  rules_->Delete(member);
  ReloadList();
}

}  // namespace qor
