#pragma once
#include <QDate>
#include <functional>

#include "views/base/filteredit.h"

namespace vix::opf {
class IOPF;
}

// The main window's employee filter without a window: the filter edit of its filter bar over
// the month window's filter, with the plan view's one-contract rule.
namespace qor {

class IKuuGraafikWnd;
class IMainWndUI;

class TMainWndFilter final : public TFilterEditModel {
 public:
  // The month window, data manager and UI outlive the filter.
  TMainWndFilter(IKuuGraafikWnd& month, vix::opf::IOPF& dm, IMainWndUI& ui, std::function<QDate()> today);

  // The month window's filter.
  IBOFilter Current() const override;

 protected:
  // By the month window's view: gvVahetus, gvTootaja and gvSnapshots show `filter` itself;
  // gvPlaan shows one contract of what the filter finds (asking its parameters first): the
  // only one, or the one the user picks among several (none picked: nothing changes); when
  // it finds none, the message "Tingimusele vastavaid töölepinguid ei ole." and nothing
  // changes. Other views change nothing. The filter's and the dialogs' errors pass on with
  // the month window's filter as it was.
  bool Show(const IBOFilter& filter) override;
  vix::opf::TFilterParameterList ShownParams() const override;
  // Contract annexes in the plan view, any class otherwise.
  int ChoiceClassId() const override;
  // The grid is refreshed with the new values.
  void ParamsAsked() override;

 private:
  IKuuGraafikWnd& month_;
  IMainWndUI& mainUI_;
};

}  // namespace qor
