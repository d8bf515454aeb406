#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "opf/bolist.h"
#include "shell/base/basedlg.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vix::lib {
class ISetupStore;
}

namespace qor {

class TBOSysSetup;
class TColorCombo;
class TOptionsCopy;
class TUserOptions;

// What the options dialog works on: the current user's options and settings store, the
// system settings, and the user's standing.
struct TOptionsDialogContext {
  TUserOptions* Options = nullptr;
  std::shared_ptr<vix::lib::ISetupStore> UserStore;  // the user's settings store
  TBOSysSetup* SysSetup = nullptr;
  bool IsAdmin = false;            // may change the system settings
  bool CanEnterSchedules = false;  // sees the schedule-menu page
  bool CanEnterExtraPay = false;   // may change "AutoTLAnal"
  std::function<void()> SaveUser;  // saves the user (with his settings store)
};

// "Programmi seaded": a tree of pages on the left, the chosen page on the right. Leaving a
// page writes its controls into the options (and, for the administrator, into the system
// settings); OK ("Salvesta") writes the page shown, saves the user and, for the
// administrator, the system settings. Cancel puts back what the dialog changed, from a copy
// taken when it opened; everything else in the user's settings store stays.
class TFDlgOptionsWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  enum TPage { pgYldine, pgGraafik, pgGrMenu, pgVarvid, pgAuto, pgReps, pgExp, pgKaugH, pgParanoia, pgCount };

  explicit TFDlgOptionsWnd(TOptionsDialogContext context, QWidget* parent = nullptr);
  ~TFDlgOptionsWnd() override;

  // Shows page `page` as a click on its node does (the page left is written back).
  void ShowPage(TPage page);
  TPage CurrentPage() const { return current_; }

  QTreeWidget* VTGroups = nullptr;
  QStackedWidget* PCGroups = nullptr;
  // Üldine
  QComboBox* CBAjaFmt = nullptr;
  // Graafik
  QFontComboBox* CBGrFont = nullptr;
  QSpinBox* SEGrFont = nullptr;
  QLineEdit *EgePref = nullptr, *EgeMidl = nullptr, *EgeSuf = nullptr, *EgrItms = nullptr;
  QCheckBox *ChBLoppKell = nullptr, *chbFRowSel = nullptr, *chbGrHideSel = nullptr, *chbHideNHMPeat = nullptr,
            *chbHidePuudujad = nullptr, *ChBPuudumisedTahisega = nullptr;
  // Graafiku menüü
  QTabBar* TCGrMenu = nullptr;
  QComboBox* CBGrMSort = nullptr;
  QTreeWidget* VTGrMItems = nullptr;
  // Värvid
  TColorCombo *CBCNv = nullptr, *CBCNvBk = nullptr, *CBCPy = nullptr, *CBCPyBk = nullptr, *CBCPE = nullptr,
              *CBCPEBk = nullptr, *CBNumP = nullptr, *CBNumN = nullptr, *CBCCNv = nullptr, *CBCCPy = nullptr,
              *CBCCPe = nullptr;
  // Automaatne
  QCheckBox* chbAutoLTAnal = nullptr;
  // Aruanded
  QLineEdit *CEPDFViewer = nullptr, *CEHTMViewer = nullptr;
  // Eksport
  QTabBar* TCExpCfg = nullptr;
  QListWidget *LBExpSumTL = nullptr, *LBExpSumLL = nullptr;
  // Kaughooldus
  QLineEdit *EkhHost = nullptr, *EkhPort = nullptr;
  // Järelvalve
  QCheckBox* ChBAutoExit = nullptr;
  QSpinBox* SEAutoExit = nullptr;
  QLabel* LabAutoExit = nullptr;
  QCheckBox* ChBAutoLock = nullptr;
  QSpinBox* SEAutoLock = nullptr;
  QCheckBox* ChBLogGr = nullptr;
  QCheckBox* chbKeepLogs = nullptr;
  QSpinBox* SELogM = nullptr;
  QLabel* LabLogM = nullptr;

  // The export lists being edited: TLGr, LLGr, TLLT, LLLT.
  vix::opf::IAnyBOList ExportList(int index) const { return expLists_[static_cast<std::size_t>(index)]; }
  // The schedule menu's typical days (0) or template schedules (1); nullptr until shown.
  vix::opf::IAnyBOList MenuList(int index) const { return menuLists_[static_cast<std::size_t>(index)]; }
  // Removes the focused item of the schedule-menu list, or all of them.
  void DeleteMenuItem(bool all);
  // Removes the selected sum of the export box that has the focus (`right`: the per-annex box).
  void DeleteExportSum(bool right);
  // Adds a picked calculated variable (ExportSumCandidates) to the export box's list, or a
  // picked typical day or template schedule to the schedule-menu list when not there yet.
  void AddExportSum(bool right);
  void AddMenuItem();
  // Appends every member of a picked typical-day or template-schedule category.
  void AddMenuCategory();

 protected:
  void InitWindow() override;
  void ActOKExecute() override;

 public:
  // Any close but OK puts back what the dialog changed.
  void done(int result) override;

 private:
  void BuildPages();
  void FillPage(TPage page);
  void WriteBackPage(TPage page);
  void UpdateParanoia();
  void ShowMenuTab(int tab);
  void FillMenuList();
  void ShowExportTab();

  TOptionsDialogContext ctx_;
  std::unique_ptr<TOptionsCopy> copy_;
  TPage current_ = pgYldine;
  bool filling_ = false;
  std::array<vix::opf::IAnyBOList, 4> expLists_;
  std::array<vix::opf::IAnyBOList, 2> menuLists_;
  std::array<TColorCombo*, 11> colors_{};
};

// Runs "Programmi seaded" modally over `context`; true when it was closed with OK (the
// options are then saved, and the caller applies them to its windows).
bool ShowOptionsDialog(const TOptionsDialogContext& context, QWidget* parent = nullptr);

}  // namespace qor
