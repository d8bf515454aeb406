#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>

#include "views/monthgrid/gridplace.h"
#include "views/monthgrid/monthgridmodel.h"

class QItemSelection;
class QKeyEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QTableView;

// The banded grid control of the month window: the month grid model shown in three table
// panes side by side (bands fixed left, the scrolling bands, bands fixed right) that share
// the rows, the selection and the vertical scrolling, each under a header that paints the
// band captions over the column captions and marks the sorted columns. Read-only; sorting,
// grouping and the cell cache live in the model (views/monthgrid/monthgridmodel.h).
//
// By keyboard it is one grid: Left, Right, Home, End, Tab and Shift+Tab go on into the
// next pane's columns (the model's columns are in the panes' order), and the focus follows
// the current cell into the pane that shows it.
namespace qor {

class TGridPane;

// One line of cell text drawn with the glyphs the grid keeps laid out per text and font;
// too wide a text is elided. `room` is the text's place (margins taken off).
class ICellTextPainter {
 public:
  virtual void DrawCellText(QPainter& painter, const QRect& room, const QFont& font, const QColor& pen,
                            Qt::Alignment align, const QString& text) const = 0;
  // The grid's line colour in the pane being painted (the style's table grid colour).
  virtual QColor LineColor() const = 0;

 protected:
  ~ICellTextPainter() = default;
};

// What a point of the grid is over.
struct TGridHit {
  enum Kind { htNone, htBandHeader, htColumnHeader, htCell };
  Kind What = htNone;
  int BandTag = 0;
  int ColumnTag = 0;
  int Row = -1;     // grid row (htCell)
  int Column = -1;  // model column (htColumnHeader, htCell)
};

class TBandedGrid : public QWidget {
  Q_OBJECT
 public:
  // `model` must outlive the control.
  explicit TBandedGrid(TMonthGridModel& model, QWidget* parent = nullptr);
  ~TBandedGrid() override;

  TMonthGridModel& Model() const { return model_; }
  // Grid row and model column of the current cell; -1 when none.
  int CurrentRow() const;
  int CurrentColumn() const;
  void SetCurrentCell(int row, int column);
  // The current cell of `cells` becomes current and its blocks the selection; the current
  // cell is selected as well, so that it is drawn as current (as is every cell that becomes
  // current).
  void SetCells(const TGridCells& cells);
  // The keyboard focus to the pane showing the current cell (the scrolling pane without
  // one).
  void FocusGrid();
  // Whether the keyboard focus is in one of the panes.
  bool HasGridFocus() const;
  // The menu of the current cell (OnContextMenu at the cell), as the Menu key and
  // Shift+F10 open it; nothing without a current cell.
  void ShowCurrentCellMenu();
  // What is under `pos` (the grid's own coordinates).
  TGridHit HitTest(const QPoint& pos) const;
  // The pane showing a model column (for tests and screenshots).
  QTableView* PaneOf(int column) const;
  QTableView* ScrollingPane() const;

  // Font; invert select (whole rows selected); hide the selection while the grid has no
  // focus.
  void SetGridOptions(const QFont& font, bool invertSelect, bool hideSelection);
  // Best fit of one column (model column) and of every shown column of a band (index).
  void FitColumn(int column);
  void FitBand(int band);
  // Lays the panes out anew after the model's columns changed. A reset of the model lays
  // them out by itself.
  void Relayout();
  // Relayout unless the panes were laid out after the model's last reset or header change
  // (the owner's note of changed bands that already reset the model lays nothing out).
  void UpdateLayout();
  // How many times the panes were laid out since the control was made.
  long long Layouts() const { return layouts_; }

  // The owner's hooks: a context menu over a hit; a header hint for a column (an empty
  // text hides the hint). The cells are painted from the model's answers
  // (shell/monthgrid/daycellpaint.h); the panes draw no grid: a cell paints its own right
  // and bottom lines, which an absence run leaves out.
  std::function<void(const TGridHit& hit, const QPoint& globalPos)> OnContextMenu;
  std::function<QString(int bandTag, int columnTag)> OnHeaderHint;
  // The current cell moved (grid row, model column).
  std::function<void(int row, int column)> OnFocusedCellChanged;
  // Return, Enter or F2 on a cell that is not a group row (grid row, model column): what
  // a double click on it does.
  std::function<void(int row, int column)> OnActivated;
  // The selection changed: its blocks now. A reset of the model empties the selection
  // without a call.
  std::function<void(std::vector<TCellRange> selection)> OnSelectionChanged;
  // Whether the grid, taking the keyboard focus without a current cell, stays without one:
  // the owner keeps a cell that is not shown now (another month, rows without it), which
  // comes back with them. Unset or false: the first cell of the pane taking the focus
  // becomes current (and is drawn so).
  std::function<bool()> KeepsNoCellOnFocus;

 private:
  void Wire(TGridPane* pane);
  void SyncVertical(int value);
  void HeaderClicked(int column);
  // The grid's own keys in a pane (true: handled): a group row opens by Right and + and
  // closes by Left and -, Left on a closed inner group goes to its outer group, Right on
  // an open group to its first row, Return toggles it; Return, Enter and F2 elsewhere
  // activate the cell. Shift+F10 reaches the pane as the Menu key's request (the
  // application's keyboard menus, shell/kit/keyboardmenus.h).
  bool PaneKey(const QKeyEvent& key);
  // Opens or closes the group row `row`; the group row stays current.
  void SetGroupOpen(int row, bool open);
  // The selection becomes these cells (whole rows where the grid selects rows).
  void Select(const QItemSelection& selection);
  void Select(const QModelIndex& cell);
  TGridPane* PaneShowing(int column) const;

  TMonthGridModel& model_;
  TGridPane* left_ = nullptr;
  TGridPane* center_ = nullptr;
  TGridPane* right_ = nullptr;
  bool syncing_ = false;
  bool layingOut_ = false;
  bool laidOut_ = false;  // laid out since the model's last reset or header change
  long long layouts_ = 0;
};

}  // namespace qor
