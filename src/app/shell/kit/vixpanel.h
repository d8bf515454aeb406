#pragma once
#include <QFont>
#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace qor {

// The title buttons, in the order they stand from the right edge leftwards.
enum TTitleBarButtonKind { tbbClose, tbbHelp, tbbMaximize, tbbMinimize, tbbRestore };

// A set of title buttons (bit n = member n).
class TTitleBarButtons {
 public:
  TTitleBarButtons() = default;
  TTitleBarButtons(std::initializer_list<TTitleBarButtonKind> kinds) {
    for (TTitleBarButtonKind k : kinds) bits_ |= 1U << k;
  }
  bool contains(TTitleBarButtonKind kind) const { return (bits_ >> kind) & 1U; }
  bool empty() const { return bits_ == 0; }
  friend bool operator==(const TTitleBarButtons&, const TTitleBarButtons&) = default;

 private:
  unsigned bits_ = 0;
};

// A panel with a small title row of its own: a 16-pixel row at the top (inside the border)
// with the caption in TitlebarFont (Tahoma 8 bold) cut with an ellipsis before the title
// buttons, up to five buttons drawn from the right edge (close, help, maximize, minimize,
// restore; the style's title-bar icons, 14 x 12 pixels, 15 pixels apart), and the caption
// colours of an active window while the focus is inside the panel, of an inactive one
// otherwise. The content goes into the panel's own layout; the contents margins keep the
// title row and the border (1 pixel, 2 with Ctl3D) free.
//
// Collapsing (Expanded false) keeps the height and leaves only the title row and border
// (minimum height 18, 20 with Ctl3D); expanding restores the kept height. Width never below
// 105 pixels; 105 pixels high when made. Resizing and moving are the enclosing layout's and
// splitters' (Sizeable and Moveable are kept as the panel's settings only).
class TvixPanel : public QWidget {
 public:
  explicit TvixPanel(QWidget* parent = nullptr);

  static constexpr int kTitleHeight = 16;
  static constexpr int kMinWidth = 105;

  bool Expanded() const { return expanded_; }
  // Nothing happens (and no event) when the value does not change; otherwise the height is
  // kept or restored and OnExpandedChanged follows.
  void SetExpanded(bool on);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool on);
  bool Sizeable() const { return sizeable_; }
  void SetSizeable(bool on) { sizeable_ = on; }
  bool Moveable() const { return moveable_; }
  void SetMoveable(bool on) { moveable_ = on; }
  const QFont& TitlebarFont() const { return titleFont_; }
  void SetTitlebarFont(const QFont& font);
  const TTitleBarButtons& Buttons() const { return buttons_; }
  void SetButtons(const TTitleBarButtons& buttons);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // Border width (1 or 2) and minimum height (18 or 20) by Ctl3D.
  int BorderWidth() const { return ctl3D_ ? 2 : 1; }
  int MinHeight() const { return ctl3D_ ? 20 : 18; }
  // Whether the focus is inside the panel (the active look).
  bool IsActive() const { return active_; }
  // The caption as drawn: cut with an ellipsis to the room before the buttons.
  QString ShownCaption() const;
  // The title button of `kind`; nullptr when it is not in Buttons.
  QToolButton* Button(TTitleBarButtonKind kind) const;

  // What a press on a title button does when OnButtonClick did not handle it: close hides
  // the panel and calls OnHide, maximize expands, minimize collapses, restore toggles, help
  // does nothing.
  void ButtonAction(TTitleBarButtonKind kind);

  // A title button was pressed; setting `handled` skips ButtonAction.
  std::function<void(TTitleBarButtonKind kind, bool& handled)> OnButtonClick;
  std::function<void()> OnExpandedChanged;
  std::function<void()> OnHide;
  std::function<void()> OnShow;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ApplyMargins();
  void PlaceButtons();
  void SetActive(bool on);
  void ButtonPressed(TTitleBarButtonKind kind);
  // The left edge of the leftmost shown button (the right end of the caption's room).
  int ButtonsLeft() const;

  bool expanded_ = true;
  bool ctl3D_ = false;
  bool sizeable_ = true;
  bool moveable_ = false;
  bool active_ = false;
  int keptHeight_ = 105;
  QFont titleFont_;
  QString caption_;
  TTitleBarButtons buttons_;
  std::array<QToolButton*, 5> buttonWidgets_{};
};

}  // namespace qor
