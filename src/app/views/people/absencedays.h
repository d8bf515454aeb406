#pragma once
#include <QString>
#include <optional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "views/base/editrunner.h"

namespace vix::opf {
class IOPF;
}

// The small editors' rules without their windows: the day count of a vacation or sick leave
// kept in step with its dates, and the range of a fixed norm set through the contract.
namespace qor {

// The dates and day count of an absence dialog. Either date's change: no start empties the
// count; a start without an end, or an end before the start, takes the end from the count
// (start + days - 1) when there is one (without one, the first empties the count and the
// second changes nothing); otherwise the count is end - start + 1. A change of the count
// moves the end (nothing without a start). Dates are day numbers, NoDate for none.
class TAbsenceDays {
 public:
  vix::TIntDate Alates() const { return alates_; }
  vix::TIntDate Kuni() const { return kuni_; }
  std::optional<int> Days() const { return days_; }

  // The dates of the object, the count from them.
  void Fill(vix::TIntDate alates, vix::TIntDate kuni);
  void SetAlates(vix::TIntDate alates);
  void SetKuni(vix::TIntDate kuni);
  void SetDays(std::optional<int> days);

 private:
  void DatesChanged();

  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
  std::optional<int> days_;
};

// The vacation and sick-leave editors' EditBO: EditBO's common path whose save is
// SaveAbsenceOverSchedule, so an absence over days that hold work asks whether it replaces
// that schedule. Its No saves nothing and keeps the dialog open with the user's input;
// Yes deletes the work with the save. An object that is not an absence gives false.
bool EditAbsence(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly, const TEditContext& context);

// The work types of `kind` (tlPuhkus for a vacation, tlHaigus for a sick leave) by name,
// whatever their system, hour and norm flags: what an absence's kind is chosen from.
// vix::Exception when the data manager lists no work types.
vix::opf::IAnyBOList AbsenceKinds(vix::opf::IOPF& dm, TTegevuseLiik kind);

// The check of a fixed-norm range: "Nii algus- kui ka lõppkuupäev peab olema määratud!"
// without either date, "Algus- ja lõppkuupäev peavad olema samas kuus!" for two months;
// nullopt when the range is one month's.
std::optional<QString> NormRangeError(vix::TIntDate alates, vix::TIntDate kuni);
// Checks the range and has the contract set its fixed norm (TBOTooleping::SetNormH). Raises
// vix::Exception with the check's text, or the contract's ("Puudub kehtiv lepingulisa
// kuupäeval ..."); nothing is stored then.
void SetRangeNorm(TBOTooleping& contract, vix::TIntDate alates, vix::TIntDate kuni, int minutes);

// A fixed norm assignment (TBONormHMaarang) as its dialog shows it: the range and the norm
// in minutes.
struct TNormAssignment {
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  int Minutes = 0;
};
// The values of `bo`; nullopt when it is not a fixed norm assignment.
std::optional<TNormAssignment> NormAssignmentOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo` (each property set as a user's change); nothing when it is not a
// fixed norm assignment.
void SetNormAssignment(const vix::opf::IBaseBO& bo, const TNormAssignment& values);

}  // namespace qor
