#pragma once
#include <functional>
#include <memory>

#include "shell/base/embeddablewnd.h"
#include "views/monthdetails/subdetailscallbacks.h"

namespace qor {

class TBOSysSetup;
class TBOSysUser;

// The base of the sub-detail panes under the details panel's list: one pane at a time
// explains the focused line. The panel sets Callbacks when it makes the pane and calls
// RefreshPane after every focus change and refresh. The system settings and the current user
// are taken from the data manager before a descendant builds its controls. Each pane keeps
// its settings under its own class name (the setup key).
class TFBaseSubDetailsWnd : public TFBaseEmbeddableWnd {
  Q_OBJECT
 public:
  // Raises vix::Exception when the data manager has no current user.
  explicit TFBaseSubDetailsWnd(QString setupKey, QWidget* parent = nullptr);
  ~TFBaseSubDetailsWnd() override;

  // Embeds the pane in `host` (TFBaseEmbeddableWnd::CreateEmbedded) with no minimum width.
  void Embed(QWidget* host);

  virtual void RefreshPane() = 0;

  TSubDetailsCallbacks Callbacks;
  // A delete emptied a list of the pane that held the keyboard focus: the panel hands the
  // focus on to the month window's grid (unset: it stays in the empty list).
  std::function<void()> OnListEmptied;
  const std::shared_ptr<TBOSysSetup>& SystemSetup() const { return systemSetup_; }
  TBOSysUser& User() const { return *user_; }

 protected:
  // A pane's refresh: `model`'s Refresh(Callbacks), then `show` of what it holds, also when
  // the refresh raised (the model is then empty, not the last record's) before the error
  // passes on.
  template <class M, class Show>
  void RefreshShowing(M& model, Show&& show) {
    try {
      model.Refresh(Callbacks);
    } catch (...) {
      show();
      throw;
    }
    show();
  }

 private:
  std::shared_ptr<TBOSysSetup> systemSetup_;
  std::shared_ptr<TBOSysUser> user_;
};

}  // namespace qor
