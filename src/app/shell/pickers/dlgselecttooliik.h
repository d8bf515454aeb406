#pragma once
#include <functional>

#include "model/bofwd.h"
#include "shell/pickers/dlgselectbo.h"
#include "views/lists/tooliikmask.h"

// The work-type chooser "Palun vali tööliik...": the work types whose activity kind is in the
// mask (work activities and shifts at first), filtered by the start of the name or the code
// as the user types. The kind commands change the mask: Ctrl+T, Ctrl+P, Ctrl+H, Ctrl+V and
// Ctrl+M toggle activities, vacations, sick leaves, shifts and the other kinds (checked in
// the list's pop-up menu); Alt+T, Alt+P, Alt+H, Alt+V and Alt+M show that kind alone. OK
// ("Vali") answers the chosen work type as the object picker does.
namespace qor {

class TFDlgSelectTooliikWnd : public TFDlgSelectBOWnd {
  Q_OBJECT
 public:
  explicit TFDlgSelectTooliikWnd(QWidget* parent = nullptr);

  QAction* ActSHToo = nullptr;
  QAction* ActSHPuhkus = nullptr;
  QAction* ActSHHaigus = nullptr;
  QAction* ActSHVahetus = nullptr;
  QAction* ActSHMisc = nullptr;
  QAction* ActLiikToo = nullptr;
  QAction* ActLiikPuhkus = nullptr;
  QAction* ActLiikHaigus = nullptr;
  QAction* ActLiikVahetus = nullptr;
  QAction* ActLiikMisc = nullptr;

  // Shows the chooser modally; true with the chosen work type in `tooliik` on OK, else
  // false and nullptr.
  bool SelectTooliik(const QString& searchText, const vix::opf::IBaseBO& disabled, IBOTooliik& tooliik);

  // The work types the mask selects from, read once when the list is first shown; unset:
  // the register's work types.
  std::function<vix::opf::IAnyBOList()> SourceList;

  TTegevuseLiigid Mask() const { return mask_; }
  // Applies a kind command: the mask changes and the list shows the mask's kinds, unfiltered.
  void ApplyKindCommand(TTooliikKindAction action);

  vix::opf::TGUID GetBOClass() override;

 protected:
  void AfterFirstShow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  // A typed text is compared with the name and the code.
  std::vector<int> SearchColumns(int column) const override;

 private:
  void updateChecks();

  TTegevuseLiigid mask_ = TooliikInitialMask;
  vix::opf::IAnyBOList all_;  // every work type, read once
  std::vector<std::pair<QAction*, TTooliikKindAction>> kindActions_;
};

}  // namespace qor
