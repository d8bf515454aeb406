#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "model/bofwd.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/guid.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The filter picker edit without a window: a read-only edit that shows an employee filter by
// name (or its condition), its three buttons (0 choose a stored filter, 1 the parameters'
// values, 2 an ad hoc query), one edit per object parameter beside it, and the filter's and
// its parameters' place in a window's settings ("Filter", "fpv_" + parameter name). The main
// window's filter bar is one; wizards and report windows hold their own. Qt Core only.
namespace qor {

// Calls a notification when it is set.
inline void CallIfSet(const std::function<void()>& f) {
  if (f) f();
}

// The dialogs and pickers a filter edit opens. Every call runs on the user-interface thread
// and may show a modal window; one that is not in the program yet raises vix::Exception
// "<what> ei ole veel programmi lisatud.".
class IFilterEditUI {
 public:
  virtual ~IFilterEditUI() = default;
  // Messages, errors and confirmations.
  virtual vix::opf::IUserQuestions& Questions() = 0;
  // One object of `list` chosen by the user; nullptr when cancelled.
  virtual vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList& list) = 0;
  // One object of the class, `searchText` as the first search; nullptr when cancelled.
  virtual vix::opf::IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) = 0;
  // A stored filter of class `classId` (-1: any class); nullptr when cancelled.
  virtual vix::opf::IBaseBO PickFilter(const QString& searchText, int classId) = 0;
  // Asks the parameters' values and writes them in; false on cancel.
  virtual bool AskFilterParams(vix::opf::TFilterParameterList& parameters) = 0;
  // A new unsaved filter of class `classId` built by the user; nullptr on cancel.
  virtual IBOFilter BuildFilter(int classId) = 0;
};

// One parameter edit beside the filter edit: the parameter's index in Params(), its name (the
// edit's hint) and the text of its value (an object by its caption).
struct TParamEdit {
  int Index;
  QString Name;
  QString Text;
};

// The state and commands of one filter edit. Where the filter lives (a window's field, the
// month window) is the holder's: Current, Show and ShownParams.
class TFilterEditModel {
 public:
  static constexpr int MaxParamEdits = 7;
  // The filter buttons' indexes on the edit.
  enum TButton { btnChoose = 0, btnParams = 1, btnAdHoc = 2 };

  // `today` answers the day a date parameter without a stored value takes. The data manager
  // and the UI outlive the model.
  TFilterEditModel(vix::opf::IOPF& dm, IFilterEditUI& ui, std::function<QDate()> today);
  TFilterEditModel(const TFilterEditModel&) = delete;
  TFilterEditModel& operator=(const TFilterEditModel&) = delete;
  virtual ~TFilterEditModel() = default;

  // The filter the edit shows; nullptr without one.
  virtual IBOFilter Current() const = 0;
  // Makes `filter` the current one (nullptr changes nothing), then Reload(). The holder's
  // errors pass on with the filter as it was.
  void SetCurrent(const IBOFilter& filter);

  // Takes the current filter's parameters anew and calls Changed.
  void Reload();
  // The parameters as last taken (the objects the filter reads).
  const vix::opf::TFilterParameterList& Params() const { return params_; }
  // Whether button 1 shows: the filter has parameters.
  bool ParamsButtonVisible() const { return !params_.empty(); }
  // The edit's text: the filter's name, or for a filter without a name its condition with
  // the parameters' values; empty without a filter.
  QString Text() const;
  // The parameter edits: one per parameter of an object class the program knows, in order,
  // at most MaxParamEdits.
  std::vector<TParamEdit> ParamEdits() const;

  // The buttons. 0: a stored filter picked with `searchText` as the first search (of
  // ChoiceClassId()) becomes current; true when one was chosen. 1: the parameters' values
  // asked; OK calls ParamsAsked and reloads. 2: an ad hoc filter of contract annexes built by
  // the user becomes current.
  bool ChooseStored(const QString& searchText);
  void AskParams();
  void BuildAdHoc();
  // Runs button `index` as a click does (`searchText`: a character typed into the edit).
  void ButtonClick(int index, const QString& searchText = {});
  // The picker of parameter `index` with `searchText` (blanks: no search): a chosen object
  // becomes the parameter's value, TextsChanged is called and RefreshLater. An index out of
  // range does nothing.
  void PickParamValue(int index, const QString& searchText);

  // Stores "Filter" (the filter's identity) and "fpv_" + name for each parameter by kind:
  // an object's identity (only a stored object), a text, an integer, a day number. A filter
  // without an identity (an ad hoc query, a single contract) stores nothing.
  void Save(vix::lib::ISetupStore& store) const;
  // The stored filter (when it still exists) with its stored parameter values (keys removed
  // once read; an object deleted since keeps the filter's own value, a date without a value
  // is today), else the stored filter `ownFilterID` (0: none). `store` may be nullptr.
  void Restore(vix::lib::ISetupStore* store, int ownFilterID);

  // The edit is rebuilt (new parameters) / only its texts changed.
  std::function<void()> Changed;
  std::function<void()> TextsChanged;
  // The filter's users refresh after the caller's code has returned.
  std::function<void()> RefreshLater;

 protected:
  // Shows `filter` (not nullptr) in the holder; false when nothing changed (then no reload).
  virtual bool Show(const IBOFilter& filter) = 0;
  // The parameters of the filter shown.
  virtual vix::opf::TFilterParameterList ShownParams() const = 0;
  // The class of the stored filters button 0 offers (-1: any class).
  virtual int ChoiceClassId() const { return -1; }
  // After the parameters' values were asked and confirmed.
  virtual void ParamsAsked() {}

  vix::opf::IOPF& dm_;
  IFilterEditUI& ui_;

 private:
  void RestoreParams(vix::lib::ISetupStore& store);
  std::function<QDate()> today_;
  vix::opf::TFilterParameterList params_;
};

// A filter edit whose filter is its own (wizards, report windows): any stored or ad hoc
// filter becomes current as it is.
class TOwnFilterEditModel final : public TFilterEditModel {
 public:
  using TFilterEditModel::TFilterEditModel;
  IBOFilter Current() const override { return filter_; }

 protected:
  bool Show(const IBOFilter& filter) override;
  vix::opf::TFilterParameterList ShownParams() const override;

 private:
  IBOFilter filter_;
};

}  // namespace qor
