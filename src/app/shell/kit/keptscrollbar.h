#pragma once
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <vector>

class QAbstractScrollArea;

namespace qor {

// A scroll bar drawn from pictures kept per look. The style draws a bar's long edges pixel
// by pixel, and the paint engine hands each such run of pixels to its worker threads: a
// bar repainted after a one-column scroll of the month grid costs more than the column the
// scroll paints. A bar at rest (no pointer over it, no mouse button down) is drawn by the
// style once per look (size, range, steps, position, state, palette) into a picture and
// copied from it after, the same pixels; a bar under the pointer is drawn by the style
// each time.
class TKeptScrollBar : public QScrollBar {
 public:
  explicit TKeptScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The looks drawn so far (at most a few dozen are kept).
  int KeptLooks() const { return int(pictures_.size()); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  struct TLook {
    QSize Size;
    QStyle::State State;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    int Minimum = 0, Maximum = 0, Position = 0, Value = 0, SingleStep = 0, PageStep = 0;
    bool UpsideDown = false;
    qint64 Palette = 0;
    qreal Ratio = 1;
    friend bool operator==(const TLook&, const TLook&) = default;
  };
  struct TPicture {
    TLook Look;
    QPixmap Picture;
  };
  std::vector<TPicture> pictures_;
};

// Gives a scroll area both scroll bars as TKeptScrollBar (policies, range and position
// kept); an item view keeps its own handlers of them.
void KeepScrollBarPictures(QAbstractScrollArea& area);

}  // namespace qor
