/*
 * Runs a filter edit and its row of parameter edits from a TFilterEditModel. Clicks and opening
 * keys go into the model; it answers through Changed, which builds the parameter edits anew, or
 * TextsChanged, which refreshes the texts of those already there. A parameter edit carries its
 * parameter's index in "Tag", the link back to the model. Since a pick can delete the edit it came
 * from, key handling is queued instead of run inside the key event.
 */
#include "shell/filters/filteredit.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <memory>

#include "shell/base/basewnd.h"
#include "shell/kit/keyhandoff.h"
#include "views/base/filteredit.h"

namespace qor {

// The colour is read from the application palette at the time of the call, so an icon already made
// keeps its colour when the palette changes.
QIcon TextIcon(const QString& text, const QFont& font) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(QApplication::palette().color(QPalette::ButtonText));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
  return QIcon(pixmap);
}

void SetupFilterEdit(TBOButtonEdit* edit) {
  edit->setReadOnly(true);
  QAction* choose = edit->Button(TFilterEditModel::btnChoose);
  choose->setText(QStringLiteral("Vali filter"));
  choose->setToolTip(choose->text());
  QAction* params = edit->Button(TFilterEditModel::btnParams);
  params->setText(QStringLiteral("Vali parameetrite väärtused"));
  params->setToolTip(params->text());
  params->setIcon(edit->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  // Stays hidden until Rebuild asks the model's ParamsButtonVisible.
  params->setVisible(false);
  QAction* adHoc = edit->Button(TFilterEditModel::btnAdHoc);
  adHoc->setText(QStringLiteral("?"));
  adHoc->setToolTip(QStringLiteral("Koosta ad-hoc päring"));
  adHoc->setIcon(TextIcon(QStringLiteral("?"), edit->font()));
}

TFilterEditBinder::TFilterEditBinder(TBOButtonEdit* edit, TFilterEditModel& model, TPlaceParamEdit place)
    : QObject(edit), edit_(edit), model_(model), place_(std::move(place)) {
  SetupFilterEdit(edit_);
  model_.Changed = [this] { Rebuild(); };
  model_.TextsChanged = [this] { ShowTexts(); };
  connect(edit_, &TBOButtonEdit::ButtonClicked, this, [this](int index) { ButtonClick(index); });
  // Lets eventFilter see the key presses before the edit handles them itself.
  edit_->installEventFilter(this);
}

void TFilterEditBinder::ButtonClick(int index, const QString& searchText) {
  TFBaseWnd::Guarded([&] {
    if (index != TFilterEditModel::btnChoose) {
      model_.ButtonClick(index, searchText);
      return;
    }
    // A false answer ends here and leaves the focus where it was. Otherwise the loop below walks
    // paramEdits_ as it stands after the call, with the edits of any Rebuild that the model's
    // Changed ran meanwhile.
    if (!model_.ChooseStored(searchText)) return;
    if (QWidget* bar = edit_->parentWidget(); bar && bar->layout()) bar->layout()->activate();  // shows the new edits
    for (TBOButtonEdit* edit : paramEdits_)
      if (edit->isEnabled() && edit->isVisible()) {
        edit->setFocus();
        break;
      }
  });
}

void TFilterEditBinder::Rebuild() {
  edit_->Button(TFilterEditModel::btnParams)->setVisible(model_.ParamsButtonVisible());
  edit_->setText(model_.Text());
  edit_->setCursorPosition(0);
  // What is deleted is the object the place function answered, not necessarily the edit. Both
  // lists are emptied straight after, as their pointers are no longer valid.
  qDeleteAll(placed_);  // each removes its edit
  placed_.clear();
  paramEdits_.clear();
  for (const TParamEdit& p : model_.ParamEdits()) {
    auto* edit = new TBOButtonEdit(1, edit_->parentWidget());
    edit->setReadOnly(true);
    edit->setProperty("Tag", p.Index);
    edit->setToolTip(p.Name);
    edit->setPlaceholderText(p.Name);
    edit->setText(p.Text);
    edit->setCursorPosition(0);
    edit->setMinimumWidth(30);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The index is captured by value because `p` ends with its turn of the loop. The button passes
    // a single space as search text, the opening key an empty string.
    connect(edit, &TBOButtonEdit::ButtonClicked, this, [this, index = p.Index] {
      TFBaseWnd::Guarded([this, index] { model_.PickParamValue(index, QStringLiteral(" ")); });
    });
    edit->installEventFilter(this);
    QObject* remover = place_ ? place_(edit) : edit;
    // Without a place function, or when it answers nullptr, the edit stands for itself, so the
    // next Rebuild still deletes it.
    placed_ << (remover ? remover : edit);
    paramEdits_ << edit;
  }
}

// Edits are matched by "Tag", not by position, and none is made or removed here. The filter edit
// is set only when its text differs, since setText would move the cursor to the end.
void TFilterEditBinder::ShowTexts() {
  if (const QString text = model_.Text(); edit_->text() != text) edit_->setText(text);
  for (const TParamEdit& p : model_.ParamEdits())
    for (TBOButtonEdit* edit : paramEdits_)
      if (edit->property("Tag").toInt() == p.Index) edit->setText(p.Text);
}

bool TFilterEditBinder::eventFilter(QObject* watched, QEvent* event) {
  // A key that opens the filter edit or a parameter edit (shell/edits/boedit.h) opens its
  // picker after the key: choosing builds the parameter edits anew, the one typed into among
  // them. The keys typed from it on wait for the picker (TChooserKeys).
  auto* edit = qobject_cast<TBOButtonEdit*>(watched);
  if (event->type() == QEvent::KeyPress && edit && (edit == edit_ || paramEdits_.contains(edit)) &&
      edit->KeyAction(*static_cast<QKeyEvent*>(event)) == TBOButtonEdit::TKeyAction::Open) {
    // The edit may be deleted before the queued call runs; the pointer is then null and the call
    // does nothing.
    QPointer<TBOButtonEdit> target(edit);
    // Made now, while the key event still exists; the shared pointer in the lambda keeps it alive
    // until the queued call is over.
    auto keys = std::make_shared<TChooserKeys>(*edit, *static_cast<QKeyEvent*>(event));
    QMetaObject::invokeMethod(
        this,
        [this, target, keys] {
          if (!target) return;
          if (target == edit_)
            ButtonClick(TFilterEditModel::btnChoose);
          else
            TFBaseWnd::Guarded([&] { model_.PickParamValue(target->property("Tag").toInt(), QString()); });
        },
        Qt::QueuedConnection);
    // The key is used up here, so the edit does not handle it a second time.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qor
