#include "shell/monthgrid/bandedgrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <optional>

#include "shell/edits/colors.h"
#include "shell/kit/keptscrollbar.h"
#include "shell/monthgrid/daycellpaint.h"

namespace qor {

namespace {

QColor Or(std::int32_t c, const QColor& fallback) {
  const QColor q = ToQColor(c);
  return q.isValid() ? q : fallback;
}

// The 1-pixel frame along the inside of `r`, as a 1-pixel pen draws r.adjusted(0, 0, -1, -1),
// filled as four rectangles: a pen strokes a long line pixel by pixel, which the paint engine
// hands to its worker threads (a band's caption spans most of the header).
void FrameRect(QPainter& p, const QRect& r, const QColor& colour) {
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

// The column header under the band captions: the upper half shows each band's caption over
// its columns, the lower half the columns' captions in their header styles. A paint draws
// only the sections and bands its region touches.
class TBandHeader : public QHeaderView {
 public:
  explicit TBandHeader(TMonthGridModel& model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
  }
  std::function<QString(int bandTag, int columnTag)> hint;

  int BandHeight() const { return fontMetrics().height() + 6; }
  // The table takes only the height of its column header's hint; the base hint lays out
  // the captions of up to 200 sections for it, again after every reset of the model.
  QSize sizeHint() const override { return QSize(defaultSectionSize(), 2 * BandHeight()); }

  // After a horizontal scroll: a band's caption is centred over the band's part in view, so
  // the pixels the scroll moved are right only for the bands wholly in view before and after
  // it; the band captions the viewport's edges cut before or after are painted anew.
  void UpdateCutBands() {
    const int width = viewport()->width();
    const int moved = offset() - shownOffset_;  // the old viewport positions less the new
    shownOffset_ = offset();
    ForEachBand([&](int, int x0, int x1) {
      const bool cut = x0 < 0 || x1 > width || x0 + moved < 0 || x1 + moved > width;
      if (cut && x1 > 0 && x0 < width) viewport()->update(QRect(x0, 0, x1 - x0, BandHeight()));
      return x0 < width;
    });
  }

 protected:
  // The sections draw neither the current cell nor the selection: a focus move repaints no
  // caption.
  void currentChanged(const QModelIndex&, const QModelIndex&) override {}
  QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    if (logical < 0 || logical >= model_.columnCount()) return;
    const QRect r = rect.adjusted(0, BandHeight(), 0, 0);
    // The base paints every section across the region's bounding rectangle: a strip of band
    // captions reaches no column caption.
    if (!painting_.isEmpty() && !painting_.intersects(r)) return;
    const TGridColumnDef& def = model_.ColumnDefAt(logical);
    painter->save();
    painter->fillRect(r, Or(def.HeaderStyle.Back, palette().button().color()));
    FrameRect(*painter, r, palette().mid().color());
    const QColor pen = Or(def.HeaderStyle.Text, palette().buttonText().color());
    QRect text = r.adjusted(3, 0, -3, 0);
    if (const TGridSortOrder order = SortOrderOf(logical); order != gsoNone) {
      // The sort mark at the right: a triangle pointing up (ascending) or down.
      const int w = 7, h = 4, x = text.right() - w + 1, y = r.center().y() - h / 2;
      const QPolygon mark = order == gsoAscending
                                ? QPolygon({QPoint(x, y + h), QPoint(x + w, y + h), QPoint(x + w / 2, y)})
                                : QPolygon({QPoint(x, y), QPoint(x + w, y), QPoint(x + w / 2, y + h)});
      painter->setPen(Qt::NoPen);
      painter->setBrush(pen);
      painter->drawPolygon(mark);
      text.setRight(x - 3);
    }
    painter->setPen(pen);
    painter->drawText(text, int(def.HeaderCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                      fontMetrics().elidedText(def.Caption, Qt::ElideRight, text.width()));
    painter->restore();
  }
  // The direction a model column is sorted in; gsoNone when it is not.
  TGridSortOrder SortOrderOf(int logical) const {
    const TGridColumn column = model_.GridColumnAt(logical);
    for (const TGridSortKey& key : model_.Sort())
      if (key.BandTag == column.BandTag && key.ColumnTag == column.Tag) return key.Order;
    return gsoNone;
  }
  void paintEvent(QPaintEvent* e) override {
    painting_ = e->region();
    QHeaderView::paintEvent(e);
    painting_ = QRegion();  // outside a paint event a section paints whole
    const QRect dirty = e->rect();
    if (dirty.top() >= BandHeight()) return;
    QPainter p(viewport());
    ForEachBand([&](int band, int x0, int x1) {
      if (x1 <= dirty.left()) return true;
      if (x0 > dirty.right()) return false;
      const QRect r(x0, 0, x1 - x0, BandHeight());
      p.fillRect(r, palette().button().color());
      FrameRect(p, r, palette().mid().color());
      p.setPen(palette().buttonText().color());
      // The caption centred over the band's part in view.
      const QRect shown = r.intersected(viewport()->rect());
      p.drawText(
          shown.adjusted(3, 0, -3, 0), Qt::AlignCenter,
          fontMetrics().elidedText(model_.Bands()[std::size_t(band)].Caption, Qt::ElideRight, shown.width() - 6));
      return true;
    });
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && hint) {
      auto* help = static_cast<QHelpEvent*>(e);
      const int logical = logicalIndexAt(help->pos());
      const QString text = logical >= 0 && help->pos().y() >= BandHeight()
                               ? hint(model_.GridColumnAt(logical).BandTag, model_.GridColumnAt(logical).Tag)
                               : QString();
      if (text.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    return QHeaderView::event(e);
  }

 private:
  // Calls `f(band, x0, x1)` for each band's run of shown sections, left to right, with the
  // run's viewport span; `f` answers false to stop.
  template <typename F>
  void ForEachBand(F&& f) const {
    int band = -1, x0 = 0, x1 = 0;
    for (int v = 0; v < count(); ++v) {
      const int logical = logicalIndex(v);
      if (isSectionHidden(logical)) continue;
      const int b = model_.ColumnAt(logical).Band;
      const int x = sectionViewportPosition(logical);
      if (b != band) {
        if (band >= 0 && !f(band, x0, x1)) return;
        band = b;
        x0 = x;
      }
      x1 = x + sectionSize(logical);
    }
    if (band >= 0) f(band, x0, x1);
  }

  TMonthGridModel& model_;
  QRegion painting_;     // the region of the paint under way
  int shownOffset_ = 0;  // the offset of the last scroll
};

// The row indicator: a mark on the current row.
class TRowIndicator : public QHeaderView {
 public:
  explicit TRowIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(kWidth);
  }
  // Fixed width: the base hint would lay out up to 200 rows' empty captions after every
  // reset of the model, for a width the table clamps to this one.
  QSize sizeHint() const override { return QSize(kWidth, defaultSectionSize()); }

 protected:
  // The mark follows the current row only, and the grid repaints the two rows' sections
  // when the row changes: the base's repaints on every focus and selection change are left
  // out.
  void currentChanged(const QModelIndex&, const QModelIndex&) override {}
  QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }

 private:
  static constexpr int kWidth = 14;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    painter->save();
    painter->fillRect(rect, palette().button().color());
    painter->setPen(palette().mid().color());
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    const QTableView* view = qobject_cast<const QTableView*>(parentWidget());
    if (view && view->currentIndex().isValid() && view->currentIndex().row() == logical) {
      const QPoint c = rect.center();
      const QPolygon arrow({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)});
      painter->setBrush(palette().buttonText());
      painter->setPen(Qt::NoPen);
      painter->drawPolygon(arrow);
    }
    painter->restore();
  }
};

// The panes' style. The table asks the style for a row panel under every cell before the
// delegate paints it; the cells fill their own backgrounds, and an unselected cell without
// alternate row colours has no panel, so that call is left out (the Fusion style works out
// its frame colours on every call: a tenth of a pane's paint).
class TPaneStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelItemViewRow)
      if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
          item && !(item->state & State_Selected) && !(item->features & QStyleOptionViewItem::Alternate))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

// Cells painted from the model's answers (shell/monthgrid/daycellpaint.h). A cell is a
// background and one line of text: painted directly with the text's glyphs laid out once per text and
// font (the texts of a month repeat: times, names, sums), not through the style's item
// layout, which shapes every text anew on each paint and was most of a scroll's cost.
class TGridDelegate : public QStyledItemDelegate, public ICellTextPainter {
 public:
  TGridDelegate(TBandedGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
  // The line colour of the pane's paint about to start, asked of the style once per paint
  // as the table asks it for its own grid, not once per cell.
  void BeginPaint(const QColor& lineColor) { lineColor_ = lineColor; }
  QColor LineColor() const override { return lineColor_; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!lineColor_.isValid()) {  // painted outside the pane's paint event
      const QWidget* widget = option.widget;
      lineColor_ =
          QColor::fromRgba(static_cast<QRgb>((widget ? widget->style() : QApplication::style())
                                                 ->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
    }
    if (PaintMonthCell(*painter, option, index, grid_.Model(), *this)) return;
    // A group row (its text bold) or a group footer.
    QFont font = option.font;
    if (index.data(TMonthGridModel::GroupRowRole).toBool()) font.setBold(true);
    PaintPlainCell(*painter, option, index.data(TMonthGridModel::BackColorRole).toInt(),
                   index.data(TMonthGridModel::TextColorRole).toInt(), index.data(Qt::DisplayRole).toString(), font,
                   index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), *this);
  }

 private:
  static constexpr int kKeptTexts = 20000;

  // The texts laid out in one font.
  struct TLaidTexts {
    QFont Font;
    std::optional<QFontMetrics> Metrics;
    QHash<QString, QStaticText> Texts;
  };

 public:
  void DrawCellText(QPainter& painter, const QRect& room, const QFont& font, const QColor& pen, Qt::Alignment align,
                    const QString& text) const override {
    if (room.width() <= 0 || text.isEmpty()) return;
    TLaidTexts& laidTexts = laid_[font.bold() ? 1 : 0];
    if (!laidTexts.Metrics || font != laidTexts.Font) {
      laidTexts.Font = font;
      laidTexts.Metrics.emplace(font);
      laidTexts.Texts.clear();
    }
    auto& texts = laidTexts.Texts;
    auto at = texts.find(text);
    if (at == texts.end()) {
      if (texts.size() >= kKeptTexts) texts.clear();
      QStaticText laid(text);
      laid.setTextFormat(Qt::PlainText);
      laid.setPerformanceHint(QStaticText::AggressiveCaching);
      laid.prepare(QTransform(), font);
      at = texts.insert(text, laid);
    }
    // No save and restore: the cells of a paint mostly share the font, so the painter keeps
    // it (setting a font resolves it for the device each time).
    if (painter.font() != font) painter.setFont(font);
    // One pen kept per colour: the painter sees the same pen again and keeps it, where a
    // colour would make a new pen for every cell.
    if (pen_.color() != pen) pen_ = QPen(pen.isValid() ? pen : QColor(Qt::black));
    painter.setPen(pen_);
    const QSizeF size = at->size();
    if (size.width() > room.width()) {
      // Too wide: elided, laid out for this paint only.
      painter.drawText(room, int(align | Qt::AlignVCenter),
                       laidTexts.Metrics->elidedText(text, Qt::ElideRight, room.width()));
    } else {
      qreal x = room.left();
      if (align & Qt::AlignRight)
        x = room.right() + 1 - size.width();
      else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - size.width()) / 2;
      painter.drawStaticText(QPointF(x, room.top() + (room.height() - size.height()) / 2), *at);
    }
  }

 private:
  TBandedGrid& grid_;
  mutable TLaidTexts laid_[2];  // the cells' font, and bold for group rows
  mutable QPen pen_;
  mutable QColor lineColor_;
};

}  // namespace

// The footer row under a pane's cells ("Kõik kokku rida"): each shown column's footer text
// at the column's place, following the horizontal scrolling.
class TFooterBar : public QWidget {
 public:
  TFooterBar(TMonthGridModel& model, QTableView& pane) : QWidget(&pane), model_(model), pane_(pane) {
    setObjectName(QStringLiteral("GridFooter"));
    // It fills its whole place: a repaint of the totals leaves the cells beneath unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().button().color());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setPen(palette().buttonText().color());
    for (int c = 0; c < model_.columnCount(); ++c) {
      if (pane_.isColumnHidden(c)) continue;
      const int x = pane_.columnViewportPosition(c);
      const int w = pane_.columnWidth(c);
      if (x + w < 0 || x > width()) continue;
      const QString text = model_.FooterText(c);
      if (text.isEmpty()) continue;
      const QRect cell(x + 3, 0, w - 6, height());
      p.drawText(cell, int(c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, Elided(text, cell.width()));
    }
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) elided_.clear();
    QWidget::changeEvent(e);
  }

 private:
  // The text cut to `width` with an ellipsis, kept per text and width while the font stays
  // (a row's change repaints every total).
  const QString& Elided(const QString& text, int width) {
    const QString key = QString::number(width) + QLatin1Char('\x1F') + text;
    auto at = elided_.find(key);
    if (at == elided_.end()) {
      if (elided_.size() > 2000) elided_.clear();
      at = elided_.insert(key, fontMetrics().elidedText(text, Qt::ElideRight, width));
    }
    return *at;
  }

  TMonthGridModel& model_;
  QTableView& pane_;
  QHash<QString, QString> elided_;
};

// One pane: a table view over the shared model showing the columns of one fixing side.
class TGridPane : public QTableView {
 public:
  TGridPane(TMonthGridModel& model, TBandFixed side, QWidget* parent)
      : QTableView(parent),
        model_(model),
        side_(side),
        header_(new TBandHeader(model, this)),
        footer_(new TFooterBar(model, *this)) {
    if (side == bfNone) KeepScrollBarPictures(*this);
    setHorizontalHeader(header_);
    setModel(&model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setShowGrid(false);  // the cells draw their lines
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    if (side != bfNone) {
      setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    footer_->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
      footer_->update();
      header_->UpdateCutBands();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, footer_, [this] { footer_->update(); });
  }
  // The grid's own keys (true: handled) and the menu of the current cell.
  std::function<bool(const QKeyEvent&)> KeyHook;
  std::function<void()> MenuHook;
  // Whether the pane, taking the focus without a current cell, stays without one (else the
  // base makes the first cell it shows current).
  std::function<bool()> StaysWithoutCell;
  QWidget* Footer() const { return footer_; }
  TBandFixed Side() const { return side_; }
  TBandHeader* Header() const { return header_; }
  bool Shows(int column) const {
    const TModelRef r = model_.ColumnAt(column);
    return r.Band >= 0 && model_.Bands()[std::size_t(r.Band)].Fixed == side_;
  }
  // Hides the other sides' columns, sizes the shown ones, spans group rows; a fixed pane
  // takes the width of its columns.
  void Layout() {
    int width = 0;
    for (int c = 0; c < model_.columnCount(); ++c) setColumnHidden(c, !Shows(c));
    // After every section is shown: showing one gives it back the size it had when hidden.
    for (int c = 0; c < model_.columnCount(); ++c)
      if (Shows(c)) {
        horizontalHeader()->resizeSection(c, model_.ColumnDefAt(c).Width);
        width += model_.ColumnDefAt(c).Width;
      }
    clearSpans();
    int first = -1, shownCount = 0;
    for (int c = 0; c < model_.columnCount(); ++c)
      if (Shows(c)) {
        if (first < 0) first = c;
        ++shownCount;
      }
    if (first >= 0 && shownCount > 1)
      for (int r : model_.GroupRows()) setSpan(r, first, 1, model_.columnCount() - first);
    footerHeight_ = model_.Footer() ? verticalHeader()->defaultSectionSize() + 2 : 0;
    setViewportMargins(0, 0, 0, footerHeight_);
    footer_->setVisible(footerHeight_ > 0);
    updateGeometries();
    footer_->update();
    if (side_ != bfNone) {
      setVisible(width > 0);
      // The row indicator's width also before the pane is first shown (isVisible is false
      // until then, which cut the last column by the indicator's width).
      setFixedWidth(width + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width()) + 2 * frameWidth());
    }
  }

 protected:
  void updateGeometries() override {
    QTableView::updateGeometries();
    PlaceFooter();
  }
  void resizeEvent(QResizeEvent* e) override {
    QTableView::resizeEvent(e);
    PlaceFooter();
  }
  // The columns of every pane in one row: the model's columns are in the panes' order, so
  // the neighbour of the first or last column a pane shows is the next pane's.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    const QModelIndex current = currentIndex();
    const int columns = model_.columnCount(), rows = model_.rowCount();
    // The focus taken without a current cell: the base's first cell, or none.
    if (!current.isValid() && focusingIn_ && StaysWithoutCell && StaysWithoutCell()) return {};
    if (!current.isValid() || columns == 0) return QTableView::moveCursor(action, modifiers);
    int row = current.row(), column = current.column();
    switch (action) {
      case MoveLeft:
        column = std::max(column - 1, 0);
        break;
      case MoveRight:
        column = std::min(column + 1, columns - 1);
        break;
      case MoveHome:
        column = 0;
        if (modifiers & Qt::ControlModifier) row = 0;
        break;
      case MoveEnd:
        column = columns - 1;
        if (modifiers & Qt::ControlModifier) row = rows - 1;
        break;
      case MoveNext:
        if (column + 1 < columns) {
          ++column;
        } else if (row + 1 < rows) {
          ++row;
          column = 0;
        }
        break;
      case MovePrevious:
        if (column > 0) {
          --column;
        } else if (row > 0) {
          --row;
          column = columns - 1;
        }
        break;
      default:
        return QTableView::moveCursor(action, modifiers);
    }
    return model_.index(row, column);
  }
  void focusInEvent(QFocusEvent* e) override {
    focusingIn_ = true;
    QTableView::focusInEvent(e);
    focusingIn_ = false;
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (KeyHook && KeyHook(*e)) {
      e->accept();
      return;
    }
    // A move into another pane's column: the cell there becomes current and the one
    // selected (the base would select by this pane's picture of a column it hides).
    static const QHash<int, CursorAction> moves{{Qt::Key_Left, MoveLeft}, {Qt::Key_Right, MoveRight},
                                                {Qt::Key_Home, MoveHome}, {Qt::Key_End, MoveEnd},
                                                {Qt::Key_Tab, MoveNext},  {Qt::Key_Backtab, MovePrevious}};
    const auto move = moves.constFind(e->key());
    if (move != moves.constEnd() &&
        !(e->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier | Qt::ShiftModifier)) &&
        (e->key() == Qt::Key_Backtab || !(e->modifiers() & Qt::ShiftModifier)))
      if (const QModelIndex target = moveCursor(*move, e->modifiers()); target.isValid() && !Shows(target.column())) {
        selectionModel()->setCurrentIndex(
            target,
            QItemSelectionModel::ClearAndSelect |
                (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        e->accept();
        return;
      }
    QTableView::keyPressEvent(e);
  }
  bool event(QEvent* e) override {
    // The Menu key: the current cell's menu, whatever point the platform gives.
    if (e->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard && MenuHook) {
      MenuHook();
      e->accept();
      return true;
    }
    return QTableView::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (auto* delegate = dynamic_cast<TGridDelegate*>(itemDelegate())) {
      QStyleOptionViewItem option;
      initViewItemOption(&option);
      delegate->BeginPaint(
          QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))));
    }
    QTableView::paintEvent(e);
    if (side_ == bfNone && model_.rowCount() == 0 && !model_.EmptyText.isEmpty()) {
      QPainter p(viewport());
      p.setPen(palette().placeholderText().color());
      p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                 model_.EmptyText);
    }
  }

 private:
  void PlaceFooter() {
    int bottom = height() - frameWidth();
    if (horizontalScrollBar()->isVisible()) bottom -= horizontalScrollBar()->height();
    footer_->setGeometry(viewport()->x(), bottom - footerHeight_, viewport()->width(), footerHeight_);
    footer_->raise();
  }
  using TModelRef = TMonthGridModel::TColumnRef;
  TMonthGridModel& model_;
  TBandFixed side_;
  TBandHeader* header_;
  TFooterBar* footer_;
  int footerHeight_ = 0;
  bool focusingIn_ = false;  // within focusInEvent
};

TBandedGrid::TBandedGrid(TMonthGridModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  left_ = new TGridPane(model_, bfLeft, this);
  center_ = new TGridPane(model_, bfNone, this);
  right_ = new TGridPane(model_, bfRight, this);
  left_->setVerticalHeader(new TRowIndicator(left_));
  left_->verticalHeader()->setDefaultSectionSize(center_->verticalHeader()->defaultSectionSize());
  center_->verticalHeader()->hide();
  right_->verticalHeader()->hide();
  center_->setSelectionModel(left_->selectionModel());
  right_->setSelectionModel(left_->selectionModel());
  layout->addWidget(left_);
  layout->addWidget(center_, 1);
  layout->addWidget(right_);
  auto* style = new TPaneStyle;
  style->setParent(this);
  for (TGridPane* pane : {left_, center_, right_}) {
    pane->setStyle(style);
    Wire(pane);
  }
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { Relayout(); });
  connect(&model_, &QAbstractItemModel::headerDataChanged, this, [this] {
    laidOut_ = false;  // widths or header styles
    for (TGridPane* pane : {left_, center_, right_}) pane->horizontalHeader()->viewport()->update();
  });
  connect(left_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            // The current cell is drawn as current: selected (the base makes a cell current
            // without selecting it when a pane takes the focus).
            if (current.isValid() && !left_->selectionModel()->isSelected(current)) Select(current);
            // The indicator's mark moves only between rows: the two rows' sections repaint.
            if (current.row() != previous.row() || current.isValid() != previous.isValid()) {
              QHeaderView* indicator = left_->verticalHeader();
              for (const QModelIndex& at : {previous, current})
                if (at.isValid())
                  indicator->viewport()->update(0, indicator->sectionViewportPosition(at.row()),
                                                indicator->viewport()->width(), indicator->sectionSize(at.row()));
            }
            // The keyboard went on into another pane's columns: the focus follows.
            if (current.isValid() && HasGridFocus())
              if (TGridPane* pane = PaneShowing(current.column()); pane && !pane->hasFocus()) {
                pane->setFocus(Qt::OtherFocusReason);
                pane->scrollTo(current);
              }
            if (OnFocusedCellChanged) OnFocusedCellChanged(current.row(), current.column());
          });
  connect(left_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!OnSelectionChanged) return;
    std::vector<TCellRange> blocks;
    for (const QItemSelectionRange& r : left_->selectionModel()->selection())
      blocks.push_back({r.top(), r.left(), r.bottom(), r.right()});
    OnSelectionChanged(std::move(blocks));
  });
  Relayout();
}

TBandedGrid::~TBandedGrid() = default;

void TBandedGrid::Wire(TGridPane* pane) {
  pane->setItemDelegate(new TGridDelegate(*this, pane));
  pane->StaysWithoutCell = [this] { return KeepsNoCellOnFocus && KeepsNoCellOnFocus(); };
  pane->KeyHook = [this](const QKeyEvent& key) { return PaneKey(key); };
  pane->MenuHook = [this] { ShowCurrentCellMenu(); };
  pane->setContextMenuPolicy(Qt::CustomContextMenu);
  pane->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  const auto menu = [this, pane](QWidget* from, const QPoint& pos) {
    if (!OnContextMenu) return;
    const QPoint global = from->mapToGlobal(pos);
    OnContextMenu(HitTest(mapFromGlobal(global)), global);
  };
  connect(pane, &QWidget::customContextMenuRequested, this,
          [menu, pane](const QPoint& pos) { menu(pane->viewport(), pos); });
  connect(pane->horizontalHeader(), &QWidget::customContextMenuRequested, this,
          [menu, pane](const QPoint& pos) { menu(pane->horizontalHeader(), pos); });
  pane->Header()->hint = [this](int band, int tag) { return OnHeaderHint ? OnHeaderHint(band, tag) : QString(); };
  connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { SyncVertical(v); });
  connect(pane->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    // Only the user's resizing: laying out shows sections at their old sizes first.
    if (!layingOut_ && size > 0 && size != model_.ColumnDefAt(column).Width) model_.SetColumnWidth(column, size);
  });
  connect(pane->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { HeaderClicked(c); });
  connect(pane, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (model_.IsGroupRow(index.row())) SetGroupOpen(index.row(), !model_.IsExpanded(model_.GroupKeyAt(index.row())));
  });
}

bool TBandedGrid::PaneKey(const QKeyEvent& key) {
  const QModelIndex current = left_->selectionModel()->currentIndex();
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  // + and - are shifted keys on some keyboards.
  const bool sign = key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus;
  if (!current.isValid() || (mods != Qt::NoModifier && !(sign && mods == Qt::ShiftModifier))) return false;
  const int row = current.row();
  if (!model_.IsGroupRow(row)) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter && key.key() != Qt::Key_F2) return false;
    if (OnActivated && model_.RecordOf(row) >= 0) OnActivated(row, current.column());
    return true;
  }
  const bool open = model_.IsExpanded(model_.GroupKeyAt(row));
  switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Plus:
      if (!open)
        SetGroupOpen(row, true);
      else if (key.key() == Qt::Key_Right && row + 1 < model_.rowCount())
        left_->selectionModel()->setCurrentIndex(model_.index(row + 1, current.column()),
                                                 QItemSelectionModel::ClearAndSelect);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Minus:
      if (open) {
        SetGroupOpen(row, false);
      } else if (key.key() == Qt::Key_Left) {
        // The group row around it.
        const QStringList path = model_.GroupPathAt(row);
        if (path.size() > 1)
          if (const int outer = model_.GroupRowOf(path.mid(0, path.size() - 1)); outer >= 0)
            left_->selectionModel()->setCurrentIndex(model_.index(outer, current.column()),
                                                     QItemSelectionModel::ClearAndSelect);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SetGroupOpen(row, !open);
      return true;
    default:
      return false;
  }
}

void TBandedGrid::SetGroupOpen(int row, bool open) {
  const QStringList path = model_.GroupPathAt(row);
  const int column = std::max(CurrentColumn(), 0);
  model_.SetExpanded(model_.GroupKeyAt(row), open);
  // The group row stays current, whatever cell the owner found after the reset.
  if (const int again = model_.GroupRowOf(path); again >= 0 && CurrentRow() != again) SetCurrentCell(again, column);
}

TGridPane* TBandedGrid::PaneShowing(int column) const {
  for (TGridPane* pane : {left_, center_, right_})
    if (pane->Shows(column)) return pane;
  return nullptr;
}

void TBandedGrid::FocusGrid() {
  TGridPane* pane = CurrentColumn() >= 0 ? PaneShowing(CurrentColumn()) : nullptr;
  (pane && pane->isVisible() ? pane : center_)->setFocus(Qt::OtherFocusReason);
}

bool TBandedGrid::HasGridFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == left_ || focus == center_ || focus == right_);
}

void TBandedGrid::ShowCurrentCellMenu() {
  const QModelIndex current = left_->selectionModel()->currentIndex();
  TGridPane* pane = current.isValid() ? PaneShowing(current.column()) : nullptr;
  if (!pane || !OnContextMenu) return;
  pane->scrollTo(current);
  const QRect cell = pane->visualRect(current);
  const TGridColumn gc = model_.GridColumnAt(current.column());
  OnContextMenu(TGridHit{TGridHit::htCell, gc.BandTag, gc.Tag, current.row(), current.column()},
                pane->viewport()->mapToGlobal(QPoint(cell.left() + 4, cell.bottom())));
}

void TBandedGrid::SyncVertical(int value) {
  if (syncing_) return;
  syncing_ = true;
  for (TGridPane* pane : {left_, center_, right_}) pane->verticalScrollBar()->setValue(value);
  syncing_ = false;
}

void TBandedGrid::HeaderClicked(int column) {
  if (column < 0 || !model_.ColumnDefAt(column).Sortable) return;
  const TGridColumn gc = model_.GridColumnAt(column);
  std::vector<TGridSortKey> sort =
      QApplication::keyboardModifiers() & Qt::ShiftModifier ? model_.Sort() : std::vector<TGridSortKey>{};
  const auto same = [&](const TGridSortKey& k) { return k.BandTag == gc.BandTag && k.ColumnTag == gc.Tag; };
  const auto old = std::find_if(model_.Sort().begin(), model_.Sort().end(), same);
  const bool descending = old != model_.Sort().end() && old->Order != gsoDescending;
  std::erase_if(sort, same);
  sort.push_back(TGridSortKey{gc.BandTag, gc.Tag, descending ? gsoDescending : gsoAscending});
  model_.SetSort(std::move(sort));
}

void TBandedGrid::Relayout() {
  layingOut_ = true;
  for (TGridPane* pane : {left_, center_, right_}) pane->Layout();
  layingOut_ = false;
  laidOut_ = true;
  ++layouts_;
}

void TBandedGrid::UpdateLayout() {
  if (!laidOut_) Relayout();
}

int TBandedGrid::CurrentRow() const { return left_->selectionModel()->currentIndex().row(); }
int TBandedGrid::CurrentColumn() const { return left_->selectionModel()->currentIndex().column(); }

void TBandedGrid::SetCurrentCell(int row, int column) {
  left_->selectionModel()->setCurrentIndex(model_.index(row, column), QItemSelectionModel::ClearAndSelect);
}

void TBandedGrid::SetCells(const TGridCells& cells) {
  QItemSelection selection;
  for (const TCellRange& r : cells.Selection)
    selection.select(model_.index(r.Top, r.Left), model_.index(r.Bottom, r.Right));
  // The current cell is drawn as current, whatever blocks were found.
  const QModelIndex current = model_.index(cells.Row, cells.Column);
  if (current.isValid() && !selection.contains(current)) selection.select(current, current);
  // Selected first: the current cell arrives drawn.
  Select(selection);
  left_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void TBandedGrid::Select(const QItemSelection& selection) {
  // Whole rows where the grid selects rows (the user's "GrSFR").
  left_->selectionModel()->select(
      selection, QItemSelectionModel::ClearAndSelect |
                     (center_->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                                    : QItemSelectionModel::NoUpdate));
}

void TBandedGrid::Select(const QModelIndex& cell) { Select(QItemSelection(cell, cell)); }

QTableView* TBandedGrid::PaneOf(int column) const { return PaneShowing(column); }

QTableView* TBandedGrid::ScrollingPane() const { return center_; }

TGridHit TBandedGrid::HitTest(const QPoint& pos) const {
  for (TGridPane* pane : {left_, center_, right_}) {
    if (!pane->isVisible() || !pane->geometry().contains(pos)) continue;
    QHeaderView* header = pane->horizontalHeader();
    const QPoint inHeader = header->mapFrom(this, pos);
    if (header->rect().contains(inHeader)) {
      const int column = header->logicalIndexAt(inHeader);
      if (column < 0) return {};
      const TGridColumn gc = model_.GridColumnAt(column);
      if (inHeader.y() < pane->Header()->BandHeight()) return TGridHit{TGridHit::htBandHeader, gc.BandTag, 0, -1, -1};
      return TGridHit{TGridHit::htColumnHeader, gc.BandTag, gc.Tag, -1, column};
    }
    const QModelIndex index = pane->indexAt(pane->viewport()->mapFrom(this, pos));
    if (!index.isValid()) return {};
    const TGridColumn gc = model_.GridColumnAt(index.column());
    return TGridHit{TGridHit::htCell, gc.BandTag, gc.Tag, index.row(), index.column()};
  }
  return {};
}

void TBandedGrid::SetGridOptions(const QFont& font, bool invertSelect, bool hideSelection) {
  for (TGridPane* pane : {left_, center_, right_}) {
    pane->setFont(font);
    pane->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    pane->setSelectionBehavior(invertSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QPalette p = pane->palette();
    const QPalette base = QApplication::palette(pane);
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hideSelection ? base.color(QPalette::Base) : base.color(QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hideSelection ? base.color(QPalette::Text) : base.color(QPalette::Inactive, QPalette::HighlightedText));
    pane->setPalette(p);
  }
  Relayout();
}

void TBandedGrid::FitColumn(int column) {
  QTableView* pane = PaneOf(column);
  if (!pane) return;
  pane->resizeColumnToContents(column);
  const int header = pane->horizontalHeader()->fontMetrics().horizontalAdvance(model_.ColumnDefAt(column).Caption) + 8;
  model_.SetColumnWidth(column, std::max(pane->columnWidth(column), header));
  Relayout();
}

void TBandedGrid::FitBand(int band) {
  for (int c = 0; c < model_.columnCount(); ++c)
    if (model_.ColumnAt(c).Band == band) FitColumn(c);
}

}  // namespace qor
