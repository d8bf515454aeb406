#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "model/bofwd.h"
#include "opf/filter.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
}

// The main window's employee filter without a window: the filter the month window shows,
// its parameters as the filter bar shows them, the plan view's one-contract rule and the
// filter's place in the window's settings.
namespace qor {

class IKuuGraafikWnd;
class IMainWndUI;

// Calls a notification when it is set.
inline void CallIfSet(const std::function<void()>& f) {
  if (f) f();
}

// One parameter edit of the filter bar: the parameter's index in Params(), its name (the
// edit's hint) and the text of its value (an object by its caption).
struct TParamEdit {
  int Index;
  QString Name;
  QString Text;
};

class TMainWndFilter {
 public:
  static constexpr int MaxParamEdits = 7;

  // `today` answers the day a date parameter without a stored value takes. The month window,
  // data manager and UI outlive the filter.
  TMainWndFilter(IKuuGraafikWnd& month, vix::opf::IOPF& dm, IMainWndUI& ui, std::function<QDate()> today);
  TMainWndFilter(const TMainWndFilter&) = delete;
  TMainWndFilter& operator=(const TMainWndFilter&) = delete;

  // The month window's filter.
  IBOFilter Current() const;
  // By the month window's view: gvVahetus, gvTootaja and gvSnapshots show `filter` itself;
  // gvPlaan shows one contract of what the filter finds (asking its parameters first): the
  // only one, or the one the user picks among several (none picked: nothing changes); when
  // it finds none, the message "Tingimusele vastavaid töölepinguid ei ole." and nothing
  // changes. Other views and nullptr change nothing. Then Reload(). The filter's and the
  // dialogs' errors pass on with the month window's filter as it was.
  void SetCurrent(const IBOFilter& filter);

  // Takes the month window's parameters anew and calls Changed.
  void Reload();
  // The parameters as last taken (the objects the month window reads).
  const vix::opf::TFilterParameterList& Params() const { return params_; }
  // CEFilter's text: the filter's name, or for a filter without a name its condition with
  // the parameters' values; empty without a filter.
  QString Text() const;
  // The parameter edits: one per parameter of an object class the program knows, in order,
  // at most MaxParamEdits.
  std::vector<TParamEdit> ParamEdits() const;

  // The filter bar's buttons. 0: a stored filter picked with `searchText` as the first
  // search (of class 3 in the plan view, of any class otherwise) becomes current; true when
  // one was chosen. 1: the parameters' values asked; OK refreshes the grid and reloads.
  // 2: an ad hoc filter of contract annexes built by the user becomes current.
  bool ChooseStored(const QString& searchText);
  void AskParams();
  void BuildAdHoc();
  // The picker of parameter `index` with `searchText` (blanks: no search): a chosen object
  // becomes the parameter's value, TextsChanged is called and a grid refresh is asked
  // (RefreshLater). An index out of range does nothing.
  void PickParamValue(int index, const QString& searchText);

  // Stores "Filter" (the filter's identity) and "fpv_" + name for each parameter by kind:
  // an object's identity (only a stored object), a text, an integer, a day number. A filter
  // without an identity (an ad hoc query, a contract of the plan view) stores nothing.
  void Save(vix::lib::ISetupStore& store) const;
  // At first show: the stored filter (when it still exists) with its stored parameter values
  // (keys removed once read; an object deleted since keeps the filter's own value, a date
  // without a value is today), else the user's own static list `ownFilterID` (0: none).
  // `store` may be nullptr.
  void Restore(vix::lib::ISetupStore* store, int ownFilterID);

  // The filter bar is rebuilt (new parameters) / only its texts changed.
  std::function<void()> Changed;
  std::function<void()> TextsChanged;
  // The grid is refreshed after the caller's code has returned.
  std::function<void()> RefreshLater;

 private:
  void RestoreParams(vix::lib::ISetupStore& store);
  IKuuGraafikWnd& month_;
  vix::opf::IOPF& dm_;
  IMainWndUI& ui_;
  std::function<QDate()> today_;
  vix::opf::TFilterParameterList params_;
};

}  // namespace qor
