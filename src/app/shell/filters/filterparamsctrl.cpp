/*
 * Turns a filter's parameters into labelled editors and reads them back into TFilterParamsValues.
 * CreateEditors makes and measures the editors, then places them; TakeValues moves their contents
 * into the pending values, and ApplyValues passes those on to the parameters. Objects go another
 * way: Pick stores the chosen one at once, so TakeValues passes over their edits. The index in
 * editors_ is the parameter's index throughout, with nullptr where a kind has no editor.
 */
#include "shell/filters/filterparamsctrl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <functional>

#include "shell/base/basedlg.h"
#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/pickers/comndatadlg.h"
#include "views/filters/filterparams.h"

namespace qor {

using vix::opf::TVariant;

void TFilterParamsController::Pick(int index, const QString& searchText) {
  const vix::opf::TGUID cls = values_.Param(index).GetValueClass();
  if (cls.isNull()) return;  // a reference without a class has no picker
  auto* edit = qobject_cast<TBOButtonEdit*>(editors_.value(index));
  // A picker left without a choice keeps the pending value and the shown text as they were.
  if (vix::opf::IBaseBO bo = PickBO(cls, searchText, nullptr)) {
    values_.SetValue(index, TVariant(bo));
    if (edit) edit->setText(bo->GetCaption());
  }
}

QWidget* TFilterParamsController::NewEditor(int i, QWidget* parent) {
  switch (values_.Kind(i)) {
    case vix::opf::fvkBO: {
      auto* edit = new TBOButtonEdit(1, parent);
      edit->setReadOnly(true);
      edit->setText(values_.ValueText(i));
      // The connection ends with the edit, but the lambda uses the controller, which must
      // therefore exist as long as the edit can be clicked.
      QObject::connect(edit, &TBOButtonEdit::ButtonClicked, edit,
                       [this, i] { TFBaseWnd::Guarded([&] { Pick(i, QString()); }); });
      return edit;
    }
    case vix::opf::fvkText:
      return new QLineEdit(values_.ValueText(i), parent);
    case vix::opf::fvkNumber: {
      auto* spin = new QSpinBox(parent);
      // Set before the value, because a spin box clamps to its range and starts with 0 to 99: a
      // value of 150 would otherwise turn into 99.
      spin->setRange(INT_MIN, INT_MAX);
      spin->setValue(values_.Value(i).IsOrdinal() ? values_.Value(i).ToInt32() : 0);
      return spin;
    }
    case vix::opf::fvkDate: {
      auto* date = new TDateEdit(parent);
      TFBaseDlgWnd::SetupDateEdit(date);
      const TVariant& v = values_.Value(i);
      // A value that is not a float shows as no date, which TakeValues turns back into Null.
      date->SetDate(v.IsFloat() ? vix::TIntDate(v.ToDouble()) : vix::NoDate);
      return date;
    }
    default:
      return nullptr;
  }
}

int TFilterParamsController::CreateEditors(QWidget* parent, int left) {
  // Drops the pointers only; the widgets belong to their parent.
  editors_.clear();
  const QFontMetrics metrics(parent->font());
  std::vector<TParamEditorRow> rows;
  QList<QLabel*> labels;
  for (int i = 0; i < values_.Count(); ++i) {
    editors_ << NewEditor(i, parent);
    TParamEditorRow row;
    // A parameter without an editor still gets a row, marked fvkOther, so that rows, labels and
    // places keep the parameters' indexes.
    row.Kind = editors_.last() ? values_.Kind(i) : vix::opf::fvkOther;
    row.NameWidth = metrics.horizontalAdvance(values_.Name(i));
    if (QWidget* editor = editors_.last()) {
      auto* label = new QLabel(values_.Name(i), parent);
      label->setBuddy(editor);
      label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
      labels << label;
      row.EditorHeight = editor->sizeHint().height();
      row.LabelHeight = label->sizeHint().height();
      // The label may need more room than its bare text, so the wider of the two counts: a text of
      // 90 and a label hint of 94 give 94.
      row.NameWidth = std::max(row.NameWidth, label->sizeHint().width());
    } else {
      labels << nullptr;
    }
    rows.push_back(row);
  }
  // Needs the rows of all parameters, hence the separate loop for placing.
  const TParamEditorsLayout layout = LayoutParamEditors(rows, left, parent->width());
  for (int i = 0; i < values_.Count(); ++i) {
    QWidget* editor = editors_[i];
    if (!editor) continue;
    const TParamEditorPlace& place = layout.Places[std::size_t(i)];
    editor->setProperty("Tag", i);
    editor->setProperty("AnchorRight", place.Stretch);
    editor->setGeometry(place.Editor);
    labels[i]->setGeometry(place.Label);
    // A child added to a parent that is already visible stays hidden until it is shown.
    editor->show();
    labels[i]->show();
  }
  return layout.Height;
}

// The editor's type decides how it is read. Before CreateEditors the list is empty and nothing is
// taken. An empty date becomes Null, while an empty text is stored as an empty text.
void TFilterParamsController::TakeValues() {
  for (int i = 0; i < editors_.size() && i < values_.Count(); ++i) {
    QWidget* editor = editors_[i];
    if (auto* date = qobject_cast<TDateEdit*>(editor)) {
      const vix::TIntDate day = date->Date();
      values_.SetValue(i, day == vix::NoDate ? TVariant::Null() : TVariant::OfDate(day));
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
      // The button edit is ruled out explicitly, as it also passes for a QLineEdit; reading it
      // would replace the picked object with its caption.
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
