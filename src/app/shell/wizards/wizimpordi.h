#pragma once
#include <QHeaderView>
#include <QTableView>
#include <memory>

#include "shell/base/basedlgsteps.h"

class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;

namespace qor {

struct TWizardLaunch;
class TBOButtonEdit;
class TImpordiModel;
class TImportGridModel;
class TWizardUI;

// The data page's header: per source column a field chooser (the mapped field's name and a
// drop-down mark) above the column's name; a click on the chooser opens the list of the
// importer's fields, the mapped one ticked. The chooser of the grid's focused column is drawn
// focused.
class TImportGridHeader final : public QHeaderView {
  Q_OBJECT
 public:
  explicit TImportGridHeader(QWidget* parent = nullptr);
  // The chooser of `column`: the fields' list under its section, the mapped field (else the
  // first) highlighted; answers the menu while it is open (tests), else nullptr.
  void OpenChooser(int column);
  QMenu* OpenMenu() const { return menu_; }
  // The height of the choosers' row.
  int ChooserHeight() const;

 Q_SIGNALS:
  void FieldChosen(int column, int field);

 protected:
  QSize sizeHint() const override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QMenu* menu_ = nullptr;
};

// The data page's grid: the source's rows read as they are shown, the text for an empty
// result painted in the empty grid. The focused column is the current cell's (Left and Right
// move it in an empty grid too); Alt+Down, F4, Shift+F10 and the Menu key open its field
// chooser. Tab and Shift+Tab go on to the dialog's other controls, as from a list.
class TImportGrid final : public QTableView {
  Q_OBJECT
 public:
  explicit TImportGrid(QWidget* parent = nullptr);
  TImportGridHeader* Header() const { return header_; }
  // The column whose chooser the keys open; -1 without columns.
  int FocusedColumn() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TImportGridHeader* header_;
  int emptyColumn_ = 0;  // the focused column while the grid has no rows
};

// "Andmete import" (the file menu's "Impordi"): TabSDSrc with "&Andmebaas" CEDSrc (button 0
// the source chooser, button 1 a setup file), "&Objekt" CBObj, "&SQL" MSQL, "&Vigade logi"
// CELogFile (a path typed whole, or the save chooser by its button, Alt+Down or F4; empty: no
// log) and the plan picker CEDestSShot (the schedule kind only); TabSSetup with the
// importer's option controls; TabSData with the mapping grid SrcDGrid; TabSSelBO with the
// review list VTData (check boxes, header sorting, the popup PMSelect "Vali kõik" /
// "Tühista kõik"). The state and the rules are the window-free model's
// (views/wizards/wizimpordi.h).
class TFDlgImpordiWnd final : public TFBaseDlgStepsWnd {
  Q_OBJECT
 public:
  explicit TFDlgImpordiWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);
  ~TFDlgImpordiWnd() override;

  QWidget* TabSDSrc = nullptr;
  QWidget* TabSSetup = nullptr;
  QWidget* TabSData = nullptr;
  QWidget* TabSSelBO = nullptr;
  TBOButtonEdit* CEDSrc = nullptr;
  QComboBox* CBObj = nullptr;
  QPlainTextEdit* MSQL = nullptr;
  TBOButtonEdit* CELogFile = nullptr;
  QLabel* LabDestSShot = nullptr;
  TBOButtonEdit* CEDestSShot = nullptr;
  TImportGrid* SrcDGrid = nullptr;
  QTreeWidget* VTData = nullptr;
  QMenu* PMSelect = nullptr;
  QAction* pmiSelAll = nullptr;
  QAction* pmiSelNone = nullptr;

  TImpordiModel& Model() const { return *model_; }
  // The option controls of the options page, in descriptor order (a combo's label apart).
  const QList<QWidget*>& OptionControls() const { return optionControls_; }

  void Finish() override;
  QString GetPageHelp(QWidget* page) override;
  bool PageIsComplete(QWidget* page) override;
  bool PageIsUsed(QWidget* page) override;
  void PageShown(QWidget* page, bool forward) override;
  void PageLeaving(QWidget* page, bool forward, bool& allow) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int PageId(QWidget* page) const;
  void ShowFirstPage();
  void BuildOptionControls();
  void ShowOptionValues();
  void PlaceAnchoredOptions();
  void ShowColumns();
  // The review rows anew (their items replaced); ShowChecks the ticks on the items shown.
  void ShowRows();
  void ShowChecks();
  void LayoutRows();
  void ChooseSource();
  std::unique_ptr<TWizardUI> ui_;
  std::unique_ptr<TImpordiModel> model_;
  TImportGridModel* gridModel_ = nullptr;
  QList<QWidget*> optionControls_;
  QList<QWidget*> optionWidgets_;  // every widget of the options page, labels too
  bool showing_ = false;
};

}  // namespace qor
