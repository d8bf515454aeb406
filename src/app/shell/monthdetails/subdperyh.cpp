/*
 * Shows the overtime-period pane, its model built from the current user's rights, time format and
 * two value colours. Each refresh hands the model the session's time format again before
 * RefreshFrom runs, so a changed format shows without a new pane. The delegate converts the
 * colours once, when it is built.
 */
#include "shell/monthdetails/subdperyh.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "model/sysbo.h"
#include "model/useroptions.h"
#include "shell/base/appcontext.h"
#include "shell/edits/colors.h"
#include "views/monthdetails/subdperyh.h"

namespace qor {

namespace {

// Paints rows that are not selected: child rows on the child colour, values in the
// negative or the positive colour.
class PeriodDelegate : public QStyledItemDelegate {
 public:
  PeriodDelegate(const TSubDPerYHModel& model, QObject* parent)
      : QStyledItemDelegate(parent),
        child_(ToQColor(TFSubDPerYHWnd::kChildColour)),
        negative_(ToQColor(model.NegativeColour())),
        positive_(ToQColor(model.PositiveColour())) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the style's own highlight colours.
    if (option->state & QStyle::State_Selected) return;
    if (index.parent().isValid()) option->backgroundBrush = child_;
    if (index.column() != 1) return;
    // Judged by the displayed text, not a number: "-1:30" takes the negative colour, "0:00" the
    // positive one.
    const QColor& text = TSubDPerYHModel::IsNegative(option->text) ? negative_ : positive_;
    // A colour that converts to an invalid one leaves the palette's text colour.
    if (text.isValid()) option->palette.setColor(QPalette::Text, text);
  }

 private:
  QColor child_, negative_, positive_;
};

}  // namespace

TFSubDPerYHWnd::TFSubDPerYHWnd(QWidget* parent)
    : TFBaseSubDetailsVTWnd(QStringLiteral("TFSubDPerYHWnd"), 60, true, parent),
      model_(std::make_unique<TSubDPerYHModel>(RightsOf(User()), Session().TimeFormat, User().Options().clNN(),
                                               User().Options().clNP())) {
  // The delegate copies its colours from the model and keeps no reference to it.
  VTList->setItemDelegate(new PeriodDelegate(*model_, VTList));
}

TFSubDPerYHWnd::~TFSubDPerYHWnd() = default;

void TFSubDPerYHWnd::RefreshPane() {
  model_->SetTimeFormat(Session().TimeFormat);
  RefreshFrom(*model_);
}

}  // namespace qor
