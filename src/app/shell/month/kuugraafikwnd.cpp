#include "shell/month/kuugraafikwnd.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "lib/setup.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "shell/base/colors.h"
#include "shell/base/comnres.h"
#include "shell/base/waitcursor.h"
#include "shell/edits/boedit.h"
#include "shell/month/bandedgrid.h"
#include "shell/month/daycellpaint.h"
#include "shell/month/grdetailswnd.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

TFKuuGraafikWnd::TFKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup, QWidget* parent)
    : TFBaseEmbeddableWnd(QStringLiteral("TFKuuGraafikWnd"), parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("TFKuuGraafikWnd"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SplitGr_Details = new QSplitter(Qt::Horizontal, this);
  SplitGr_Details->setObjectName(QStringLiteral("SplitGr_Details"));
  pnlClient = new QWidget(SplitGr_Details);
  pnlClient->setObjectName(QStringLiteral("pnlClient"));
  auto* client = new QVBoxLayout(pnlClient);
  client->setContentsMargins(0, 0, 0, 0);
  PnlDetails = new QWidget(SplitGr_Details);
  PnlDetails->setObjectName(QStringLiteral("PnlDetails"));
  SplitGr_Details->addWidget(pnlClient);
  SplitGr_Details->addWidget(PnlDetails);
  SplitGr_Details->setStretchFactor(0, 1);
  SplitGr_Details->setStretchFactor(1, 0);
  SplitGr_Details->setSizes({1, 0});
  layout->addWidget(SplitGr_Details);
  MakeDetails();
  setMinimumSize(480, 240);
  ActFocGr = new QAction(this);
  ActFocGr->setObjectName(QStringLiteral("ActFocGr"));
  ActFocGr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  ActFocGr->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(ActFocGr);
  connect(ActFocGr, &QAction::triggered, this, [this] {
    if (GridGraafik && GridGraafik->isEnabled()) GridGraafik->ScrollingPane()->setFocus();
  });
  const auto action = [this](const char* name, const QString& caption, void (TKuuGraafikGroupCommands::*run)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, run] { Guarded([&] { (GroupCommands().*run)(); }); });
    return a;
  };
  ActCreateGroups =
      action("ActCreateGroups", QStringLiteral("Moodusta grupid..."), &TKuuGraafikGroupCommands::CreateGroups);
  ActSelGroping =
      action("ActSelGroping", QStringLiteral("Vali grupeering..."), &TKuuGraafikGroupCommands::SelectGrouping);
  ActSelGroping->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  ActGroupBy =
      action("ActGroupBy", QStringLiteral("Grupeeri veeru järgi..."), &TKuuGraafikGroupCommands::GroupByColumns);
  ActGroupBy->setEnabled(false);
}

TFKuuGraafikWnd::~TFKuuGraafikWnd() {
  // The grid shows the model's table: it goes first.
  delete GridGraafik;
  GridGraafik = nullptr;
}

TKuuGraafikWndModel& TFKuuGraafikWnd::Model() {
  if (model_) return *model_;
  model_ = std::make_unique<TKuuGraafikWndModel>(GetDataManager(), setup_);
  // Each view's layout lives in the window's settings store, when there is one.
  if (const std::shared_ptr<vix::lib::ISetupStore> store = GetWndSetupStore()) model_->AttachLayoutStore(store);
  model_->OnGridChanged = [this] {
    ActGroupBy->setEnabled(model_->GetViewKind() == gvVahetus);
    // A new view or new rows: the panel follows the view and the focused column.
    detailsBand_ = model_->GetFocusedBandKind();
    Guarded([&] {
      Details->SetView(model_->GetViewKind(), detailsBand_ ? detailsBand_ : int(gbDays));
      Details->RefreshDetails();
    });
    if (OnGridChanged) OnGridChanged();
  };
  GridGraafik = new TBandedGrid(model_->Grid(), pnlClient);
  GridGraafik->setObjectName(QStringLiteral("GridGraafik"));
  pnlClient->layout()->addWidget(GridGraafik);
  model_->OnBandsChanged = [this] { GridGraafik->Relayout(); };
  GridGraafik->OnFocusedCellChanged = [this](int row, int column) { FocusChanged(row, column); };
  GridGraafik->OnCustomDraw = [this](QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     const ICellTextPainter& text) {
    return PaintDayCell(painter, option, index, model_->Grid(), text);
  };
  GridGraafik->OnHeaderHint = [this](int bandTag, int columnTag) {
    if (bandTag != gbDays) return QString();
    const TKuuGraafikWndModel::TDayHint hint = model_->DayHeaderHint(columnTag);
    if (hint.Caption.isEmpty()) return QString();
    return (QStringList{hint.Caption} + hint.Lines).join(QLatin1Char('\n'));
  };
  GridGraafik->OnContextMenu = [this](const TGridHit& hit, const QPoint& pos) { ShowContextMenu(hit, pos); };
  model_->Choosers.PickSet = [](std::vector<bool>& set, const QStringList& captions, bool allowEmpty,
                                const std::vector<bool>& hidden) {
    return PickSetMembers(set, int(captions.size()) - 1, captions, allowEmpty, hidden);
  };
  model_->Choosers.PickOrdered = [](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                                    bool allowEmpty, const QStringList& captions) {
    return PickSetMembersOrdered(candidates, ordered, 1, allowEmpty, captions);
  };
  model_->Choosers.EditOrder = [](const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed) {
    return EditListOrder(list, allowed);
  };
  BuildMenus();
  WireRowCommands();
  WireGroupCommands();
  model_->OnBandsChanged = [this] {
    GridGraafik->Relayout();
    UpdatePlanChooser();
  };
  ApplyUserOptions();
  Details->RestoreSettings();
  Guarded([&] { Details->SetView(model_->GetViewKind(), gbDays); });
  return *model_;
}

void TFKuuGraafikWnd::MakeDetails() {
  Details = new TFGrDetailsVTTabsWnd(setup_);
  Details->Embed(PnlDetails);
  TGrDetailsCallbacks& cb = Details->Callbacks;
  cb.OnGetFocusedRow = [this] { return model_ ? model_->GetFocusedRow() : nullptr; };
  cb.OnGetFocusedBandKind = [this] { return model_ ? model_->GetFocusedBandKind() : 0; };
  cb.OnGetFocusedDate = [this] { return model_ ? model_->GetFocusedDate() : vix::NoDate; };
  cb.OnRefreshRow = [this](const vix::opf::IBaseBO&, vix::TIntDate) {
    if (model_) model_->RefreshRow();
  };
  cb.OnGetFocusedDayItems = [this] { return model_ ? model_->GetFocusedDayItems() : nullptr; };
  cb.OnGetShownMonth = [this] { return model_ ? model_->GetShownMonth() : std::pair{0, 0}; };
  cb.OnGetFocusedRowObject = [this] { return model_ ? model_->GetFocusedRowObject() : std::nullopt; };
  cb.OnGetFocusedGraafikugaObjekt = [this] { return model_ ? model_->GetFocusedGraafikugaObjekt() : nullptr; };
  cb.OnIsEditablePlan = [this](const IBOSnapshotName& plan) { return model_ && model_->IsEditablePlan(plan); };
}

void TFKuuGraafikWnd::FocusChanged(int row, int column) {
  const bool newRecord = row != focusedRow_;
  const bool newColumn = column != focusedColumn_;
  focusedRow_ = row;
  focusedColumn_ = column;
  model_->SetFocusedCell(row, column);
  Guarded([&] {
    if (newColumn) {
      const int band = model_->GetFocusedBandKind();
      Details->SetView(model_->GetViewKind(), band);
      // In the plan view a band change shows the other plan's items.
      if (model_->GetViewKind() == gvPlaan && band != detailsBand_) Details->RefreshDetails();
      detailsBand_ = band;
    }
    if (newRecord) {
      Details->RefreshDetails();
      for (QTableView* pane : GridGraafik->findChildren<QTableView*>()) pane->viewport()->update();
    }
  });
}

void TFKuuGraafikWnd::InitWindow() {
  TFBaseEmbeddableWnd::InitWindow();
  Model();
}

void TFKuuGraafikWnd::BuildMenus() {
  const auto make = [this](const std::vector<TMonthMenuItem>& items, const QString& name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const TMonthMenuItem& i : items) {
      QAction* a = i.Separator ? menu->addSeparator() : menu->addAction(i.Caption);
      a->setObjectName(i.Name);
      if (!i.Shortcut.isEmpty()) a->setShortcut(QKeySequence(i.Shortcut));
      a->setVisible(i.Shown);
    }
    return menu;
  };
  const TKuuGraafikMenus& menus = model_->Menus();
  PopMGrDay = menus.HasDayMenu ? make(menus.PopMGrDay, QStringLiteral("PopMGrDay")) : nullptr;
  PopMIsik = make(menus.PopMIsik, QStringLiteral("PopMIsik"));
}

void TFKuuGraafikWnd::ShowContextMenu(const TGridHit& hit, const QPoint& globalPos) {
  const int what = hit.What == TGridHit::htBandHeader     ? 1
                   : hit.What == TGridHit::htColumnHeader ? 2
                   : hit.What == TGridHit::htCell         ? 3
                                                          : 0;
  const TGridMenu kind =
      GridPopupMenu(what, hit.BandTag, model_->GetViewKind(), model_->IsEditablePlan(model_->GetCurrentPlan()));
  if (kind != gpmIsik && kind != gpmGrDay) {
    if (kind != gpmNone) ShowHeaderMenu(kind, hit, globalPos);
    return;
  }
  QMenu* menu = kind == gpmIsik ? PopMIsik : PopMGrDay;
  if (!menu) return;
  if (kind == gpmIsik) UpdateRowCommands();
  if (kind == gpmGrDay)
    if (QAction* mark = menu->findChild<QAction*>(QStringLiteral("pmiMarkVah"), Qt::FindDirectChildrenOnly)) {
      const auto items = model_->GetFocusedDayItems();
      mark->setEnabled(items && items->GetCount() == 1);
    }
  const QList<QAction*> actions = menu->actions();
  if (std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible() && !a->isSeparator(); }))
    menu->popup(globalPos);
}

void TFKuuGraafikWnd::ShowHeaderMenu(TGridMenu kind, const TGridHit& hit, const QPoint& globalPos) {
  // The clicked column's width, kept for "Kõik veerud sama laiaks".
  const int keptWidth = hit.Column >= 0 ? model_->Grid().ColumnDefAt(hit.Column).Width : 0;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const TGridMenuItem& item : GridMenuItems(kind, model_->MenuState(hit.BandTag))) {
    if (item.Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(item.Caption);
    a->setObjectName(item.Name);
    a->setCheckable(item.Checkable);
    a->setChecked(item.Checked);
    a->setVisible(item.Visible);
    if (item.Command == gmcSameWidth) a->setData(keptWidth);
    const TGridMenuCommand command = item.Command;
    connect(a, &QAction::triggered, this,
            [this, command, hit, keptWidth] { Guarded([&] { RunHeaderCommand(command, hit, keptWidth); }); });
  }
  menu->popup(globalPos);
}

void TFKuuGraafikWnd::RunHeaderCommand(TGridMenuCommand command, const TGridHit& hit, int keptWidth) {
  TKuuGraafikWndModel& model = Model();
  TMonthGridModel& grid = model.Grid();
  const auto fitBands = [&](int bandTag) {
    for (std::size_t b = 0; b < grid.Bands().size(); ++b)
      if (grid.Bands()[b].Tag == bandTag) {
        // A band of one column fits that column.
        GridGraafik->FitBand(int(b));
      }
  };
  switch (command) {
    case gmcChooseColumns:
      model.ChooseColumns(hit.BandTag == gbShift ? gbShift : hit.BandTag);
      break;
    case gmcPlanColumn:
      model.TogglePlanColumn();
      break;
    case gmcRowNumbers:
      model.ToggleRowNumbers();
      break;
    case gmcSort:
      model.SortByFields();
      break;
    case gmcExpandGroups:
      grid.ExpandAll();
      break;
    case gmcCollapseGroups:
      grid.CollapseAll();
      break;
    case gmcFitColumns:
      fitBands(hit.BandTag);
      break;
    case gmcFixed:
      model.ToggleFixed(hit.BandTag);
      break;
    case gmcFooter:
      model.ToggleFooter();
      break;
    case gmcGroupBy:
      if (hit.Column >= 0) model.GroupByColumn(grid.ColumnDefAt(hit.Column).Tag);
      break;
    case gmcFitColumn:
      if (hit.Column >= 0) GridGraafik->FitColumn(hit.Column);
      break;
    case gmcSameWidth:
      model.SetSameDayWidth(keptWidth);
      break;
    case gmcNone:
      break;
  }
  GridGraafik->Relayout();
}

namespace {

// The action named `name` of `menu` (nullptr when the rights freed it).
QAction* ActionOf(QMenu* menu, const char* name) {
  return menu ? menu->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void Show(QAction* action, const TCommandItem& item) {
  if (!action) return;
  action->setVisible(item.Visible);
  action->setEnabled(item.Enabled);
  if (!item.Caption.isEmpty()) action->setText(item.Caption);
  action->setData(item.Tag);
}

// Opens the plan picker when a character is typed into a plan edit.
class TTypedKeyFilter : public QObject {
 public:
  TTypedKeyFilter(QObject* parent, std::function<void(const QString&)> onTyped)
      : QObject(parent), onTyped_(std::move(onTyped)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text().trimmed();
      if (!text.isEmpty() && text.at(0).isPrint()) {
        onTyped_(text);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(const QString&)> onTyped_;
};

}  // namespace

void TFKuuGraafikWnd::WireRowCommands() {
  commands_ = std::make_unique<TKuuGraafikPlanCommands>(*model_, GetDataManager(), WindowQuestions());
  const auto wire = [this](QMenu* menu, const char* name, void (TKuuGraafikPlanCommands::*run)()) {
    if (QAction* a = ActionOf(menu, name))
      connect(a, &QAction::triggered, this, [this, run] { Guarded([&] { ((*commands_).*run)(); }); });
  };
  wire(PopMIsik, "pmiPlaan", &TKuuGraafikPlanCommands::SetPlaan);
  wire(PopMIsik, "pmiRestoreSS", &TKuuGraafikPlanCommands::RestoreSS);
  wire(PopMIsik, "pmiDelKuuGr", &TKuuGraafikPlanCommands::DelKG);
  wire(PopMIsik, "pmiReloadGr", &TKuuGraafikPlanCommands::ReloadRow);
  wire(PopMIsik, "pmiShowPlaan", &TKuuGraafikPlanCommands::ShowPlaan);
  wire(PopMGrDay, "miKopeeriGr", &TKuuGraafikPlanCommands::CopySchedule);
}

void TFKuuGraafikWnd::WireGroupCommands() {
  groups_ = std::make_unique<TKuuGraafikGroupCommands>(*model_, GetDataManager());
  groups_->PickGrouping = [](const vix::opf::IAnyBOList& groupings) -> IBOGrupp {
    const TPickBOFromList& pick = AppContext().PickBOFromList;
    if (!pick) throw vix::Exception(QStringLiteral("Vali grupeering...: waits on the grouping picker"));
    return std::dynamic_pointer_cast<TBOGrupp>(pick(groupings, QString(), nullptr, nullptr));
  };
  groups_->GroupingsChanged = [this] {
    if (OnGroupingsChanged) OnGroupingsChanged();
  };
}

TKuuGraafikGroupCommands& TFKuuGraafikWnd::GroupCommands() {
  Model();
  return *groups_;
}

void TFKuuGraafikWnd::UpdateRowCommands() {
  Show(ActionOf(PopMIsik, "pmiPlaan"), commands_->PlanItem());
  Show(ActionOf(PopMIsik, "pmiRestoreSS"), commands_->RestoreItem());
  Show(ActionOf(PopMIsik, "pmiDelKuuGr"), commands_->DeleteItem());
  if (QAction* a = ActionOf(PopMIsik, "pmiShowPlaan")) a->setEnabled(model_->GetFocusedRow() != nullptr);
}

void TFKuuGraafikWnd::UpdatePlanChooser() {
  TGraafikuPlaanDataSource* plan = model_->PlanSource();
  if (model_->GetViewKind() != gvPlaan || !plan) {
    delete selSSpnl;
    selSSpnl = nullptr;
    return;
  }
  if (!selSSpnl) {
    selSSpnl = new QWidget(pnlClient);
    selSSpnl->setObjectName(QStringLiteral("selSSpnl"));
    auto* row = new QHBoxLayout(selSSpnl);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(6);
    for (int which = 0; which < 2; ++which) {
      auto* edit = new TBOButtonEdit(1, selSSpnl);
      edit->setObjectName(which == 0 ? QStringLiteral("selSSFirst") : QStringLiteral("selSSSecond"));
      edit->setReadOnly(true);
      row->addWidget(edit, 1);
      connect(edit, &TBOButtonEdit::ButtonClicked, this,
              [this, which] { Guarded([&] { ChoosePlan(which, QString()); }); });
      edit->installEventFilter(new TTypedKeyFilter(
          edit, [this, which](const QString& typed) { Guarded([&] { ChoosePlan(which, typed); }); }));
    }
    static_cast<QVBoxLayout*>(pnlClient->layout())->insertWidget(0, selSSpnl);
  }
  const QList<TBOButtonEdit*> edits = selSSpnl->findChildren<TBOButtonEdit*>();
  if (edits.size() == 2) {
    edits[0]->setText(plan->GetFirstPlan() ? plan->GetFirstPlan()->Name() : QString());
    edits[1]->setText(plan->GetSecondPlan() ? plan->GetSecondPlan()->Name() : QString());
  }
}

void TFKuuGraafikWnd::ChoosePlan(int which, const QString& typed) {
  TGraafikuPlaanDataSource* plan = model_->PlanSource();
  if (!plan) return;
  const IBOSnapshotName own = which == 0 ? plan->GetFirstPlan() : plan->GetSecondPlan();
  const auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(
      PickBO(vix::opf::BOClassGUID(cid::IBOSnapshotName), typed.trimmed(), own));
  if (!chosen) return;
  model_->SetPlanOfBand(which, chosen);
  UpdatePlanChooser();
}

void TFKuuGraafikWnd::ReloadData() {
  TWaitCursor wait;
  Model().ReloadData();
}

void TFKuuGraafikWnd::ApplyUserOptions() {
  TKuuGraafikWndModel& model = Model();
  model.ApplyUserOptions();
  const TMonthGridOptions& o = model.GridOptions();
  QFont font(o.FontName);
  if (o.FontSize > 0) font.setPointSize(o.FontSize);
  GridGraafik->SetGridOptions(font, o.InvertSelect, o.HideSelection);
  const TMonthGridStyles& s = model.Grid().Styles();
  TDMComnRes& res = DMComnRes();
  const auto style = [](const TGridColors& c) { return TGridStyle{ToQColor(c.Text), ToQColor(c.Back)}; };
  res.StyleColHPyhaEel = style(s.HeaderPreHoliday);
  res.StyleColHNV = style(s.HeaderWeekend);
  res.StyleColHPyha = style(s.HeaderHoliday);
  res.StyleNegValue = style(s.NegValue);
  res.StylePosValue = style(s.PosValue);
}

void TFKuuGraafikWnd::StoreSettings() { TFBaseWnd::StoreSettings(); }

void TFKuuGraafikWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  const int width = store.GetInteger(QStringLiteral("PnlDetailsWidth"), 0);
  SplitGr_Details->setSizes({std::max(1, SplitGr_Details->width() - width), width});
  Details->RestoreSettings();
}

void TFKuuGraafikWnd::SaveSettings(vix::lib::ISetupStore& store) {
  store.SetInteger(QStringLiteral("PnlDetailsWidth"), PnlDetails->width());
  Details->StoreSettings();
  if (model_) model_->StoreSettings();
}

TMonthWindow MakeKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup) {
  auto window = std::make_unique<TFKuuGraafikWnd>(std::move(setup));
  IKuuGraafikWnd* seam = window.get();
  return {std::move(window), seam};
}

}  // namespace qor
