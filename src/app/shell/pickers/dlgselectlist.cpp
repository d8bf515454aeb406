/*
 * Lets the user tick objects of a provider's list and hands the ticked ones back as a new list.
 * The state of a box lives in the dialog, not in the model: checkAll_ is the default and states_
 * holds the objects that differ from it. The delegate, the Space key and the menu commands change
 * it through SetChecked or H_SetChecked, which repaint the list and recompute OK. OK collects the
 * answer before the base class takes over, and Execute passes it on after the modal loop.
 */
#include "shell/pickers/dlgselectlist.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

#include "shell/kit/treehelpers.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Visits every node depth first (children of nodes not expanded too) until `visit` answers
// true; answers whether it did.
bool walk(const QAbstractItemModel* model, const std::function<bool(const QModelIndex&)>& visit) {
  return FindNode(model, {}, visit).isValid();
}

// Draws the check box of the first column from the dialog's states and toggles it on a click.
class CheckDelegate : public QStyledItemDelegate {
 public:
  explicit CheckDelegate(TFDlgSelectListWnd* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0) return;
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = dialog_->IsChecked(index) ? Qt::Checked : Qt::Unchecked;
  }
  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (index.column() != 0) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
      return false;
    QStyleOptionViewItem opt = option;
    // The copy needs the check indicator feature before the style is asked, or the rectangle of
    // the box would come back empty.
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    if (!box.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) return false;
    // The press and the double click on the box are swallowed without a change, so a click toggles
    // once, at its release.
    if (type == QEvent::MouseButtonRelease) dialog_->SetChecked(index, !dialog_->IsChecked(index));
    return true;
  }

 private:
  TFDlgSelectListWnd* dialog_;
};

}  // namespace

TFDlgSelectListWnd::TFDlgSelectListWnd(QWidget* parent)
    : TFBaseListDlgWnd(QStringLiteral("TFDlgSelectListWnd"), parent) {
  ActOK->setText(QStringLiteral("OK"));
  VTList->setItemDelegate(new CheckDelegate(this));
  pmiCheckAll = new QAction(QStringLiteral("Vali kõik"), this);
  pmiUncheckAll = new QAction(QStringLiteral("Tühista kõik"), this);
  QAction* first = VTListMenu->actions().value(0);
  VTListMenu->insertActions(first, {pmiCheckAll, pmiUncheckAll});
  VTListMenu->insertSeparator(first);
  connect(pmiCheckAll, &QAction::triggered, this, [this] { H_SetChecked(true); });
  connect(pmiUncheckAll, &QAction::triggered, this, [this] { H_SetChecked(false); });
}

bool TFDlgSelectListWnd::Execute(bool checkAll, IAnyBOList& result) {
  checkAll_ = checkAll;
  // A second Execute starts from the new default; states and an answer left from the first would
  // otherwise carry over.
  states_.clear();
  answer_ = nullptr;
  const bool ok = exec() == QDialog::Accepted && answer_;
  result = ok ? answer_ : nullptr;
  return ok;
}

void TFDlgSelectListWnd::AfterFirstShow() {
  TFBaseListDlgWnd::AfterFirstShow();
  setWindowTitle(QStringLiteral("Palun vali..."));
  UpdateOK();
}

bool TFDlgSelectListWnd::IsChecked(const QModelIndex& index) const {
  const IBaseBO bo = BOOfIndex(index);
  if (!bo) return false;
  const auto it = states_.find(bo.get());
  // An object without an entry has the default: with checkAll_ on and A unchecked, states_ holds A
  // as false, while B has no entry and counts as checked.
  return it == states_.end() ? checkAll_ : it->second;
}

void TFDlgSelectListWnd::SetChecked(const QModelIndex& index, bool checked) {
  const IBaseBO bo = BOOfIndex(index);
  if (!bo) return;
  // Only differences from the default are stored: with checkAll_ on, unchecking A adds an entry
  // and checking it again removes it.
  if (checked == checkAll_)
    states_.erase(bo.get());
  else
    states_[bo.get()] = checked;
  VTList->viewport()->update();
  UpdateOK();
}

void TFDlgSelectListWnd::H_SetChecked(bool checked) {
  // The flag can go off here but not on. With it on, checking all just clears the entries, and
  // unchecking all also turns the default off. With it off, checking all records each node present
  // now, and nodes that come later stay unchecked.
  if (checkAll_) checkAll_ = checked;
  states_.clear();
  if (checked && !checkAll_)
    walk(VTList->model(), [this](const QModelIndex& i) {
      if (IBaseBO bo = BOOfIndex(i)) states_[bo.get()] = true;
      return false;
    });
  VTList->viewport()->update();
  UpdateOK();
}

IAnyBOList TFDlgSelectListWnd::CheckedList() const {
  const IAnyBOList shown = const_cast<TFDlgSelectListWnd*>(this)->GetList();
  if (!shown) return nullptr;
  IAnyBOList result = shown->NewEmpty();
  // The walk includes nodes below collapsed parents, so a checked node is answered even when it is
  // out of sight.
  walk(VTList->model(), [&](const QModelIndex& i) {
    if (IsChecked(i)) result->AddBO(BOOfIndex(i));
    return false;
  });
  return result;
}

void TFDlgSelectListWnd::UpdateOK() {
  bool any = false;
  if (checkAll_)  // a node is checked unless it was unchecked
    any = walk(VTList->model(), [this](const QModelIndex& i) { return IsChecked(i); });
  else
    for (const auto& entry : states_) any = any || entry.second;
  ActOK->setEnabled(any);
}

void TFDlgSelectListWnd::ActOKExecute() {
  UpdateOK();
  if (!ActOK->isEnabled()) return;
  answer_ = CheckedList();
  TFBaseListDlgWnd::ActOKExecute();
}

bool TFDlgSelectListWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VTList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && VTList->currentIndex().isValid()) {
    // The box belongs to the first column, so that cell is used whichever column has the focus.
    const QModelIndex current = VTList->currentIndex().siblingAtColumn(0);
    SetChecked(current, !IsChecked(current));
    return true;
  }
  return TFBaseListDlgWnd::eventFilter(watched, event);
}

}  // namespace qor
