#include "shell/main/fqormainwnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "dm/dm.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/guid.h"
#include "shell/base/comnres.h"
#include "shell/base/environment.h"
#include "shell/main/filterdlghooks.h"
#include "shell/main/mainwndcommands.h"
#include "shell/main/mainwndhooks.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/pickers/bopicker.h"
#include "shell/pickers/comndatadlg.h"
#include "views/currentuser.h"
#include "views/qorutils.h"

namespace qor {

namespace {

TIdleExit::TClock SteadyClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return timer->elapsed(); };
}

// The text of a parameter's value as its edit shows it: an object by its caption.
QString ParamValueText(const vix::opf::TFilterParameter& parameter) {
  const vix::opf::TVariant value = parameter.GetValue();
  if (value.IsEmptyOrNull()) return {};
  if (value.VarType() == vix::opf::varUnknown && !value.IsBOList()) {
    const vix::opf::IBaseBO bo = value.ToBO();
    return bo ? bo->GetCaption() : QString();
  }
  return parameter.GetValueText();
}

// An object parameter whose class the program knows (it can be picked).
bool IsPickableParam(const vix::opf::TFilterParameter& parameter) {
  return parameter.GetValueKind() == vix::opf::fvkBO && vix::opf::BOClassIDOfGUID(parameter.GetValueClass()) != 0xFFFF;
}

// A printable character typed without Ctrl or Alt (those are shortcuts).
QString TypedText(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
  const QString text = key.text();
  return text.size() == 1 && text.at(0).isPrint() ? text : QString();
}

QString ParamKey(const vix::opf::TFilterParameter& parameter) { return QStringLiteral("fpv_") + parameter.GetName(); }

}  // namespace

TFQORMainWnd::TFQORMainWnd(std::shared_ptr<TVIXFBUIBDB> connection, TIdleExit::TClock clock, QWidget* parent)
    : TFBaseWnd(QStringLiteral("TFQORMainWnd"), parent), connection_(std::move(connection)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(QStringLiteral("Plenno"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  idle_ = std::make_unique<TIdleExit>(clock ? std::move(clock) : SteadyClock());
  dm_ = connection_ ? connection_->DataManager() : nullptr;
  if (!dm_) {
    QApplication::restoreOverrideCursor();
    QMetaObject::invokeMethod(this, &TFQORMainWnd::CloseWithoutQuestion, Qt::QueuedConnection);
    return;
  }
  setup_ = dm_->SystemManager()->GetSystemSetup();
  user_ = std::make_unique<TCurrentUser>(*dm_);

  TWindowEnvironment& env = WindowEnvironment();
  env.DataManager = connection_->GetDataManager();
  env.SetupStoreProvider = [store = user_->Store()] { return WindowsSetupStore(*store); };
  env.TimeFormat = user_->Options().TimeFmt() == 1 ? vix::lib::tfHours : vix::lib::tfTime;

  month_ = KuuGraafikWndFactory() ? KuuGraafikWndFactory()(setup_) : std::make_unique<TKuuGraafikStandIn>(setup_);
  month_->OnGridChanged = [this] { OnViewChanged(); };

  BuildActions();
  BuildMenus();
  BuildBars();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu);
  auto* bars = new QHBoxLayout;
  bars->setContentsMargins(0, 0, 0, 0);
  bars->addWidget(ToolBarCurMonth);
  bars->addWidget(ToolBarFilter, 1);
  layout->addLayout(bars);
  layout->addWidget(month_->Widget(), 1);
  layout->addWidget(MainStatusBar);
  resize(900, 600);

  OnViewChanged();
  QApplication::restoreOverrideCursor();
}

TFQORMainWnd::~TFQORMainWnd() { Shutdown(); }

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
  connect(ActPrevMonth, &QAction::triggered, this, [this] {
    const TYearMonth ym = PrevMonth(GetCurMonth());
    SetCurMonth(ym.Year, ym.Month);
  });
  connect(ActNextMonth, &QAction::triggered, this, [this] {
    const TYearMonth ym = NextMonth(GetCurMonth());
    SetCurMonth(ym.Year, ym.Month);
  });
  ActFindTLep = make(QStringLiteral("Otsi töölepingut"), QKeySequence(Qt::CTRL | Qt::Key_A));
  ActFocusMonth = make(QString(), QKeySequence(Qt::CTRL | Qt::Key_K));
  connect(ActFocusMonth, &QAction::triggered, this, [this] {
    if (CBCurMonth->isEnabled() && CBCurMonth->isVisible()) CBCurMonth->setFocus();
  });
  ActSelFilter = make(QStringLiteral("Vali filter"), QKeySequence(Qt::CTRL | Qt::Key_F));
  ActRefresh = make(QStringLiteral("Värskenda graafikuid"), QKeySequence(Qt::Key_F5));
  connect(ActRefresh, &QAction::triggered, this, [this] { Guarded([this] { month_->ReloadData(); }); });
  connect(ActSelFilter, &QAction::triggered, this, [this] { FilterButtonClick(0); });
  // The quick contract search is a window of its own that comes later.
  ActFindTLep->setVisible(false);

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
            [this, tag] { Guarded([this, tag] { month_->SetDayInfo(static_cast<TGrDayInfo>(tag)); }); });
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
    connect(a, &QAction::triggered, this, [this, view = v.view] {
      Guarded([this, view] {
        if (month_->GetViewKind() != view) month_->ShowView(view);
        OnViewChanged();
      });
    });
  }
  ActViewTootaja->setToolTip(QStringLiteral("Vahetuses olevad töötajad"));
  ActViewKuupaev->setToolTip(QStringLiteral("Töölepingu vahetuse kuupäevad"));
  ActViewKuupaev->setVisible(false);
}

void TFQORMainWnd::BuildMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  const QString host = setup_->GetRemoteHost(), port = setup_->GetRemotePort();
  const QMap<QString, QAction*> own{
      {QStringLiteral("miViewVahetus"), ActViewVahetus}, {QStringLiteral("miViewTootaja"), ActViewTootaja},
      {QStringLiteral("miViewKuuapev"), ActViewKuupaev}, {QStringLiteral("miViewGrPlaan"), ActViewPlaan},
      {QStringLiteral("miViewSShots"), ActViewSShots},   {QStringLiteral("Vrskendagraafikuid1"), ActRefresh}};
  for (const TMainMenu& m : MainMenus()) {
    auto* menu = MainMenu->addMenu(m.Caption.toString());
    menu->setObjectName(QLatin1String(m.Name));
    menu->setSeparatorsCollapsible(true);
    menus_.insert(QLatin1String(m.Name), menu);
    bool anyShown = false;
    for (const TMainMenuItem& item : MainMenuItems()) {
      if (qstrcmp(item.Menu, m.Name) != 0) continue;
      if (!MenuItemAllowed(item, user_->Rights(), host, port)) continue;
      const QString name = QLatin1String(item.Name);
      if (item.SeparatorBefore) menu->addSeparator();
      QAction* a = nullptr;
      if (own.contains(name)) {
        a = own.value(name);
        menu->addAction(a);
      } else if (name == QLatin1String("misPaevaInfo")) {
        QMenu* sub = menu->addMenu(item.Caption.toString());
        sub->addActions({ActCellATooH, ActCellTTooH, ActCellCount, ActCellTime, ActCellTime4, ActCellName});
        a = sub->menuAction();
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
    // "&Tegevused" (and a menu whose every item waits on a later window) goes when empty.
    if (!anyShown) menu->menuAction()->setVisible(false);
  }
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
  const QDate today = QDate::currentDate();
  ECurYear->setValue(today.year());
  CBCurMonth->setCurrentIndex(today.month() - 1);
  connect(ECurYear, &QSpinBox::valueChanged, this, [this] { HCurMonthChanged(); });
  connect(CBCurMonth, &QComboBox::currentIndexChanged, this, [this] { HCurMonthChanged(); });

  ToolBarFilter = new QToolBar(this);
  ToolBarFilter->setObjectName(QStringLiteral("ToolBarFilter"));
  CEFilter = new TBOButtonEdit(3, ToolBarFilter);
  CEFilter->setObjectName(QStringLiteral("CEFilter"));
  CEFilter->setReadOnly(true);
  CEFilter->setPlaceholderText(QStringLiteral("Filter"));
  CEFilter->setMinimumWidth(120);
  CEFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  CEFilter->Button(0)->setToolTip(QStringLiteral("Vali filter"));
  CEFilter->Button(1)->setToolTip(QStringLiteral("Vali parameetrite väärtused"));
  CEFilter->Button(1)->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  CEFilter->Button(2)->setToolTip(QStringLiteral("Koosta ad-hoc päring"));
  CEFilter->Button(2)->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(CEFilter, &TBOButtonEdit::ButtonClicked, this, [this](int index) { FilterButtonClick(index); });
  CEFilter->installEventFilter(this);
  ToolBarFilter->addWidget(CEFilter);
  filterSeparator_ = ToolBarFilter->addSeparator();
  ToolBarFilter->addAction(ActFindTLep);

  MainStatusBar = new QStatusBar(this);
  MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
  MainStatusBar->setSizeGripEnabled(false);
  LockPanel = new QLabel(MainStatusBar);
  LockPanel->setFixedWidth(16 + 4);
  UserPanel = new QLabel(user_->StatusText(), MainStatusBar);
  UserPanel->setMinimumWidth(UserPanel->fontMetrics().horizontalAdvance(UserPanel->text()) + 6);
  DefaultsPanel = new QLabel(MainStatusBar);
  MainStatusBar->addWidget(LockPanel);
  MainStatusBar->addWidget(UserPanel);
  MainStatusBar->addWidget(DefaultsPanel, 1);
}

TYearMonth TFQORMainWnd::GetCurMonth() const { return {ECurYear->value(), CBCurMonth->currentIndex() + 1}; }

void TFQORMainWnd::SetCurMonth(int year, int month) {
  {
    const QSignalBlocker b1(ECurYear), b2(CBCurMonth);
    ECurYear->setValue(year);
    CBCurMonth->setCurrentIndex(month - 1);
  }
  const QDate today = QDate::currentDate();
  if (QAction* go = MenuItem(QStringLiteral("miGoToCurMonth"))) {
    go->setText(vix::lib::FormatSettings().LongMonthNames[static_cast<std::size_t>(today.month() - 1)] + u' ' +
                QString::number(today.year()));
    go->setVisible(GetCurMonth() != TYearMonth{today.year(), today.month()});
  }
  HCurMonthChanged();
}

void TFQORMainWnd::HCurMonthChanged() {
  const TYearMonth ym = GetCurMonth();
  Guarded([&] { month_->SetMonth(ym.Year, ym.Month); });
  if (QAction* go = MenuItem(QStringLiteral("miGoToCurMonth"))) {
    const QDate today = QDate::currentDate();
    go->setVisible(ym != TYearMonth{today.year(), today.month()});
  }
  UpdateStatus();
}

void TFQORMainWnd::UpdateStatus() {
  if (!LockPanel) return;
  const bool locked = month_->IsMonthLocked();
  const QIcon lock = DMComnRes().ComnImageList().value(TDMComnRes::LockImage);
  LockPanel->setPixmap(locked && !lock.isNull() ? lock.pixmap(16, 16) : QPixmap());
  LockPanel->setText(locked && lock.isNull() ? QStringLiteral("L") : QString());
  LockPanel->setToolTip(locked ? QStringLiteral("Kuu on lukus") : QString());
}

IBOFilter TFQORMainWnd::GetCurrentFilter() { return month_->GetFilter(); }

void TFQORMainWnd::SetCurrentFilter(const IBOFilter& filter) {
  if (!filter) return;
  switch (month_->GetViewKind()) {
    case gvVahetus:
    case gvTootaja:
    case gvSnapshots:
      month_->SetFilter(filter);
      break;
    case gvPlaan: {
      // One contract at a time: the only one found, or the one the user picks.
      const vix::opf::IAnyBOList found = RunFilterWithParams(
          filter->CreateFilter(), [this](vix::opf::TFilterParameterList& p) { return AskFilterParams(this, p); });
      if (!found || found->GetCount() == 0) {
        WindowQuestions().Message(QStringLiteral("Tingimusele vastavaid töölepinguid ei ole."));
        return;
      }
      const vix::opf::IBaseBO one =
          found->GetCount() == 1 ? found->GetItem(0) : PickBOFromList(found, {}, nullptr, nullptr);
      if (!one) return;
      month_->SetFilter(FilterForContract(*dm_, one));
      break;
    }
    default:
      return;
  }
  RebuildFilterBar();
}

void TFQORMainWnd::RebuildFilterBar() {
  filterParams_ = month_->GetFilterParams();
  CEFilter->Button(1)->setVisible(!filterParams_.empty());
  CEFilter->clear();
  qDeleteAll(paramEditActions_);  // each deletes its edit
  paramEditActions_.clear();
  paramEdits_.clear();
  if (const IBOFilter filter = GetCurrentFilter())
    CEFilter->setText(filter->Name().isEmpty() ? filter->GetConditionText(&filterParams_) : filter->Name());
  CEFilter->setCursorPosition(0);
  for (int index = 0; index < int(filterParams_.size()) && paramEdits_.size() < MaxParamEdits; ++index) {
    const vix::opf::TFilterParameter& parameter = *filterParams_[std::size_t(index)];
    if (!IsPickableParam(parameter)) continue;
    auto* edit = new TBOButtonEdit(1, ToolBarFilter);
    edit->setReadOnly(true);
    edit->setProperty("Tag", index);
    edit->setToolTip(parameter.GetName());
    edit->setPlaceholderText(parameter.GetName());
    edit->setText(ParamValueText(parameter));
    edit->setCursorPosition(0);
    edit->setMinimumWidth(30);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(edit, &TBOButtonEdit::ButtonClicked, this,
            [this, edit] { PickParamValue(edit->property("Tag").toInt(), QStringLiteral(" ")); });
    edit->installEventFilter(this);
    paramEditActions_ << ToolBarFilter->insertWidget(filterSeparator_, edit);
    paramEdits_ << edit;
  }
}

void TFQORMainWnd::FilterButtonClick(int index, const QString& searchText) {
  Guarded([&] {
    switch (index) {
      case 0: {
        const int classId = month_->GetViewKind() == gvPlaan ? cid::IBOToolepinguLisa : -1;
        const IBOFilter chosen = std::dynamic_pointer_cast<TBOFilter>(PickFilter(searchText, classId));
        if (!chosen) return;
        SetCurrentFilter(chosen);
        ToolBarFilter->layout()->activate();  // places (and shows) the new edits
        for (TBOButtonEdit* edit : paramEdits_)
          if (edit->isEnabled() && edit->isVisible()) {
            edit->setFocus();
            break;
          }
        return;
      }
      case 1:
        if (AskFilterParams(this, filterParams_)) {
          month_->RefreshGrid();
          RebuildFilterBar();
        }
        return;
      case 2:
        SetCurrentFilter(CreateFilterForObjectDlg(this, true, false, cid::IBOToolepinguLisa));
        return;
      default:
        return;
    }
  });
}

void TFQORMainWnd::PickParamValue(int index, const QString& searchText) {
  Guarded([&] {
    if (index < 0 || index >= int(filterParams_.size())) return;
    const vix::opf::IFilterParameter parameter = filterParams_[std::size_t(index)];
    // The button's blank is no search.
    const vix::opf::IBaseBO chosen = PickBO(parameter->GetValueClass(), searchText.trimmed(), nullptr);
    if (!chosen) return;
    parameter->SetValue(vix::opf::TVariant(chosen));
    for (TBOButtonEdit* edit : paramEdits_)
      if (edit->property("Tag").toInt() == index) edit->setText(ParamValueText(*parameter));
    if (const IBOFilter filter = GetCurrentFilter(); filter && filter->Name().isEmpty())
      CEFilter->setText(filter->GetConditionText(&filterParams_));
    PostRefreshGrid();
  });
}

void TFQORMainWnd::PostRefreshGrid() {
  QMetaObject::invokeMethod(
      this, [this] { Guarded([this] { month_->RefreshGrid(); }); }, Qt::QueuedConnection);
}

void TFQORMainWnd::OnViewChanged() {
  const TGraafikuVaade v = month_->GetViewKind();
  const TGrDayInfo m = month_->GetDayInfo();
  const bool shifts = v == gvVahetus || v == gvSnapshots;
  const bool counted = shifts || v == gvTootaja;
  for (QAction* a : {ActCellTTooH, ActCellName, ActCellTime, ActCellTime4}) a->setVisible(shifts);
  for (QAction* a : {ActCellATooH, ActCellCount}) a->setVisible(counted);
  ActCellCount->setText(CellCountCaption(v));
  if (QAction* info = MenuItem(QStringLiteral("misPaevaInfo"))) info->setEnabled(counted);
  for (QAction* a : {ActViewVahetus, ActViewTootaja, ActViewKuupaev, ActViewPlaan, ActViewSShots})
    a->setChecked(a->data().toInt() == v);
  for (QAction* a : {ActCellATooH, ActCellTTooH, ActCellCount, ActCellTime, ActCellName, ActCellTime4})
    a->setChecked(a->data().toInt() == m);
  Guarded([this] { RebuildFilterBar(); });
}

void TFQORMainWnd::RunMenuItem(const QString& name) {
  Guarded([&] {
    const TMainMenuItem* item = FindMainMenuItem(name);
    if (!item) return;
    if (RunMainWndCommand(*this, name)) return;  // the window's own commands
    switch (item->Command) {
      case TMenuCommand::Register:
        ShowRegisterWindow(this, item->Tag);
        return;
      case TMenuCommand::Categorised:
        ShowCategorisedRegisterWindow(this, item->Tag);
        return;
      case TMenuCommand::NamedRegister:
        ShowNamedRegister(this, name);
        return;
      case TMenuCommand::None:
      case TMenuCommand::Later:
        return;
      case TMenuCommand::Command:
        break;
    }
    if (name == QLatin1String("misExit")) {
      reject();
    } else if (name == QLatin1String("miGoToCurMonth")) {
      const QDate today = QDate::currentDate();
      SetCurMonth(today.year(), today.month());
    } else if (name == QLatin1String("mmiKaughooldus")) {
      LaunchRemoteSupport(this, setup_->GetRemoteHost(), setup_->GetRemotePort());
    }
  });
}

void TFQORMainWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  LoadBounds(store);
  const QDate today = QDate::currentDate();
  SetCurMonth(today.year(), today.month());
  const int dayInfo = store.GetInteger(QStringLiteral("DayInf"), gdiATooH);
  const int view = store.GetInteger(QStringLiteral("Vaade"), gvVahetus);
  month_->ApplyView(static_cast<TGraafikuVaade>(std::clamp(view, int(gvNone), int(gvSnapshots))),
                    static_cast<TGrDayInfo>(std::clamp(dayInfo, int(gdiATooH), int(gdiTH_Time))));
}

void TFQORMainWnd::SaveSettings(vix::lib::ISetupStore& store) {
  SaveBounds(store);
  // A filter without an identity (an ad hoc query) leaves the stored one as it was.
  if (const IBOFilter filter = GetCurrentFilter(); filter && filter->GetID() != 0) {
    store.SetInteger(QStringLiteral("Filter"), filter->GetID());
    Guarded([&] { SaveFilterParams(store); });
  }
  store.SetInteger(QStringLiteral("DayInf"), month_->GetDayInfo());
  store.SetInteger(QStringLiteral("Vaade"), month_->GetViewKind());
}

void TFQORMainWnd::AfterFirstShow() {
  if (firstShown_ || !dm_) return;
  firstShown_ = true;
  ActFindTLep->setToolTip(QStringLiteral("Otsi tingimusele vastavaid töölepinguid"));
  Guarded([this] { RestoreFilter(); });
  StartIdleTimer();
  if (CEFilter->isEnabled()) CEFilter->setFocus();
}

void TFQORMainWnd::RestoreFilter() {
  // A stored filter that no longer exists loads nothing: the user's own list applies then.
  IBOFilter filter;
  auto store = GetWndSetupStore();
  if (store)
    if (const int id = store->GetInteger(QStringLiteral("Filter"), 0); id != 0)
      filter = vix::opf::FindBOOf<TBOFilter>(*dm_, id);
  if (filter) {
    SetCurrentFilter(filter);
    RestoreFilterParams(*store);
    return;
  }
  if (const int own = user_->User().StaticFilterID(); own != 0) filter = vix::opf::FindBOOf<TBOFilter>(*dm_, own);
  if (filter) SetCurrentFilter(filter);
}

void TFQORMainWnd::RestoreFilterParams(vix::lib::ISetupStore& store) {
  const vix::opf::TFilterParameterList parameters = month_->GetFilterParams();
  for (const vix::opf::IFilterParameter& p : parameters) {
    const QString key = ParamKey(*p);
    switch (p->GetValueKind()) {
      case vix::opf::fvkBO:
        // An object deleted since leaves the parameter as the filter has it.
        if (const int id = store.GetInteger(key, 0); id != 0 && IsPickableParam(*p)) {
          vix::opf::IBaseBO bo;
          dm_->FindBO(p->GetValueClass(), id, bo);
          if (bo) p->SetValue(vix::opf::TVariant(bo));
        }
        break;
      case vix::opf::fvkText:
        p->SetValue(vix::opf::TVariant(store.GetString(key, QString())));
        break;
      case vix::opf::fvkNumber:
        p->SetValue(vix::opf::TVariant(store.GetInteger(key, 0)));
        break;
      case vix::opf::fvkDate:
        p->SetValue(vix::opf::TVariant::OfDate(store.GetInteger(key, vix::lib::FromQDate(QDate::currentDate()))));
        break;
      default:
        break;
    }
    store.DeleteValue(key, vix::lib::svkInteger | vix::lib::svkString | vix::lib::svkBoolean);
  }
  if (parameters.empty()) return;
  RebuildFilterBar();
  PostRefreshGrid();
}

void TFQORMainWnd::SaveFilterParams(vix::lib::ISetupStore& store) {
  for (const vix::opf::IFilterParameter& p : month_->GetFilterParams()) {
    const vix::opf::TVariant value = p->GetValue();
    const QString key = ParamKey(*p);
    switch (p->GetValueKind()) {
      case vix::opf::fvkBO:
        if (value.VarType() == vix::opf::varUnknown && !value.IsBOList())
          if (auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(value.ToBO()); bo && bo->GetID() != 0)
            store.SetInteger(key, bo->GetID());
        break;
      case vix::opf::fvkText:
        store.SetString(key, value.IsString() ? value.ToString() : QString());
        break;
      case vix::opf::fvkNumber:
        if (value.IsOrdinal()) store.SetInteger(key, value.ToInt32());
        break;
      case vix::opf::fvkDate:
        if (value.IsOrdinal() || value.IsFloat()) store.SetInteger(key, vix::lib::DateOf(value.ToDouble()));
        break;
      default:
        break;
    }
  }
}

void TFQORMainWnd::StartIdleTimer() {
  if (setup_->GetIdleTimeout() == 0) return;
  idle_->Activity();
  qApp->installEventFilter(this);
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(TIdleExit::TimerInterval);
  connect(idleTimer_, &QTimer::timeout, this, &TFQORMainWnd::IdleTick);
  idleTimer_->start();
}

bool TFQORMainWnd::eventFilter(QObject* watched, QEvent* event) {
  // A character typed into the filter edit or a parameter edit opens its picker with it.
  if (event->type() == QEvent::KeyPress && CEFilter &&
      (watched == CEFilter || paramEdits_.contains(qobject_cast<TBOButtonEdit*>(watched))))
    if (const QString typed = TypedText(*static_cast<QKeyEvent*>(event)); !typed.isEmpty()) {
      QPointer<QObject> target(watched);
      QMetaObject::invokeMethod(
          this,
          [this, target, typed] {
            if (!target) return;
            if (target == CEFilter)
              FilterButtonClick(0, typed);
            else
              PickParamValue(target->property("Tag").toInt(), typed);
          },
          Qt::QueuedConnection);
      idle_->Activity();
      return true;
    }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      idle_->Activity();
      break;
    default:
      break;
  }
  return TFBaseWnd::eventFilter(watched, event);
}

void TFQORMainWnd::IdleTick() {
  const std::uint32_t timeout = setup_->GetIdleTimeout();
  switch (idle_->Tick(timeout, idleQuestion_ != nullptr)) {
    case TIdleExit::Nothing:
      return;
    case TIdleExit::Close:
      // The question of an earlier tick is still open: end its loop, then close.
      closeAfterQuestion_ = true;
      idleQuestion_->done(QMessageBox::No);
      return;
    case TIdleExit::Ask:
      break;
  }
  // The question runs its loop after this tick has returned: Qt does not fire a timer again
  // while its handler is still running, and the next tick must reach the open question.
  if (idleQuestion_ || askPending_) return;
  askPending_ = true;
  QMetaObject::invokeMethod(
      this, [this, timeout] { AskIdleQuestion(timeout); }, Qt::QueuedConnection);
}

void TFQORMainWnd::AskIdleQuestion(std::uint32_t timeout) {
  askPending_ = false;
  QApplication::beep();
  QApplication::alert(this, 1200);
  QMessageBox box(QMessageBox::Information, windowTitle(), IdleQuestionText(timeout),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::Yes);
  box.setProperty("Tag", TIdleExit::TimerID);
  idleQuestion_ = &box;
  const int answer = box.exec();
  idleQuestion_ = nullptr;
  if (closeAfterQuestion_ || answer == QMessageBox::Yes) CloseWithoutQuestion();
}

void TFQORMainWnd::CloseWithoutQuestion() {
  askOnClose_ = false;
  // Modal windows over this one go first.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    auto* dlg = qobject_cast<QDialog*>(modal);
    if (!dlg || dlg == this) break;
    dlg->reject();
    if (dlg->isVisible()) break;
  }
  reject();
}

void TFQORMainWnd::reject() {
  if (askOnClose_ && !WindowQuestions().Confirm(QStringLiteral("Kas soovid programmist väljuda?"))) return;
  TFBaseWnd::reject();
}

void TFQORMainWnd::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the main window.
  if (event->key() == Qt::Key_Escape) return;
  TFBaseWnd::keyPressEvent(event);
}

void TFQORMainWnd::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (idleTimer_) {
    idleTimer_->stop();
    qApp->removeEventFilter(this);
  }
  if (dm_ && user_) Guarded([this] { user_->Save(); });
  TWindowEnvironment& env = WindowEnvironment();
  env.SetupStoreProvider = nullptr;
  env.DataManager = nullptr;
  if (connection_) connection_->Disconnect();
}

}  // namespace qor
