#include "shell/main/fqormainwnd.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "lib/formatsettings.h"
#include "lib/stopsignals.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "reports/builtinreports.h"
#include "reports/noxreportmanager.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/filters/filteredit.h"
#include "shell/kit/waitcursor.h"
#include "shell/main/idleexitwatch.h"
#include "shell/main/mainwndsession.h"
#include "shell/reports/reportlaunchui.h"
#include "shell/reports/reportmanagerservice.h"
#include "shell/reports/reportsmenubinder.h"
#include "views/main/currentuser.h"
#include "views/month/kuugraafikwnd.h"
#include "views/reports/dwsqorquery.h"
#include "views/reports/reportlaunch.h"
#include "views/schedule/autocompletegraafik.h"

namespace qor {

namespace {
// The program's start, for a look from outside (QT_LOGGING_RULES="qor.start.info=true"):
// the main window open and taking input.
Q_LOGGING_CATEGORY(lcStart, "qor.start", QtWarningMsg)
}  // namespace

TFQORMainWnd::TFQORMainWnd(TSessionContext& session, std::shared_ptr<TVIXFBUIBDB> connection, TMainWndClock clock,
                           QWidget* parent)
    : TFBaseWnd(QStringLiteral("TFQORMainWnd"), parent),
      session_(session),
      connection_(std::move(connection)),
      ui_(*this, AppContext()) {
  setWindowTitle(QStringLiteral("Plenno"));
  setObjectName(QStringLiteral("TFQORMainWnd"));  // the routines' hot-key check finds it by name
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  const std::shared_ptr<TBOSysSetup> setup = SystemSetupOf(connection_);
  if (!setup) {
    QMetaObject::invokeMethod(this, &TFQORMainWnd::CloseWithoutQuestion, Qt::QueuedConnection);
    return;
  }
  if (!AppContext().MonthWindowFactory) RaiseNotInProgramYet(QStringLiteral("Kuugraafiku aken"));
  TWaitCursor wait;
  TMonthWindow month = AppContext().MonthWindowFactory(setup);
  month_ = month.Seam;
  model_ = std::make_unique<TMainWndModel>(connection_, *month_, ui_, std::move(clock));
  idle_ = new TIdleExitWatch(*this, *model_, [this] { CloseWithoutQuestion(); });
  stopWatch_ = std::make_unique<vix::lib::TStopSignalWatch>([this](int) { CloseWithoutQuestion(); });

  FillSession(session_, *model_, *connection_);

  BuildActions();
  BuildMenus();
  BuildBars();
  WireModel();
  if (session_.AutoComplete) model_->SetDefaultsText(EntryDefaultsText(*session_.AutoComplete));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu);
  auto* bars = new QHBoxLayout;
  bars->setContentsMargins(0, 0, 0, 0);
  bars->addWidget(ToolBarCurMonth);
  bars->addWidget(ToolBarFilter, 1);
  layout->addLayout(bars);
  layout->addWidget(month.Widget.release(), 1);
  layout->addWidget(MainStatusBar);
  resize(900, 600);

  ShowMonth();
  ShowView();
}

TFQORMainWnd::~TFQORMainWnd() { Shutdown(); }

void TFQORMainWnd::WireModel() {
  model_->MonthChanged = [this] { ShowMonth(); };
  model_->ViewChanged = [this] { ShowView(); };
  model_->StatusChanged = [this] { DefaultsPanel->setText(model_->DefaultsText()); };
  model_->OptionsChanged = [this] { session_.TimeFormat = TimeFormatOf(model_->User()); };
  model_->GroupingsChanged = [this] { RebuildGroupByMenu(); };
  model_->Filter().RefreshLater = [this] { PostRefreshGrid(); };
}

void TFQORMainWnd::BuildActions() {
  auto make = [this](const QString& text, const QKeySequence& key = {}) {
    auto* a = new QAction(text, this);
    if (!key.isEmpty()) a->setShortcut(key);
    addAction(a);
    return a;
  };
  ActPrevMonth = make(QStringLiteral("Eelmine kuu"));
  ActPrevMonth->setToolTip(QStringLiteral("Aktiveeri eelmine kuu"));
  ActPrevMonth->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  ActNextMonth = make(QStringLiteral("Järgmine kuu"));
  ActNextMonth->setToolTip(QStringLiteral("Aktiveeri järgmine kuu"));
  ActNextMonth->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  connect(ActPrevMonth, &QAction::triggered, this, [this] { Guarded([this] { model_->PrevMonth(); }); });
  connect(ActNextMonth, &QAction::triggered, this, [this] { Guarded([this] { model_->NextMonth(); }); });
  ActFindTLep = make(QStringLiteral("Otsi töölepingut"), QKeySequence(Qt::CTRL | Qt::Key_A));
  ActFocusMonth = make(QString(), QKeySequence(Qt::CTRL | Qt::Key_K));
  connect(ActFocusMonth, &QAction::triggered, this, [this] {
    if (CBCurMonth->isEnabled() && CBCurMonth->isVisible()) CBCurMonth->setFocus();
  });
  ActSelFilter = make(QStringLiteral("Vali filter"), QKeySequence(Qt::CTRL | Qt::Key_F));
  ActRefresh = make(QStringLiteral("Värskenda graafikuid"), QKeySequence(Qt::Key_F5));
  connect(ActRefresh, &QAction::triggered, this, [this] { Guarded([this] { month_->ReloadData(); }); });
  connect(ActSelFilter, &QAction::triggered, this, [this] { FilterButtonClick(0); });
  connect(ActFindTLep, &QAction::triggered, this, [this] { Guarded([this] { model_->FindTLep(); }); });

  const QList<QAction**> cells{&ActCellATooH, &ActCellTTooH, &ActCellCount, &ActCellTime, &ActCellName, &ActCellTime4};
  const QStringList cellCaptions{QStringLiteral("Vahetuse töötunnid"),
                                 QStringLiteral("Kuupäeva töötunnid"),
                                 QStringLiteral("Arv"),
                                 QStringLiteral("Kellaajad (lühim võimalik esitus, nt \"8..17\")"),
                                 QStringLiteral("Vahetuse nimi"),
                                 QStringLiteral("Kellaajad (alati pikk esitus, nt \"8:00..17:00\")")};
  for (int tag = 0; tag < cells.size(); ++tag) {
    QAction* a = *cells[tag] = make(cellCaptions[tag]);
    a->setCheckable(true);
    a->setData(tag);
    connect(a, &QAction::triggered, this,
            [this, tag] { Guarded([this, tag] { model_->ChooseDayInfo(static_cast<TGrDayInfo>(tag)); }); });
  }
  struct View {
    QAction** action;
    const char* caption;
    int key;
    TGraafikuVaade view;
  };
  const View views[] = {{&ActViewVahetus, "Töölepingute graafikud", Qt::Key_1, gvVahetus},
                        {&ActViewTootaja, "Vahetuste töötajad", Qt::Key_2, gvTootaja},
                        {&ActViewKuupaev, "Kuupäev", 0, gvKuupaev},
                        {&ActViewPlaan, "Graafiku planeering", Qt::Key_3, gvPlaan},
                        {&ActViewSShots, "Graafiku versioonid", Qt::Key_4, gvSnapshots}};
  for (const View& v : views) {
    QAction* a = *v.action =
        make(QString::fromUtf8(v.caption), v.key ? QKeySequence(Qt::CTRL | v.key) : QKeySequence());
    a->setCheckable(true);
    a->setData(int(v.view));
    connect(a, &QAction::triggered, this,
            [this, view = v.view] { Guarded([this, view] { model_->ChooseView(view); }); });
  }
  ActViewTootaja->setToolTip(QStringLiteral("Vahetuses olevad töötajad"));
  ActViewKuupaev->setToolTip(QStringLiteral("Töölepingu vahetuse kuupäevad"));
  ActViewKuupaev->setVisible(false);
}

void TFQORMainWnd::BuildMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  for (const TMainMenu& m : MainMenus()) {
    auto* menu = MainMenu->addMenu(m.Caption.toString());
    menu->setObjectName(QLatin1String(m.Name));
    menus_.insert(QLatin1String(m.Name), menu);
    // "&Tegevused" (and a menu whose every item waits on a later window) goes when empty.
    if (!AddMenuItems(menu, m.Name)) menu->menuAction()->setVisible(false);
  }
}

bool TFQORMainWnd::AddMenuItems(QMenu* menu, const char* menuName) {
  TBOSysSetup& setup = model_->Setup();
  const QString host = setup.GetRemoteHost(), port = setup.GetRemotePort();
  const QMap<QString, QAction*> own{
      {QStringLiteral("miViewVahetus"), ActViewVahetus}, {QStringLiteral("miViewTootaja"), ActViewTootaja},
      {QStringLiteral("miViewKuuapev"), ActViewKuupaev}, {QStringLiteral("miViewGrPlaan"), ActViewPlaan},
      {QStringLiteral("miViewSShots"), ActViewSShots},   {QStringLiteral("Vrskendagraafikuid1"), ActRefresh}};
  const auto hasItems = [](const char* name) {
    for (const TMainMenuItem& item : MainMenuItems())
      if (qstrcmp(item.Menu, name) == 0) return true;
    return false;
  };
  menu->setSeparatorsCollapsible(true);
  bool anyShown = false;
  for (const TMainMenuItem& item : MainMenuItems()) {
    if (qstrcmp(item.Menu, menuName) != 0) continue;
    if (!MenuItemAllowed(item, model_->User().Rights(), host, port)) continue;
    const QString name = QLatin1String(item.Name);
    if (item.SeparatorBefore) menu->addSeparator();
    QAction* a = nullptr;
    if (own.contains(name)) {
      a = own.value(name);
      menu->addAction(a);
    } else if (name == QLatin1String("mmiGroupBy")) {
      a = menu->addAction(item.Caption.toString());
      groupByMenu_ = new QMenu(this);
      groupByMenu_->setObjectName(QStringLiteral("mmiGroupByItems"));
      connect(a, &QAction::triggered, this, [this] {
        if (groupByRunsCreate_) Guarded([this] { month_->RunGroupByItem(gbmCreate, 0); });
      });
    } else if (name == QLatin1String("mmiGroubByCol")) {
      a = menu->addAction(item.Caption.toString());
      connect(a, &QAction::triggered, this, [this] { Guarded([this] { month_->ChooseGroupColumns(); }); });
    } else if (name == QLatin1String("mmiGroupByNone")) {
      a = menu->addAction(item.Caption.toString());
      a->setData(item.Tag);
      connect(a, &QAction::triggered, this, [this] { Guarded([this] { month_->GroupByNone(); }); });
    } else if (name == QLatin1String("misPaevaInfo")) {
      QMenu* sub = menu->addMenu(item.Caption.toString());
      sub->addActions({ActCellATooH, ActCellTTooH, ActCellCount, ActCellTime, ActCellTime4, ActCellName});
      a = sub->menuAction();
    } else if (hasItems(item.Name)) {
      // A submenu of the table's own items, hidden while none of them shows.
      QMenu* sub = menu->addMenu(item.Caption.toString());
      sub->setObjectName(name);
      menus_.insert(name, sub);
      a = sub->menuAction();
      a->setVisible(AddMenuItems(sub, item.Name));
    } else {
      a = menu->addAction(item.Caption.toString());
      a->setData(item.Tag);
      connect(a, &QAction::triggered, this, [this, name] { RunMenuItem(name); });
    }
    a->setObjectName(name);
    if (item.Command == TMenuCommand::Later) a->setVisible(false);
    if (a->isVisible()) anyShown = true;
    items_.insert(name, a);
  }
  return anyShown;
}

void TFQORMainWnd::BuildBars() {
  ToolBarCurMonth = new QToolBar(this);
  ToolBarCurMonth->setObjectName(QStringLiteral("ToolBarCurMonth"));
  ECurYear = new QSpinBox(ToolBarCurMonth);
  ECurYear->setObjectName(QStringLiteral("ECurYear"));
  ECurYear->setRange(1990, 2100);
  ECurYear->setAlignment(Qt::AlignCenter);
  ECurYear->findChild<QLineEdit*>()->setReadOnly(true);
  CBCurMonth = new QComboBox(ToolBarCurMonth);
  CBCurMonth->setObjectName(QStringLiteral("CBCurMonth"));
  CBCurMonth->setMaxVisibleItems(12);
  for (const QString& name : vix::lib::FormatSettings().LongMonthNames) CBCurMonth->addItem(name);
  ToolBarCurMonth->addAction(ActPrevMonth);
  ToolBarCurMonth->addWidget(ECurYear);
  ToolBarCurMonth->addWidget(CBCurMonth);
  ToolBarCurMonth->addAction(ActNextMonth);
  CBCurMonth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ToolBarCurMonth->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto chosen = [this] { Guarded([this] { model_->SetCurMonth(ECurYear->value(), CBCurMonth->currentIndex() + 1); }); };
  connect(ECurYear, &QSpinBox::valueChanged, this, chosen);
  connect(CBCurMonth, &QComboBox::currentIndexChanged, this, chosen);

  ToolBarFilter = new QToolBar(this);
  ToolBarFilter->setObjectName(QStringLiteral("ToolBarFilter"));
  CEFilter = new TBOButtonEdit(3, ToolBarFilter);
  CEFilter->setObjectName(QStringLiteral("CEFilter"));
  CEFilter->setPlaceholderText(QStringLiteral("Filter"));
  CEFilter->setMinimumWidth(120);
  CEFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ToolBarFilter->addWidget(CEFilter);
  filterSeparator_ = ToolBarFilter->addSeparator();
  // The parameter edits stand between the filter edit and the separator.
  filterEdit_ = new TFilterEditBinder(CEFilter, model_->Filter(), [this](TBOButtonEdit* edit) -> QObject* {
    return ToolBarFilter->insertWidget(filterSeparator_, edit);
  });
  ToolBarFilter->addAction(ActFindTLep);

  MainStatusBar = new QStatusBar(this);
  MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
  MainStatusBar->setSizeGripEnabled(false);
  LockPanel = new QLabel(MainStatusBar);
  LockPanel->setFixedWidth(16 + 4);
  UserPanel = new QLabel(model_->User().StatusText(), MainStatusBar);
  UserPanel->setMinimumWidth(UserPanel->fontMetrics().horizontalAdvance(UserPanel->text()) + 6);
  DefaultsPanel = new QLabel(MainStatusBar);
  MainStatusBar->addWidget(LockPanel);
  MainStatusBar->addWidget(UserPanel);
  MainStatusBar->addWidget(DefaultsPanel, 1);
}

void TFQORMainWnd::ShowMonth() {
  const TYearMonth ym = model_->GetCurMonth();
  {
    const QSignalBlocker b1(ECurYear), b2(CBCurMonth);
    ECurYear->setValue(ym.Year);
    CBCurMonth->setCurrentIndex(ym.Month - 1);
  }
  if (QAction* go = MenuItem(QStringLiteral("miGoToCurMonth"))) {
    go->setText(model_->TodayItemCaption());
    go->setVisible(model_->IsTodayItemVisible());
  }
  const bool locked = model_->IsMonthLocked();
  const QIcon lock = DMComnRes().ComnImageList().value(TDMComnRes::LockImage);
  LockPanel->setPixmap(locked && !lock.isNull() ? lock.pixmap(16, 16) : QPixmap());
  LockPanel->setText(locked && lock.isNull() ? QStringLiteral("L") : QString());
  LockPanel->setToolTip(locked ? QStringLiteral("Kuu on lukus") : QString());
}

void TFQORMainWnd::ShowView() {
  const TMainWndViewActions view = model_->ViewActions();
  for (QAction* a : {ActCellTTooH, ActCellName, ActCellTime, ActCellTime4}) a->setVisible(view.ShiftCells);
  for (QAction* a : {ActCellATooH, ActCellCount}) a->setVisible(view.CountedCells);
  ActCellCount->setText(view.CountCaption);
  if (QAction* info = MenuItem(QStringLiteral("misPaevaInfo"))) info->setEnabled(view.DayInfoEnabled);
  for (QAction* a : {ActViewVahetus, ActViewTootaja, ActViewKuupaev, ActViewPlaan, ActViewSShots})
    a->setChecked(a->data().toInt() == view.CheckedView);
  for (QAction* a : {ActCellATooH, ActCellTTooH, ActCellCount, ActCellTime, ActCellName, ActCellTime4})
    a->setChecked(a->data().toInt() == view.CheckedDayInfo);
  if (QAction* none = MenuItem(QStringLiteral("mmiGroupByNone"))) none->setEnabled(view.GroupByNoneEnabled);
  if (QAction* byCol = MenuItem(QStringLiteral("mmiGroubByCol"))) byCol->setEnabled(view.GroupByColumnsEnabled);
  RebuildGroupByMenu();
  Guarded([this] { model_->Filter().Reload(); });
}

void TFQORMainWnd::RebuildGroupByMenu() {
  QAction* item = MenuItem(QStringLiteral("mmiGroupBy"));
  if (!item || !groupByMenu_) return;
  item->setMenu(static_cast<QMenu*>(nullptr));
  groupByMenu_->clear();
  item->setText(QStringLiteral("Grupeeri"));
  TGroupByMenu menu;
  Guarded([&] { menu = month_->GroupByMenu(); });
  groupByRunsCreate_ = menu.RunsCreate;
  for (const TGroupByMenuItem& i : menu.Items) {
    if (i.Kind == gbmSeparator) {
      groupByMenu_->addSeparator();
      continue;
    }
    QAction* a = groupByMenu_->addAction(i.Caption);
    a->setData(i.Tag);
    if (i.Kind == gbmSelect) {
      // The month window's own action takes the key; the item only shows it.
      a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(a, &QAction::triggered, this,
            [this, kind = i.Kind, tag = i.Tag] { Guarded([&] { month_->RunGroupByItem(kind, tag); }); });
  }
  if (!menu.Items.empty()) item->setMenu(groupByMenu_);
  item->setEnabled(menu.RunsCreate || !menu.Items.empty());
}

void TFQORMainWnd::FilterButtonClick(int index, const QString& searchText) {
  filterEdit_->ButtonClick(index, searchText);
}

const QList<TBOButtonEdit*>& TFQORMainWnd::ParamEdits() const { return filterEdit_->ParamEdits(); }

void TFQORMainWnd::PostRefreshGrid() {
  QMetaObject::invokeMethod(
      this, [this] { Guarded([this] { month_->RefreshGrid(); }); }, Qt::QueuedConnection);
}

void TFQORMainWnd::RunMenuItem(const QString& name) {
  if (model_) Guarded([&] { model_->RunMenuItem(name); });
}

void TFQORMainWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  LoadBounds(store);
  if (model_) model_->LoadSettings(store);
}

void TFQORMainWnd::SaveSettings(vix::lib::ISetupStore& store) {
  SaveBounds(store);
  if (model_) model_->SaveSettings(store);
}

void TFQORMainWnd::AfterFirstShow() {
  if (firstShown_ || !model_) return;
  firstShown_ = true;
  ActFindTLep->setToolTip(QStringLiteral("Otsi tingimusele vastavaid töölepinguid"));
  // The report manager; the administrator's first start registers the program's own reports.
  reports_ = std::make_shared<TVIXNOXReportManager>(model_->SharedDataManager());
  InstallQORQueryUnit(*reports_);
  // A report choosing a stored filter asks its open parameters in the program's dialog.
  reports_->SetAskFilterParams([this](vix::opf::TFilterParameterList& parameters) {
    if (!AppContext().FilterParamsDialog) RaiseNotInProgramYet(QStringLiteral("Filtri parameetrite dialoog"));
    return AppContext().FilterParamsDialog(this, parameters);
  });
  if (!session_.ReportManager) {
    reportService_ = std::make_shared<TReportManagerService>(reports_, this);
    session_.ReportManager = reportService_;
  }
  Guarded([this] { RegisterBuiltInReportsOnce(*reports_, model_->User().Rights().IsAdmin(), model_->Setup()); });
  reportLaunchUI_ = std::make_unique<TReportLaunchUI>(this);
  reportsMenu_ = std::make_unique<TReportsMenuBinder>(Menu(QStringLiteral("mmiReports")),
                                                      [this](vix::TBOID id) { LaunchReport(id); });
  Guarded([this] { reports_->BuildReportsMenu(reportsMenu_.get()); });
  const std::shared_ptr<vix::lib::ISetupStore> store = GetWndSetupStore();
  model_->AfterFirstShow(store.get());
  idle_->Start();
  if (CEFilter->isEnabled()) CEFilter->setFocus();
  qCInfo(lcStart) << "Peaaken on avatud";
}

void TFQORMainWnd::LaunchReport(vix::TBOID id) {
  if (!reports_ || !model_) return;
  Guarded([&] {
    TReportLaunch launch(*reports_, *reportLaunchUI_, ProgramReportOutputServices(model_->User().Options()));
    launch.H_LaunchReport(id);
  });
}

QTimer* TFQORMainWnd::IdleTimer() const { return idle_ ? idle_->Timer() : nullptr; }

void TFQORMainWnd::CloseWithoutQuestion() {
  askOnClose_ = false;
  RejectModalWindows(this);  // modal windows over this one go first
  reject();
}

void TFQORMainWnd::reject() {
  if (askOnClose_ && !WindowQuestions().Confirm(QStringLiteral("Kas soovid programmist väljuda?"))) return;
  TFBaseWnd::reject();
}

void TFQORMainWnd::keyPressEvent(QKeyEvent* event) {
  // Escape closes nothing; from the month, year or filter field it goes to the grid's cell.
  if (event->key() != Qt::Key_Escape) return TFBaseWnd::keyPressEvent(event);
  const QWidget* f = focusWidget();
  if (month_ && f && (ToolBarCurMonth->isAncestorOf(f) || ToolBarFilter->isAncestorOf(f))) month_->FocusGrid();
}

void TFQORMainWnd::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  stopWatch_.reset();
  if (idle_) idle_->Stop();
  if (model_) ClosingStep([this] { model_->SaveUser(); });
  EmptySession(session_, reportService_);
  reportService_.reset();
  if (reports_) reports_->BuildReportsMenu(nullptr);
  reports_.reset();
  if (model_) model_->Disconnect();
}

}  // namespace qor
