/*
 * Adds remarks, a work-kind picker and the questions of an entry routine to the general time item
 * dialog. The base class holds the rules object, which is created here as TGrTooRules and reached
 * through GrRules. After the first show the dialog opens the picker if no work kind is set, then
 * asks for whatever the routine item calls for, so SetRoutineItem must come before the dialog is
 * shown. ValidateBO hands overlap_ to the check, and OverlapList gives that list to the code that
 * runs the edit.
 */
#include "shell/schedule/dlggrtoo.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "lib/formatdatetime.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/pickers/dlgselecttooliik.h"
#include "views/schedule/grtoocheck.h"
#include "views/schedule/rutiinitoorules.h"
#include "views/schedule/tooitemrules.h"

namespace qor {

using vix::opf::IBaseBO;

TFDlgGrTooWnd::TFDlgGrTooWnd(const IBaseBO& bo)
    : TFDlgTooHItemWnd(QStringLiteral("TFDlgGrTooWnd"), bo, std::make_unique<TGrTooRules>(bo, GlobalAutoComplete())) {
  CBAlgInt->setFocusPolicy(Qt::ClickFocus);  // no tab stop here
  // The analytics panel above a splitter, the remarks below it.
  auto* page = static_cast<QVBoxLayout*>(PnlClient->layout());
  // The base class has already placed the panel in the page layout. It is taken out first, so that
  // the splitter alone manages its geometry.
  page->removeWidget(PnlAnal);
  SplitterAnal = new QSplitter(Qt::Vertical, PnlClient);
  SplitterAnal->setObjectName(QStringLiteral("SplitterAnal"));
  SplitterAnal->setChildrenCollapsible(false);
  PnlAnal->setParent(SplitterAnal);
  PnlAnal->setMinimumHeight(90);
  SplitterAnal->addWidget(PnlAnal);
  PnlMarkused = new QWidget(SplitterAnal);
  PnlMarkused->setObjectName(QStringLiteral("PnlMarkused"));
  auto* notes = new QVBoxLayout(PnlMarkused);
  notes->setContentsMargins(0, 0, 0, 0);
  EMarkused = new QPlainTextEdit(PnlMarkused);
  EMarkused->setObjectName(QStringLiteral("EMarkused"));
  EMarkused->setTabChangesFocus(true);  // Tab and Shift+Tab move on, as from every field
  auto* label = new QLabel(QStringLiteral("&Märkused"), PnlMarkused);
  label->setBuddy(EMarkused);
  notes->addWidget(label);
  notes->addWidget(EMarkused);
  SplitterAnal->addWidget(PnlMarkused);
  page->addWidget(SplitterAnal, 1);
  connect(EMarkused, &QPlainTextEdit::textChanged, this, [this] {
    // Only text the user has modified goes on to the rules. BOToControls marks a loaded text as
    // unmodified.
    if (!EMarkused->document()->isModified()) return;
    QString text = EMarkused->toPlainText();
    if (text.size() > TGrTooRules::MaxMarkused) {
      // The cut is made at the end of the whole text, so typing in the middle of a full text drops
      // its last character. The blocker keeps setPlainText from running this handler again, and
      // the cursor is moved because setPlainText puts it at the start.
      text.truncate(TGrTooRules::MaxMarkused);
      const QSignalBlocker block(EMarkused);
      EMarkused->setPlainText(text);
      EMarkused->moveCursor(QTextCursor::End);
    }
    GrRules().SetMarkused(text);
  });
  // The work kind comes from this dialog's own picker.
  CETooliik->setProperty("ownPicker", true);
  // The kind cannot be typed as text; the button opens the picker with an empty search.
  CETooliik->setReadOnly(true);
  connect(CETooliik, &TBOButtonEdit::ButtonClicked, this, [this](int) { Guarded([this] { PickTooliik(QString()); }); });
  resize(440, 520);
}

// The cast holds because the constructor always gives the base class a TGrTooRules. Passing rules
// of another type there would break every use of this method.
TGrTooRules& TFDlgGrTooWnd::GrRules() const { return static_cast<TGrTooRules&>(Rules()); }

TBOEditorClass TFDlgGrTooWnd::EditorClass() {
  TBOEditorClass editor = EditorClassOf<TFDlgGrTooWnd>(QStringLiteral("TFDlgGrTooWnd"));
  editor.EditBOOverride = [](const TBOEditorClass& self, const IBaseBO& bo, bool readOnly) {
    return EditGrToo(self, bo, readOnly, {GetDataManager(), WindowQuestions()});
  };
  return editor;
}

bool TFDlgGrTooWnd::EditNewGrItem(const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem) {
  // The qor:: prefix is needed: inside the class the plain name finds this two-argument member and
  // hides the free function with the same name.
  return qor::EditNewGrItem(EditorClass(), item, routineItem, {GetDataManager(), WindowQuestions()});
}

void TFDlgGrTooWnd::PickTooliik(const QString& searchText) {
  TFDlgSelectTooliikWnd picker(this);
  picker.SetColumns(TGrTooRules::TooliikPickerColumns());
  picker.SourceList = [this] { return Rules().GetTegevusteList(GetDataManager()); };
  IBOTooliik chosen;
  // A cancelled pick leaves both the work kind and the focus where they were.
  if (!picker.SelectTooliik(searchText.trimmed(), nullptr, chosen)) return;
  SetTooliik(chosen);
  focusNextChild();
}

void TFDlgGrTooWnd::SetTooliik(const IBaseBO& tooliik) {
  TFDlgTooHItemWnd::SetTooliik(tooliik);
  // Refilled() is asked after the base call, so that it tells about the kind just set. The list is
  // rebuilt only if the rules report a refill.
  if (GrRules().Refilled()) ReloadList();
}

void TFDlgGrTooWnd::SetIsReadOnly(bool readOnly) {
  TFDlgTooHItemWnd::SetIsReadOnly(readOnly);
  EMarkused->setReadOnly(readOnly);
}

void TFDlgGrTooWnd::ClearControls() {
  TFDlgTooHItemWnd::ClearControls();
  overlap_.reset();
  if (EMarkused) EMarkused->clear();
}

void TFDlgGrTooWnd::BOToControls(const IBaseBO& bo) {
  TFDlgTooHItemWnd::BOToControls(bo);
  // With signals blocked, loading neither writes the text back to the rules nor cuts it. A stored
  // text over the limit is therefore shown whole until the user edits it.
  const QSignalBlocker block(EMarkused);
  EMarkused->setPlainText(GrRules().Markused());
  EMarkused->document()->setModified(false);
}

void TFDlgGrTooWnd::ShowValues() {
  TFDlgTooHItemWnd::ShowValues();
  // The day of the start by its date, "dddd d. mmm yyyy".
  const vix::TIntDate day = GrRules().Kuupaev();
  if (day == vix::NoDate) return;
  const QSignalBlocker block(CBAlgInt);
  // The first row gets the start day and the second the day after it: a start on 31 December gives
  // 31 December and 1 January. Without a date the captions stay as the base class left them.
  for (int i = 0; i < 2; ++i)
    CBAlgInt->setItemText(i, vix::lib::FormatIntDate(QStringLiteral("dddd d. mmm yyyy"), day + i));
}

void TFDlgGrTooWnd::AfterFirstShow() {
  TFDlgTooHItemWnd::AfterFirstShow();
  const IBOGraafikuItem item = GrRules().GrItem();
  if (!item) return;
  // The kind is asked first and the other questions follow even if that pick is cancelled. The
  // enabled tests below run after it, so they see the controls as the chosen kind left them. With
  // two analytics codes to ask, the add command runs twice.
  if (!GrRules().Tooliik() && !IsReadOnly()) PickTooliik(QString());
  if (!routineItem_) return;
  const TRoutineItemAsks asks = RoutineItemAsks(routineItem_);
  if (asks.Tasuliik && CETasuliik->isEnabled()) CEBtnClick_SelectBO(CETasuliik, 0);
  if (asks.Allyksus && CEAllyksus->isEnabled()) CEBtnClick_SelectBO(CEAllyksus, 0);
  for (int i = 0; i < asks.Analytics; ++i) ActAddAnalExecute();
}

QWidget* TFDlgGrTooWnd::FirstField() {
  if (!routineItem_) return TFDlgTooHItemWnd::FirstField();
  const TRoutineItemAsks::TFocus asked = RoutineItemAsks(routineItem_).Focus;
  // Anything other than the start or end time falls to the duration edit. A disabled field cannot
  // take the focus, so the base class's choice is used in that case.
  QWidget* focus = asked == TRoutineItemAsks::AlgKell   ? static_cast<QWidget*>(EAlgKell)
                   : asked == TRoutineItemAsks::LopKell ? static_cast<QWidget*>(ELopKell)
                                                        : static_cast<QWidget*>(EKestus);
  return focus->isEnabled() ? focus : TFDlgTooHItemWnd::FirstField();
}

bool TFDlgGrTooWnd::ValidateBO(const IBaseBO& bo) {
  // The condition tests whether the check gave an answer, not whether the answer is true. A
  // contained false is returned as a refusal; only an empty result passes on to the base class's
  // validation.
  if (const std::optional<bool> checked = CheckGrTooOf(bo, WindowQuestions(), overlap_)) return *checked;
  return TFDlgTooHItemWnd::ValidateBO(bo);
}

}  // namespace qor
