/*
 * Edits a routine's name and hot key above the list of its activities. Values pass between the
 * object and the controls through TRutiinFields, with the key converted between the stored
 * shortcut word and Qt's form on the way. Validation gathers the shortcuts in use in the main
 * window and shows an error if the routine's key is refused.
 */
#include "shell/schedule/dlgborutiin.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

#include "model/ids.h"
#include "shell/base/appcontext.h"
#include "views/schedule/hotkeys.h"
#include "views/schedule/rutiinfields.h"

namespace qor {

namespace {

// Every action of the main window (its own, its menus' and its child windows'), each with
// its shortcuts and data; none without a main window.
std::vector<TActionShortcuts> MainWindowShortcuts() {
  std::vector<TActionShortcuts> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != QLatin1String("TFQORMainWnd")) continue;
    // A set, because the same action can turn up both as a child object and in the action list of
    // one or more widgets.
    QSet<QAction*> actions;
    for (QAction* a : top->findChildren<QAction*>()) actions.insert(a);
    for (QWidget* w : top->findChildren<QWidget*>())
      for (QAction* a : w->actions()) actions.insert(a);
    for (QAction* a : top->actions()) actions.insert(a);
    for (QAction* a : actions) {
      TActionShortcuts entry;
      // Only the first combination of a sequence counts, so "Ctrl+K, Ctrl+C" is recorded as
      // Ctrl+K. Empty sequences are skipped as they have no first key.
      for (const QKeySequence& key : a->shortcuts())
        if (!key.isEmpty()) entry.Keys.push_back(key[0]);
      // Data that is missing or not a number becomes 0.
      entry.Data = a->data().toInt();
      if (!entry.Keys.empty()) found.push_back(std::move(entry));
    }
  }
  return found;
}

}  // namespace

TFDlgBORutiinWnd::TFDlgBORutiinWnd(const vix::opf::IBaseBO& bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBORutiinWnd"), bo) {
  ENimi = new QLineEdit(PnlMain);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  LblNimi = FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlMain);
  EHotKey = new THotKeyEdit(PnlMain);
  EHotKey->setObjectName(QStringLiteral("EHotKey"));
  EHotKey->SetKeyText(HotKeyText);  // what the routine saves, in the words of its list
  LblHotKey = FocusLabel(QStringLiteral("&Kiirklahv"), EHotKey, PnlMain);
  MainLayout->addWidget(LblNimi);
  MainLayout->addWidget(ENimi);
  MainLayout->addWidget(LblHotKey);
  MainLayout->addWidget(EHotKey);
  SetListColumns({{QStringLiteral("Nr"), 40, true}, {QStringLiteral("Kirjeldus")}});
}

int TFDlgBORutiinWnd::GetChildBOClass() const { return cid::IBOSisestusRutiiniToo; }

vix::opf::IAnyBOList TFDlgBORutiinWnd::GetList() { return RutiinActivities(BO()); }

void TFDlgBORutiinWnd::SetIsReadOnly(bool readOnly) {
  TFBaseChildListDlgWnd::SetIsReadOnly(readOnly);
  ENimi->setReadOnly(readOnly);
  // The hot key edit is disabled outright, while the name stays selectable for copying.
  EHotKey->setEnabled(!readOnly);
}

std::uint16_t TFDlgBORutiinWnd::HotKeyWord() const { return KeyToShortCut(EHotKey->Key()); }

void TFDlgBORutiinWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  ENimi->clear();
  EHotKey->clear();
}

void TFDlgBORutiinWnd::BOToControls(const vix::opf::IBaseBO& bo) {
  // If the object yields no fields, both edits keep their content, but the list is still reloaded.
  if (const std::optional<TRutiinFields> values = RutiinFieldsOf(bo)) {
    ENimi->setText(values->Name);
    const QKeyCombination key = ShortCutToKey(values->HotKey);
    // A default QKeyCombination holds Key_unknown, which would make a non-empty sequence, so it is
    // turned into an empty one to show no hot key.
    EHotKey->setKeySequence(key == QKeyCombination() ? QKeySequence() : QKeySequence(key));
  }
  ReloadList();
}

void TFDlgBORutiinWnd::ControlsToBO(const vix::opf::IBaseBO& bo) {
  SetRutiinFields(bo, TRutiinFields{ENimi->text(), HotKeyWord()});
}

bool TFDlgBORutiinWnd::ValidateBO(const vix::opf::IBaseBO& bo) {
  // A failed base check ends validation here, so the user does not get a hot key error as well.
  if (!TFBaseChildListDlgWnd::ValidateBO(bo)) return false;
  // The check is given the object and not the edits, so it judges the values the object holds at
  // this point. The shortcuts are gathered anew each time, which takes in actions added since the
  // dialog opened.
  const std::optional<QString> error = RutiinHotKeyError(bo, MainWindowShortcuts());
  if (!error) return true;
  WindowQuestions().Error(*error);
  return false;
}

QString TFDlgBORutiinWnd::ChildText(const vix::opf::IBaseBO& child, int column) {
  return RutiinActivityText(child, column);
}

}  // namespace qor
