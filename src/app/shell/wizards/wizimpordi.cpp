/*
 * Runs the import dialog: the user names a source, sets options, maps the source's columns to
 * fields in a grid and ticks the rows to import in a review list. TFDlgImpordiWnd owns the
 * TImpordiModel, passes user input to it and redraws from it, partly through callbacks that the
 * model holds. The flag showing_ is raised while code fills widgets, so that the handlers which
 * test it don't send the same values back as user input. The grid reads the source through
 * TImportGridModel in blocks, while its header paints a field chooser above each column name and
 * opens it as a menu.
 */
#include "shell/wizards/wizimpordi.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "exchange/importtable.h"
#include "model/ids.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizimpordi.h"

namespace qor {

namespace {

// The share of the header's height the field choosers take (the row above the names).
constexpr int kChooserRole = Qt::UserRole + 1;
// Rows the grid reads at a time as it is scrolled.
constexpr int kFetchRows = 256;

// Drops every ampersand so that a caption is measured as it is drawn: "&Planeering" is measured as
// "Planeering".
QString WithoutAccelerator(QString text) { return text.remove(u'&'); }

}  // namespace

// The source's rows for the grid, read as they are shown.
class TImportGridModel final : public QAbstractTableModel {
 public:
  TImportGridModel(const TImpordiModel& model, QObject* parent) : QAbstractTableModel(parent), model_(model) {}

  // Starts over with the first block inside a model reset, which also drops the view's current
  // cell. With 1000 records loaded_ becomes 256, with 40 it becomes 40, and without data 0.
  void Reload() {
    beginResetModel();
    loaded_ = std::min(Total(), kFetchRows);
    endResetModel();
  }
  // Announces new header texts only, so rows, current cell and scroll position stay. The test is
  // needed because with no columns the last section would be -1.
  void CaptionsChanged() {
    if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  }

  // Reports the rows announced so far, not the source's total; the view asks canFetchMore for the
  // rest.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : loaded_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : model_.ColumnCount(); }
  bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && loaded_ < Total(); }
  // Adds the next block when the view nears the end of the loaded rows. With 600 records loaded_
  // goes 256, 512, 600, the last step adding 88. loaded_ may change only between beginInsertRows
  // and endInsertRows, or the view's row count would disagree with the model's.
  void fetchMore(const QModelIndex& parent) override {
    if (parent.isValid()) return;
    const int more = std::min(kFetchRows, Total() - loaded_);
    if (more <= 0) return;
    beginInsertRows({}, loaded_, loaded_ + more - 1);
    loaded_ += more;
    endInsertRows();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !model_.Data() || !index.isValid()) return {};
    return model_.Data()->Table().Value(index.row(), index.column()).Text;
  }
  // Gives two texts for a column: its name in the source under DisplayRole, and the caption of its
  // mapped field under kChooserRole, which paintSection asks for. Rows get no header text.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= model_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return model_.ColumnName(section);
    if (role == kChooserRole) return model_.ColumnCaption(section);
    return {};
  }

  const TImpordiModel& Model() const { return model_; }

 private:
  int Total() const { return model_.Data() ? model_.Data()->RecordCount() : 0; }
  // Borrowed from the dialog, which is why the dialog's destructor takes this model off the grid.
  const TImpordiModel& model_;
  // Rows the view has been told of. Only Reload and fetchMore change it, each inside the matching
  // begin and end calls.
  int loaded_ = 0;
};

// -- The grid's header ----------------------------------------------------------------------

TImportGridHeader::TImportGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Columns keep the order they have in the source, so the header's visual and logical order
  // agree.
  setSectionsMovable(false);
  setSectionsClickable(true);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setObjectName(QStringLiteral("SrcDGridHeader"));
}

// Height of the chooser strip. Painting, the mouse test and the menu's position all use it, so the
// drawn drop-down and the area that reacts to a click stay the same.
int TImportGridHeader::ChooserHeight() const { return fontMetrics().height() + 12; }

// Adds the chooser strip to the height of a normal header. With a font height of 16 and a base
// hint of 22 this gives 28 + max(22, 24) = 52.
QSize TImportGridHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(ChooserHeight() + std::max(size.height(), fontMetrics().height() + 8));
  return size;
}

// Splits the section into the chooser strip on top and the column name below. QRect::bottom() is
// the last row inside the rectangle, so a strip 28 high from 0 ends at 27 and the name starts at
// 28. If the section is lower than the strip, the strip takes all of it and the name gets no
// height.
void TImportGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  const QRect chooser(rect.left(), rect.top(), rect.width(), std::min(ChooserHeight(), rect.height()));
  const QRect name(rect.left(), chooser.bottom() + 1, rect.width(), rect.height() - chooser.height());
  // The field chooser, drawn as a drop-down: the mapped field's name.
  QStyleOptionComboBox combo;
  // No real combo box exists here: the style draws one from this option, and OpenChooser supplies
  // the list when it is asked for.
  combo.initFrom(this);
  combo.rect = chooser.adjusted(1, 1, -1, -1);
  combo.currentText = model() ? model()->headerData(logicalIndex, Qt::Horizontal, kChooserRole).toString() : QString();
  combo.editable = false;
  combo.frame = true;
  combo.state |= QStyle::State_Enabled;
  // Only the focused column's chooser gets the focus mark, and only while the grid has the focus.
  // This is why the grid repaints the header on changes of focus and of current column.
  if (const auto* grid = qobject_cast<const TImportGrid*>(parentWidget());
      grid && grid->hasFocus() && grid->FocusedColumn() == logicalIndex)
    combo.state |= QStyle::State_HasFocus;
  // The style may change the painter's pen, font or clipping, so the state is restored before the
  // name is drawn.
  painter->save();
  style()->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, this);
  style()->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, this);
  painter->restore();
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.section = logicalIndex;
  opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  opt.sortIndicator = QStyleOptionHeader::None;
  // The column's name.
  opt.rect = name;
  opt.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
  painter->save();
  style()->drawControl(QStyle::CE_Header, &opt, painter, this);
  painter->restore();
}

// A left press in the chooser strip opens the menu and doesn't reach QHeaderView, so it starts
// neither a selection nor a column resize. Presses on the name below, and other buttons, keep
// their usual effect.
void TImportGridHeader::mousePressEvent(QMouseEvent* event) {
  const int column = logicalIndexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && column >= 0 && event->position().y() < ChooserHeight()) {
    OpenChooser(column);
    return;
  }
  QHeaderView::mousePressEvent(event);
}

// Shows the fields as a menu under the column's chooser, with the mapped one ticked, and emits
// FieldChosen with the picked index. It changes no mapping itself. A column of -1, which
// FocusedColumn returns for a grid without columns, ends the call at once.
void TImportGridHeader::OpenChooser(int column) {
  const auto* grid = dynamic_cast<const TImportGridModel*>(model());
  if (!grid || column < 0 || column >= grid->columnCount()) return;
  QMenu menu(this);
  const QStringList fields = grid->Model().FieldNames();
  const int current = grid->Model().ColumnField(column);
  for (int f = 0; f < fields.size(); ++f) {
    QAction* action = menu.addAction(fields[f]);
    action->setCheckable(true);
    action->setChecked(f == current);
    action->setData(f);
  }
  // Highlighted once shown, so that Return maps it: the mapped field, else the first.
  QAction* highlighted = menu.actions().value(current >= 0 ? current : 0);
  // exec below blocks, so the highlight is queued to run inside the menu's own event loop. With
  // the menu as context object, the call is dropped if the menu is destroyed first.
  QTimer::singleShot(0, &menu, [&menu, highlighted] {
    if (highlighted) menu.setActiveAction(highlighted);
  });
  const QPoint at = mapToGlobal(QPoint(sectionViewportPosition(column), ChooserHeight()));
  // The menu lives on the stack, so menu_ may point at it only while exec runs and is cleared
  // straight after.
  menu_ = &menu;
  QAction* chosen = menu.exec(at);
  menu_ = nullptr;
  // A menu closed without a choice returns null, and the mapping stays as it was.
  if (chosen) Q_EMIT FieldChosen(column, chosen->data().toInt());
}

TImportGrid::TImportGrid(QWidget* parent) : QTableView(parent), header_(new TImportGridHeader(this)) {
  setHorizontalHeader(header_);
  // Tab and Shift+Tab leave the grid for the dialog's next control, as they leave every list
  // (a table view's own Tab walks its cells round and never lets the keys out).
  setTabKeyNavigation(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);  // a column scrolled to shows whole
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Fixed heights spare the grid from measuring the contents of rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// Gives the column that the keyboard acts on: that of the current cell, or emptyColumn_ when there
// is none. The stored value is clamped because the column count may have dropped since; 5 in a
// grid of 3 columns gives 2. Without columns the result is -1.
int TImportGrid::FocusedColumn() const {
  const int columns = model() ? model()->columnCount() : 0;
  if (columns == 0) return -1;
  if (currentIndex().isValid()) return currentIndex().column();
  return std::clamp(emptyColumn_, 0, columns - 1);
}

void TImportGrid::keyPressEvent(QKeyEvent* event) {
  // Arrow keys can carry the keypad flag, which would make the exact comparisons below fail.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if ((key == Qt::Key_Down && mods == Qt::AltModifier) || (key == Qt::Key_F4 && mods == Qt::NoModifier)) {
    event->accept();
    header_->OpenChooser(FocusedColumn());
    return;
  }
  if (model() && model()->rowCount() == 0 && mods == Qt::NoModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
    // No cell to move in: the arrows move the focused column.
    const int column = FocusedColumn();
    // Stops at the first and last column rather than wrapping round; at an edge the key is still
    // accepted but nothing moves.
    emptyColumn_ = std::clamp(column + (key == Qt::Key_Left ? -1 : 1), 0, std::max(0, model()->columnCount() - 1));
    if (emptyColumn_ != column) {
      // Scrolled into view, as a current cell would be.
      const int left = header_->sectionPosition(emptyColumn_);
      const int right = left + header_->sectionSize(emptyColumn_);
      QScrollBar* bar = horizontalScrollBar();
      // The bar counts pixels because the grid scrolls per pixel. With a viewport 300 wide at
      // position 0, a column from 350 to 450 moves the bar to 150, which brings its right edge to
      // the viewport's. For a column wider than the viewport the second test decides.
      if (left < bar->value()) bar->setValue(left);
      if (right > bar->value() + viewport()->width()) bar->setValue(right - viewport()->width());
      // No current cell changes here, so currentChanged won't repaint the focus mark.
      header_->viewport()->update();
    }
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// The keyboard's menu request opens the focused column's field chooser, while a right click keeps
// the table's own handling.
void TImportGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) {
    QTableView::contextMenuEvent(event);
    return;
  }
  event->accept();
  header_->OpenChooser(FocusedColumn());
}

// The header shows only the focused column, so moving up or down within a column needs no repaint
// of it.
void TImportGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.column() != previous.column()) header_->viewport()->update();
}

// The focus mark in the header depends on the grid's focus, and the header isn't repainted by
// itself when the grid gains it; focusOutEvent does the same for the loss.
void TImportGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  header_->viewport()->update();
}

void TImportGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  header_->viewport()->update();
}

// Writes a hint over the empty area when the columns are known but there are no rows. The base
// class paints first, otherwise it would cover the text.
void TImportGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model() && model()->columnCount() > 0 && model()->rowCount() == 0) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     TImpordiModel::EmptyGridText());
  }
}

// -- The dialog -------------------------------------------------------------------------------

TFDlgImpordiWnd::TFDlgImpordiWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseDlgStepsWnd(QStringLiteral("TFDlgImpordiWnd"), parent) {
  // The model's environment is built on *ui_, so ui_ has to be in place before the model is
  // created.
  auto ui = std::make_unique<TWizardUI>(AppContext());
  ui->SetOwner(this);
  ui_ = std::move(ui);
  model_ = std::make_unique<TImpordiModel>(WizardEnvOf(Session(), *ui_, launch));
  setWindowTitle(TImpordiModel::Caption());

  TabSDSrc = AddNamedPage("TabSDSrc");
  TabSSetup = AddNamedPage("TabSSetup");
  TabSData = AddNamedPage("TabSData");
  TabSSelBO = AddNamedPage("TabSSelBO");

  // The source page.
  auto* grid = new QGridLayout(TabSDSrc);
  CEDSrc = new TBOButtonEdit(2, TabSDSrc);
  CEDSrc->setObjectName(QStringLiteral("CEDSrc"));
  CEDSrc->Button(0)->setToolTip(QStringLiteral("Andmeallikas"));
  CEDSrc->Button(1)->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  CBObj = new QComboBox(TabSDSrc);
  CBObj->setObjectName(QStringLiteral("CBObj"));
  // The captions must stand in the order of TImporditavObjekt, as the combo's index is cast to
  // that enum when chosen and the enum is cast back to an index in ShowFirstPage. Index -1 stands
  // for no kind.
  CBObj->addItems(TImpordiModel::KindCaptions());
  for (int i = 0; i < CBObj->count(); ++i) CBObj->setItemData(i, i);
  CBObj->setMaxVisibleItems(CBObj->count());
  CBObj->setCurrentIndex(-1);
  LabDestSShot = new QLabel(QStringLiteral("&Planeering"), TabSDSrc);
  CEDestSShot = new TBOButtonEdit(1, TabSDSrc);
  CEDestSShot->setObjectName(QStringLiteral("CEDestSShot"));
  // The plan can't be typed, only picked with the button, since the model needs the chosen object
  // and not a text.
  CEDestSShot->setReadOnly(true);
  LabDestSShot->setBuddy(CEDestSShot);
  MSQL = new QPlainTextEdit(TabSDSrc);
  MSQL->setObjectName(QStringLiteral("MSQL"));
  // Tab moves on to the next control instead of putting a tab character into the SQL.
  MSQL->setTabChangesFocus(true);
  CELogFile = new TBOButtonEdit(1, TabSDSrc);
  CELogFile->setObjectName(QStringLiteral("CELogFile"));
  grid->addWidget(FocusLabel(QStringLiteral("&Andmebaas"), CEDSrc, TabSDSrc), 0, 0);
  grid->addWidget(CEDSrc, 0, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Objekt"), CBObj, TabSDSrc), 1, 0);
  grid->addWidget(CBObj, 1, 1);
  grid->addWidget(LabDestSShot, 1, 2);
  grid->addWidget(CEDestSShot, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&SQL"), MSQL, TabSDSrc), 2, 0, Qt::AlignTop);
  grid->addWidget(MSQL, 2, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Vigade logi"), CELogFile, TabSDSrc), 3, 0);
  grid->addWidget(CELogFile, 3, 1, 1, 3);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  // The options page: controls placed where the descriptors say.
  TabSSetup->installEventFilter(this);

  // The data page.
  auto* data = new QVBoxLayout(TabSData);
  SrcDGrid = new TImportGrid(TabSData);
  SrcDGrid->setObjectName(QStringLiteral("SrcDGrid"));
  // Needs model_ to exist, as it keeps a reference to it and reads it as soon as the grid asks for
  // columns.
  gridModel_ = new TImportGridModel(*model_, SrcDGrid);
  SrcDGrid->setModel(gridModel_);
  data->addWidget(SrcDGrid);

  // The review page.
  auto* review = new QVBoxLayout(TabSSelBO);
  VTData = new QTreeWidget(TabSSelBO);
  VTData->setObjectName(QStringLiteral("VTData"));
  VTData->setRootIsDecorated(false);
  VTData->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTData->setAllColumnsShowFocus(true);
  VTData->setUniformRowHeights(true);
  VTData->setContextMenuPolicy(Qt::CustomContextMenu);
  InstallSpaceTick(VTData);
  // LayoutRows sets the widths of all columns, which a stretched last section would disturb.
  VTData->header()->setStretchLastSection(false);
  VTData->header()->setSectionsClickable(true);
  VTData->header()->setSortIndicatorShown(true);
  // Resizes of the viewport reach eventFilter, which lays out the columns again. The viewport is
  // watched because its width also changes when a scroll bar appears.
  VTData->viewport()->installEventFilter(this);
  PMSelect = new QMenu(VTData);
  pmiSelAll = PMSelect->addAction(QStringLiteral("Vali kõik"));
  pmiSelNone = PMSelect->addAction(QStringLiteral("Tühista kõik"));
  review->addWidget(VTData);

  // Wiring.
  const auto guarded = [this](const std::function<void()>& step) {
    // Wraps a step for the first page's controls: it is skipped while the page is being filled,
    // and afterwards the page and the step buttons are brought in line with the model. The step is
    // captured by value because the connections outlive the constructor.
    return [this, step] {
      if (showing_) return;
      Guarded(step);
      ShowFirstPage();
      UpdateStepActions();
    };
  };
  connect(CEDSrc, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (showing_) return;
    model_->SetSource(text);
    UpdateStepActions();
  });
  // The button's index is known only at the click, so the wrapper is built and called on the spot.
  // Button 0 chooses a source, button 1 browses for a setup file.
  connect(CEDSrc, &TBOButtonEdit::ButtonClicked, this, [this, guarded](int index) {
    guarded([this, index] {
      if (index == 0)
        ChooseSource();
      else
        model_->BrowseSetupFile();
    })();
  });
  connect(CBObj, &QComboBox::currentIndexChanged, this, guarded([this] {
            const int index = CBObj->currentIndex();
            model_->SetKind(index < 0 ? std::nullopt
                                      : std::optional<TImporditavObjekt>(static_cast<TImporditavObjekt>(index)));
          }));
  // Unlike textEdited of a line edit, textChanged also fires when code sets the text, so the
  // showing_ test is what keeps ShowFirstPage from writing the SQL back.
  connect(MSQL, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    model_->SetSql(MSQL->toPlainText());
    UpdateStepActions();
  });
  connect(CELogFile, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (showing_) return;
    model_->SetLogFile(text);
    UpdateStepActions();
  });
  connect(CELogFile, &TBOButtonEdit::ButtonClicked, this, guarded([this] { model_->BrowseLogFile(); }));
  connect(CEDestSShot, &TBOButtonEdit::ButtonClicked, this, guarded([this] { model_->PickDestGraafik(); }));
  connect(SrcDGrid->Header(), &TImportGridHeader::FieldChosen, this,
          [this](int column, int field) { Guarded([&] { model_->ChooseField(column, field); }); });
  connect(VTData, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PMSelect->popup(VTData->viewport()->mapToGlobal(at)); });
  connect(pmiSelAll, &QAction::triggered, this, [this] { Guarded([this] { model_->SetAllChecked(true); }); });
  connect(pmiSelNone, &QAction::triggered, this, [this] { Guarded([this] { model_->SetAllChecked(false); }); });
  // Only column 0 carries the tick. The signal also comes when code sets a tick, hence the
  // showing_ test. The item's position serves as the row number, so the items must stand in the
  // order of the model's ReviewRows.
  connect(VTData, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (showing_ || column != 0) return;
    Guarded([&] { model_->SetRowChecked(VTData->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked); });
  });
  connect(VTData->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    TWaitCursor wait;
    Guarded([&] {
      // Refilling the list destroys its items, so the current row is remembered by its texts and
      // looked up again after the sort.
      const std::vector<QStringList> current = RowTextsOfCurrent(VTData);  // stays current after the sort
      model_->SortBy(column);
      FocusRowWithTexts(VTData, current);
    });
  });
  // These callbacks hold this dialog's pointer and are cleared in the destructor.
  model_->OptionsChanged = [this] { BuildOptionControls(); };
  model_->ColumnsChanged = [this] { ShowColumns(); };
  model_->RowsChanged = [this] { ShowRows(); };
  model_->ChecksChanged = [this] { ShowChecks(); };
  // Asks for the source on the model's behalf. Returning false on Cancel leaves choice untouched.
  model_->SourceChooser = [this](TImportSourceChoice& choice) {
    // The source chooser: text files of a folder, or the program's database.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Andmeallikas"));
    auto* form = new QFormLayout(&dialog);
    auto* text = new QRadioButton(QStringLiteral("Tekstifailid"), &dialog);
    auto* database = new QRadioButton(QStringLiteral("Programmi andmebaas"), &dialog);
    auto* folder = new TBOButtonEdit(1, &dialog);
    folder->setObjectName(QStringLiteral("CEFolder"));
    folder->setText(choice.Folder);
    (choice.Database ? database : text)->setChecked(true);
    form->addRow(text);
    form->addRow(QStringLiteral("&Kataloog"), folder);
    form->addRow(database);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(text, &QRadioButton::toggled, folder, &QWidget::setEnabled);
    // Setting the radio button came before the connection, so the folder's first state has to be
    // set by hand.
    folder->setEnabled(text->isChecked());
    connect(folder, &TBOButtonEdit::ButtonClicked, &dialog, [folder, &dialog] {
      const QString chosen = QFileDialog::getExistingDirectory(&dialog, QStringLiteral("Kataloog"), folder->text());
      if (!chosen.isEmpty()) folder->setText(chosen);
    });
    dialog.resize(440, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.Database = database->isChecked();
    // The folder is emptied for the database, so that a path typed before switching over isn't
    // passed on.
    choice.Folder = choice.Database ? QString() : folder->text().trimmed();
    return true;
  };
  ShowFirstPage();
  resize(640, 480);
}

TFDlgImpordiWnd::~TFDlgImpordiWnd() {
  // The callbacks capture this, so they are dropped before the widgets they would draw on are
  // destroyed.
  if (model_) {
    model_->OptionsChanged = nullptr;
    model_->ColumnsChanged = nullptr;
    model_->RowsChanged = nullptr;
    model_->ChecksChanged = nullptr;
    model_->SourceChooser = nullptr;
  }
  // The grid's model reads the wizard's model: gone first.
  if (SrcDGrid) SrcDGrid->setModel(nullptr);
}

void TFDlgImpordiWnd::ChooseSource() { model_->ChooseSource(); }

// Translates a page widget to the model's page number, so that the model needs to know no widgets.
// Any other widget, null included, gives -1.
int TFDlgImpordiWnd::PageId(QWidget* page) const {
  if (page == TabSDSrc) return TImpordiModel::ipSrc;
  if (page == TabSSetup) return TImpordiModel::ipSetup;
  if (page == TabSData) return TImpordiModel::ipData;
  if (page == TabSSelBO) return TImpordiModel::ipSelBO;
  return -1;
}

// Copies the model's state to the source page. Texts are set only when they differ, because
// setting them moves the cursor while the user types. showing_ ends as false whatever it was
// before, so this must not be called in the middle of another fill.
void TFDlgImpordiWnd::ShowFirstPage() {
  showing_ = true;
  if (CEDSrc->text() != model_->Source()) CEDSrc->setText(model_->Source());
  if (MSQL->toPlainText() != model_->Sql()) MSQL->setPlainText(model_->Sql());
  if (CELogFile->text() != model_->LogFile()) CELogFile->setText(model_->LogFile());
  CBObj->setCurrentIndex(model_->Kind() ? static_cast<int>(*model_->Kind()) : -1);
  CEDestSShot->setText(model_->DestGraafikText());
  LabDestSShot->setVisible(model_->PlanVisible());
  CEDestSShot->setVisible(model_->PlanVisible());
  showing_ = false;
}

void TFDlgImpordiWnd::Finish() {
  // Stay is the starting value, so if the guarded step ends without a result the dialog remains
  // open.
  TImpordiModel::TFinish result = TImpordiModel::TFinish::Stay;
  Guarded([&] { result = model_->Finish(); });
  if (result == TImpordiModel::TFinish::Ok) accept();
  if (result == TImpordiModel::TFinish::Cancel) reject();
}

QString TFDlgImpordiWnd::GetPageHelp(QWidget* page) { return TImpordiModel::PageHelp(PageId(page)); }

// model_ is null until the constructor has created it, and a page asked about before that counts
// as not complete; PageIsUsed answers the same way.
bool TFDlgImpordiWnd::PageIsComplete(QWidget* page) { return model_ && model_->PageIsComplete(PageId(page)); }

bool TFDlgImpordiWnd::PageIsUsed(QWidget* page) { return model_ && model_->PageIsUsed(PageId(page)); }

// For the options page the model gets the panel's width and the font and control sizes before its
// own PageShown runs, so it can place options without touching widgets. The base class comes last.
void TFDlgImpordiWnd::PageShown(QWidget* page, bool forward) {
  if (page == TabSSetup) {
    const QFontMetrics metrics(TabSSetup->font());
    TOptionMetrics m;
    // The metrics are captured by value, so the function stays usable if it is kept after this
    // call returns.
    m.TextWidth = [metrics](const QString& text) { return metrics.horizontalAdvance(WithoutAccelerator(text)); };
    // Throwaway controls are asked for their size hints, so the heights follow the current style
    // and font.
    m.LabelHeight = QLabel(QStringLiteral("X")).sizeHint().height();
    m.ComboHeight = QComboBox().sizeHint().height();
    m.CheckBoxHeight = QCheckBox(QStringLiteral("X")).sizeHint().height();
    // The larger width counts: a page still 100 wide inside a PCPages of 620 is laid out for 620.
    model_->SetOptionPanelSize(std::max(TabSSetup->width(), PCPages->width()), m);
  }
  Guarded([&] { model_->PageShown(PageId(page), forward); });
  TFBaseDlgStepsWnd::PageShown(page, forward);
}

// Leaving is refused unless the model's answer arrives, so a guarded step that breaks off keeps
// the user on the page. The source page is refilled because the step may have changed its values.
void TFDlgImpordiWnd::PageLeaving(QWidget* page, bool forward, bool& allow) {
  allow = false;
  Guarded([&] { allow = model_->PageLeaving(PageId(page), forward); });
  ShowFirstPage();
}

// -- The options page ----------------------------------------------------------------------------

void TFDlgImpordiWnd::BuildOptionControls() {
  // Rebuilds the options page from the model's descriptors. Both lists are cleared together:
  // optionWidgets_ holds labels and controls for deletion, while optionControls_ points at the
  // same controls again.
  qDeleteAll(optionWidgets_);
  optionWidgets_.clear();
  optionControls_.clear();
  TImportOptionPanel* panel = model_->Options();
  if (!panel) return;
  const auto place = [](QWidget* w, const TOptionRect& r) { w->setGeometry(r.Left, r.Top, r.Width, r.Height); };
  for (int i = 0; i < panel->Count(); ++i) {
    TImportOption& option = panel->Option(i);
    QWidget* control = nullptr;
    switch (option.Kind) {
      case TImportOptionKind::Combo: {
        auto* combo = new QComboBox(TabSSetup);
        combo->addItems(option.Items);
        combo->setCurrentIndex(option.Value);
        // Connected after the first value is set, so that building reports no change. The handler
        // keeps panel and the option's index, so the controls must be rebuilt whenever the model
        // gets another panel. After a change all options are shown again, since one may enable or
        // alter another.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, panel](int value) {
          if (showing_) return;
          Guarded([&] { panel->Change(i, value); });
          ShowOptionValues();
        });
        control = combo;
        break;
      }
      case TImportOptionKind::CheckBox: {
        auto* box = new QCheckBox(option.Caption, TabSSetup);
        box->setChecked(option.Value != 0);
        connect(box, &QCheckBox::toggled, this, [this, i, panel](bool checked) {
          if (showing_) return;
          Guarded([&] { panel->Change(i, checked ? 1 : 0); });
          ShowOptionValues();
        });
        control = box;
        break;
      }
      case TImportOptionKind::PlanChooser: {
        auto* edit = new TBOButtonEdit(1, TabSSetup);
        edit->setReadOnly(true);
        // Needs no showing_ test, because filling the edit never presses its button.
        connect(edit, &TBOButtonEdit::ButtonClicked, this, [this, i] {
          Guarded([&] { model_->PickOptionPlan(i); });
          ShowOptionValues();
        });
        control = edit;
        break;
      }
    }
    // Every kind above has to set control, as it is used from here on without a test.
    control->setObjectName(QStringLiteral("Option%1").arg(i));
    place(control, option.Control);
    // A widget added to a parent that is already visible stays hidden until it is shown.
    control->show();
    // A check box draws its own caption, so only the other kinds get a separate label.
    if (option.Kind != TImportOptionKind::CheckBox && !option.Caption.isEmpty()) {
      auto* label = new QLabel(option.Caption, TabSSetup);
      label->setBuddy(control);
      place(label, option.Label);
      label->show();
      optionWidgets_ << label;
    }
    optionWidgets_ << control;
    // Labels are left out of this list, which keeps optionControls_[i] in step with
    // panel->Option(i).
    optionControls_ << control;
  }
  ShowOptionValues();
  PlaceAnchoredOptions();
  // The dialog grows when the options reach below the page.
  const int bottom = model_->OptionsBottom();
  // Adds the missing height and 5 pixels: with options reaching to 420, a page of 380 and a dialog
  // of 480, the dialog becomes 525 high. It is never made smaller here.
  if (TabSSetup->height() < bottom) resize(width(), height() + bottom - TabSSetup->height() + 5);
}

// Refreshes the existing controls from the descriptors, including whether they are enabled.
// showing_ keeps the combo and check box handlers from reporting these values as changes. A plan
// option without a plan shows an empty text.
void TFDlgImpordiWnd::ShowOptionValues() {
  TImportOptionPanel* panel = model_->Options();
  if (!panel) return;
  showing_ = true;
  for (int i = 0; i < panel->Count() && i < optionControls_.size(); ++i) {
    const TImportOption& option = panel->Option(i);
    QWidget* control = optionControls_[i];
    control->setEnabled(option.IsEnabled());
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(option.Value);
    if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(option.Value != 0);
    if (auto* edit = qobject_cast<TBOButtonEdit*>(control))
      edit->setText(option.Plan ? option.Plan->GetCaption() : QString());
  }
  showing_ = false;
}

// Stretches right-anchored options with the page and leaves their left edge in place. With a panel
// width of 600 and a control at 200 that is 380 wide, the gap is 20, so on a page of 700 it
// becomes 700 - 200 - 20 = 480 wide. The width never falls below 20.
void TFDlgImpordiWnd::PlaceAnchoredOptions() {
  TImportOptionPanel* panel = model_->Options();
  if (!panel) return;
  for (int i = 0; i < panel->Count() && i < optionControls_.size(); ++i) {
    const TImportOption& option = panel->Option(i);
    if (!option.AnchorRight) continue;
    // Anchored right: the gap to the page's right edge stays what the descriptor gave.
    const int gap = panel->Width() - option.Control.Left - option.Control.Width;
    QWidget* control = optionControls_[i];
    control->resize(std::max(20, TabSSetup->width() - control->x() - gap), control->height());
  }
}

// Follows resizes of the options page and the review list. VTData is tested because the filter is
// installed on TabSSetup before the list is created. The event is passed on, so the widgets still
// handle it themselves.
bool TFDlgImpordiWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TabSSetup && event->type() == QEvent::Resize) PlaceAnchoredOptions();
  if (VTData && watched == VTData->viewport() && event->type() == QEvent::Resize) LayoutRows();
  return TFBaseDlgStepsWnd::eventFilter(watched, event);
}

// -- The data page -------------------------------------------------------------------------------

void TFDlgImpordiWnd::ShowColumns() {
  // A full reload is made when the column count differs, the grid has no rows or there is no data.
  // Otherwise only the captions are announced, so choosing a field doesn't throw the user back to
  // the first row.
  if (gridModel_->columnCount() != SrcDGrid->horizontalHeader()->count() || gridModel_->rowCount() == 0 ||
      !model_->Data()) {
    gridModel_->Reload();
  } else {
    gridModel_->CaptionsChanged();
  }
  SrcDGrid->horizontalHeader()->viewport()->update();
  // Each column as wide as its name, its field's name with the drop-down mark, and the
  // values of the first rows.
  const QFontMetrics header(SrcDGrid->horizontalHeader()->font());
  const QFontMetrics cells(SrcDGrid->font());
  // At most 20 records are measured, which keeps the cost independent of the size of the source.
  const int sample = model_->Data() ? std::min(model_->Data()->RecordCount(), 20) : 0;
  for (int c = 0; c < gridModel_->columnCount(); ++c) {
    // The 24 pixels make room for the drop-down mark, and 60 is the least width before the margin.
    int width = std::max(
        {header.horizontalAdvance(model_->ColumnName(c)), header.horizontalAdvance(model_->ColumnCaption(c)) + 24, 60});
    for (int r = 0; r < sample; ++r)
      width = std::max(width, cells.horizontalAdvance(model_->Data()->Table().Value(r, c).Text));
    // With a name of 90, a field caption of 80 + 24 and a longest value of 150 the width is 166; a
    // value of 500 is cut to 300.
    width = std::min(width + 16, 300);
    // Columns only grow, so one the user has widened isn't narrowed again.
    if (SrcDGrid->columnWidth(c) < width) SrcDGrid->setColumnWidth(c, width);
  }
}

// -- The review page ---------------------------------------------------------------------------

void TFDlgImpordiWnd::ShowRows() {
  // Refills the whole review list in the order of the model's rows, which the tick handler relies
  // on. showing_ is raised so that no change made here is taken for a tick by the user.
  showing_ = true;
  const std::vector<TImportReviewColumn>& columns = model_->ReviewColumns();
  QStringList captions;
  for (const TImportReviewColumn& c : columns) captions << c.Caption;
  // The header is rebuilt only when the number of columns or the first caption differs.
  // captions.value(0) gives an empty text for an empty list, where an index would be out of range.
  if (VTData->columnCount() != static_cast<int>(columns.size()) || VTData->headerItem()->text(0) != captions.value(0)) {
    VTData->setColumnCount(static_cast<int>(columns.size()));
    VTData->setHeaderLabels(captions);
  }
  VTData->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(model_->ReviewRows().size()));
  for (const TImpordiModel::TReviewRow& row : model_->ReviewRows()) {
    auto* item = new QTreeWidgetItem(row.Texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    items << item;
  }
  // Adding all items in one call spares the tree an update for each row.
  VTData->addTopLevelItems(items);
  // The tree doesn't sort; the arrow only shows the order the model has already put the rows in.
  // Section -1 hides it.
  if (model_->SortColumn() >= 0)
    VTData->header()->setSortIndicator(model_->SortColumn(),
                                       model_->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  else
    VTData->header()->setSortIndicator(-1, Qt::AscendingOrder);
  showing_ = false;
  // The widths depend on the column count set above, so the layout comes after the refill.
  LayoutRows();
}

void TFDlgImpordiWnd::ShowChecks() {
  const std::vector<TImpordiModel::TReviewRow>& rows = model_->ReviewRows();
  // Hands the helper a function that writes one row's tick, and ShowRows for a full refill.
  // showing_ goes along because setCheckState emits itemChanged.
  ShowOnItemsInPlace(
      VTData, static_cast<int>(rows.size()), showing_,
      [&](QTreeWidgetItem* item, int row) {
        item->setCheckState(0, rows[static_cast<std::size_t>(row)].Checked ? Qt::Checked : Qt::Unchecked);
      },
      [this] { ShowRows(); });
}

void TFDlgImpordiWnd::LayoutRows() {
  const std::vector<TImportReviewColumn>& columns = model_->ReviewColumns();
  // A resize can come before the list has been given the model's columns; the widths would then
  // belong to other sections.
  if (columns.empty() || VTData->columnCount() != static_cast<int>(columns.size())) return;
  const TReviewLayout layout = LayoutReviewColumns(columns, VTData->viewport()->width());
  QHeaderView* header = VTData->header();
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    // With AutoSize the columns share the viewport and Widths isn't read. Otherwise they take the
    // computed widths and can be dragged, until the next resize or refill sets them again.
    header->setSectionResizeMode(c, layout.AutoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (!layout.AutoSize) header->resizeSection(c, layout.Widths[static_cast<size_t>(c)]);
  }
}

}  // namespace qor
