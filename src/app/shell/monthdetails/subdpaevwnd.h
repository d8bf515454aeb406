#pragma once
#include <memory>
#include <optional>

#include "shell/monthdetails/subdetailswnd.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;

namespace qor {

class TSubDPaevModel;
class TvixPanel;

// The day pane of the details panel's "Päev" tab: the focused activity's times, work type,
// subunit, pay type, remarks and analytics codes, and the extra pays of the focused row on
// that date (edited and deleted from their list's popup). The texts and commands are
// TSubDPaevModel's (views/monthdetails/subdpaev.h); this class builds the controls in code and wires them.
//
// Controls: ActivityPanel "Tegevuse andmed" filling the pane above ExtraPayPanel "Lisatasud"
// (only with LisatasudeNagemine) in ExtraPaySplitter (minimum size 70); in ActivityPanel the
// four labels stacked 3 pixels apart from (3, 3), AnalyticsTree below them and, in
// RemarksSplitter (minimum size 45), RemarksPanel "Märkused" (40 pixels high) with the
// read-only RemarksMemo. The title buttons collapse and expand the panels: collapsing the
// activity panel hands its room to the extra pays and expanding it gives the extra pays back
// their height; the remarks and extra-pay panels collapse to their title rows. A collapsed
// extra-pay panel's title counts its rows ("Lisatasud (2)").
//
// Settings (under "TFSubDPaevWnd"): "PnlMarkus" and "PnlTasud" the two panels expanded (by
// default as they are), "ColS" (true) and "ColT" (false) the "Summa" and "Tunnid" columns
// shown, "GroupAnal" (true) "Grupeeri klassid" checked; "GroupAnal" is also written at once
// when the check item is clicked.
class TFSubDPaevWnd : public TFBaseSubDetailsWnd {
  Q_OBJECT
 public:
  explicit TFSubDPaevWnd(QWidget* parent = nullptr);
  ~TFSubDPaevWnd() override;

  void RefreshPane() override;
  TSubDPaevModel& Model() { return *model_; }

  TvixPanel* ActivityPanel = nullptr;
  TvixPanel* RemarksPanel = nullptr;
  TvixPanel* ExtraPayPanel = nullptr;  // nullptr without LisatasudeNagemine
  QPlainTextEdit* RemarksMemo = nullptr;
  QTreeWidget* ExtraPayList = nullptr;  // nullptr without LisatasudeNagemine
  QSplitter* ExtraPaySplitter = nullptr;
  QSplitter* RemarksSplitter = nullptr;
  QTreeWidget* AnalyticsTree = nullptr;
  QLabel* TimeLabel = nullptr;
  QLabel* WorkTypeLabel = nullptr;
  QLabel* SubunitLabel = nullptr;
  QLabel* PayTypeLabel = nullptr;
  QAction* miGroupAnal = nullptr;       // "Grupeeri klassid"
  QMenu* PopMExtraPay = nullptr;        // nullptr without LisatasudeSisestamine
  QMenu* PopMExtraPayHeader = nullptr;  // the columns shown
  QAction* miMuudaLisatasu = nullptr;
  QAction* miKustutaLisatasu = nullptr;

  static constexpr int kExtraPaySplitterMin = 70;
  static constexpr int kRemarksSplitterMin = 45;
  static constexpr int kRemarksHeight = 40;

 protected:
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;

 private:
  void BuildControls();
  void BuildExtraPays();
  void BuildActivity();
  void ShowTexts();
  void ShowAnalytics();
  void ShowExtraPays();
  void GroupAnalClicked();
  void RemarksToggled();
  void ExtraPayToggled();
  void ActivityToggle();
  void FollowSplitters();

  std::unique_ptr<TSubDPaevModel> model_;
  // The texts the analytics and extra-pay lists show (a refresh that shows the same leaves
  // the lists and their painting alone).
  std::optional<QStringList> shownAnalytics_;
  std::optional<QStringList> shownExtraPays_;
  // The heights the extra pays and the remarks get back when they (or the activity panel) expand.
  int keptExtraPayHeight_ = 0;
  int keptRemarksHeight_ = kRemarksHeight;
};

}  // namespace qor
