/*
 * Defines which conditions the filter editor and the marking editor offer, and moves their results
 * into the filter or marking being edited. For a filter, TFilterEditorModel settles the class
 * choice and the right to change when it is built, and Apply writes the outcome under that right.
 * A marking has no such model: NewMarkingObject creates one and ApplyMarking writes into it. Both
 * write paths change the object in memory and leave saving to the caller.
 */
#include "views/filters/filtereditor.h"

#include <algorithm>

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/bomargistus.h"
#include "model/strconstee.h"
#include "opf/dm.h"

namespace qor {

namespace {

constexpr std::uint32_t bits(std::initializer_list<int> members) { return FilterBitsOf(members); }

constexpr TFilterObjProperties kIsik = bits({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood, fopNimekiri});
// Used by both editors, so a property added here shows up for annexes in the filter editor and the
// marking editor alike.
constexpr TFilterObjProperties kLepLisa =
    bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus, fopNormPH,
          fopYleHPerLen, fopNimekiri, fopPiirang});

}  // namespace

TFilterMainObjects FilterEditorMainObjects() {
  return bits({fmoIsik, fmoTooleping, fmoLepLisa, fmoGrItem, fmoGrVahetus, fmoGrToo});
}

TFilterObjProperties FilterEditorProperties(TFilterMainObject mo) {
  switch (mo) {
    case fmoIsik:
      return kIsik;
    case fmoTooleping:
      return bits({fopKood, fopAlates, fopKuni, fopPlaan, fopNimekiri, fopUksekood});
    case fmoLepLisa:
      return kLepLisa;
    case fmoGrItem:
    case fmoGrVahetus:
    case fmoGrToo:
      return bits({fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopVotabNormH, fopYleH});
    default:
      return 0;
  }
}

TFilterMainObjects MarkingMainObjects(bool employeeMarking) {
  const TFilterMainObjects employee = bits({fmoIsik, fmoTooleping, fmoLepLisa});
  return employeeMarking ? employee : TFilterMainObjects(employee | bits({fmoGrVahetus, fmoPaev}));
}

TFilterObjProperties MarkingProperties(TFilterMainObject mo) {
  switch (mo) {
    case fmoIsik:
      return kIsik;
    case fmoTooleping:
      return bits({fopKood, fopAlates, fopKuni, fopNimekiri, fopUksekood});
    case fmoLepLisa:
      return kLepLisa;
    case fmoGrItem:
    case fmoGrVahetus:
    case fmoGrToo:
      return bits({fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopAnnabTooH, fopVotabNormH, fopYleH, fopTooH});
    case fmoPaev:
      return bits({fopTooH, fopCalc});
    default:
      return 0;
  }
}

// The empty caption is also the test by which TFilterEditorModel drops a class, so a new case here
// makes that class eligible.
QString FilterClassCaption(int classId) {
  switch (classId) {
    case 1:
      return QStringLiteral("isikud");
    case 2:
      return QStringLiteral("töölepingud");
    case 3:
      return QStringLiteral("lepingulisad");
    default:
      return {};
  }
}

TFilterEditorModel::TFilterEditorModel(IBOFilter filter, const std::vector<int>& classIds, TSysBOSysUser& user)
    : filter_(std::move(filter)) {
  if (!filter_) throw vix::Exception(QStringLiteral("Filter puudub"));
  // Captions and indexes refer to what is left after this: {1, 7, 3} becomes {1, 3}, so ClassIndex
  // 1 means class 3.
  for (int id : classIds)
    if (!FilterClassCaption(id).isEmpty()) classIds_.push_back(id);
  canChange_ = filter_->CanEdit(user);
  // A single offered class wins over the one stored in the filter: a filter of class 1 opened with
  // {3} gets index 0, and Apply then writes class 3.
  if (classIds_.size() == 1) {
    ClassIndex = 0;
  } else if (filter_->BOClassID() != kNoFilterClass) {
    const auto it = std::find(classIds_.begin(), classIds_.end(), filter_->BOClassID());
    if (it != classIds_.end()) ClassIndex = int(it - classIds_.begin());
  }
}

QStringList TFilterEditorModel::ClassCaptions() const {
  QStringList list;
  for (int id : classIds_) list << FilterClassCaption(id);
  return list;
}

int TFilterEditorModel::SelectedClassId() const {
  return ClassIndex >= 0 && ClassIndex < int(classIds_.size()) ? classIds_[std::size_t(ClassIndex)] : kNoFilterClass;
}

void TFilterEditorModel::Apply(const vix::opf::IFilterNodePtr& expression, const QString& name,
                               const IBOFilterCategory& category) {
  if (!canChange_) throw vix::Exception(QStringLiteral("Sul ei ole õigust seda filtrit muuta."));
  filter_->IsStaticList.Set(false);
  filter_->BOClassID.Set(SelectedClassId());
  filter_->SetFilterExpression(expression);
  filter_->Name.Set(name);
  filter_->Category.Set(category);
}

QStringList MarkingColumnCaptions() { return ToolepinguAndmevaljadeNimed(); }

IBOMargistus NewMarkingObject(vix::opf::IOPF& dm, bool employeeMarking, vix::TBOID ownerID) {
  auto marking = vix::opf::NewBOOf<TBOMargistus>(dm);
  if (!marking) throw vix::Exception(QStringLiteral("Märgistust ei saa luua"));
  marking->ColorTxt.Set(kColorWindowText);
  marking->ColorBck.Set(kColorWindow);
  marking->BOClass.Set(employeeMarking ? 3 : 8);
  marking->OwnerID.Set(ownerID);
  return marking;
}

void ApplyMarking(TBOMargistus& marking, const vix::opf::IFilterNodePtr& expression, const QString& name,
                  std::int32_t colorBck, std::int32_t colorTxt, int column) {
  marking.SetFilterExpression(expression);
  marking.Name.Set(name);
  marking.ColorBck.Set(colorBck);
  marking.ColorTxt.Set(colorTxt);
  // The index is cast straight to the enum, so it must be the field's ordinal; a value outside 0
  // to coltPiirang leaves the column alone.
  if (column >= 0 && column <= coltPiirang) marking.Veerg.Set(TToolepinguAndmevali(column));
}

// For nameLeft 100 and nameWidth 271 both combos are 201 / 2 = 100 wide, the text colour combo
// starts at 371 - 100 = 271 and its label ends at 263.
TMarkingToolbarLayout MarkingToolbarLayout(int nameLeft, int nameWidth) {
  TMarkingToolbarLayout layout;
  layout.ComboWidth = (nameWidth - 70) / 2;
  layout.TxtLeft = nameLeft + nameWidth - layout.ComboWidth;
  layout.LabTxtRight = layout.TxtLeft - 8;
  return layout;
}

}  // namespace qor
