/*
 * Presents a TRepParamsModel as a tabbed dialog and carries the user's entries back to it. The
 * model holds the state and the rules: ShowModel copies it into the widgets, TakeModel copies the
 * widgets back, and OK closes the dialog only if the model raises no refusal. The filter part has
 * its own cycle, since ShowFilter deletes and rebuilds the parameter editors whenever the filter
 * changes; values typed there must be taken first. The margin boxes are placed by hand and follow
 * the size of their group.
 */
#include "shell/reports/dlgrepparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/bofilter.h"
#include "opf/questions.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/filteredit.h"
#include "shell/filters/filterparamsctrl.h"
#include "shell/pickers/comndatadlg.h"
#include "views/filters/filterparams.h"

namespace qor {

namespace {

constexpr int kLabelWidth = 70;

// A panel of the filter tab: a label and the controls beside it, no frame.
QWidget* Panel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(8, 4, 8, 4);
  return panel;
}

// The shared minimum width lines up the controls of panels stacked above each other, and the fixed
// policy leaves spare width to the control beside the label.
QLabel* Label(QWidget* panel, const char* name, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, panel);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  label->setMinimumWidth(kLabelWidth);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  return label;
}

// Hands back the pointer with its own type, so a widget can be created, named and assigned in one
// expression. The names matter at run time: ShowRefusal finds controls by them.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QComboBox* FixedCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->setEditable(false);
  return combo;
}

QSpinBox* YearSpin(QWidget* parent, const char* name) {
  auto* spin = Named(new QSpinBox(parent), name);
  TFBaseDlgWnd::SetupYearSpinEdit(spin);
  // Set after the general year setup so that the model's limits are the ones that hold.
  spin->setRange(TRepParamsModel::MinYear, TRepParamsModel::MaxYear);
  return spin;
}

}  // namespace

// The index is set last because adding the first item to an empty combo already selects it; an
// index of -1 then leaves nothing selected.
void ShowCombo(QComboBox* combo, const TRepCombo& state) {
  combo->clear();
  for (const vix::rep::TRepItem& item : state.Items) combo->addItem(item.Caption, item.Value);
  combo->setCurrentIndex(state.Index);
}

// Takes ownership of the model, which must not be null: InitWindow and the later methods use it
// unchecked. The tabs are built without it and get their values in InitWindow.
TFBaseDlgRepParamsWnd::TFBaseDlgRepParamsWnd(std::unique_ptr<TRepParamsModel> model, QString setupKey, QWidget* parent)
    : TFBaseDlg2BtnWnd(std::move(setupKey), parent), model_(std::move(model)) {
  auto* client = new QVBoxLayout(PnlClient);
  client->setContentsMargins(4, 4, 4, 4);
  PCParams = Named(new QTabWidget(PnlClient), "PCParams");
  client->addWidget(PCParams);
  // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
  TabSFilter = Named(new QWidget, "TabSFilter");
  TabSSeaded = Named(new QWidget, "TabSSeaded");
  TabSFont = Named(new QWidget, "TabSFont");
  TabSPaber = Named(new QWidget, "TabSPaber");
  PCParams->addTab(TabSFilter, QStringLiteral("&Filter"));
  PCParams->addTab(TabSSeaded, QStringLiteral("&Seaded"));
  PCParams->addTab(TabSFont, QStringLiteral("F&ont"));
  PCParams->addTab(TabSPaber, QStringLiteral("&Paber"));
  BuildFilterTab();
  BuildFontTab();
  BuildPaperTab();
  resize(460, 360);
}

TFBaseDlgRepParamsWnd::~TFBaseDlgRepParamsWnd() = default;

void TFBaseDlgRepParamsWnd::BuildFilterTab() {
  auto* tab = new QVBoxLayout(TabSFilter);
  tab->setContentsMargins(0, 8, 0, 0);
  tab->setSpacing(0);

  PnlMonth = Panel(TabSFilter, "PnlMonth");
  CBKuu = FixedCombo(PnlMonth, "CBKuu");
  CBKuu->setMaxVisibleItems(12);
  EAasta = YearSpin(PnlMonth, "EAasta");
  LabKuu = Label(PnlMonth, "LabKuu", QStringLiteral("&Kuu"), CBKuu);
  // The casts give the list one element type, without which the compiler cannot deduce it from the
  // mixed pointers.
  for (QWidget* w : {static_cast<QWidget*>(LabKuu), static_cast<QWidget*>(CBKuu), static_cast<QWidget*>(EAasta)})
    PnlMonth->layout()->addWidget(w);

  PnlMonthEnd = Panel(TabSFilter, "PnlMonthEnd");
  CBLopKuu = FixedCombo(PnlMonthEnd, "CBLopKuu");
  CBLopKuu->setMaxVisibleItems(12);
  SELopAasta = YearSpin(PnlMonthEnd, "SELopAasta");
  Label2 = Label(PnlMonthEnd, "Label2", QStringLiteral("&Lõppkuu"), CBLopKuu);
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(CBLopKuu), static_cast<QWidget*>(SELopAasta)})
    PnlMonthEnd->layout()->addWidget(w);

  PnlDates = Panel(TabSFilter, "PnlDates");
  DEAlates = Named(new TDateEdit(PnlDates), "DEAlates");
  DEKuni = Named(new TDateEdit(PnlDates), "DEKuni");
  TFBaseDlgWnd::SetupDateEdit(DEAlates);
  TFBaseDlgWnd::SetupDateEdit(DEKuni);
  LabAlates = Label(PnlDates, "LabAlates", QStringLiteral("&Alates"), DEAlates);
  LabKuni = Label(PnlDates, "LabKuni", QStringLiteral("&Kuni"), DEKuni);
  // This label stands in the middle of the row, so it drops the common width that lines up the
  // first labels.
  LabKuni->setMinimumWidth(0);
  for (QWidget* w : {static_cast<QWidget*>(LabAlates), static_cast<QWidget*>(DEAlates), static_cast<QWidget*>(LabKuni),
                     static_cast<QWidget*>(DEKuni)})
    PnlDates->layout()->addWidget(w);
  // Panel always installs a QHBoxLayout, which makes the cast valid; addStretch is not available
  // on the QLayout that layout() returns.
  static_cast<QHBoxLayout*>(PnlDates->layout())->addStretch();

  PnlFilter = Panel(TabSFilter, "PnlFilter");
  CEFilter = Named(new TBOButtonEdit(3, PnlFilter), "CEFilter");
  SetupFilterEdit(CEFilter);
  LabFilter = Label(PnlFilter, "LabFilter", QStringLiteral("F&ilter"), CEFilter);
  PnlFilter->layout()->addWidget(LabFilter);
  PnlFilter->layout()->addWidget(CEFilter);
  connect(CEFilter, &TBOButtonEdit::ButtonClicked, this,
          [this](int index) { Guarded([&] { CEFilterButtonClick(index); }); });

  // Gets no layout here: ShowFilter sets its size and has the editors created inside it.
  PnlParams = Named(new QWidget(TabSFilter), "PnlParams");

  PnlOrder = Panel(TabSFilter, "PnlOrder");
  CBOrderBy = FixedCombo(PnlOrder, "CBOrderBy");
  LabOrder = Label(PnlOrder, "LabOrder", QStringLiteral("&Järjesta"), CBOrderBy);
  PnlOrder->layout()->addWidget(LabOrder);
  PnlOrder->layout()->addWidget(CBOrderBy);

  // This is the order from top to bottom. A hidden panel takes no room in the layout, so the
  // visible ones move together.
  for (QWidget* panel : {PnlMonth, PnlMonthEnd, PnlDates, PnlFilter, PnlParams, PnlOrder}) tab->addWidget(panel);
  tab->addStretch();
}

void TFBaseDlgRepParamsWnd::BuildFontTab() {
  auto* grid = new QGridLayout(TabSFont);
  CBMainFont = Named(new QComboBox(TabSFont), "CBMainFont");
  CBMainFont->setEditable(true);  // a face this computer lacks stays as the user chose it
  CBMainFont->addItems(QFontDatabase::families());
  SEFntSize = Named(new QSpinBox(TabSFont), "SEFntSize");
  SEFntSize->setRange(TRepParamsModel::MinFontSize, TRepParamsModel::MaxFontSize);
  LabFont = Label(TabSFont, "LabFont", QStringLiteral("&Kirjatüüp"), CBMainFont);
  grid->addWidget(LabFont, 0, 0);
  grid->addWidget(CBMainFont, 0, 1);
  grid->addWidget(SEFntSize, 0, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
}

// Centres each box on the middle of one edge of the bevel. `sides` must hold four boxes in the
// order left, top, right, bottom, with the bevel's own parent, as the positions are in its
// coordinates. For a bevel at (0, 34) sized 180 by 70 and boxes 24 high, the left one goes to x =
// 0 - 26 = -26 and y = 68 - 12 = 56, which is why the bevel is moved inwards first.
void TFBaseDlgRepParamsWnd::PlaceAroundBevel(QFrame* bevel, const QList<QSpinBox*>& sides) {
  const QRect r = bevel->geometry();
  const int h = sides[0]->sizeHint().height();
  for (QSpinBox* spin : sides) {
    spin->setMinimum(0);
    spin->setFixedSize(53, h);
  }
  sides[0]->move(r.left() - 53 / 2, r.center().y() - h / 2);    // left
  sides[1]->move(r.center().x() - 53 / 2, r.top() - h / 2);     // top
  sides[2]->move(r.right() - 53 / 2, r.center().y() - h / 2);   // right
  sides[3]->move(r.center().x() - 53 / 2, r.bottom() - h / 2);  // bottom
}

// Creates the group, its bevel and four boxes, and writes the pointers through `group` and
// `sides`; entry i of `sideNames` names entry i of `sides`. Nothing here has a layout, so the
// caller places the boxes.
QFrame* TFBaseDlgRepParamsWnd::BuildSidesGroup(QWidget* parent, const char* groupName, const QString& caption,
                                               QGroupBox*& group, const char* bevelName,
                                               const std::array<const char*, 4>& sideNames,
                                               const std::array<QSpinBox**, 4>& sides) {
  group = Named(new QGroupBox(caption, parent), groupName);
  // Without a layout the group does not learn its height from its children. The bevel ends at 34 +
  // 70 = 104 and the bottom boxes reach half their height below that, so 130 leaves room for them.
  group->setMinimumHeight(130);
  auto* bevel = Named(new QFrame(group), bevelName);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(0, 34, 180, 70);
  for (std::size_t i = 0; i < 4; ++i) *sides[i] = Named(new QSpinBox(group), sideNames[i]);
  return bevel;
}

// Only x is recomputed and y is kept, so repeated calls give the same result. In a group 302 wide
// the bevel goes to (302 - 180) / 2 = 61 and the left box to 61 - 26 = 35.
void TFBaseDlgRepParamsWnd::PlaceMarginGroups() {
  const QRect box = BvlPageBox->geometry();
  BvlPageBox->move((GBPageMargins->width() - box.width()) / 2, box.top());
  PlaceAroundBevel(BvlPageBox, {SEPMLft, SEPMTop, SEPMRgt, SEPMBtm});
}

bool TFBaseDlgRepParamsWnd::eventFilter(QObject* watched, QEvent* event) {
  // Moving the children does not resize the group, so this cannot set itself off again. The event
  // still goes on to the base class.
  if (watched == GBPageMargins && event->type() == QEvent::Resize) PlaceMarginGroups();
  return TFBaseDlg2BtnWnd::eventFilter(watched, event);
}

void TFBaseDlgRepParamsWnd::BuildPaperTab() {
  auto* tab = new QVBoxLayout(TabSPaber);
  GBPaber = Named(new QGroupBox(QStringLiteral(" Lehe suurus "), TabSPaber), "GBPaber");
  auto* paper = new QGridLayout(GBPaber);
  CBPageSize = FixedCombo(GBPaber, "CBPageSize");
  CBPageOrient = FixedCombo(GBPaber, "CBPageOrient");
  LabPageSize = Label(GBPaber, "LabPageSize", QStringLiteral("P&aber"), CBPageSize);
  ChBPageW = Named(new QCheckBox(QStringLiteral("Vajadusel suurenda paberi laiust"), GBPaber), "ChBPageW");
  ChBPageH = Named(new QCheckBox(QStringLiteral("Vajadusel suurenda paberi kõrgust"), GBPaber), "ChBPageH");
  paper->addWidget(LabPageSize, 0, 0);
  paper->addWidget(CBPageSize, 0, 1);
  paper->addWidget(CBPageOrient, 0, 2);
  paper->addWidget(ChBPageW, 1, 0, 1, 3);
  paper->addWidget(ChBPageH, 2, 0, 1, 3);
  tab->addWidget(GBPaber);

  BvlPageBox =
      BuildSidesGroup(TabSPaber, "GBPageMargins", QStringLiteral(" Äärised (mm) "), GBPageMargins, "BvlPageBox",
                      {"SEPMLft", "SEPMTop", "SEPMRgt", "SEPMBtm"}, {&SEPMLft, &SEPMTop, &SEPMRgt, &SEPMBtm});
  tab->addWidget(GBPageMargins);
  tab->addStretch();
  // Installed last, because a resize leads to PlaceMarginGroups, which uses the bevel and all four
  // boxes.
  GBPageMargins->installEventFilter(this);
}

void TFBaseDlgRepParamsWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  // The model prepares its values before ShowModel copies them into the widgets.
  model_->InitWindow();
  // The bevel centred in the group box, the margins around it.
  GBPageMargins->setMinimumWidth(BvlPageBox->width() + 2 * 53 + 16);
  PCParams->setCurrentWidget(TabSFilter);
  ShowModel();
}

void TFBaseDlgRepParamsWnd::AfterFirstShow() {
  TFBaseDlg2BtnWnd::AfterFirstShow();
  // The rest must run once: a second ShowModel would put the model's values over entries not yet
  // taken from the widgets.
  if (firstShown_) return;
  firstShown_ = true;
  PlaceMarginGroups();
  model_->AfterFirstShow();
  ShowModel();
}

void TFBaseDlgRepParamsWnd::ShowModel() {
  const TRepParamsModel& m = *model_;
  PCParams->setTabVisible(PCParams->indexOf(TabSFilter), m.TabSFilterVisible);
  PnlDates->setVisible(m.PnlDates);
  PnlMonth->setVisible(m.PnlMonth);
  PnlMonthEnd->setVisible(m.PnlMonthEnd);
  PnlOrder->setVisible(m.PnlOrder);
  ShowCombo(CBKuu, m.CBKuu);
  ShowCombo(CBLopKuu, m.CBLopKuu);
  EAasta->setValue(m.EAasta);
  SELopAasta->setValue(m.SELopAasta);
  DEAlates->SetDate(m.DEAlates);
  DEKuni->SetDate(m.DEKuni);
  ShowCombo(CBOrderBy, m.CBOrderBy);
  // An unknown face gives index -1, which empties the edit field, so the text is set afterwards to
  // keep the stored name.
  CBMainFont->setCurrentIndex(CBMainFont->findText(m.CBMainFont));
  CBMainFont->setEditText(m.CBMainFont);
  SEFntSize->setValue(m.SEFntSize);
  ShowCombo(CBPageSize, m.CBPageSize);
  ShowCombo(CBPageOrient, m.CBPageOrient);
  ChBPageW->setChecked(m.ChBPageW);
  ChBPageH->setChecked(m.ChBPageH);
  // The order left, top, right, bottom is that of the model's SEPM array; TakeModel must use the
  // same one.
  const QList<QSpinBox*> margins{SEPMLft, SEPMTop, SEPMRgt, SEPMBtm};
  for (int side = 0; side < 4; ++side) margins[side]->setValue(m.SEPM[std::size_t(side)]);
  ShowFilter();
}

// Shows the model's current filter and builds its parameter editors anew. Whatever was typed in
// the old editors is lost here unless TakeValues ran before, as SetFilter sees to.
void TFBaseDlgRepParamsWnd::ShowFilter() {
  CEFilter->setText(model_->FilterText());
  // Makes a text longer than the field show its beginning.
  CEFilter->setCursorPosition(0);
  CEFilter->Button(1)->setVisible(model_->FilterParams() != nullptr);
  qDeleteAll(PnlParams->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  // The controller goes together with the editors it made. It stays null for a filter without
  // parameters, hence the checks before each use.
  filterParams_.reset();
  PnlParams->setVisible(model_->PnlParams);
  if (TFilterParamsValues* values = model_->FilterParams()) {
    filterParams_ = std::make_unique<TFilterParamsController>(*values);
    // The width is fixed just while the editors are created and is released below, so the panel
    // can stretch with the tab. Before the tab has a width, the dialog's own is used.
    PnlParams->setFixedWidth(TabSFilter->width() > 0 ? TabSFilter->width() : width());
    // Lines the editors up with the filter field; until that has been laid out, 70 + 14 = 84
    // stands in for its position.
    const int left = CEFilter->geometry().left() > 0 ? CEFilter->geometry().left() : kLabelWidth + 14;
    PnlParams->setFixedHeight(filterParams_->CreateEditors(PnlParams, left));
    PnlParams->setMinimumWidth(0);
    PnlParams->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

void TFBaseDlgRepParamsWnd::TakeModel() {
  TRepParamsModel& m = *model_;
  m.CBKuu.Select(CBKuu->currentIndex());
  m.CBLopKuu.Select(CBLopKuu->currentIndex());
  m.EAasta = EAasta->value();
  m.SELopAasta = SELopAasta->value();
  m.DEAlates = DEAlates->Date();
  m.DEKuni = DEKuni->Date();
  m.CBOrderBy.Select(CBOrderBy->currentIndex());
  m.CBMainFont = CBMainFont->currentText();
  m.SEFntSize = SEFntSize->value();
  m.CBPageSize.Select(CBPageSize->currentIndex());
  m.CBPageOrient.Select(CBPageOrient->currentIndex());
  m.ChBPageW = ChBPageW->isChecked();
  m.ChBPageH = ChBPageH->isChecked();
  const QList<QSpinBox*> margins{SEPMLft, SEPMTop, SEPMRgt, SEPMBtm};
  for (int side = 0; side < 4; ++side) m.SEPM[std::size_t(side)] = margins[side]->value();
  // The parameter editors are not covered by the fields above and hand over their values through
  // the controller.
  if (filterParams_) filterParams_->TakeValues();
}

void TFBaseDlgRepParamsWnd::SetFilter(const IBOFilter& filter) {
  // Must come first: ShowFilter deletes the editors, and with them the entries not yet taken.
  if (filterParams_) filterParams_->TakeValues();
  model_->SetFilter(filter);
  ShowFilter();
}

void TFBaseDlgRepParamsWnd::CEFilterButtonClick(int index) {
  switch (index) {
    case 0:
      // No result, or an object of another type, leaves the current filter as it is.
      if (auto filter = std::dynamic_pointer_cast<TBOFilter>(PickFilter(QString(), model_->BOClassID())))
        SetFilter(filter);
      break;
    case 1: {
      // Parameters can be edited here only for a saved filter; otherwise the button does nothing.
      if (!model_->SavedFilter()) break;
      const TAppContext& context = AppContext();
      if (!context.FilterParamsDialog) RaiseNotInProgramYet(QStringLiteral("Filtri parameetrite dialoog"));
      // Applied before the parameters are fetched, so that the entries on the tab are handed over
      // before the dialog opens.
      if (filterParams_) filterParams_->ApplyValues();
      vix::opf::TFilterParameterList params = model_->SavedFilter()->GetParameters();
      // Setting the same filter again is what rebuilds the editors after the dialog was accepted.
      if (context.FilterParamsDialog(this, params)) SetFilter(model_->SavedFilter());
      break;
    }
    case 2: {
      const TAppContext& context = AppContext();
      if (!context.FilterBuilderDialog) RaiseNotInProgramYet(QStringLiteral("Ad-hoc päringu koostaja"));
      if (IBOFilter filter = context.FilterBuilderDialog(this, true, false, model_->BOClassID())) SetFilter(filter);
      break;
    }
    default:
      break;
  }
}

QWidget* TFBaseDlgRepParamsWnd::TabOf(TRepParamsTab tab) const {
  switch (tab) {
    case TRepParamsTab::Filter:
      return TabSFilter;
    case TRepParamsTab::Seaded:
      return TabSSeaded;
    case TRepParamsTab::Font:
      return TabSFont;
    case TRepParamsTab::Paber:
    // Any other value falls back to the paper tab, so the caller always gets a page.
    default:
      return TabSPaber;
  }
}

void TFBaseDlgRepParamsWnd::ShowRefusal(const TRepParamsRefusal& refusal) {
  // The tab comes first, as a control on a hidden page cannot take the focus. The message comes
  // last, when the faulty field is already in view behind it.
  PCParams->setCurrentWidget(TabOf(refusal.Tab));
  // The control is looked up by object name, so renaming a widget also means changing the model; a
  // name not found just leaves the focus where it is.
  if (!refusal.FocusControl.isEmpty())
    if (auto* control = findChild<QWidget*>(refusal.FocusControl)) control->setFocus();
  WindowQuestions().Error(refusal.Message);
}

void TFBaseDlgRepParamsWnd::ActOKExecute() {
  TakeModel();
  // On a refusal the base call is skipped and the dialog stays open, with the entries already in
  // the model.
  if (const std::optional<TRepParamsRefusal> refusal = model_->Ok()) {
    ShowRefusal(*refusal);
    return;
  }
  TFBaseDlg2BtnWnd::ActOKExecute();
}

}  // namespace qor
