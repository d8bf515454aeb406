/*
 * Reconciles an absence's start, end and day count, and moves fixed-norm values between dialogs
 * and model objects. A date setter stores its value and lets DatesChanged settle the rest, while a
 * new count moves the end directly. Norm ranges are checked before the contract sees them, and an
 * assignment is read into a plain struct and written back from it.
 */
#include "views/people/absencedays.h"

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/months.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "schedule/normhmaarang.h"
#include "views/base/absencereplace.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

void TAbsenceDays::Fill(TIntDate alates, TIntDate kuni) {
  alates_ = alates;
  kuni_ = kuni;
  days_.reset();
  // A missing or reversed pair keeps its dates but gets no count. Both ends count, so days 100 to
  // 104 give 5.
  if (alates_ != NoDate && kuni_ != NoDate && kuni_ >= alates_) days_ = kuni_ - alates_ + 1;
}

void TAbsenceDays::SetAlates(TIntDate alates) {
  alates_ = alates;
  DatesChanged();
}

void TAbsenceDays::SetKuni(TIntDate kuni) {
  kuni_ = kuni;
  DatesChanged();
}

void TAbsenceDays::SetDays(std::optional<int> days) {
  days_ = days;
  if (alates_ != NoDate && days_) kuni_ = alates_ + *days_ - 1;
}

// Runs after the changed date is stored, so the old count decides what moves. From 100 to 104 with
// 5 days, a start of 102 leaves 3 days, while a start of 110 passes the end and pushes it to 114.
void TAbsenceDays::DatesChanged() {
  if (alates_ == NoDate) {
    days_.reset();
  } else if (kuni_ == NoDate) {
    if (days_)
      kuni_ = alates_ + *days_ - 1;
    else
      days_.reset();
  } else if (kuni_ < alates_) {
    if (days_) kuni_ = alates_ + *days_ - 1;
  } else {
    days_ = kuni_ - alates_ + 1;
  }
}

bool EditAbsence(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly,
                 const TEditContext& context) {
  // The static_cast in the save below rests on this check.
  if (!std::dynamic_pointer_cast<TBasePuudumineBO>(bo)) return false;
  return EditBOSavingIf(editor, bo, readOnly, context, [&](vix::opf::TBasePersistentBO& p) {
    return SaveAbsenceOverSchedule(static_cast<TBasePuudumineBO&>(p), context.questions);
  });
}

vix::opf::IAnyBOList AbsenceKinds(vix::opf::IOPF& dm, TTegevuseLiik kind) {
  auto* qor = dynamic_cast<TDataMngrFireBirdUIB*>(&dm);
  if (!qor) throw vix::Exception(QStringLiteral("The data manager lists no work types"));
  // The mask holds the single bit of `kind`; the 16-bit cast keeps it only for values below 16.
  const vix::opf::IAnyBOList list = qor->GetWorkTypes(static_cast<std::uint16_t>(1U << kind), 2, 2, 2);
  vix::opf::ReloadBOs(dm, list);  // the picker shows what the database holds now
  return list;
}

std::optional<QString> NormRangeError(TIntDate alates, TIntDate kuni) {
  if (alates == NoDate || kuni == NoDate) return QStringLiteral("Nii algus- kui ka lõppkuupäev peab olema määratud!");
  if (!vix::lib::IsSameMonth(alates, kuni)) return QStringLiteral("Algus- ja lõppkuupäev peavad olema samas kuus!");
  return std::nullopt;
}

void SetRangeNorm(TBOTooleping& contract, TIntDate alates, TIntDate kuni, int minutes) {
  // Throwing here keeps a bad range from reaching the contract.
  if (const auto error = NormRangeError(alates, kuni)) throw vix::Exception(*error);
  contract.SetNormH(alates, kuni, minutes);
}

std::optional<TNormAssignment> NormAssignmentOf(const vix::opf::IBaseBO& bo) {
  const auto maarang = std::dynamic_pointer_cast<TBONormHMaarang>(bo);
  if (!maarang) return std::nullopt;
  return TNormAssignment{maarang->Alates(), maarang->Kuni(), int(maarang->NormH())};
}

void SetNormAssignment(const vix::opf::IBaseBO& bo, const TNormAssignment& values) {
  const auto maarang = std::dynamic_pointer_cast<TBONormHMaarang>(bo);
  if (!maarang) return;
  maarang->Alates.Set(values.Alates);
  maarang->Kuni.Set(values.Kuni);
  maarang->NormH.Set(values.Minutes);
}

}  // namespace qor
