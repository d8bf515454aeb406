#pragma once
#include <QFont>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>

#include "shell/base/embeddablewnd.h"
#include "views/monthdetails/grdetails.h"

class QAction;
class QMenu;
class QSplitter;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor {

class TBOSysSetup;
class TFBaseSubDetailsWnd;

// The details panel's base: an embeddable window following the month grid's focus through
// the callbacks the month window sets (Callbacks; unset ones answer their defaults). Both
// minimum sizes are cleared when it is embedded.
class TFBaseGrDetailsWnd : public TFBaseEmbeddableWnd {
  Q_OBJECT
 public:
  explicit TFBaseGrDetailsWnd(QString setupKey, QWidget* parent = nullptr);

  // Embeds the window in `host` (TFBaseEmbeddableWnd::CreateEmbedded) without minimum sizes.
  void Embed(QWidget* host);

  TGrDetailsCallbacks Callbacks;

  // The schedule item of the focused node in gvVahetus or gvSnapshots on the "Päev" tab.
  virtual IBOGraafikuItem GetCurrentItem() = 0;
  virtual void SetView(TGraafikuVaade view, int tab) = 0;
  virtual void RefreshDetails() = 0;
  // OnRefreshRow(row, date), then RefreshDetails.
  void RowChanged(const vix::opf::IBaseBO& row, vix::TIntDate date);
};

// The details panel of the month window (settings key "TFGrDetailsVTTabsWnd"): the tab strip
// TabCDetailsView over the tree list VTDetails and, below the splitter SplitDetails, the host
// PnlSubDet of the sub-detail pane. Its state and rules are TGrDetailsModel's
// (views/monthdetails/grdetails.h), made on first need with the program context's data manager; the
// widget shows its list, tabs and commands (DetailsActList, PopMListOps, PopMSum) and hands
// the focus, tab and header changes to it. The sub-detail panes are made by PaneFactory
// (none while it is unset: the pane host stays hidden), given their callbacks and refreshed
// after every focus change and refresh; a pane's settings are stored when it goes and when
// the panel stores its own. Settings: "DDGL" and the "H" heights.
class TFGrDetailsVTTabsWnd : public TFBaseGrDetailsWnd {
  Q_OBJECT
 public:
  explicit TFGrDetailsVTTabsWnd(std::shared_ptr<TBOSysSetup> setup, QWidget* parent = nullptr);
  ~TFGrDetailsVTTabsWnd() override;

  // Raises vix::Exception when the program context has no data manager.
  TGrDetailsModel& Model();

  IBOGraafikuItem GetCurrentItem() override { return Model().GetCurrentItem(); }
  void SetView(TGraafikuVaade view, int tab) override { Model().SetView(view, tab); }
  void RefreshDetails() override { Model().RefreshDetails(); }

  // Makes the pane of a class inside PnlSubDet (nullptr: none); unset: no pane.
  std::function<TFBaseSubDetailsWnd*(TSubPaneClass pane, QWidget* host)> PaneFactory;
  TFBaseSubDetailsWnd* SubPane() const { return subPane_; }
  // "Kustuta" (its menu item or the Delete key) emptied the list, or a delete emptied a list
  // of the pane (its OnListEmptied), that held the keyboard focus: the month window takes
  // the focus back to its grid (unset: it stays in the empty list).
  std::function<void()> OnListEmptied;

  QTabBar* TabCDetailsView = nullptr;
  QTreeWidget* VTDetails = nullptr;
  QSplitter* SplitDetails = nullptr;
  QWidget* PnlSubDet = nullptr;
  QMenu* PopMListOps = nullptr;
  QMenu* PopMSum = nullptr;
  QAction *ActAddToo = nullptr, *ActEdiToo = nullptr, *ActDelItem = nullptr, *ActSetVahColor = nullptr,
          *ActSetDefColor = nullptr, *ActFocD = nullptr, *ActCopy = nullptr;
  QAction *pmiPikenda = nullptr, *pmiTeisenda = nullptr, *pmiMakeLuus = nullptr, *pmiMakeTSTS = nullptr,
          *pmiMakeSeis = nullptr, *miValiSummad = nullptr;

  // The actions' visibility and enabling from the model (before a menu shows and after the
  // list changed).
  void UpdateActions();
  // The width the panel is designed at: its tab strip with all four captions whole, and
  // not below the activity list's designed columns.
  int DesignedWidth() const;

 protected:
  void InitWindow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;

 private:
  void BuildActions();
  void ShowList();
  // Whether VTDetails shows the list's columns and decoration already.
  bool ColumnsShown(const TDetailsList& list, bool nested) const;
  void ShowColumns(const TDetailsList& list, bool nested);
  // The width of a text in the list's font (kept per text while the font stays).
  int TextWidth(const QString& text);
  void ShowTabs();
  void ShowPane();
  void ShowFocus();
  QTreeWidgetItem* ItemAt(const TNodePath& path) const;
  TNodePath PathOf(QTreeWidgetItem* item) const;
  void ShowHeaderMenu(const QPoint& pos);
  void ShowListMenu(const QPoint& pos);
  // Whether the list's menu offers ActDelItem ("Kustuta" of PopMListOps, visible and
  // enabled), which the Delete key in the list then runs.
  bool DeleteOffered();

  std::shared_ptr<TBOSysSetup> setup_;
  std::unique_ptr<TGrDetailsModel> model_;
  void DropPane();

  TFBaseSubDetailsWnd* subPane_ = nullptr;
  TSubPaneClass subPaneClass_ = spNone;
  bool showing_ = false;
  // The columns and tree decoration last set on VTDetails.
  struct TShownColumns {
    std::vector<TDetailsColumn> Columns;
    bool Decorated = false;
    int Indent = 0;
    int TreeColumn = 0;
    friend bool operator==(const TShownColumns&, const TShownColumns&) = default;
  };
  std::optional<TShownColumns> shownColumns_;
  QFont widthsFont_;
  QHash<QString, int> textWidths_;
};

}  // namespace qor
