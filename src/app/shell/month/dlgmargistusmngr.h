#pragma once
#include <memory>

#include "opf/bolist.h"
#include "shell/pickers/dlgorderbolist.h"
#include "views/month/margistusmngr.h"

class QStandardItemModel;
class QTabBar;

// The markings manager "Märgistused": the user's employee markings ("Töötajad") and
// schedule markings ("Graafikud") with ticks for the active ones, added, edited and deleted
// in place. Its state and commands live in views/month/margistusmngr.h (TMarkingsManagerModel);
// the rows are painted in their markings' colours.
namespace qor {

class TUserOptions;

class TFDlgMargistusMngrWnd : public TFDlgOrderBOListWnd {
  Q_OBJECT
 public:
  TFDlgMargistusMngrWnd(TUserOptions& options, vix::TBOID userID, QWidget* parent = nullptr);
  ~TFDlgMargistusMngrWnd() override;

  QTabBar* tcTyyp = nullptr;
  QAction* ActEditItm = nullptr;  // "Muuda andmeid"

  TMarkingsManagerModel& Markings() { return *model_; }
  QStandardItemModel* Rows() const { return rows_; }
  // Shows the rows of the current tab and focuses the model's focused row.
  void ReloadList() override;
  void UpdateActions();

 protected:
  void AfterFirstShow() override;

 private:
  void TabChanged(int tab);
  void SyncFocus();

  std::unique_ptr<TMarkingsManagerModel> model_;
  QStandardItemModel* rows_ = nullptr;
  bool filling_ = false;
};

// Shows the markings manager for the context's current user; after it closes the active
// markings (schedule markings, then employee markings) are stored in `options` and answered.
vix::opf::IAnyBOList ShowMarkingsManager(TUserOptions& options, QWidget* parent = nullptr);

}  // namespace qor
