/*
 * Edits one person's four text fields and lists the person's contracts. BOToControls and
 * ControlsToBO carry the fields between object and screen, ValidateBO refuses duplicates, and the
 * rules built from the user's rights decide what is open. The enabled state set in InitWindow also
 * steers which fields are filled and written back. Contracts go another way: each is edited in its
 * own window, which saves it, after which the list here is brought up to date and reloaded.
 */
#include "shell/people/dlgboisiktll.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/boisik.h"
#include "model/ids.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/questions.h"
#include "shell/base/appcontext.h"
#include "views/lists/employeefields.h"
#include "views/lists/useremployeefields.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TFDlgBOIsikTLLWnd::TFDlgBOIsikTLLWnd(IBaseBO bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBOIsikTLLWnd"), std::move(bo)),
      rules_(Session().UserRights.get()),
      texts_(EmployeeFieldTextsOf(Session().UserRights)) {
  setObjectName(QStringLiteral("FDlgBOIsikTLLWnd"));
  // The session may give no texts of its own; the fallback means ChildText can use texts_ without
  // a null check.
  if (!texts_) texts_ = std::make_shared<TAllEmployeeFieldTexts>();
  auto* grid = new QGridLayout();
  MainLayout->addLayout(grid);
  int row = 0;
  // Puts a label and its edit on one grid row; the row number moves on with the second widget.
  // Each change of text updates the actions, because whether a contract can be added depends on
  // what is typed.
  auto line = [&](const char* name, const char* caption) {
    auto* e = new QLineEdit(PnlMain);
    e->setObjectName(QString::fromLatin1(name));
    grid->addWidget(FocusLabel(QString::fromUtf8(caption), e, PnlMain), row, 0);
    grid->addWidget(e, row++, 1);
    connect(e, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    return e;
  };
  EENimi = line("EENimi", "&Eesnimi");
  EPNimi = line("EPNimi", "&Perenimi");
  EIKood = line("EIKood", "&Isikukood");
  EKood = line("EKood", "&Kood");
  grid->setColumnStretch(1, 1);
  // The order must match ChildText, which answers columns 0 to 2 from the contract's fields and
  // column 3 with its caption.
  SetListColumns({{QStringLiteral("Lepingu nr"), 80, true},
                  {QStringLiteral("Alates"), 80, true},
                  {QStringLiteral("Kuni"), 80, true},
                  {QStringLiteral("Kirjeldus"), -1, false}});
  ActClone->setVisible(false);
  // "Muuda" opens the contract screen as "Lisa" does; "Kustuta" asks first.
  disconnect(ActEdiChild, &QAction::triggered, this, nullptr);
  // Earlier connections from this action to the window are dropped first, so that one trigger
  // doesn't run two handlers.
  connect(ActEdiChild, &QAction::triggered, this, [this] {
    RunOnChildren([this] {
      if (const IBaseBO contract = FocusedChild()) EditContract(contract);
    });
  });
  disconnect(ActDelChild, &QAction::triggered, this, nullptr);
  connect(ActDelChild, &QAction::triggered, this, [this] { RunOnChildren([this] { DeleteContract(); }); });
  resize(520, 420);
}

TFDlgBOIsikTLLWnd::~TFDlgBOIsikTLLWnd() = default;

int TFDlgBOIsikTLLWnd::GetChildBOClass() const { return cid::IBOTooleping; }

// Null when the object is not a person, so callers test the list before they use it.
IAnyBOList TFDlgBOIsikTLLWnd::GetList() {
  auto person = std::dynamic_pointer_cast<TBOIsik>(BO());
  return person ? person->GetLepinguList() : nullptr;
}

void TFDlgBOIsikTLLWnd::InitWindow() {
  TFBaseChildListDlgWnd::InitWindow();
  // Finds the label through its buddy, so label and edit are greyed together.
  auto follow = [this](QLineEdit* edit, bool enabled) {
    edit->setEnabled(enabled);
    for (QLabel* label : PnlMain->findChildren<QLabel*>())
      if (label->buddy() == edit) label->setEnabled(enabled);
  };
  follow(EIKood, rules_.IKoodEnabled);
  follow(EKood, rules_.KoodEnabled);
  // Without the right to edit, the window turns read-only and returns before the length limits,
  // which matter only for typing. UpdateActions runs again so the buttons follow the new state.
  if (!rules_.CanEdit) {
    SetIsReadOnly(true);
    ActEdiChild->setText(QStringLiteral("Ava"));
    UpdateActions();
    return;
  }
  const std::pair<QLineEdit*, const char*> limited[] = {
      {EENimi, "Eesnimi"}, {EPNimi, "Perenimi"}, {EIKood, "Isikukood"}, {EKood, "Kood"}};
  // A length of zero or less sets no limit, so the edit keeps its default.
  for (const auto& [edit, prop] : limited)
    if (const int length = TextMaxLength(BO(), QString::fromLatin1(prop)); length > 0) edit->setMaxLength(length);
}

// The base sets its actions first and the three contract actions are then set over it, so the call
// has to stay at the top.
void TFDlgBOIsikTLLWnd::UpdateActions() {
  TFBaseChildListDlgWnd::UpdateActions();
  const auto person = std::dynamic_pointer_cast<TBOIsik>(BO());
  const bool focused = FocusedChild() != nullptr;
  const bool editor = ChildEditor() != nullptr;
  // Judges the typed texts, not the object's values, as a new person's fields are still only on
  // screen; an ID of 0 means not saved yet.
  ActAddChild->setEnabled(editor && person && rules_.CanEdit &&
                          rules_.AddEnabled(person->GetID() != 0, EENimi->text(), EPNimi->text(), EIKood->text()));
  // Needs no right to edit, because the same action opens a contract for viewing, where it reads
  // "Ava".
  ActEdiChild->setEnabled(editor && focused);
  ActDelChild->setEnabled(rules_.CanEdit && !IsReadOnly() && focused);
}

void TFDlgBOIsikTLLWnd::SetIsReadOnly(bool readOnly) {
  TFBaseChildListDlgWnd::SetIsReadOnly(readOnly);
  // Even a call with false leaves the edits locked for a role that can't edit.
  for (QLineEdit* e : {EENimi, EPNimi, EIKood, EKood}) e->setReadOnly(readOnly || !rules_.CanEdit);
}

void TFDlgBOIsikTLLWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  for (QLineEdit* e : {EENimi, EPNimi, EIKood, EKood}) e->clear();
}

void TFDlgBOIsikTLLWnd::BOToControls(const IBaseBO& bo) {
  auto person = std::dynamic_pointer_cast<TBOIsik>(bo);
  if (!person) return;
  EENimi->setText(person->Eesnimi());
  EPNimi->setText(person->Perenimi());
  // A disabled field stays empty, so the hidden value isn't shown. ControlsToBO tests the same
  // state; if the two tests differed, the empty text could overwrite the stored value.
  if (EIKood->isEnabled()) EIKood->setText(person->Isikukood());
  if (EKood->isEnabled()) EKood->setText(person->Kood());
  ReloadList();
}

void TFDlgBOIsikTLLWnd::ControlsToBO(const IBaseBO& bo) {
  auto person = std::dynamic_pointer_cast<TBOIsik>(bo);
  if (!person) return;
  person->Eesnimi.Set(EENimi->text());
  person->Perenimi.Set(EPNimi->text());
  // A field the role hides keeps its stored value.
  if (EIKood->isEnabled()) person->Isikukood.Set(EIKood->text());
  if (EKood->isEnabled()) person->Kood.Set(EKood->text());
}

bool TFDlgBOIsikTLLWnd::ValidateBO(const IBaseBO& bo) {
  if (!TFBaseChildListDlgWnd::ValidateBO(bo)) return false;
  auto person = std::dynamic_pointer_cast<TBOIsik>(bo);
  const auto& dm = Session().DataManager;
  // Without a person or a data manager there is nothing to compare with, so the check passes.
  if (!person || !dm) return true;
  const QString refusal = PersonDuplicateRefusal(*dm, *person);
  if (refusal.isEmpty()) return true;
  WindowQuestions().Message(refusal);
  return false;
}

// Any other column gives an empty text, as does the caption column without a child.
QString TFDlgBOIsikTLLWnd::ChildText(const IBaseBO& child, int column) {
  static constexpr TToolepinguAndmevali fields[] = {coltLepKood, coltLepAlates, coltLepKuni};
  if (column >= 0 && column < 3) return texts_->ContractFieldText(child, fields[column]);
  return column == 3 && child ? child->GetCaption() : QString();
}

void TFDlgBOIsikTLLWnd::ActAddChildExecute() {
  const auto person = std::dynamic_pointer_cast<TBOIsik>(BO());
  const TBOEditorClass* editor = ChildEditor();
  if (!person || !editor) return;
  // A contract needs a stored owner, so an unsaved person (ID 0) is saved first. Refusing the
  // question ends here with nothing changed.
  if (person->GetID() == 0) {
    if (!WindowQuestions().Confirm(SavePersonFirstQuestion())) return;
    // The typed values must reach the object before Save, or the person would be stored without
    // them.
    ControlsToBO(person);
    person->Save();
  }
  IBaseBO contract;
  if (!NewBO(vix::opf::BOClassGUID(cid::IBOTooleping), contract) || !contract) return;
  // Set before the contract window opens, since that window saves the contract and it must already
  // belong to this person.
  if (auto owned = std::dynamic_pointer_cast<vix::opf::IOwnedBO>(contract)) owned->SetOwner(person);
  EditContract(contract);
}

void TFDlgBOIsikTLLWnd::EditContract(const IBaseBO& contract) {
  const TBOEditorClass* editor = ChildEditor();
  if (!editor) return;
  // The contract screen saves the contract itself; a new one saved there joins the
  // person's contracts as a stored one.
  EditBO(*editor, contract, false);
  auto stored = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(contract);
  const IAnyBOList list = GetList();
  // A new contract that was cancelled still has ID 0 and stays out; an existing one is already in
  // the list and must not be added twice.
  if (stored && stored->GetID() != 0 && list && !list->Contains(contract))
    if (auto children = std::dynamic_pointer_cast<vix::opf::IChildsBOListInternal>(list)) children->AddLoaded(contract);
  ReloadList();
  FocusChild(contract);
}

void TFDlgBOIsikTLLWnd::DeleteContract() {
  const IBaseBO contract = FocusedChild();
  if (!contract || !rules_.CanEdit || IsReadOnly()) return;
  // The qor:: prefix picks the free function; the bare name would find this method. False means
  // nothing was deleted, so the list is left alone.
  if (!qor::DeleteContract(GetDataManager(), WindowQuestions(), contract)) return;
  // Gone from the database: off the list without waiting for the person's save.
  if (const IAnyBOList list = GetList()) list->Remove(contract);
  ReloadList();
}

}  // namespace qor
