#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "views/filters/buildfilter.h"

// The rules of the two condition editors built on the compound condition: the filter editor
// "Filter" (a saved employee filter) and the marking editor "Märgistus" (a month-grid
// marking), without their windows. Which main objects and properties each offers its
// conditions, the filter editor's classes, right to change and OK rule, and the marking
// editor's columns, colours and toolbar layout.
namespace vix::opf {
class IOPF;
}

namespace qor {

class TSysBOSysUser;

// The class id a filter holds when no class was chosen.
inline constexpr std::int32_t kNoFilterClass = 65535;
// The window colour and the window-text colour as Windows keeps system colours; a new
// marking starts with them.
inline constexpr std::int32_t kColorWindow = std::int32_t(0xFF000005u);
inline constexpr std::int32_t kColorWindowText = std::int32_t(0xFF000008u);

// The filter editor's conditions: persons, contracts, annexes and the three schedule-item
// objects, each with its own properties.
TFilterMainObjects FilterEditorMainObjects();
TFilterObjProperties FilterEditorProperties(TFilterMainObject mo);
// The marking editor's conditions: persons, contracts and annexes for an employee marking,
// with shifts and the day for a schedule marking; the properties are the same for both
// kinds (the contract without the plan, the item objects with the hours they give and
// count, the day with its hours and sums).
TFilterMainObjects MarkingMainObjects(bool employeeMarking);
TFilterObjProperties MarkingProperties(TFilterMainObject mo);

// "isikud" (1), "töölepingud" (2), "lepingulisad" (3); empty for another class.
QString FilterClassCaption(int classId);

// The filter editor's state beside its conditions. The user may change the filter when it
// is not saved yet, when the user owns it or is the administrator (TBOFilter::CanEdit);
// otherwise the editor is read-only.
class TFilterEditorModel {
 public:
  // `classIds` are the classes offered, in that order; ids other than 1..3 are left out.
  TFilterEditorModel(IBOFilter filter, const std::vector<int>& classIds, TSysBOSysUser& user);

  const IBOFilter& Filter() const { return filter_; }
  const std::vector<int>& ClassIds() const { return classIds_; }
  QStringList ClassCaptions() const;
  // The chosen class: its index in ClassIds, -1 for none. A single offered class is chosen,
  // else the filter's own class when it is offered.
  int ClassIndex = -1;
  // The chosen class id; kNoFilterClass for none.
  int SelectedClassId() const;

  bool CanChange() const { return canChange_; }
  bool CanAdd() const { return canChange_; }
  bool CanDelete(const TBuildFilterModel& conditions, const TBuildFilterPath& path) const {
    return canChange_ && conditions.CanDelete(path);
  }
  // OK needs the right to change, at least one condition and a chosen combination.
  bool OKAllowed(const TBuildFilterModel& conditions) const { return canChange_ && conditions.OKAllowed(); }

  // Makes the filter a dynamic filter of `expression` with the name, category and chosen
  // class (nothing is saved: the caller saves). A read-only editor raises vix::Exception
  // "Sul ei ole õigust seda filtrit muuta." and leaves the filter as it was.
  void Apply(const vix::opf::IFilterNodePtr& expression, const QString& name, const IBOFilterCategory& category);

 private:
  IBOFilter filter_;
  std::vector<int> classIds_;
  bool canChange_ = false;
};

// The captions of the 21 employee data fields, the marking's column choice.
QStringList MarkingColumnCaptions();

// A new marking of the kind (employee marking: class 3, else 8) owned by `ownerID`, with the
// window-text colour on the window colour and no condition; not saved. The database does not
// fill the owner of a marking: a marking saved without one would belong to no user's list.
IBOMargistus NewMarkingObject(vix::opf::IOPF& dm, bool employeeMarking, vix::TBOID ownerID);

// Writes an edited marking back: the expression, the trimmed name, both colours and the
// column (`column` -1: the column stays as it is, the choice being empty).
void ApplyMarking(TBOMargistus& marking, const vix::opf::IFilterNodePtr& expression, const QString& name,
                  std::int32_t colorBck, std::int32_t colorTxt, int column);

// The marking editor's toolbar: both colour combos (width of the name edit - 70) / 2 wide,
// truncated; the text colour combo ends at the name edit's right edge and its label sits 8
// pixels left of it; the background combo's label and combo before that. Pixels.
struct TMarkingToolbarLayout {
  int ComboWidth = 0;
  int TxtLeft = 0;      // colorTxt's left edge
  int LabTxtRight = 0;  // LabTxt's right edge
};
TMarkingToolbarLayout MarkingToolbarLayout(int nameLeft, int nameWidth);

}  // namespace qor
