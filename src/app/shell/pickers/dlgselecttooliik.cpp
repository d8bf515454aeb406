/*
 * Narrows the object picker to the work types whose kind is in mask_. The list provider keeps the
 * work types in all_ after the first read and selects from them by the mask on each call, so a
 * kind command changes the mask, refreshes the checks and reloads the list without a new read.
 * SelectTooliik puts the mask back to its first value before each run and turns the picker's
 * object into a work type.
 */
#include "shell/pickers/dlgselecttooliik.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>
#include <algorithm>

#include "model/ids.h"
#include "model/registers.h"
#include "shell/lists/incsearch.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TFDlgSelectTooliikWnd::TFDlgSelectTooliikWnd(QWidget* parent)
    : TFDlgSelectBOWnd(cid::IBOTooliik, parent, QStringLiteral("TFDlgSelectTooliikWnd")) {
  ActOK->setText(QStringLiteral("Vali"));
  ActIsTreeList->setShortcut({});  // Ctrl+M is "Muud vahetused" here
  SetupRegisterList(*this, cid::IBOTooliik);
  PreferListWidth(420);  // room for the names beside the three narrow columns
  // The list is the source's work types of the mask's kinds.
  ListProvider = [this, read = ListProvider](TFBaseDataDlgWnd& dialog) {
    // SourceList is looked at when the list is first read, not at construction, so it can be set
    // after the constructor but has no effect once all_ is filled. `read` is the provider that was
    // in place before this one.
    if (!all_) all_ = SourceList ? SourceList() : read(dialog);
    return all_->Select([this](const IBaseBO& bo) {
      auto tooliik = std::dynamic_pointer_cast<TBOTooliik>(bo);
      return tooliik && mask_.contains(tooliik->Liik());
    });
  };

  using A = TTooliikKindAction;
  auto kind = [this](const char* caption, QKeySequence key, A action) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Gives the dialog the shortcut; the Alt actions enter no menu here and would not react to
    // their keys without it.
    addAction(a);
    kindActions_.emplace_back(a, action);
    connect(a, &QAction::triggered, this, [this, action] { Guarded([this, action] { ApplyKindCommand(action); }); });
    return a;
  };
  ActSHToo = kind("Tegevused", QKeySequence(Qt::CTRL | Qt::Key_T), A::SHToo);
  ActSHPuhkus = kind("Puhkused", QKeySequence(Qt::CTRL | Qt::Key_P), A::SHPuhkus);
  ActSHHaigus = kind("Haiguslehed", QKeySequence(Qt::CTRL | Qt::Key_H), A::SHHaigus);
  ActSHVahetus = kind("Vahetused", QKeySequence(Qt::CTRL | Qt::Key_V), A::SHVahetus);
  ActSHMisc = kind("Muud vahetused", QKeySequence(Qt::CTRL | Qt::Key_M), A::SHMisc);
  ActLiikToo = kind("", QKeySequence(Qt::ALT | Qt::Key_T), A::LiikToo);
  ActLiikPuhkus = kind("", QKeySequence(Qt::ALT | Qt::Key_P), A::LiikPuhkus);
  ActLiikHaigus = kind("", QKeySequence(Qt::ALT | Qt::Key_H), A::LiikHaigus);
  ActLiikVahetus = kind("", QKeySequence(Qt::ALT | Qt::Key_V), A::LiikVahetus);
  ActLiikMisc = kind("", QKeySequence(Qt::ALT | Qt::Key_M), A::LiikMisc);
  // Being checkable marks the actions that updateChecks looks after. Qt flips such an action by
  // itself when it is triggered, and updateChecks then sets it from the mask.
  for (QAction* a : {ActSHToo, ActSHPuhkus, ActSHHaigus, ActSHVahetus, ActSHMisc}) a->setCheckable(true);
  QAction* first = VTListMenu->actions().value(0);
  VTListMenu->insertActions(first, {ActSHToo, ActSHPuhkus, ActSHHaigus, ActSHVahetus, ActSHMisc});
  VTListMenu->insertSeparator(first);
  connect(VTListMenu, &QMenu::aboutToShow, this, [this] { updateChecks(); });
  updateChecks();
}

bool TFDlgSelectTooliikWnd::SelectTooliik(const QString& searchText, const IBaseBO& disabled, IBOTooliik& tooliik) {
  mask_ = TooliikInitialMask;
  updateChecks();
  IBaseBO bo;
  const bool ok = Execute(searchText, disabled, bo, nullptr);
  tooliik = ok ? std::dynamic_pointer_cast<TBOTooliik>(bo) : nullptr;
  // An accepted object of another class casts to nullptr and so counts as no choice.
  return ok && tooliik;
}

vix::opf::TGUID TFDlgSelectTooliikWnd::GetBOClass() { return vix::opf::BOClassGUID(cid::IBOTooliik); }

void TFDlgSelectTooliikWnd::AfterFirstShow() {
  // The picker's first search runs in this chooser's own mode, after the list is set up.
  const QString searchText = searchText_;
  // Cleared for the base call and put back after it, so the search starts once, below, when the
  // mode is set.
  searchText_.clear();
  TFDlgSelectBOWnd::AfterFirstShow();
  searchText_ = searchText;
  setWindowTitle(QStringLiteral("Palun vali tööliik..."));
  // Mode 2 filters by the start of the text, as the same tag does in the register's search menu.
  SearchMode = 2;
  if (!searchText.isEmpty()) StartSearch(searchText);
}

void TFDlgSelectTooliikWnd::ApplyKindCommand(TTooliikKindAction action) {
  // The mask must change before ReloadList, because the provider selects by it. The reload can
  // remove the focused node, so OK is recomputed last.
  mask_ = ApplyKindAction(mask_, action);
  updateChecks();
  if (TFIncrementalSearchWnd* popup = SearchPopup()) {
    popup->Disarm();
    popup->close();
  }
  ReloadList();  // the mask's kinds, no filter
  UpdateOK();
}

void TFDlgSelectTooliikWnd::updateChecks() {
  for (const auto& [a, action] : kindActions_)
    if (a->isCheckable()) a->setChecked(KindActionChecked(mask_, action));
}

std::vector<int> TFDlgSelectTooliikWnd::SearchColumns(int) const { return {0, 1}; }  // "Nimi", "Tähis"

void TFDlgSelectTooliikWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFDlgSelectBOWnd::LoadSettings(store);
  LoadBounds(store);
}

void TFDlgSelectTooliikWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFDlgSelectBOWnd::SaveSettings(store);
  SaveBounds(store);
}

}  // namespace qor
