/*
 * Builds one labelled editor per filter parameter and carries the entered values back.
 * CreateEditors lays out the rows and fills editors_ so that its index matches the parameter's
 * index in values_; the widgets themselves belong to the parent. Object choices are written to
 * values_ as soon as they are picked, while text, numbers and dates wait in their editors until
 * TakeValues. ApplyValues collects those first and then applies the whole set.
 */
#include "shell/edits/filterparamsctrl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <climits>

#include "shell/base/basedlg.h"
#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/pickers/comndatadlg.h"
#include "views/filterparams.h"

namespace qor {

using vix::opf::TVariant;

int TFilterParamsController::CreateEditors(QWidget* parent, int left) {
  editors_.clear();
  const QFontMetrics metrics(parent->font());
  // The right edge of the label column: at least left - 16, or the widest name if that is more.
  // With left 120 and a widest name of 150 pixels, x is 150 and the editors start at 158.
  int x = left - 16;
  for (int i = 0; i < values_.Count(); ++i) x = std::max(x, metrics.horizontalAdvance(values_.Name(i)));
  int y = 16;
  for (int i = 0; i < values_.Count(); ++i) {
    QWidget* editor = nullptr;
    bool wide = true;
    switch (values_.Kind(i)) {
      case vix::opf::fvkBO: {
        auto* edit = new TBOButtonEdit(1, parent);
        edit->setReadOnly(true);
        edit->setText(values_.ValueText(i));
        // The row index is captured by value, and the edit as context ends the connection with it.
        // The controller is captured by pointer, so it must outlive the edit. A cancelled choice,
        // an empty bo, leaves value and text alone.
        QObject::connect(edit, &TBOButtonEdit::ButtonClicked, edit, [this, edit, i] {
          TFBaseWnd::Guarded([&] {
            if (vix::opf::IBaseBO bo = PickBO(values_.Param(i).GetValueClass(), QString(), nullptr)) {
              values_.SetValue(i, TVariant(bo));
              edit->setText(bo->GetCaption());
            }
          });
        });
        editor = edit;
        break;
      }
      case vix::opf::fvkText:
        editor = new QLineEdit(values_.ValueText(i), parent);
        break;
      case vix::opf::fvkNumber: {
        auto* spin = new QSpinBox(parent);
        // A spin box spans 0 to 99 by default and would clamp other values.
        spin->setRange(INT_MIN, INT_MAX);
        spin->setValue(values_.Value(i).IsOrdinal() ? values_.Value(i).ToInt32() : 0);
        editor = spin;
        wide = false;
        break;
      }
      case vix::opf::fvkDate: {
        auto* date = new TDateEdit(parent);
        TFBaseDlgWnd::SetupDateEdit(date);
        const TVariant& v = values_.Value(i);
        date->SetDate(v.IsFloat() ? vix::TIntDate(v.ToDouble()) : vix::NoDate);
        editor = date;
        wide = false;
        break;
      }
      default:
        break;
    }
    // A kind without an editor still adds a null entry, or later indexes would no longer match
    // values_; its row takes no height.
    editors_ << editor;
    if (!editor) continue;
    editor->setProperty("Tag", i);
    editor->setProperty("AnchorRight", wide);
    // Wide editors fill the parent up to a margin of 10 but never go under 60: a parent of 400
    // with x at 104 gives 278.
    const int width = wide ? std::max(60, parent->width() - (x + 8) - 10) : 100;
    editor->setGeometry(x + 8, y, width, editor->sizeHint().height());
    auto* label = new QLabel(values_.Name(i), parent);
    label->setBuddy(editor);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int labelWidth = metrics.horizontalAdvance(values_.Name(i)) + 4;
    label->setGeometry(x - labelWidth, y, labelWidth, editor->height());
    // Children added to a parent already on screen stay hidden until shown.
    editor->show();
    label->show();
    y += editor->height() + 8;
  }
  return y;
}

void TFilterParamsController::TakeValues() {
  for (int i = 0; i < editors_.size() && i < values_.Count(); ++i) {
    QWidget* editor = editors_[i];
    // TDateEdit is a QLineEdit too, so it must be tested before the text case, which would store
    // its raw text.
    if (auto* date = qobject_cast<TDateEdit*>(editor)) {
      const vix::TIntDate day = date->Date();
      // An empty or half-typed date is stored as null.
      values_.SetValue(i, day == vix::NoDate ? TVariant::Null() : TVariant::OfDate(day));
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
      // The button edit is left out of the text case below because its caption would replace the
      // object already stored.
      values_.SetValue(i, TVariant(std::int32_t{spin->value()}));
    } else if (auto* text = qobject_cast<QLineEdit*>(editor); text && !qobject_cast<TBOButtonEdit*>(editor)) {
      values_.SetValue(i, TVariant(text->text()));
    }
  }
}

void TFilterParamsController::ApplyValues() {
  TakeValues();
  values_.ApplyValues();
}

}  // namespace qor
