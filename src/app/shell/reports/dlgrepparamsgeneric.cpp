/*
 * Builds a report's own parameter controls at run time from the descriptions in the model, lays
 * them out by hand in pixels and carries the user's input back. ShowModel builds them once, after
 * the first show; from then on params_[i] belongs to Controls[i], and the button, menu and refusal
 * code all find their control by that index. Typed text, ticks and dates reach the model only in
 * TakeModel, while picked objects, list entries and analytics levels are stored in it as soon as
 * they change. Controls flagged AnchorRight are stretched again when the tab is resized.
 */
#include "shell/reports/dlgrepparamsgeneric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "model/enums.h"
#include "model/strconstee.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/numberedit.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

using Kind = TRepParamControlKind;

namespace {

// BuildControl and FitAnchored must use the same margin, or controls would change width at the
// first resize.
constexpr int kAnchorMargin = 10;

// Whether the control reaches 10 pixels short of the panel's right edge as the panel grows.
void AnchorRight(QWidget* w) { w->setProperty("AnchorRight", true); }

// Rows x item height + 1; rows the item count limited to `rows`, at least 3.
int ListHeight(const QListWidget* list, int rows) {
  // The minimum is applied last, so it wins: 10 items with rows 6 show 6 rows, 2 items show 3, and
  // rows 0 also gives 3.
  const int shown = std::max(3, std::min(list->count(), rows));
  // An empty list has no row to measure, so a height of 18 is assumed.
  const int item = list->count() > 0 ? std::max(list->sizeHintForRow(0), 1) : 18;
  // The frame is drawn inside the widget's height, at top and bottom: 5 rows of 18 with a frame of
  // 1 need 93 pixels.
  return shown * item + 1 + 2 * list->frameWidth();
}

// "description|pattern|..." as Qt's file filter list.
QStringList FileFilters(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are read in pairs, and a last description without a pattern is dropped. Qt separates
  // patterns by spaces: "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
  return filters;
}

}  // namespace

// Relies on the base constructor having created TabSSeaded. Only the empty panel is made here; its
// controls wait for ShowModel.
TFDlgRepParamsGenericWnd::TFDlgRepParamsGenericWnd(std::unique_ptr<TRepParamsGenericModel> model, QString setupKey,
                                                   QWidget* parent)
    : TFBaseDlgRepParamsWnd(std::move(model), std::move(setupKey), parent) {
  PnlSeaded = new QWidget(TabSSeaded);
  PnlSeaded->setObjectName(QStringLiteral("PnlSeaded"));
  PnlSeaded->setGeometry(0, 0, 0, 8);
  // The panel is not in a layout, so the tab's resize events are what keeps its width up to date
  // (see eventFilter).
  TabSSeaded->installEventFilter(this);
  // CustomButtonClick calls the chooser through this member, so it can be replaced. A chooser
  // edits `ordered` in place and answers false to leave the control unchanged.
  ChooseLevels = [](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                    const QStringList& captions) {
    return PickSetMembersOrdered(candidates, ordered, 1, false, captions);
  };
}

// Lets the user pick and order the analytics levels of a CustomEdit. `index` is the position in
// both Controls and params_; one out of range throws.
void TFDlgRepParamsGenericWnd::CustomButtonClick(int index) {
  TRepParamControl& control = Generic().Controls.at(std::size_t(index));
  if (!control.CustomKindValid) return;  // an unknown kind: an edit without action
  // The flags are indexed by the level's enum value, so the vector needs one entry for each value;
  // gaiNone is the one that is not offered.
  std::vector<bool> candidates(strGrAnalyytikaItem.size(), true);
  candidates[gaiNone] = false;
  // Working on a copy keeps the control's levels intact when the choice is cancelled.
  std::vector<std::uint8_t> ordered = control.Levels;
  if (!ChooseLevels(candidates, ordered, AnalyticsLevelCaptions())) return;
  // Must run before the edit is filled, which shows control.Text as it stands after this call.
  ChooseRepParamLevels(control, *Model().Report(), std::move(ordered));
  static_cast<QLineEdit*>(params_.at(std::size_t(index)).Control)->setText(control.Text);
  if (control.CustomKind == vix::rep::crpkHStructFiltered) ShowLevelEdits(index);
}

// Rebuilds the read-only edits below a custom edit, one for each chosen level. With an edit 22
// high a step is 28, so going from 1 level to 3 moves the controls below by 56, and going back to
// 1 moves them up again.
void TFDlgRepParamsGenericWnd::ShowLevelEdits(int index) {
  // The controls below the edit move down by the change of the level edits' height.
  QWidget* edit = params_.at(std::size_t(index)).Control;
  const int step = edit->height() + 6;
  // The list holds an edit and a label for each level, so half its size is the number of rows. It
  // has to be read before the list is cleared.
  const int before = levelWidgets_.isEmpty() ? 0 : int(levelWidgets_.size() / 2) * step;
  qDeleteAll(levelWidgets_);
  levelWidgets_.clear();
  const TRepParamControl& control = Generic().Controls.at(std::size_t(index));
  const QStringList captions = AnalyticsLevelCaptions();
  for (std::size_t i = 0; i < control.Levels.size(); ++i) {
    auto* level = new TBOButtonEdit(1, PnlSeaded);
    level->setReadOnly(true);
    level->setGeometry(edit->x(), edit->y() + step * int(i + 1), edit->width(), edit->height());
    AnchorRight(level);
    auto* label = new QLabel(captions.value(control.Levels[i]), PnlSeaded);
    label->setToolTip(label->text());
    label->setBuddy(level);
    label->adjustSize();
    label->move(level->x() - 8 - label->width(), level->geometry().bottom() + 1 - label->height());
    level->show();
    label->show();
    levelWidgets_ << level << label;
  }
  const int delta = int(control.Levels.size()) * step - before;
  // The new level widgets already stand at their final places and are left out; moving them too
  // would open a gap under the edit.
  for (QWidget* w : PnlSeaded->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!levelWidgets_.contains(w) && w->y() > edit->geometry().bottom()) w->move(w->x(), w->y() + delta);
  PnlSeaded->resize(PnlSeaded->width(), PnlSeaded->height() + delta);
}

// May run more than once: PeriodCheck and built_ keep the one-time parts from being repeated. A
// later call does not refresh the parameter controls already built.
void TFDlgRepParamsGenericWnd::ShowModel() {
  TFBaseDlgRepParamsWnd::ShowModel();
  const TRepParamsGenericModel& m = Generic();
  if (!m.Caption.isEmpty()) setWindowTitle(m.Caption);
  // The captions are set before BuildPeriodCheck, which copies one of them into its check box and
  // then clears that label's pointer; hence the null tests.
  if (LabKuu) LabKuu->setText(m.LabKuu);
  if (LabAlates) LabAlates->setText(m.LabAlates);
  LabKuni->setVisible(m.KuniVisible);
  DEKuni->setVisible(m.KuniVisible);
  if (m.HasPeriodCheck && !PeriodCheck) BuildPeriodCheck();
  // Building waits for the first show because it measures the tab's width and the positions of the
  // window's parts.
  if (!built_ && FirstShown()) BuildParamControls();
}

// Puts a check box in the place of the month label or the start date label; it switches the
// period's inputs on and off.
void TFDlgRepParamsGenericWnd::BuildPeriodCheck() {
  const bool month = Generic().PnlMonth;
  QLabel* label = month ? LabKuu : LabAlates;
  QWidget* first = month ? static_cast<QWidget*>(CBKuu) : static_cast<QWidget*>(DEAlates);
  PeriodCheck = new QCheckBox(label->text(), label->parentWidget());
  PeriodCheck->setObjectName(QStringLiteral("PeriodCheck"));
  PeriodCheck->setChecked(Generic().PeriodChecked);
  // Keeps the label column as wide as it was, so the inputs beside it stay aligned.
  PeriodCheck->setMinimumWidth(label->minimumWidth());
  // replaceWidget hands back the old layout item, which the caller owns. Deleting it does not
  // delete the label itself; that follows below.
  delete label->parentWidget()->layout()->replaceWidget(label, PeriodCheck);
  // A newly created widget comes last in the tab order, so it is moved in front of the first
  // period input.
  setTabOrder(PeriodCheck, first);
  // The member must not keep pointing at the deleted label, since ShowModel tests it before
  // writing; `label` still holds the address for the delete.
  if (month)
    LabKuu = nullptr;
  else
    LabAlates = nullptr;
  delete label;
  const auto enable = [this, month](bool on) {
    const QList<QWidget*> controls =
        month ? QList<QWidget*>{CBKuu, EAasta} : QList<QWidget*>{DEAlates, DEKuni, LabKuni};
    for (QWidget* w : controls) w->setEnabled(on);
  };
  connect(PeriodCheck, &QCheckBox::toggled, this, enable);
  // The box was ticked before the signal was connected, so the starting state has to be applied by
  // hand.
  enable(PeriodCheck->isChecked());
}

// Stacks the model's controls from the top of the panel and then makes the window tall enough for
// them.
void TFDlgRepParamsGenericWnd::BuildParamControls() {
  built_ = true;
  TRepParamsGenericModel& m = Generic();
  TabSSeaded->setToolTipDuration(-1);
  const QFontMetrics metrics(font());
  int column = 0;
  // The widest caption sets the label column. The "&" is not drawn and so not measured, and 20
  // pixels are added where a check box stands in for the label. CheckBox controls carry their
  // caption to the right of the column and do not count.
  for (const TRepParamControl& c : m.Controls)
    if (c.Kind != Kind::CheckBox)
      column = std::max(column,
                        metrics.horizontalAdvance(QString(c.Caption).remove(QLatin1Char('&'))) + (c.HasCheck ? 20 : 0));
  // Labels end at this x and controls start 8 further on: a widest caption of 90 with a check
  // gives 110, a column of 118 and controls at 126.
  labelColumn_ = column + 8;
  PnlSeaded->setGeometry(0, 0, std::max(TabSSeaded->width(), 300), 8);
  int top = 16;
  params_.clear();
  for (TRepParamControl& c : m.Controls) {
    // BuildControl takes params_.size() as the new control's index, so the result may be appended
    // only after the call.
    TParamWidgets w = BuildControl(c, top);
    params_.push_back(w);
    // QRect::bottom() is the last pixel row inside the control, hence the + 1.
    const int bottom = w.Control->geometry().bottom() + 1;
    // Check boxes follow each other without a gap, others leave 8 pixels: from top 16, a box 20
    // high gives 36, an edit 22 high gives 46.
    top = c.Kind == Kind::CheckBox ? top + w.Control->height() : bottom + 8;
    PnlSeaded->resize(PnlSeaded->width(), std::max(PnlSeaded->height(), bottom + 6));
  }
  FitAnchored();
  const int needed =
      PCParams->geometry().top() + TabSSeaded->geometry().top() + PnlSeaded->height() + PnlButtons->height() + 40 + 40;
  // The window is only ever enlarged here, so a height already sufficient is kept.
  if (height() < needed) resize(width(), needed);
}

// Creates the widgets for one description at height `top`. The switch makes the control and
// decides its width and whether it stretches; the common part after it sets the position and adds
// the label or check box.
TFDlgRepParamsGenericWnd::TParamWidgets TFDlgRepParamsGenericWnd::BuildControl(TRepParamControl& c, int top) {
  TParamWidgets w;
  QWidget* panel = PnlSeaded;
  const int left = labelColumn_ + 8;
  // The room left of the right margin, at least 60: a panel of 400 with controls at 126 gives 264.
  const int fill = std::max(60, panel->width() - left - kAnchorMargin);
  int width = fill;
  bool anchored = true;
  bool listLike = false;
  switch (c.Kind) {
    case Kind::Edit:
    case Kind::MaskEdit: {
      auto* edit = new QLineEdit(c.Text, panel);
      // A mask is used as a regular expression and takes the place of the length limit. A
      // MaxLength of 0 leaves Qt's default limit.
      if (c.Kind == Kind::MaskEdit)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(c.Mask), edit));
      else if (c.MaxLength > 0)
        edit->setMaxLength(c.MaxLength);
      w.Control = edit;
      break;
    }
    case Kind::Spin: {
      auto* edit = new QLineEdit(c.Text, panel);
      // A Max not above Min means no upper limit: 1 and 12 allow 1 to 12, while 0 and 0 allow 0 up
      // to INT_MAX.
      edit->setValidator(new QIntValidator(c.Min, c.Max > c.Min ? c.Max : INT_MAX, edit));
      new TNumberFieldRules(edit, false);
      edit->setAlignment(Qt::AlignRight);
      w.Control = edit;
      width = 100;
      anchored = false;
      break;
    }
    case Kind::CheckBox: {
      auto* box = new QCheckBox(c.Caption, panel);
      box->setChecked(c.Ticked);
      box->setToolTip(c.Hint);
      box->adjustSize();
      box->setGeometry(labelColumn_ + 4, top, box->sizeHint().width() + 10, box->sizeHint().height());
      box->show();
      w.Control = box;
      // Returns early because the box shows its own caption and needs neither a label nor
      // stretching.
      return w;
    }
    case Kind::BOEdit:
    case Kind::FileEdit:
    case Kind::CustomEdit: {
      auto* edit = new TBOButtonEdit(1, panel);
      // A file's path can be typed whole; the save dialog opens by the button, Alt+Down or F4.
      edit->setReadOnly(c.Kind != Kind::FileEdit);
      edit->setText(c.Text);
      edit->setProperty("Tag", c.Tag);
      // The handlers keep the index rather than a reference to `c` and look the control up in the
      // model on each use.
      const int index = int(params_.size());
      connect(edit, &TBOButtonEdit::ButtonClicked, this, [this, edit, index] {
        Guarded([&] {
          TRepParamControl& control = Generic().Controls[std::size_t(index)];
          if (control.Kind == Kind::BOEdit) {
            // A list from LimitedChoices restricts the picker; without one the whole class is
            // offered. A null result leaves the earlier choice in place.
            const vix::opf::IAnyBOList limited = Generic().LimitedChoices(control);
            if (vix::opf::IBaseBO bo = limited ? PickBOFromList(limited, QString(), nullptr, nullptr)
                                               : PickBO(control.ClassGUID, QString(), nullptr)) {
              control.Tag = vix::opf::IdOf(bo);
              control.Text = bo->GetCaption();
              edit->setText(control.Text);
              edit->setProperty("Tag", control.Tag);
            }
          } else if (control.Kind == Kind::FileEdit) {
            const QStringList filters = FileFilters(control.FileFilter);
            // FileFilterIndex counts from 1; 0 or a number past the last filter preselects
            // nothing.
            QString selected = control.FileFilterIndex >= 1 && control.FileFilterIndex <= filters.size()
                                   ? filters[control.FileFilterIndex - 1]
                                   : QString();
            const QString name = QFileDialog::getSaveFileName(this, QString(), edit->text(),
                                                              filters.join(QStringLiteral(";;")), &selected);
            // The path goes into the edit only; TakeModel reads it from there, just like a typed
            // one.
            if (!name.isEmpty()) edit->setText(name);
          } else {
            CustomButtonClick(index);
          }
        });
      });
      // An optional object or file is cleared by Backspace and Delete.
      connect(edit, &TBOButtonEdit::ClearRequested, this, [this, edit, index] {
        TRepParamControl& control = Generic().Controls[std::size_t(index)];
        // A custom edit's text stands for its chosen levels; clearing the text alone would leave
        // those levels in the model.
        if (control.Required || control.Kind == Kind::CustomEdit) return;
        control.Tag = 0;
        control.Text.clear();
        edit->clear();
        edit->setProperty("Tag", 0);
      });
      w.Control = edit;
      break;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(panel);
      // Row n of the list stands for Objects[n], so the menu below must add and remove in both
      // together.
      for (const auto& bo : c.Objects) list->addItem(bo->GetCaption());
      list->setContextMenuPolicy(Qt::CustomContextMenu);
      const int index = int(params_.size());
      connect(list, &QWidget::customContextMenuRequested, this, [this, list, index](const QPoint& at) {
        QMenu menu;
        QAction* add = menu.addAction(QStringLiteral("Lisa"));
        menu.addSeparator();
        QAction* remove = menu.addAction(QStringLiteral("Kustuta"));
        // exec answers null when the menu is dismissed, which matches neither action.
        QAction* chosen = menu.exec(list->mapToGlobal(at));
        Guarded([&] {
          TRepParamControl& control = Generic().Controls[std::size_t(index)];
          if (chosen == add) {
            if (vix::opf::IBaseBO bo = PickBO(control.ClassGUID, QString(), nullptr)) {
              control.Objects.push_back(bo);
              list->addItem(bo->GetCaption());
            }
          } else if (chosen == remove && list->currentRow() >= 0) {
            // Objects is changed first, while currentRow() still names the chosen row; taking the
            // item out moves the current row.
            control.Objects.erase(control.Objects.begin() + list->currentRow());
            // takeItem gives up ownership, so the item has to be deleted here.
            delete list->takeItem(list->currentRow());
          }
        });
      });
      // The height depends on the item count and the first row's size, so it is set after filling.
      list->setFixedHeight(ListHeight(list, c.Rows));
      w.Control = list;
      listLike = true;
      break;
    }
    case Kind::DateEdit: {
      auto* date = new TDateEdit(panel);
      TFBaseDlgWnd::SetupDateEdit(date);
      date->SetDate(c.Date);
      w.Control = date;
      width = 100;
      anchored = false;
      break;
    }
    case Kind::MonthEdit: {
      auto* year = new QSpinBox(panel);
      year->setRange(1990, 2100);
      // A year outside the range is shown as the nearer limit, and TakeModel then stores that
      // limit.
      year->setValue(std::clamp(c.Year, 1990, 2100));
      auto* month = new QComboBox(panel);
      ShowCombo(month, RepMonthCombo(c.Month));
      w.Control = year;
      w.MonthCombo = month;
      width = 100;
      anchored = false;
      break;
    }
    case Kind::Combo:
    case Kind::EditCombo: {
      auto* combo = new QComboBox(panel);
      combo->setEditable(c.Kind == Kind::EditCombo);
      for (const auto& item : c.Items) combo->addItem(item.Caption, item.Value);
      combo->setCurrentIndex(c.ItemIndex);
      // Comes after setCurrentIndex, which overwrites the edit text with the selected item's
      // caption.
      if (c.Kind == Kind::EditCombo) combo->setEditText(c.Text);
      if (c.Rows > 0) combo->setMaxVisibleItems(c.Rows);
      w.Control = combo;
      break;
    }
    case Kind::CheckList: {
      auto* list = new QListWidget(panel);
      for (std::size_t i = 0; i < c.Items.size(); ++i) {
        auto* item = new QListWidgetItem(c.Items[i].Caption, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item without an entry in ItemTicked is shown unticked.
        item->setCheckState(i < c.ItemTicked.size() && c.ItemTicked[i] ? Qt::Checked : Qt::Unchecked);
      }
      list->setContextMenuPolicy(Qt::CustomContextMenu);
      const int index = int(params_.size());
      connect(list, &QWidget::customContextMenuRequested, this, [this, list, index](const QPoint& at) {
        QMenu menu;
        QAction* all = menu.addAction(QStringLiteral("Vali kõik"));
        QAction* none = menu.addAction(QStringLiteral("Tühista kõik"));
        menu.addSeparator();
        QAction* up = menu.addAction(QStringLiteral("Liiguta üles"));
        QAction* down = menu.addAction(QStringLiteral("Liiguta alla"));
        QAction* chosen = menu.exec(list->mapToGlobal(at));
        if (chosen == all || chosen == none)
          for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(chosen == all ? Qt::Checked : Qt::Unchecked);
        const int row = list->currentRow();
        const int to = chosen == up ? row - 1 : chosen == down ? row + 1 : -1;
        // Moving the first row up gives -1 and the last row down gives count(); both are ignored.
        if ((chosen == up || chosen == down) && row >= 0 && to >= 0 && to < list->count()) {
          // MoveItem takes an offset, so row 3 moved up passes -1. The model must follow the list,
          // because TakeModel stores the ticks by row number.
          Generic().Controls[std::size_t(index)].MoveItem(row, to - row);
          // The item is taken out before it is inserted, so `to` is its final row, and it keeps
          // its tick.
          list->insertItem(to, list->takeItem(row));
          list->setCurrentRow(to);
        }
      });
      list->setFixedHeight(ListHeight(list, c.Rows));
      w.Control = list;
      listLike = true;
      break;
    }
  }
  QWidget* control = w.Control;
  control->setToolTip(c.Hint);
  // Lists keep the fixed height computed from their rows; other controls take their preferred
  // height when they have one.
  control->setGeometry(
      left, top, width,
      control->sizeHint().height() > 0 && !listLike ? control->sizeHint().height() : control->height());
  if (anchored) AnchorRight(control);
  if (w.MonthCombo) {
    // The month stands 8 pixels right of the 100-wide year and takes the rest: with the year at
    // 126 in a panel of 400 it starts at 234 and is 156 wide.
    w.MonthCombo->setGeometry(left + 100 + 8, top, std::max(60, panel->width() - left - 108 - kAnchorMargin),
                              control->height());
    AnchorRight(w.MonthCombo);
    w.MonthCombo->show();
  }
  control->show();
  const QString caption = c.Caption;
  if (c.HasCheck) {
    auto* check = new QCheckBox(caption, panel);
    check->setChecked(c.Checked);
    check->adjustSize();
    check->move(labelColumn_ - check->width(), top + 3);
    // The check box is created after the control but stands before it, so the tab order is set
    // explicitly.
    setTabOrder(check, control);
    // The month combo is captured by value, since `w` is gone by the time the box is toggled.
    const auto enable = [control, month = w.MonthCombo](bool on) {
      control->setEnabled(on);
      if (month) month->setEnabled(on);
    };
    connect(check, &QCheckBox::toggled, this, enable);
    enable(check->isChecked());
    check->show();
    w.Check = check;
    w.Label = check;
  } else {
    auto* label = new QLabel(caption, panel);
    label->setBuddy(control);
    label->adjustSize();
    // Beside a list the label stays near the top; otherwise the bottoms are aligned: a control
    // from 16 to 38 puts a label 13 high at 25.
    const int labelTop = listLike ? top + 3 : control->geometry().bottom() + 1 - label->height();
    label->move(labelColumn_ - label->width(), labelTop);
    label->show();
    w.Label = label;
  }
  return w;
}

// Sets the panel to the tab's width, at least 300, and stretches the flagged controls to the
// margin: in a panel of 500, one at x 126 becomes 364 wide. Heights and positions stay.
void TFDlgRepParamsGenericWnd::FitAnchored() {
  if (!PnlSeaded) return;
  PnlSeaded->resize(std::max(TabSSeaded->width(), 300), PnlSeaded->height());
  for (QWidget* w : PnlSeaded->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->property("AnchorRight").toBool())
      w->resize(std::max(60, PnlSeaded->width() - w->x() - kAnchorMargin), w->height());
}

bool TFDlgRepParamsGenericWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TabSSeaded && event->type() == QEvent::Resize) FitAnchored();
  // The resize is not consumed; the base class still gets every event.
  return TFBaseDlgRepParamsWnd::eventFilter(watched, event);
}

// Until the controls are built params_ is empty, so the loop does nothing and the model keeps its
// parameter values.
void TFDlgRepParamsGenericWnd::TakeModel() {
  TFBaseDlgRepParamsWnd::TakeModel();
  TRepParamsGenericModel& m = Generic();
  if (PeriodCheck) m.PeriodChecked = PeriodCheck->isChecked();
  for (std::size_t i = 0; i < params_.size() && i < m.Controls.size(); ++i) {
    TRepParamControl& c = m.Controls[i];
    const TParamWidgets& w = params_[i];
    if (w.Check) c.Checked = w.Check->isChecked();
    switch (c.Kind) {
      case Kind::Edit:
      case Kind::MaskEdit:
      case Kind::Spin:
        c.Text = static_cast<QLineEdit*>(w.Control)->text();
        break;
      case Kind::FileEdit:
        c.Text = static_cast<QLineEdit*>(w.Control)->text();
        break;
      case Kind::CheckBox:
        c.Ticked = static_cast<QCheckBox*>(w.Control)->isChecked();
        break;
      case Kind::DateEdit:
        c.Date = static_cast<TDateEdit*>(w.Control)->Date();
        break;
      case Kind::MonthEdit:
        c.Year = static_cast<QSpinBox*>(w.Control)->value();
        // The combo's index counts from 0 and months from 1, so the first entry gives 1.
        c.Month = static_cast<QComboBox*>(w.MonthCombo)->currentIndex() + 1;
        break;
      case Kind::Combo:
        c.ItemIndex = static_cast<QComboBox*>(w.Control)->currentIndex();
        break;
      case Kind::EditCombo:
        c.ItemIndex = static_cast<QComboBox*>(w.Control)->currentIndex();
        c.Text = static_cast<QComboBox*>(w.Control)->currentText();
        break;
      case Kind::CheckList: {
        auto* list = static_cast<QListWidget*>(w.Control);
        // Bounded by both sizes, as the list and ItemTicked may differ in length; flags without a
        // row keep their value.
        for (int row = 0; row < list->count() && row < int(c.ItemTicked.size()); ++row)
          c.ItemTicked[std::size_t(row)] = list->item(row)->checkState() == Qt::Checked;
        break;
      }
      case Kind::BOEdit:
      case Kind::ListBox:
      case Kind::CustomEdit:
        break;  // kept in the model as they change
    }
  }
}

// Handles refusals that point at one of the report's own controls; a negative or unknown
// FocusParam goes to the base class.
void TFDlgRepParamsGenericWnd::ShowRefusal(const TRepParamsRefusal& refusal) {
  if (refusal.FocusParam >= 0 && refusal.FocusParam < int(params_.size())) {
    PCParams->setCurrentWidget(TabSSeaded);
    QWidget* control = params_[std::size_t(refusal.FocusParam)].Control;
    // The tab is switched first so the control is on the visible page. One that is disabled or
    // takes no focus is skipped, but its message still appears.
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus) control->setFocus();
    WindowQuestions().Error(refusal.Message);
    return;
  }
  TFBaseDlgRepParamsWnd::ShowRefusal(refusal);
}

}  // namespace qor
