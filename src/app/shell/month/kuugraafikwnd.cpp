#include "shell/month/kuugraafikwnd.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "lib/setup.h"
#include "model/sysbo.h"
#include "shell/base/colors.h"
#include "shell/base/comnres.h"
#include "shell/base/waitcursor.h"
#include "shell/month/bandedgrid.h"
#include "shell/month/daycellpaint.h"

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
  setMinimumSize(480, 240);
  ActFocGr = new QAction(this);
  ActFocGr->setObjectName(QStringLiteral("ActFocGr"));
  ActFocGr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  ActFocGr->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(ActFocGr);
  connect(ActFocGr, &QAction::triggered, this, [this] {
    if (GridGraafik && GridGraafik->isEnabled()) GridGraafik->ScrollingPane()->setFocus();
  });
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
    if (OnGridChanged) OnGridChanged();
  };
  GridGraafik = new TBandedGrid(model_->Grid(), pnlClient);
  GridGraafik->setObjectName(QStringLiteral("GridGraafik"));
  pnlClient->layout()->addWidget(GridGraafik);
  model_->OnBandsChanged = [this] { GridGraafik->Relayout(); };
  GridGraafik->OnFocusedCellChanged = [this](int row, int column) { model_->SetFocusedCell(row, column); };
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
  GridGraafik->OnContextMenu = [this](const TGridHit& hit, const QPoint& pos) {
    ShowContextMenu(hit.What, hit.BandTag, pos);
  };
  BuildMenus();
  ApplyUserOptions();
  return *model_;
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

void TFKuuGraafikWnd::ShowContextMenu(int what, int bandTag, const QPoint& globalPos) {
  if (what != TGridHit::htCell || model_->GetViewKind() != gvVahetus) return;
  QMenu* menu = bandTag == gbEmployee ? PopMIsik : bandTag == gbDays ? PopMGrDay : nullptr;
  if (!menu) return;
  const QList<QAction*> actions = menu->actions();
  if (std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible() && !a->isSeparator(); }))
    menu->popup(globalPos);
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
}

void TFKuuGraafikWnd::SaveSettings(vix::lib::ISetupStore& store) {
  store.SetInteger(QStringLiteral("PnlDetailsWidth"), PnlDetails->width());
  if (model_) model_->StoreSettings();
}

TMonthWindow MakeKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup) {
  auto window = std::make_unique<TFKuuGraafikWnd>(std::move(setup));
  IKuuGraafikWnd* seam = window.get();
  return {std::move(window), seam};
}

}  // namespace qor
